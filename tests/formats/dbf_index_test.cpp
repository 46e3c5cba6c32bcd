// The production index that a table can carry: the numeric key bytes, the
// B-tree walked by an independent reader (TDbf) for tables of every size, the
// flags of the table's header, and the indexes that are refused or cannot be
// kept up to date.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "formats/dbf/ByteOrder.h"
#include "formats/dbf/DbfTable.h"
#include "formats/support/TableErrorText.h"
#include "formats/dbf/NumericKey.h"
#include "support/IndependentReaders.h"
#include "support/TestSupport.h"

namespace enlazora::formats {
namespace {
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Each IndexDef gives the tag name, then the field it indexes, as the refused cases below show.
const std::vector<FieldDef> kFields = {FieldDef::character("DIHO", 10), FieldDef::integer("ORDEN")};
const std::vector<IndexDef> kOrden = {{"ORDEN", "ORDEN"}};

// Writes each byte as two upper-case hex digits, with bytes separated by one space.
std::string Hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// Appends one record per key, the keys split over `sessions` opens of the table.
void AppendKeys(const std::filesystem::path& file, const std::vector<long long>& keys, std::size_t sessions) {
  // Each open takes size / sessions + 1 keys: 5000 keys over 3 opens gives 1667, 1667 and 1666,
  // and 12 over 2 gives 7 then 5. With no keys the loop never opens the table. Record i gets DIHO
  // i + 1, its record number counted from 1.
  const std::size_t perSession = keys.size() / sessions + 1;
  for (std::size_t first = 0; first < keys.size(); first += perSession) {
    auto table = DbfTable::open(file);
    for (std::size_t i = first; i < std::min(keys.size(), first + perSession); ++i) {
      table.append();
      table.set("DIHO", std::to_string(i + 1));
      table.setInteger("ORDEN", keys[i]);
      table.post();
    }
    table.close();
  }
}

// Levels of the tree, counted down its leftmost path: a node whose word after
// its last entry is 0 is a leaf.
int TreeDepth(const std::string& index) {
  // Pages are 512 bytes. A node holds its entry count at offset 0 and 16-byte entries from offset
  // 8, with one more word after them. The descent follows the first entry's first word, or that
  // last word if the node has no entries.
  std::uint32_t page = dbf::ReadLittleEndian32(index.data() + 2048);  // the tag's root
  for (int depth = 1;; ++depth) {
    const char* node = index.data() + std::size_t{page} * 512;
    const auto keys = dbf::ReadLittleEndian32(node);
    const auto rightmost = dbf::ReadLittleEndian32(node + 8 + 16 * keys);
    if (rightmost == 0) return depth;
    page = keys > 0 ? dbf::ReadLittleEndian32(node + 8) : rightmost;
  }
}
}  // namespace

TEST(NumericKey, SignDigitsBeforeThePointAndPackedDigits) {
  // From these cases, the first byte is 0x34 plus the count of digits before the point (0 has
  // none, so 5 gives 35 and 1439 gives 38). The second byte is 4 times the significant digits plus
  // 1, with 0x80 added when the value is negative: 480 gives 09 and -12 gives 89. Then come those
  // digits packed two per byte: 545 gives 54 50, and trailing zeros are dropped, so 100 gives just
  // 10.
  const std::vector<std::pair<long long, std::string>> cases = {
      {0, "34 01"},
      {5, "35 05 50"},
      {100, "37 05 10"},
      {480, "37 09 48"},
      {545, "37 0D 54 50"},
      {1439, "38 11 14 39"},
      {-12, "36 89 12"},
      {-600, "37 85 60"},
      {2147483647, "3E 29 21 47 48 36 47"},
      {-2147483648LL, "3E A9 21 47 48 36 48"},
  };
  for (const auto& [value, expected] : cases) {
    const auto key = dbf::NumericKeyOf(value);
    auto padded = expected;
    // A hex string of n bytes is 3n - 1 characters long, so (size + 1) / 3 counts its bytes ("35
    // 05 50" is 3). Zero bytes fill the rest up to the full key length.
    for (std::size_t bytes = (expected.size() + 1) / 3; bytes < dbf::kNumericKeyLength; ++bytes) padded += " 00";
    EXPECT_EQ(Hex({key.data(), key.size()}), padded) << value;
  }
}

TEST(ProductionIndex, TDbfWalksEveryRecordOnceInKeyOrder) {
  std::vector<long long> scattered(5000);
  unsigned long long seed = 12345;
  for (auto& key : scattered) {
    // A fixed 64-bit linear congruential step, so every run gets the same keys. The high bits
    // modulo 6001, minus 3000, fall in -3000 to 3000, and 5000 draws from 6001 values repeat many.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    key = static_cast<long long>((seed >> 33) % 6001) - 3000;  // many keys repeated
  }
  struct Case {
    std::string name;
    std::vector<long long> keys;
    std::size_t sessions;  // opens of the table that append them
    int depth;             // levels of the tree
  };
  const std::vector<Case> cases = {
      {"no rows", {}, 1, 1},
      {"one row", {480}, 1, 1},
      {"all keys equal, over several leaves", std::vector<long long>(200, 480), 1, 2},
      {"negative and large", {0, -1, 2147483647, -2147483647, 1439, -600, 6000, 100, 99, 1000000000, -5, 599},
       2, 1},
      {"several levels, appended in three opens", scattered, 3, 3},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto file = folder / "DIASHORAST2.DBF";
    DbfTable::create(file, kFields, kOrden);
    AppendKeys(file, c.keys, c.sessions);

    // Record numbers start at 1. The stable sort keeps equal keys in the order they were appended,
    // which is the order the walk must report.
    std::vector<std::size_t> expectedRecords(c.keys.size());
    std::iota(expectedRecords.begin(), expectedRecords.end(), 1);
    std::stable_sort(expectedRecords.begin(), expectedRecords.end(),
                     [&](std::size_t a, std::size_t b) { return c.keys[a - 1] < c.keys[b - 1]; });
    auto expectedKeys = c.keys;
    std::sort(expectedKeys.begin(), expectedKeys.end());
    std::vector<std::pair<long long, std::size_t>> expectedSearches;  // each key finds its first record
    for (std::size_t i = 0; i < expectedKeys.size(); ++i)
      if (i == 0 || expectedKeys[i] != expectedKeys[i - 1]) expectedSearches.emplace_back(expectedKeys[i], expectedRecords[i]);

    const auto walk = testing::WalkIndexWithTDbf(file, "ORDEN", "ORDEN");
    EXPECT_EQ(walk.tags, std::vector<std::string>{"ORDEN"}) << c.name;
    EXPECT_EQ(walk.order, "ORDEN") << c.name;
    EXPECT_EQ(walk.records, expectedRecords) << c.name;
    EXPECT_EQ(walk.keys, expectedKeys) << c.name;
    EXPECT_EQ(walk.searches, expectedSearches) << c.name;
    EXPECT_EQ(TreeDepth(ReadBytes(folder / "DIASHORAST2.MDX")), c.depth) << c.name;
  }
}

TEST(ProductionIndex, TheHeaderAnnouncesTheIndexAndItsKeyField) {
  TempFolder folder;
  DbfTable::create(folder / "DIASHORAST2.DBF", kFields, kOrden);
  DbfTable::create(folder / "PERIODOS.DBF", kFields);
  const auto indexed = ReadBytes(folder / "DIASHORAST2.DBF");
  // Byte 28 of the table header flags the production index, and byte 37 of each field descriptor
  // flags whether that field is indexed.
  EXPECT_EQ(indexed[28], 0x01);
  EXPECT_EQ(indexed[68 + 37], 0x00);       // DIHO
  EXPECT_EQ(indexed[68 + 48 + 37], 0x01);  // ORDEN
  const auto index = ReadBytes(folder / "DIASHORAST2.MDX");
  // The index carries the table's name, NUL-padded to 12 bytes, at offset 4, and the tag's name at
  // offset 544 + 4.
  EXPECT_EQ(index.substr(4, 12), std::string("DIASHORAST2\0", 12));
  EXPECT_EQ(index.substr(544 + 4, 6), std::string("ORDEN\0", 6));
  // The word at offset 32 counts the index's 512-byte pages, which must match the file's size
  // exactly.
  EXPECT_EQ(dbf::ReadLittleEndian32(index.data() + 32) * 512, index.size());

  EXPECT_EQ(ReadBytes(folder / "PERIODOS.DBF")[28], 0x00);
  EXPECT_FALSE(std::filesystem::exists(folder / "PERIODOS.MDX"));
}

TEST(ProductionIndex, BadTagsAreRefusedBeforeAnythingIsWritten) {
  const std::vector<std::pair<std::vector<IndexDef>, std::string>> cases = {
      {{{"ORDEN", "ORDEN"}, {"DIHO", "ORDEN"}}, "solo se sabe crear un índice por tabla"},
      {{{"ORDENDELDIA", "ORDEN"}}, "el nombre de índice 'ORDENDELDIA' no es válido"},
      {{{"ORDEN", "HORA"}}, "el índice ORDEN es de un campo que no tiene"},
      {{{"ORDEN", "DIHO"}}, "el índice ORDEN ha de ser de un campo de números enteros"},
  };
  for (const auto& [tags, detail] : cases) {
    TempFolder folder;
    const auto message = ErrorOf([&] { DbfTable::create(folder / "DIASHORAST2.DBF", kFields, tags); });
    EXPECT_TRUE(message.starts_with("No se puede crear la tabla DIASHORAST2.DBF: " + detail)) << message;
    // A refused index leaves the folder empty: neither the table nor its index was written.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << detail;
  }
}

TEST(ProductionIndex, ATableWhoseIndexCannotBeKeptIsReadButNotWritten) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> spoil;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {"index missing", [](const auto& index) { std::filesystem::remove(index); }, "no se puede leer su índice"},
      {"index cut short", [](const auto& index) { WriteBytes(index, ReadBytes(index).substr(0, 1000)); },
       "su archivo de índice está incompleto"},
      {"descending tag",
       [](const auto& index) {
         auto bytes = ReadBytes(index);
         // Overwrites byte 8 of the tag header at 2048, which the table then reports as a
         // descending tag.
         bytes[2048 + 8] = 0x18;
         WriteBytes(index, bytes);
       },
       "su índice no es ascendente sobre un campo numérico"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto file = folder / "DIASHORAST2.DBF";
    DbfTable::create(file, kFields, kOrden);
    AppendKeys(file, {600, 540}, 1);
    c.spoil(folder / "DIASHORAST2.MDX");
    const auto before = testing::SnapshotFolder(folder.path());

    std::string message;
    {
      // Released before the folder is read again: on Windows an open table cannot be read by others.
      auto table = DbfTable::open(file);
      // Reading still works when the index cannot be kept.
      EXPECT_EQ(table.integer(1, "ORDEN"), 540) << c.name;
      table.append();
      table.setInteger("ORDEN", 480);
      table.post();
      message = ErrorOf([&] { table.close(); });
    }
    EXPECT_TRUE(message.starts_with("No se puede escribir la tabla DIASHORAST2.DBF: " + c.detail)) << message;
    // The failed close changed no file, neither the table nor its index.
    EXPECT_EQ(testing::ChangedFiles(before, testing::SnapshotFolder(folder.path())), "") << c.name;
  }
}

}  // namespace enlazora::formats
