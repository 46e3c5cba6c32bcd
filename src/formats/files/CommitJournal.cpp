/*
 * Writes and parses the commit journal text. The journal carries an FNV-1a 64-bit checksum of
 * every byte before its end line, so a journal that was cut short or altered parses to nothing.
 */
#include "formats/files/CommitJournal.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace enlazora::formats {
namespace {

constexpr std::string_view kHeader = "enlazora-journal 1\n";

std::string Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// A name fit for one line of the journal and for one folder entry.
bool IsPlainName(std::string_view name) {
  // Rules out names that could leave the folder or split a line: the empty name, "." and "..",
  // path separators, line breaks and NUL.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\n\r") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string JournalText(const CommitJournal& journal) {
  std::string text(kHeader);
  text += "staging " + journal.staging + "\n";
  for (const auto& name : journal.parked) text += "park " + name + "\n";
  for (const auto& name : journal.placed) text += "place " + name + "\n";
  // The checksum covers the header and every line before "end ", which is exactly the text that
  // ParseJournal hashes.
  text += "end " + Checksum(text) + "\n";
  return text;
}

std::optional<CommitJournal> ParseJournal(std::string_view text) {
  // rfind finds the last "end ", and the end line must be exactly the rest of the text, its
  // newline included, so a journal cut short fails.
  const auto endLine = text.rfind("end ");
  if (!text.starts_with(kHeader) || endLine == std::string_view::npos) return std::nullopt;
  if (text.substr(endLine) != "end " + Checksum(text.substr(0, endLine)) + "\n") return std::nullopt;

  CommitJournal journal;
  // Only the body lines between the header and the end line are parsed; an empty line has no space
  // and fails the parse.
  std::istringstream lines(std::string(text.substr(kHeader.size(), endLine - kHeader.size())));
  std::string line;
  while (std::getline(lines, line)) {
    const auto space = line.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const auto word = line.substr(0, space);
    auto name = line.substr(space + 1);
    if (!IsPlainName(name)) return std::nullopt;
    // A repeated staging line replaces the earlier one, and any unknown word rejects the whole
    // journal.
    if (word == "staging")
      journal.staging = std::move(name);
    else if (word == "park")
      journal.parked.push_back(std::move(name));
    else if (word == "place")
      journal.placed.push_back(std::move(name));
    else
      return std::nullopt;
  }
  if (journal.staging.empty()) return std::nullopt;
  return journal;
}

}  // namespace enlazora::formats
