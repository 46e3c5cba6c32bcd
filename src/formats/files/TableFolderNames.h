#pragma once
// The names that the conversions give their own files in the host's table
// folder. Each starts with ".enlazora-", which no table of the host's bears,
// so that what a stopped run left behind is told safely from the host's files.
#include <string_view>

namespace enlazora::formats::names {

// The record of a commit in progress: what replaces what.
inline constexpr std::string_view kJournal = ".enlazora-diario";
// Beside the journal: the commit failed and is being undone.
inline constexpr std::string_view kUndo = ".enlazora-deshacer";
// Held by the conversion that works on the folder.
inline constexpr std::string_view kLock = ".enlazora-bloqueo";
// The folder in which an inbound run builds its tables, followed by a number.
inline constexpr std::string_view kStagingPrefix = ".enlazora-entrada-";
// Inside the staging folder: an old file moved aside during the commit,
// followed by its name.
inline constexpr std::string_view kParkedPrefix = "anterior-";

}  // namespace enlazora::formats::names
