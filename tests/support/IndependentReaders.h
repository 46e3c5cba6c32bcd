#pragma once
// dBase readers and writers that are not ours, for checking our tables from
// outside: the Free Pascal TDbf component (tests/tools/*.pas) and python3-dbf
// (tests/tools/pydbf_write.py).
//
// Tables are described in one text form, both for dumping and for writing:
//   field NAME TYPE LENGTH DECIMALS      one line per field, in order
//   record                               starts a record
//   NAME=value                           "<blank>" for an empty value
//   delete                               (writing only) marks the record just
//                                        written deleted
// Texts are Windows-1252 bytes; numbers use "."; dates are YYYYMMDD; logicals
// T or F.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace enlazora::testing {

// The table as TDbf reads it: a first line "level N", then the field lines,
// then every record it shows (deleted ones are hidden) with a line per field.
std::string DumpWithTDbf(const std::filesystem::path& table);

// A table walked by TDbf through one tag of its production index.
struct IndexWalk {
  std::vector<std::string> tags;   // every tag TDbf finds in the table's index
  std::string order;               // the tag TDbf walked by ("" when it had none)
  std::vector<std::size_t> records;  // record numbers, from 1, in the tag's order
  std::vector<long long> keys;     // the key field of each of those records
  // For each distinct key, in order, the record a search of the index for it
  // lands on (0 when the search fails).
  std::vector<std::pair<long long, std::size_t>> searches;
};
// Works on a copy of the table and its .MDX, since TDbf looks for the index
// with a lower-case extension on a file system that tells case apart.
IndexWalk WalkIndexWithTDbf(const std::filesystem::path& table, const std::string& tag, const std::string& field);

// Writes the described table with TDbf at a table level (3, 4 or 7).
void WriteWithTDbf(const std::filesystem::path& table, int level, const std::string& description);

// Writes the described table with python3-dbf: flavour "db3" (dBase III/IV,
// version 0x03, or 0x83 with a memo field), "fp" (FoxPro, needs a memo field:
// 0xF5) or "vfp" (Visual FoxPro 0x30). `versionByte`, when not 0, then
// overwrites the first byte, to present the table as another flavour.
void WriteWithPythonDbf(const std::filesystem::path& table, const std::string& flavour,
                        const std::string& description, int versionByte = 0);

// The built TDbf tool of that name (dbfdump, dbfwrite, dbfhold).
std::string Tool(const std::string& name);

// Another program holding a table open exclusively through TDbf, from
// construction (which waits until the table is open) until destruction.
// `held()` is false, with TDbf's message in `refusal()`, when TDbf could not
// open it. On Windows the table is held as a program there holds it: opened
// without sharing (by this process, which the program under test is not).
class HeldByTDbf {
 public:
  explicit HeldByTDbf(const std::filesystem::path& table);
  ~HeldByTDbf();
  HeldByTDbf(const HeldByTDbf&) = delete;
  HeldByTDbf& operator=(const HeldByTDbf&) = delete;

  bool held() const { return held_; }
  const std::string& refusal() const { return refusal_; }

 private:
  std::intptr_t process_ = -1;
  std::intptr_t channel_ = -1;  // the holder's input, or the open handle
  bool held_ = false;
  std::string refusal_;
};

}  // namespace enlazora::testing
