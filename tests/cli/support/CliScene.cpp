/*
 * Builds the command-line test scene and the checks shared by its tests. A sample school is
 * converted once per test program into a shared temporary folder, and each CliScene copies that
 * folder into its own place, so every test starts from the same tables without converting again.
 * The inbound and outbound argument builders fill in the scene's document and tables wherever an
 * empty path is given. run chooses between a direct run and an unprivileged one. ExpectStop
 * compares snapshots of the whole scene taken before and after a run, and WithFieldBytes patches
 * one field of one record in a level-7 table's bytes.
 */
#include "cli/support/CliScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace enlazora::testing {
namespace fs = std::filesystem;

const std::vector<std::string> kCliEnvironment = {"ENLAZORA_RELOJ=2025-09-01 08:00:00", "LC_ALL=C.UTF-8"};

namespace {

fs::path SampleFile(const std::string& name) { return fs::path(ENLAZORA_BUILD_DIR) / "ejemplos" / name; }

// The sample school converted once per test program: its document, level
// table and table folder (with the sample solution), copied into each scene.
const fs::path& PreparedSample() {
  static const TempFolder folder;
  // The lambda initializes a function-local static, so the conversion runs on the first call only.
  static const bool prepared = [] {
    fs::copy_file(fs::path(ENLAZORA_SOURCE_DIR) / "ejemplos" / "instituto.xml", folder / "instituto.xml");
    fs::copy_file(SampleFile("NIVELLARI.DBF"), folder / "NIVELLARI.DBF");
    fs::create_directory(folder / "HTEMP");
    const auto run = RunProgram(ENLAZORA_CLI,
                                {"hacia-horalix", (folder / "instituto.xml").string(), "--tablas",
                                 (folder / "HTEMP").string(), "--niveles", (folder / "NIVELLARI.DBF").string()},
                                kCliEnvironment);
    if (run.exitStatus != 0) throw std::runtime_error("the sample school does not convert: " + run.err);
    // SOLUC.DBF is added after the conversion, so the inbound run above never sees it.
    fs::copy_file(SampleFile("SOLUC.DBF"), folder / "HTEMP" / "SOLUC.DBF");
    return true;
  }();
  (void)prepared;
  return folder.path();
}

std::vector<std::string> Command(const char* command, const fs::path& document, const fs::path& tables) {
  return {command, document.string(), "--tablas", tables.string()};
}

// Entry by entry: MinGW's fs::copy refuses to copy a folder into one that exists.
void CopyFolderContents(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory())
      fs::create_directories(target);
    else
      fs::copy_file(entry.path(), target);
  }
}

}  // namespace

CliScene::CliScene() {
  fs::create_directories(place());
  // place() lies four folders below root, so its parent folders must exist before the copy.
  CopyFolderContents(PreparedSample(), place());
}

std::vector<std::string> CliScene::inbound(const fs::path& document, const fs::path& tables) const {
  // An empty path stands for the scene's own document or tables, so callers pass only what
  // differs.
  auto arguments =
      Command("hacia-horalix", document.empty() ? this->document() : document, tables.empty() ? this->tables() : tables);
  // The level table is passed to the inbound command only.
  arguments.insert(arguments.end(), {"--niveles", levels().string()});
  return arguments;
}

std::vector<std::string> CliScene::outbound(const fs::path& document, const fs::path& tables) const {
  return Command("hacia-quirenda", document.empty() ? this->document() : document,
                 tables.empty() ? this->tables() : tables);
}

ProcessResult CliScene::run(const std::vector<std::string>& arguments, RunAs as) const {
  // The unprivileged path is taken only when the tests run as superuser; any other user already
  // has permission bits applied, so it runs directly.
  if (as == RunAs::Tester || !RunsAsSuperuser()) return RunProgram(ENLAZORA_CLI, arguments, kCliEnvironment);
  return RunUnprivileged(arguments);
}

void ExpectStop(const CliScene& scene, const std::vector<std::string>& arguments, const std::string& message,
                RunAs as) {
  // The snapshot covers the root, not just the tables, so a file added, changed or removed
  // anywhere in the scene fails the check.
  const auto before = SnapshotFolder(scene.root());
  const auto run = scene.run(arguments, as);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, message + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ChangedFiles(before, SnapshotFolder(scene.root())), "");
  EXPECT_FALSE(fs::exists(scene.result()));
}

std::string WithFieldBytes(std::string table, std::size_t record, const std::string& field, const std::string& bytes) {
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(table[at]) |
                                    static_cast<unsigned char>(table[at + 1]) << 8);
  };
  if (table.size() < 68 || table[0] != 0x04) throw std::runtime_error("not a level-7 table");
  // Offsets start at 1 because each record begins with one byte before its first field.
  std::size_t offset = 1;
  // Field descriptors start at byte 68 and take 48 bytes each. The loop ends at a 0x0D byte or
  // when no whole descriptor is left.
  for (std::size_t at = 68; at + 48 <= table.size() && table[at] != 0x0D; at += 48) {
    // c_str cuts the 32-byte name at its first NUL.
    const std::string name = table.substr(at, 32).c_str();
    const auto width = static_cast<std::size_t>(static_cast<unsigned char>(table[at + 33]));
    if (name == field) {
      if (bytes.size() != width) throw std::runtime_error("field " + field + " is not that wide");
      // The record starts at the header length (bytes 8–9) plus the record number times the record
      // length (bytes 10–11). For example, a 300-byte header, 40-byte records, record 2 and offset
      // 5 put the field at byte 385.
      table.replace(u16(8) + record * u16(10) + offset, width, bytes);
      return table;
    }
    offset += width;
  }
  throw std::runtime_error("no field " + field);
}

}  // namespace enlazora::testing
