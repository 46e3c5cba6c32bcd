// Real processes on one table folder: a run killed inside its commit, then
// the next run of the command-line program; two runs started together; a run
// that finds the folder taken. The folder always ends as one whole set of
// tables, and the outbound result is the one of that set.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <future>

#include "cli/support/CliScene.h"
#include "formats/Clock.h"
#include "formats/files/TableFolderClaim.h"
#include "inbound/InboundRun.h"
#include "support/FaultyFiles.h"
#include "support/TestSupport.h"

namespace enlazora::testing {
namespace {
namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// Another school: the sample with its rooms renamed.
fs::path WriteOtherDocument(const CliScene& scene) {
  auto xml = ReadBytes(scene.document());
  for (auto at = xml.find("Aula 1."); at != std::string::npos; at = xml.find("Aula 1.", at)) xml.replace(at, 4, "Sala");
  const auto other = scene.place() / "otro.xml";
  WriteBytes(other, xml);
  return other;
}

// The table folder after `arguments` ran alone on a copy of the scene's
// tables, and the outbound result of those tables.
struct Reference {
  Snapshot tables;
  std::string result;
};

Reference ReferenceFor(const CliScene& scene, const fs::path& document) {
  const auto copy = scene.place() / "referencia";
  fs::copy(scene.tables(), copy, fs::copy_options::recursive);
  EXPECT_EQ(scene.run(scene.inbound(document, copy)).exitStatus, 0);
  EXPECT_EQ(scene.run(scene.outbound({}, copy)).exitStatus, 0);
  Reference reference{SnapshotFolder(copy), ReadBytes(scene.result())};
  fs::remove_all(copy);
  fs::remove(scene.result());
  return reference;
}

// The outbound run as the next start, then the folder and the result checked
// against the two sets it may hold.
void ExpectOneWholeSet(const CliScene& scene, const Reference& old, const Reference& fresh) {
  const auto run = scene.run(scene.outbound());
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const auto tables = SnapshotFolder(scene.tables());
  const bool isOld = tables == old.tables;
  EXPECT_TRUE(isOld || tables == fresh.tables) << "against the old set: " << ChangedFiles(old.tables, tables)
                                               << "\nagainst the new set: " << ChangedFiles(fresh.tables, tables);
  const auto result = ReadBytes(scene.result());
  EXPECT_TRUE(result == (isOld ? old.result : fresh.result))
      << "the result of the " << (isOld ? "old" : "new") << " set expected; of the other: "
      << (result == (isOld ? fresh.result : old.result));
}

class FirstDayPlan : public inbound::InboundInteraction {
 public:
  std::string chooseDayPlan(const fs::path&) override { return {}; }
};

// The inbound run in a child process that ends at once at file operation
// `step` (from 1), as when it is killed; all operations when 0. The
// operations it asked for, each as "name file".
std::vector<std::string> RunInChild(const CliScene& scene, const fs::path& document, int step) {
  const auto logFile = scene.root() / "operaciones.txt";
  const pid_t child = fork();
  if (child == 0) {
    formats::SetFixedClock(formats::ParseMoment("2025-09-01 08:00:00"));  // as the scene's runs have it
    FaultyFiles files(step == 0 ? Fault::None : Fault::Exit, step);
    {
      platform::UseFiles use(files);
      FirstDayPlan dayPlan;
      try {
        inbound::RunInbound({document, scene.tables(), scene.levels()}, dayPlan);
      } catch (const std::exception&) {
        std::_Exit(1);
      }
    }
    std::string log;
    for (const auto& operation : files.log()) log += operation + "\n";
    WriteBytes(logFile, log);
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::vector<std::string> operations;
  if (step == 0 && fs::exists(logFile)) {
    std::string line;
    for (const char c : ReadBytes(logFile)) {
      if (c != '\n') {
        line += c;
      } else {
        operations.push_back(line);
        line.clear();
      }
    }
    fs::remove(logFile);
  }
  return operations;
}

// A table folder as it is, and the outbound result of it.
Reference ReferenceOf(const CliScene& scene, const fs::path& tables) {
  const auto copy = scene.place() / "referencia";
  fs::copy(tables, copy, fs::copy_options::recursive);
  EXPECT_EQ(scene.run(scene.outbound({}, copy)).exitStatus, 0);
  Reference reference{SnapshotFolder(copy), ReadBytes(scene.result())};
  fs::remove_all(copy);
  fs::remove(scene.result());
  return reference;
}

TEST(OverlappingRuns, AChildKilledInsideItsCommitLeavesTheNextRunOneWholeSet) {
  CliScene scene;
  const auto other = WriteOtherDocument(scene);
  const auto pristine = scene.place() / "original";
  fs::copy(scene.tables(), pristine, fs::copy_options::recursive);
  const auto old = ReferenceOf(scene, pristine);
  const auto operations = RunInChild(scene, other, 0);
  const auto fresh = ReferenceOf(scene, scene.tables());
  ASSERT_NE(old.tables, fresh.tables);
  const auto journal = std::find(operations.begin(), operations.end(), "create .enlazora-diario");
  ASSERT_NE(journal, operations.end());
  // From the last staged table's flush to the end of the commit.
  for (int step = static_cast<int>(journal - operations.begin()) - 1; step <= static_cast<int>(operations.size());
       ++step) {
    SCOPED_TRACE("killed at operation " + std::to_string(step) + ": " + operations[step - 1]);
    fs::remove_all(scene.tables());
    fs::copy(pristine, scene.tables(), fs::copy_options::recursive);
    RunInChild(scene, other, step);
    ExpectOneWholeSet(scene, old, fresh);
  }
}

// The real program under strace's fault injection, independent of our own
// seam: each rename and each fsync of an inbound run fails with EIO, or two
// in a row do, or the process is killed there; then the next start.
TEST(OverlappingRuns, FaultsInjectedIntoTheRealProgramLeaveOneWholeSet) {
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  // The leak checker of a sanitized build cannot run under strace (ptrace): it would abort every run.
  const std::vector<std::string> environment = {"ENLAZORA_RELOJ=2025-09-01 08:00:00", "LC_ALL=C.UTF-8",
                                                "ASAN_OPTIONS=detect_leaks=0"};
  CliScene scene;
  const auto other = WriteOtherDocument(scene);
  const auto pristine = scene.place() / "original";
  fs::copy(scene.tables(), pristine, fs::copy_options::recursive);
  const auto old = ReferenceOf(scene, pristine);

  const auto log = scene.root() / "strace.txt";
  auto command = scene.inbound(other);
  command.insert(command.begin(), ENLAZORA_CLI);
  auto counting = command;
  counting.insert(counting.begin(), {"-f", "-qq", "-o", log.string(), "-e", "trace=rename,fsync"});
  ASSERT_EQ(RunProgram("/usr/bin/strace", counting, environment).exitStatus, 0);
  const auto fresh = ReferenceOf(scene, scene.tables());
  std::map<std::string, int> calls;
  for (const std::string name : {"rename", "fsync"}) {
    const auto text = ReadBytes(log);
    for (auto at = text.find(name + "("); at != std::string::npos; at = text.find(name + "(", at + 1)) ++calls[name];
  }
  ASSERT_GT(calls["rename"], 20);
  ASSERT_GT(calls["fsync"], 10);

  for (const auto& [call, count] : calls) {
    for (int n = 1; n <= count; ++n) {
      for (const std::string& fault : {"error=EIO:when=" + std::to_string(n),
                                      "error=EIO:when=" + std::to_string(n) + ".." + std::to_string(n + 1),
                                      "signal=SIGKILL:when=" + std::to_string(n)}) {
        SCOPED_TRACE(call + " " + fault);
        fs::remove_all(scene.tables());
        fs::copy(pristine, scene.tables(), fs::copy_options::recursive);
        auto injecting = command;
        injecting.insert(injecting.begin(), {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                                             "inject=" + call + ":" + fault});
        RunProgram("/usr/bin/strace", injecting, environment);
        ExpectOneWholeSet(scene, old, fresh);
      }
    }
  }
}

TEST(OverlappingRuns, RunsStartedTogetherEndAsOneWholeSet) {
  CliScene scene;
  const auto other = WriteOtherDocument(scene);
  const auto old = ReferenceFor(scene, scene.document());
  const auto fresh = ReferenceFor(scene, other);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto first = std::async(std::launch::async, [&] { return scene.run(scene.inbound(other)); });
    auto second = std::async(std::launch::async, [&] { return scene.run(scene.inbound()); });
    auto reading = std::async(std::launch::async, [&] { return scene.run(scene.outbound()); });
    for (auto* run : {&first, &second, &reading}) {
      const auto result = run->get();
      EXPECT_EQ(result.exitStatus, 0) << result.err;
    }
    const auto result = ReadBytes(scene.result());
    EXPECT_TRUE(result == old.result || result == fresh.result);
    ExpectOneWholeSet(scene, old, fresh);
  }
}

TEST(OverlappingRuns, AConversionFindingTheFolderTakenWaitsThenStopsChangingNothing) {
  CliScene scene;
  const auto claim = formats::TableFolderClaim::Take(scene.tables());
  ASSERT_TRUE(claim.held());
  const std::string message = "Otra conversión está trabajando con la carpeta de las tablas de Horalix " +
                              InQuotes(scene.tables()) +
                              ". Espere a que termine y vuelva a intentarlo; no se ha cambiado nada.";
  ExpectStop(scene, scene.inbound(), message);
  ExpectStop(scene, scene.outbound(), message);
}

}  // namespace
}  // namespace enlazora::testing
