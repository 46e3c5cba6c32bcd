#pragma once
// The warnings of a run's report as the tests compare them: kind and text.
#include <ostream>
#include <string>
#include <vector>

#include "formats/report/ConversionReport.h"

namespace enlazora::testing {

struct Noted {
  formats::WarningKind kind;
  std::string text;
  bool operator==(const Noted&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Noted& noted) {
  return out << static_cast<int>(noted.kind) << " " << noted.text;
}

inline std::vector<Noted> NotedIn(const formats::ConversionReport& report) {
  std::vector<Noted> noted;
  for (const auto& warning : report.warnings()) noted.push_back({warning.kind, warning.text});
  return noted;
}

}  // namespace enlazora::testing
