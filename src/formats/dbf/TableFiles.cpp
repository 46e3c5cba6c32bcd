#include "formats/dbf/TableFiles.h"

#include <atomic>
#include <random>
#include <system_error>

#include "platform/FileSystem.h"

namespace enlazora::formats::dbf {
namespace fs = std::filesystem;
namespace {

fs::path TemporaryBeside(const fs::path& target) {
  static const auto run = std::random_device{}();
  static std::atomic<unsigned> counter{0};
  auto name = target.filename();
  name += ".tmp-" + std::to_string(run) + "-" + std::to_string(counter++);
  return target.parent_path() / name;
}

void WriteNewFile(const fs::path& file, std::string_view bytes) {
  auto& files = platform::Files();
  platform::OpenFile out(files.create(file));
  files.write(out.handle(), bytes);
  out.close();
}

}  // namespace

void ReplaceWholeFile(const fs::path& target, std::string_view bytes, std::optional<platform::FileLock>& held) {
  const auto temporary = TemporaryBeside(target);
  try {
    WriteNewFile(temporary, bytes);
    // Where the lock may stay, it stays on the old file until it is replaced.
    if (platform::ReplacingNeedsTargetClosed()) held.reset();
    platform::Files().replace(temporary, target);
  } catch (...) {
    try {
      platform::Files().remove(temporary);
    } catch (const std::system_error&) {
      // in a staging folder, which goes as a whole
    }
    throw;
  }
}

}  // namespace enlazora::formats::dbf
