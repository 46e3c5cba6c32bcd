/*
 * Reads and writes tables with programs outside our table layer: dbfdump, dbfindex and dbfwrite
 * from the tools folder, and a Python script. Each runs as a separate process, and Checked turns a
 * non-zero exit into an exception. A table's description reaches the writers through a file beside
 * the table that is removed afterwards, and index walks work on a copy so that the tool never
 * touches the table under test.
 */
#include "support/IndependentReaders.h"

#include <sstream>
#include <stdexcept>

#include "support/TestSupport.h"

namespace enlazora::testing {
namespace fs = std::filesystem;
namespace {

// The folder is fixed at build time: ENLAZORA_TOOLS_DIR if it is defined, otherwise tests/tools
// under the build folder.
fs::path ToolsFolder() {
#ifdef ENLAZORA_TOOLS_DIR
  return ENLAZORA_TOOLS_DIR;
#else
  return fs::path(ENLAZORA_BUILD_DIR) / "tests" / "tools";
#endif
}

}  // namespace

std::string Tool(const std::string& name) {
  const auto tool = ToolsFolder() / name;
  // A missing tool throws with a note on how it gets built, so the test fails with a reason
  // instead of with a failed process start.
  if (!fs::exists(tool))
    throw std::runtime_error(tool.string() + " is missing: it is built from tests/tools/" + name +
                             ".pas when fpc and fp-units-db are installed");
  return tool.string();
}

namespace {

ProcessResult Checked(ProcessResult result, const std::string& what) {
  if (result.exitStatus != 0)
    throw std::runtime_error(what + " failed (" + std::to_string(result.exitStatus) + "): " + result.err + result.out);
  return result;
}

// The description in a file beside the table, removed afterwards.
class DescriptionFile {
 public:
  DescriptionFile(const fs::path& table, const std::string& description) : path_(table) {
    // The side file is the table's full name plus a suffix, so PROFT.DBF gets
    // PROFT.DBF.description.txt.
    path_ += ".description.txt";
    WriteBytes(path_, description);
  }
  ~DescriptionFile() {
    // Removal errors are ignored so that the destructor never throws, even while an exception is
    // already unwinding.
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};
}  // namespace

std::string DumpWithTDbf(const fs::path& table) {
  return Checked(RunProgram(Tool("dbfdump"), {table.string()}), "dbfdump " + table.string()).out;
}

IndexWalk WalkIndexWithTDbf(const fs::path& table, const std::string& tag, const std::string& field) {
  // The copy lives in a fresh temporary folder, so copy_file never finds a file already there, and
  // the tool works on the copy only.
  const TempFolder copy;
  const auto copiedTable = copy / table.filename().string();
  fs::copy_file(table, copiedTable);
  const auto index = fs::path(table).replace_extension(".MDX");
  // An index is copied only if one exists beside the table, and it is given the extension .mdx in
  // lower case.
  if (fs::exists(index)) fs::copy_file(index, fs::path(copiedTable).replace_extension(".mdx"));
  const auto out =
      Checked(RunProgram(Tool("dbfindex"), {copiedTable.string(), tag, field}), "dbfindex " + table.string()).out;
  IndexWalk walk;
  std::istringstream lines(out);
  std::string word;
  // The output is read word by word: "tag NAME", "order" followed by the rest of the line, "found
  // KEY RECORD" or "missing KEY", which is recorded with record 0. Any other word is a record
  // number followed by its key, so "7 42" adds record 7 with key 42; a word that is not a number
  // makes std::stoul throw.
  while (lines >> word) {
    if (word == "tag") {
      lines >> word;
      walk.tags.push_back(word);
    } else if (word == "order") {
      // getline keeps the rest of the line, spaces included, and the leading spaces are then cut
      // off.
      std::getline(lines, walk.order);
      walk.order.erase(0, walk.order.find_first_not_of(' '));
    } else if (word == "found" || word == "missing") {
      long long key = 0;
      std::size_t record = 0;
      lines >> key;
      if (word == "found") lines >> record;
      walk.searches.emplace_back(key, record);
    } else {
      long long key = 0;
      lines >> key;
      walk.records.push_back(std::stoul(word));
      walk.keys.push_back(key);
    }
  }
  return walk;
}

void WriteWithTDbf(const fs::path& table, int level, const std::string& description) {
  const DescriptionFile file(table, description);
  // The level is passed as decimal text, and the description reaches the tool only as the path of
  // the side file.
  Checked(RunProgram(Tool("dbfwrite"), {table.string(), std::to_string(level), file.path()}),
          "dbfwrite " + table.string());
}

void WriteWithPythonDbf(const fs::path& table, const std::string& flavour, const std::string& description,
                        int versionByte) {
  const DescriptionFile file(table, description);
  std::vector<std::string> arguments{TestsFile("tools/pydbf_write.py").string(), table.string(), flavour,
                                     file.path()};
  // A non-zero version byte is added as two lowercase hex digits, so 0x83 becomes "83"; 0 leaves
  // the argument out.
  if (versionByte != 0) {
    static constexpr char digits[] = "0123456789abcdef";
    arguments.push_back(std::string{digits[(versionByte >> 4) & 15], digits[versionByte & 15]});
  }
  // Runs the script with the interpreter at its fixed path /usr/bin/python3.
  Checked(RunProgram("/usr/bin/python3", arguments), "pydbf_write.py " + table.string());
}

}  // namespace enlazora::testing
