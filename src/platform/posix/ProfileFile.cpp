#include "platform/ProfileFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/posix/ProfileLines.h"

namespace enlazora::platform {
namespace {

// A missing file reads as empty.
std::string ReadExisting(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ProfileError(ProfileWriteProblem(file));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw ProfileError(ProfileWriteProblem(file));
  return bytes.str();
}

bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  const std::string updated = WithProfileValue(ReadExisting(file), section, key, value);
  // Written beside the file and then moved over it, so that a failure never
  // leaves the host's file half written.
  std::filesystem::path staging = file;
  staging += ".tmp";
  std::error_code error;
  if (WriteWhole(staging, updated)) {
    std::filesystem::rename(staging, file, error);
    if (!error) return;
    std::filesystem::remove(staging, error);
  }
  if (!WriteWhole(file, updated)) throw ProfileError(ProfileWriteProblem(file));
}

}  // namespace enlazora::platform
