// The commit's journal reads back only whole: cut anywhere, or with a byte
// changed, it decides nothing.
#include <gtest/gtest.h>

#include "formats/files/CommitJournal.h"

namespace enlazora::formats {
namespace {

const CommitJournal kJournal{".enlazora-entrada-42", {"ASIGNOMT.DBF", "jornadas.dbf"}, {"ASIGNOMT.DBF", "AULAT.DBF"}};

void ExpectSame(const CommitJournal& read, const CommitJournal& written) {
  EXPECT_EQ(read.staging, written.staging);
  EXPECT_EQ(read.parked, written.parked);
  EXPECT_EQ(read.placed, written.placed);
}

TEST(CommitJournal, ReadsBackWhatWasWritten) {
  const auto read = ParseJournal(JournalText(kJournal));
  ASSERT_TRUE(read);
  ExpectSame(*read, kJournal);
  const CommitJournal nothingMoved{".enlazora-entrada-1", {}, {}};
  ASSERT_TRUE(ParseJournal(JournalText(nothingMoved)));
}

// Flipping bit 0x20 changes every byte to a different value (for a letter it swaps case: 'A' 0x41
// becomes 'a' 0x61), so the loop below proves that a change to any single byte is caught, not only
// a change to the names.
TEST(CommitJournal, CutShortOrChangedDoesNotReadBack) {
  const auto text = JournalText(kJournal);
  for (std::size_t length = 0; length < text.size(); ++length)
    EXPECT_FALSE(ParseJournal(text.substr(0, length))) << "cut at " << length;
  for (std::size_t at = 0; at < text.size(); ++at) {
    auto changed = text;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_FALSE(ParseJournal(changed)) << "changed at " << at;
  }
  // A whole journal followed by anything more, even a second copy of itself, is refused, so text
  // after a complete journal is not ignored.
  EXPECT_FALSE(ParseJournal(text + text));
}

TEST(CommitJournal, NamesThatLeaveTheFolderAreRefused) {
  // Each name is either a parent step, has a separator, is the parent alone or is empty, and each
  // is refused on its own while the rest of the journal stays valid.
  for (const std::string name : {"../AULAT.DBF", "a/b", "..", ""}) {
    CommitJournal journal = kJournal;
    journal.placed.push_back(name);
    EXPECT_FALSE(ParseJournal(JournalText(journal))) << name;
  }
}

}  // namespace
}  // namespace enlazora::formats
