/*
 * Builds and reads back the .MDX file of a table with one numeric tag. ProductionIndexFile builds
 * the B-tree first, with its nodes placed from page 6 on, then joins the 2048-byte file header
 * (pages 0 to 3), the 1024-byte tag header block (pages 4 and 5) and the tree's blocks, so each
 * page number times 512 is that page's byte offset. The total page count goes into both headers.
 * ReadMaintainableTag checks an existing file against the shape this writer produces and gives
 * back its tag name and key field, or a Spanish reason for refusing it.
 */
#include "formats/dbf/ProductionIndex.h"

#include <algorithm>

#include "formats/dbf/ByteOrder.h"
#include "formats/dbf/TableLayout.h"
#include "text/Clipper.h"

namespace enlazora::formats::dbf {
namespace {
constexpr std::size_t kPageLength = 512;
constexpr std::size_t kHeaderLength = 2048;    // file header and tag table: pages 0 to 3
constexpr std::uint32_t kTagHeaderPage = 4;    // the one tag's header block
// Page 6 is byte 3072, exactly where the tree's blocks land once the header and tag block are
// joined ahead of them.
constexpr std::uint32_t kFirstNodePage = kTagHeaderPage + kPagesPerBlock;
// The one tag therefore lives in slot 1, at byte 512 + 32 = 544.
constexpr std::size_t kTagSlotsStart = 512;    // slot 0 roots the tree of tag names
constexpr std::size_t kTagSlotLength = 32;
constexpr std::size_t kTagSlots = 48;
constexpr std::size_t kTagNameLength = 11;
constexpr std::size_t kTableNameLength = 16;
constexpr std::size_t kExpressionLength = 220;

// File header.
constexpr unsigned char kVersion = 2;
// Byte offsets within the first 512 bytes of the file header.
constexpr std::size_t kHeaderDate = 1, kHeaderTableName = 4, kHeaderBlockPages = 20, kHeaderBlockBytes = 22,
                      kHeaderProduction = 24, kHeaderSlotCount = 25, kHeaderSlotLength = 26,
                      kHeaderTagsInUse = 28, kHeaderPageCount = 32, kHeaderUpdateDate = 44;
// The first slot's "greater" thread: the name tree starts at tag 1.
constexpr std::size_t kNameTreeRoot = kTagSlotsStart + 17;

// Tag slot, from the slot's start.
constexpr std::size_t kSlotHeaderPage = 0, kSlotName = 4, kSlotKeyFormat = 15, kSlotAlwaysTwo = 19,
                      kSlotKeyType = 20;
constexpr char kKeyIsField = 0x10;

// Tag header block.
constexpr std::size_t kTagRoot = 0, kTagPageCount = 4, kTagKeyFormat = 8, kTagKeyType = 9, kTagKeyLength = 12,
                      kTagMaxKeys = 14, kTagEntryLength = 18, kTagSerial = 20, kTagUnique = 23,
                      kTagExpression = 24, kTagHasFilter = 245, kTagHasKeys = 246, kTagFirstLeaf = 248,
                      kTagLastLeaf = 252;
constexpr char kAscendingNotUnique = 0x10;
// A tag whose key format has either bit set is refused on reading.
constexpr unsigned char kDescendingBit = 0x08, kUniqueBit = 0x40;
constexpr char kNumericKeyType = 'N';

// A name upper-cased, cut to leave at least one NUL in its room.
void PutName(char* at, std::string_view name, std::size_t room) {
  // Taking at most room - 1 letters leaves the last byte NUL. A tag name gets at most 10 letters,
  // and an expression at most 219.
  const auto upper = text::UpperAsciiLetters(name.substr(0, std::min(name.size(), room - 1)));
  std::copy(upper.begin(), upper.end(), at);
}

std::string FileHeader(std::string_view tableStem, std::string_view tagName, std::uint32_t pageCount,
                       const std::tm& date) {
  // Anything not set below stays zero, including slots 2 to 47 and the date bytes that StampDate
  // does not write.
  std::string header(kHeaderLength, '\0');
  char* bytes = header.data();
  bytes[0] = static_cast<char>(kVersion);
  StampDate(bytes + kHeaderDate, date);
  PutName(bytes + kHeaderTableName, tableStem, kTableNameLength);
  WriteLittleEndian16(bytes + kHeaderBlockPages, kPagesPerBlock);
  WriteLittleEndian16(bytes + kHeaderBlockBytes, kIndexBlockLength);
  bytes[kHeaderProduction] = 1;
  bytes[kHeaderSlotCount] = static_cast<char>(kTagSlots);
  bytes[kHeaderSlotLength] = static_cast<char>(kTagSlotLength);
  WriteLittleEndian16(bytes + kHeaderTagsInUse, 1);
  WriteLittleEndian32(bytes + kHeaderPageCount, pageCount);
  StampDate(bytes + kHeaderUpdateDate, date);
  // This byte sits in slot 0, which is kept only to root the name tree; it points on to tag 1.
  bytes[kNameTreeRoot] = 1;

  // Slot 1, the tag's own, points to its header block at page 4.
  char* slot = bytes + kTagSlotsStart + kTagSlotLength;
  WriteLittleEndian32(slot + kSlotHeaderPage, kTagHeaderPage);
  PutName(slot + kSlotName, tagName, kTagNameLength);
  slot[kSlotKeyFormat] = kKeyIsField;
  slot[kSlotAlwaysTwo] = 2;
  slot[kSlotKeyType] = kNumericKeyType;
  return header;
}

// `pageCount` must be the same total that the file header gets.
std::string TagHeader(const IndexDef& tag, const IndexTree& tree, bool hasKeys, std::uint32_t pageCount) {
  std::string block(kIndexBlockLength, '\0');
  char* bytes = block.data();
  WriteLittleEndian32(bytes + kTagRoot, tree.rootPage);
  WriteLittleEndian32(bytes + kTagPageCount, pageCount);
  bytes[kTagKeyFormat] = kAscendingNotUnique;
  bytes[kTagKeyType] = kNumericKeyType;
  WriteLittleEndian16(bytes + kTagKeyLength, kNumericKeyLength);
  WriteLittleEndian16(bytes + kTagMaxKeys, kMaxKeysPerNode);
  WriteLittleEndian16(bytes + kTagEntryLength, kIndexEntryLength);
  bytes[kTagSerial] = 1;
  // The key expression is simply the field name, upper-cased. ReadMaintainableTag reads it back as
  // the tag's field.
  PutName(bytes + kTagExpression, tag.field, kExpressionLength);
  // With no entries the tree is still one empty leaf, but this flag says there are no keys.
  bytes[kTagHasKeys] = hasKeys ? 1 : 0;
  WriteLittleEndian32(bytes + kTagFirstLeaf, tree.firstLeafPage);
  WriteLittleEndian32(bytes + kTagLastLeaf, tree.lastLeafPage);
  return block;
}

// A NUL-terminated (or slot-filling) name, without blanks around it.
std::string NameAt(std::string_view file, std::size_t at, std::size_t room) {
  // substr stops at the end of the file. When there is no NUL, find gives npos and min keeps the
  // whole room.
  auto name = file.substr(at, room);
  name = name.substr(0, std::min(name.find('\0'), name.size()));
  const auto first = name.find_first_not_of(' ');
  // An all-blank or empty name gives "", which the caller treats as damage.
  if (first == std::string_view::npos) return {};
  return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

unsigned char ByteOf(std::string_view file, std::size_t at) { return static_cast<unsigned char>(file[at]); }
}  // namespace

std::string ProductionIndexFile(std::string_view tableStem, const IndexDef& tag,
                                const std::vector<IndexEntry>& entries, const std::tm& date) {
  const IndexTree tree = BuildIndexTree(entries, kFirstNodePage);
  // For example, 100 entries with 63 keys per node give two leaves of 50 and one root, so 3 blocks
  // or 6 pages. That makes 6 + 6 = 12 pages, or 6144 bytes.
  const std::uint32_t pageCount = kFirstNodePage + tree.pageCount;
  std::string file = FileHeader(tableStem, tag.tag, pageCount, date);
  file += TagHeader(tag, tree, !entries.empty(), pageCount);
  file += tree.blocks;
  return file;
}

std::optional<IndexDef> ReadMaintainableTag(std::string_view file, std::string& problem) {
  const auto refuse = [&](std::string reason) -> std::optional<IndexDef> {
    problem = std::move(reason);
    return std::nullopt;
  };
  if (file.size() < kHeaderLength) return refuse("su archivo de índice está incompleto");
  // Any count other than one, including zero, is refused.
  if (ReadLittleEndian16(file.data() + kHeaderTagsInUse) != 1) return refuse("su archivo de índice no tiene una sola etiqueta");
  const std::size_t slot = kTagSlotsStart + kTagSlotLength;
  // The page number from slot 1 times 512 gives the byte offset of the tag header; a file written
  // here gives 4 * 512 = 2048.
  const std::size_t tagHeader = std::size_t{ReadLittleEndian32(file.data() + slot + kSlotHeaderPage)} * kPageLength;
  // The size test comes before the subtraction, so the subtraction cannot wrap. An offset inside
  // the file header is refused too.
  if (tagHeader < kHeaderLength || tagHeader > file.size() || file.size() - tagHeader < kIndexBlockLength)
    return refuse("su archivo de índice está dañado");
  const std::string_view block = file.substr(tagHeader, kIndexBlockLength);
  const bool numeric = block[kTagKeyType] == kNumericKeyType &&
                       ReadLittleEndian16(block.data() + kTagKeyLength) == kNumericKeyLength;
  const bool ascendingWithDuplicates =
      (ByteOf(block, kTagKeyFormat) & (kDescendingBit | kUniqueBit)) == 0 && block[kTagUnique] == 0;
  // A tag with other than 12-byte numeric keys, a descending or unique order, or a filter is
  // refused.
  if (!numeric || !ascendingWithDuplicates || block[kTagHasFilter] != 0)
    return refuse("su índice no es ascendente sobre un campo numérico");
  IndexDef tag{NameAt(file, slot + kSlotName, kTagNameLength), NameAt(block, kTagExpression, kExpressionLength)};
  if (tag.tag.empty() || tag.field.empty()) return refuse("su archivo de índice está dañado");
  return tag;
}

}  // namespace enlazora::formats::dbf
