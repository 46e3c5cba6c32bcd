// The file lock on this system: it excludes a second handle of the same
// process, lets go when it ends, and the locked file is read whole through it
// as often as asked; a file it holds reads as held elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "platform/FileLock.h"
#include "support/TestSupport.h"

namespace enlazora::platform {
namespace {
using testing::TempFolder;

TEST(FileLock, ExcludesASecondHandleUntilItEnds) {
  TempFolder folder;
  const auto file = folder / "PROFT.DBF";
  EXPECT_FALSE(FileLock::tryExclusive(file).has_value());  // missing: nothing to lock

  const std::string bytes = std::string("\x03\x7e\x0c\x0c", 4) + std::string(60, 'x');
  testing::WriteBytes(file, bytes);
  {
    auto lock = FileLock::tryExclusive(file);
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(FileLock::tryExclusive(file).has_value());
    EXPECT_FALSE(FileLock::tryExclusive(file, true).has_value());
    EXPECT_TRUE(HeldElsewhere(file));
    EXPECT_EQ(ReadWholeFile(*lock), bytes);

    FileLock moved = std::move(*lock);
    lock.reset();  // the moved-from lock lets go of nothing
    EXPECT_FALSE(FileLock::tryExclusive(file).has_value());
    EXPECT_EQ(ReadWholeFile(moved), bytes);
  }
  auto again = FileLock::tryExclusive(file, true);
  ASSERT_TRUE(again.has_value());
  again.reset();
  EXPECT_EQ(ReadWholeFile(file), bytes);
}

// Where locks only advise, others may read a locked file; where they are
// share modes, reading it fails as a sharing violation.
TEST(FileLock, ReadingALockedFileAlongsideOthers) {
  TempFolder folder;
  const auto file = folder / "SOLUC.DBF";
  testing::WriteBytes(file, "datos");
  const auto lock = FileLock::tryExclusive(file);
  ASSERT_TRUE(lock.has_value());
  try {
    EXPECT_EQ(ReadWholeFile(file), "datos");
    EXPECT_FALSE(IsSharingViolation(std::make_error_code(std::errc::permission_denied)));
  } catch (const std::system_error& error) {
    EXPECT_TRUE(IsSharingViolation(error.code())) << error.what();
  }
}

TEST(FileLock, AFileThatCannotBeOpenedIsNotHeldElsewhere) {
  TempFolder folder;
  EXPECT_FALSE(HeldElsewhere(folder / "NADA.DBF"));
  EXPECT_THROW(ReadWholeFile(folder / "NADA.DBF"), std::system_error);
}

}  // namespace
}  // namespace enlazora::platform
