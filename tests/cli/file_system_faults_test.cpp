// enlazora-cli when the file system is in the way, both ways: the table
// folder missing or read-only, a table held open by another program, the
// result's folder read-only, a folder where a table should be. Each run stops
// with a message naming what is wrong and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/support/CliScene.h"
#include "support/IndependentReaders.h"
#include "support/TestSupport.h"

namespace enlazora::testing {
namespace {
namespace fs = std::filesystem;

// Appended after "La tabla " and the table's name in the message for a table that another program
// holds.
const std::string kHeldElsewhere = " está abierta en otro programa (no se puede usar en exclusiva hasta que la cierre)";

// Only the write bits of owner, group and others are removed; read and execute stay as they were.
void TakeWritePermission(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

TEST(FileSystemFaults, TableFolderMissingOrAFile) {
  CliScene scene;
  // A folder that does not exist and the document file used as a folder both get the same "does
  // not exist" message, in both directions.
  for (const fs::path& folder : {scene.place() / "NOHTEMP", scene.document()}) {
    SCOPED_TRACE(folder);
    const std::string message = "No existe la carpeta de las tablas de Horalix " + InQuotes(folder) + ".";
    ExpectStop(scene, scene.inbound({}, folder), message);
    ExpectStop(scene, scene.outbound({}, folder), message);
  }
}

TEST(FileSystemFaults, ReadOnlyTableFolder) {
  // These cases hand the scene to an unprivileged user and run as that user, since a privileged
  // user is not held back by permission bits.
  if (!HasPosixPermissions()) GTEST_SKIP() << "needs POSIX permission bits and another user";
  CliScene scene;
  scene.giveToUnprivilegedUser();
  TakeWritePermission(scene.tables());
  ExpectStop(scene, scene.inbound(),
             "No se puede escribir en la carpeta de las tablas de Horalix " + InQuotes(scene.tables()) + ".",
             RunAs::Unprivileged);

  // The outbound run only reads the tables: it completes and leaves them be.
  const auto tables = SnapshotFolder(scene.tables());
  const auto run = scene.run(scene.outbound(), RunAs::Unprivileged);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(fs::exists(scene.result()));
  // ChangedFiles returns an empty string when the two snapshots agree.
  EXPECT_EQ(ChangedFiles(tables, SnapshotFolder(scene.tables())), "");
}

TEST(FileSystemFaults, UnreadableTableFolder) {
  if (!HasPosixPermissions()) GTEST_SKIP() << "needs POSIX permission bits and another user";
  CliScene scene;
  scene.giveToUnprivilegedUser();
  // With no permissions at all, the inbound run reports the missing write access and the outbound
  // run, which only reads, reports the missing read access.
  fs::permissions(scene.tables(), fs::perms::none);
  ExpectStop(scene, scene.inbound(),
             "No se puede escribir en la carpeta de las tablas de Horalix " + InQuotes(scene.tables()) + ".",
             RunAs::Unprivileged);
  ExpectStop(scene, scene.outbound(),
             "No se puede leer la carpeta de las tablas de Horalix " + InQuotes(scene.tables()) + ".",
             RunAs::Unprivileged);
}

TEST(FileSystemFaults, ReadOnlyResultFolder) {
  if (!HasPosixPermissions()) GTEST_SKIP() << "needs POSIX permission bits and another user";
  CliScene scene;
  scene.giveToUnprivilegedUser();
  // Write access is taken from the scene's place, and the expected message names the result file
  // that cannot be saved there.
  TakeWritePermission(scene.place());
  ExpectStop(scene, scene.outbound(),
             "No se puede guardar el archivo \"" + scene.result().string() + "\": no hay permiso de escritura.",
             RunAs::Unprivileged);
}

// Another program holding a table, for as long as the returned holder lives:
// our own lock taken in another process, or TDbf.
struct Holder {
  const char* by;
  // The returned shared_ptr<void> keeps the lock alive under an erased type, and held tells
  // whether the lock was actually taken.
  std::function<std::shared_ptr<void>(const fs::path& table, bool& held)> hold;
};

template <typename HeldBy>
std::shared_ptr<void> Hold(const fs::path& table, bool& held) {
  // make_shared records the real type's destructor, so dropping the shared_ptr<void> releases the
  // hold correctly.
  auto holder = std::make_shared<HeldBy>(table);
  held = holder->held();
  return holder;
}

const Holder kHolders[] = {{"another process's lock", Hold<HeldByOtherProcess>}, {"TDbf", Hold<HeldByTDbf>}};

TEST(FileSystemFaults, TableHeldOpenByAnotherProgram) {
  CliScene scene;
  struct Case {
    const char* table;
    bool inbound;
  };
  // PERIODOS and ASIGNOMT are held during an inbound run, and SOLUC and DIASHORAST during an
  // outbound run.
  for (const auto& c : {Case{"PERIODOS.DBF", true}, Case{"ASIGNOMT.DBF", true}, Case{"SOLUC.DBF", false},
                        Case{"DIASHORAST.DBF", false}}) {
    for (const auto& holder : kHolders) {
      SCOPED_TRACE(std::string(c.table) + " held by " + holder.by);
      bool held = false;
      // holding lasts until the end of this iteration, so the run happens while the table is held,
      // and the next holder finds it free again.
      const auto holding = holder.hold(scene.table(c.table), held);
      // Stops this test if the hold could not be taken, since the expected stop would mean nothing
      // without it.
      ASSERT_TRUE(held);
      // (TDbf stamps the table's header when it opens it: the scene is taken
      // after.)
      ExpectStop(scene, c.inbound ? scene.inbound() : scene.outbound(), "La tabla " + std::string(c.table) +
                                                                           kHeldElsewhere);
    }
  }
}

TEST(FileSystemFaults, FolderInPlaceOfATable) {
  CliScene scene;
  struct Case {
    const char* table;
    bool inbound;
    std::string message;
  };
  const std::string notReplaced = " en la carpeta de las tablas de Horalix " + InQuotes(scene.tables()) +
                                  ": en su lugar hay una carpeta; las tablas quedan como estaban.";
  for (const auto& c : {Case{"GRUPOST.DBF", true, "No se puede reemplazar GRUPOST.DBF" + notReplaced},
                        Case{"ASIGT.MDX", true, "No se puede reemplazar ASIGT.MDX" + notReplaced},
                        Case{"JORNADAS.DBF", true, "No se puede reemplazar JORNADAS.DBF" + notReplaced},
                        Case{"SOLUC.DBF", false, "No se puede abrir la tabla SOLUC.DBF: en su lugar hay una carpeta"},
                        Case{"PERIODOS.DBF", false,
                             "No se puede abrir la tabla PERIODOS.DBF: en su lugar hay una carpeta"}}) {
    SCOPED_TRACE(c.table);
    const fs::path file = scene.table(c.table);
    // An existing table is moved aside to guardada, a non-empty folder is put in its place, and
    // afterwards the folder is removed and the table restored, so that each case starts from the
    // original tables.
    const fs::path kept = scene.root() / "guardada";
    if (fs::exists(file)) fs::rename(file, kept);
    fs::create_directory(file);
    WriteBytes(file / "dentro.txt", "lo que el usuario guarda aquí");
    ExpectStop(scene, c.inbound ? scene.inbound() : scene.outbound(), c.message);
    fs::remove_all(file);
    if (fs::exists(kept)) fs::rename(kept, file);
  }
}

}  // namespace
}  // namespace enlazora::testing
