#pragma once
// Helpers shared by the tests: scratch folders, file bytes, folder snapshots
// and running a program.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace enlazora::testing {

// A fresh folder under the system's temporary folder, removed on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::filesystem::path operator/(const char* name) const { return path_ / name; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
// A path as the program's messages name it: in double quotes, UTF-8.
std::string InQuotes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// Every file below a folder (relative path -> bytes), to show that a run left
// a folder exactly as it was.
std::map<std::string, std::string> SnapshotFolder(const std::filesystem::path& folder);

// The names of the files that differ between two snapshots, each followed by
// a blank; empty when the snapshots are equal.
std::string ChangedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after);

struct ProcessResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Runs a program with arguments (no shell), with extra environment variables
// ("NAME=value"), and collects its output.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// Whether the tests run as the superuser, whom permission bits do not stop;
// never on Windows.
bool RunsAsSuperuser();

// Whether files carry the POSIX permission bits (and the kernel files such as
// /proc and /sys) that tests use to make a file unreadable or a folder
// unwritable; not on Windows.
bool HasPosixPermissions();

// A moment as the header's fecha shows it where the tests run: in the C
// locale (mm/dd/yy hh:mm:ss), or with the regional settings of a fresh Wine
// prefix, English (United States) (m/d/yyyy h:mm:ss AM).
std::string FechaWhereTestsRun(int year, int month, int day, int hour, int minute, int second);

// A file of the tests' source tree ("formats/fixtures/x.xml").
std::filesystem::path TestsFile(const std::string& relative);

}  // namespace enlazora::testing
