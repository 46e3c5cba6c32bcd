#pragma once
// A place for a window to work in the desktop tests: the program's folder
// (with its level reference table), the table folder and the exchange
// document, and the inputs of both runs.
#include <filesystem>

#include "support/TestSupport.h"

namespace enlazora::testing {

class WindowFolders {
 public:
  WindowFolders();
  std::filesystem::path programFolder() const { return folder_ / "programa"; }
  std::filesystem::path tables() const { return folder_ / "HTEMP"; }
  std::filesystem::path document() const { return folder_ / "centro.xml"; }
  std::filesystem::path ini() const { return programFolder() / "Horalix.ini"; }

  // Writes a document that every inbound step reads something from, with two
  // day plans (J1 and J2), so that the day plan is asked for.
  void writeSchoolWithTwoPlans() const;
  // Writes the host's tables and a document for the outbound run.
  void writeOutboundInputs() const;

 private:
  TempFolder folder_;
};

}  // namespace enlazora::testing
