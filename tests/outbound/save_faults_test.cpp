// Each file-system operation of an outbound run in turn: the program stopped
// there as by a crash, an I/O error there, or two in a row. The result file is
// the previous one or the new one, whole; the tables are untouched; and the
// next run writes the new result and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <optional>

#include "outbound/support/OutboundFixture.h"
#include "platform/FileSystem.h"
#include "support/FaultyFiles.h"

namespace enlazora::testing {
namespace {
namespace fs = std::filesystem;

std::optional<std::string> RunThrough(platform::FileSystem& files, OutboundScene& scene) {
  platform::UseFiles use(files);
  try {
    outbound::RunOutbound({scene.document, scene.tables, std::nullopt});
    return std::nullopt;
  } catch (const std::exception& error) {
    return error.what();
  }
}

// Names in the scene's folder other than the document, the result and the
// table folder.
std::string StrayFiles(const OutboundScene& scene) {
  std::string stray;
  for (const auto& entry : fs::directory_iterator(scene.folder.path()))
    if (entry.path() != scene.document && entry.path() != scene.result && entry.path() != scene.tables)
      stray += entry.path().filename().string() + " ";
  return stray;
}

TEST(OutboundSaveFaults, AnyOperationStoppedOrFailingLeavesAWholeResult) {
  const std::string previous = "resultado anterior";
  int operations = 0;
  std::string fresh;
  {
    OutboundScene scene;
    scene.school.write(scene.tables);
    WriteBytes(scene.result, previous);
    FaultyFiles counting;
    ASSERT_EQ(RunThrough(counting, scene), std::nullopt);
    operations = counting.operations();
    fresh = ReadBytes(scene.result);
  }
  ASSERT_GT(operations, 5);
  for (const Fault fault : {Fault::Crash, Fault::Error, Fault::TwoErrors}) {
    for (int step = 1; step <= operations; ++step) {
      SCOPED_TRACE(FaultName(fault) + " at operation " + std::to_string(step));
      OutboundScene scene;
      scene.school.write(scene.tables);
      WriteBytes(scene.result, previous);
      const auto tables = SnapshotFolder(scene.tables);
      FaultyFiles files(fault, step);
      const auto stop = RunThrough(files, scene);
      ASSERT_TRUE(files.struck());

      const auto result = ReadBytes(scene.result);
      EXPECT_TRUE(result == previous || result == fresh);
      if (!stop) {
        EXPECT_EQ(result, fresh);
      } else if (fault == Fault::Error) {  // after two, removing it may be what failed
        EXPECT_EQ(StrayFiles(scene), "") << *stop;
      }
      EXPECT_EQ(SnapshotFolder(scene.tables), tables);

      outbound::RunOutbound({scene.document, scene.tables, std::nullopt});  // the next run
      EXPECT_EQ(ReadBytes(scene.result), fresh);
      EXPECT_EQ(StrayFiles(scene), "");
      EXPECT_EQ(SnapshotFolder(scene.tables), tables);
    }
  }
}

}  // namespace
}  // namespace enlazora::testing
