#pragma once
// Whole-file replacing for tables. Failures raise std::system_error; the
// table layer turns them into its Spanish messages.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/FileLock.h"

namespace enlazora::formats::dbf {

// Writes the bytes to a new file beside `target`, then puts it in the place
// of `target` in one step, so that a failed write leaves the old file whole.
// Nothing is flushed: the tables are written into a staging folder, and the
// commit (formats/files/TableCommit.h) flushes each once before relying on it.
// `held` is the caller's lock on the old file: kept through the replacement
// where the system allows it, released first where it must be (Windows).
void ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes,
                      std::optional<platform::FileLock>& held);

}  // namespace enlazora::formats::dbf
