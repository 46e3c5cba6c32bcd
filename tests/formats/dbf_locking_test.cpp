// Exclusive opening really excludes: another handle in this process, another
// process running our code, and another program (TDbf) alike; creating over a
// held table fails; shared opening takes no lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formats/dbf/DbfTable.h"
#include "platform/FileLock.h"
#include "support/IndependentReaders.h"
#include "support/TestSupport.h"

namespace enlazora::formats {
namespace {
using platform::FileLock;
using testing::TempFolder;

const std::string kHeld =
    "La tabla PROFT.DBF está abierta en otro programa (no se puede usar en exclusiva hasta que la cierre)";
const std::string kCreateOverHeld = "No se puede crear la tabla PROFT.DBF: está abierta en otro programa";

// Returns an empty string when the open succeeds. The temporary table is destroyed at once, so a
// successful probe does not keep holding the file.
std::string OpenError(const std::filesystem::path& file) {
  try {
    DbfTable::open(file);
  } catch (const TableError& error) {
    return error.what();
  }
  return "";
}

// If this create succeeded it would replace the fixture's table, so it is only called where a
// refusal is expected.
std::string CreateError(const std::filesystem::path& file) {
  try {
    DbfTable::create(file, {FieldDef::character("ABREV", 10)});
  } catch (const TableError& error) {
    return error.what();
  }
  return "";
}

// Each test starts from a closed table with one record.
class DbfLocking : public ::testing::Test {
 protected:
  void SetUp() override {
    DbfTable::create(file, {FieldDef::character("ABREV", 10), FieldDef::integer("DNI")});
    auto table = DbfTable::open(file);
    table.append();
    table.set("ABREV", "JPG");
    table.post();
    table.close();
  }
  // Counts rows through a shared open, which works while another handle holds the table
  // exclusively.
  std::size_t rowsNow() { return DbfTable::open(file, Access::Shared).size(); }

  TempFolder folder;
  std::filesystem::path file = folder / "PROFT.DBF";
};

TEST_F(DbfLocking, SecondHandleInTheSameProcessIsRefusedUntilTheFirstIsReleased) {
  {
    auto first = DbfTable::open(file);
    EXPECT_EQ(OpenError(file), kHeld);
    EXPECT_EQ(CreateError(file), kCreateOverHeld);
    EXPECT_EQ(rowsNow(), 1u);  // reading alongside is allowed, and the table is intact
    // The lock moves with the table object: the moved-from handle no longer owns it, and the table
    // stays held.
    auto moved = std::move(first);
    EXPECT_EQ(OpenError(file), kHeld);
  }  // destroyed: released
  EXPECT_EQ(OpenError(file), "");
  auto again = DbfTable::open(file);
  again.close();
  EXPECT_EQ(OpenError(file), "");
}

TEST_F(DbfLocking, SharedOpeningTakesNoLock) {
  auto shared = DbfTable::open(file, Access::Shared);
  EXPECT_EQ(OpenError(file), "");
  testing::HeldByTDbf other(file);
  EXPECT_TRUE(other.held()) << other.refusal();
}

TEST_F(DbfLocking, AnotherProcessRunningOurCodeHoldsTheTable) {
  // The child reports 'y' or 'n' on the ready pipe, then blocks reading the finish pipe. That read
  // returns when the parent closes its write end, and the child's table is released when it exits.
  int ready[2], finish[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(finish), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    close(finish[1]);
    char done = 0;
    try {
      auto table = DbfTable::open(file);
      done = 'y';
      (void)!write(ready[1], &done, 1);
      (void)!read(finish[0], &done, 1);  // until the parent closes its end
    } catch (...) {
      done = 'n';
      (void)!write(ready[1], &done, 1);
    }
    // _exit ends the child without running exit handlers or the test framework's teardown, which
    // belong to the parent.
    _exit(0);
  }
  close(ready[1]);
  close(finish[0]);
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'y');
  EXPECT_EQ(OpenError(file), kHeld);
  EXPECT_EQ(CreateError(file), kCreateOverHeld);
  // The child's lock is also seen by a bare FileLock attempt, not only through DbfTable.
  EXPECT_FALSE(FileLock::tryExclusive(file).has_value());
  close(finish[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  // Once the child has exited its lock is gone, and its holding the table changed no record.
  EXPECT_EQ(OpenError(file), "");
  EXPECT_EQ(rowsNow(), 1u);
}

TEST_F(DbfLocking, AnotherProgramHoldingTheTableExcludesUsAndIsExcludedByUs) {
  {
    testing::HeldByTDbf other(file);
    ASSERT_TRUE(other.held()) << other.refusal();
    EXPECT_EQ(OpenError(file), kHeld);
    EXPECT_EQ(CreateError(file), kCreateOverHeld);
  }
  auto ours = DbfTable::open(file);
  // While we hold the table, the other program cannot take it and gives a non-empty reason.
  testing::HeldByTDbf other(file);
  EXPECT_FALSE(other.held());
  EXPECT_NE(other.refusal(), "");
}

}  // namespace
}  // namespace enlazora::formats
