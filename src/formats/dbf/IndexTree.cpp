#include "formats/dbf/IndexTree.h"

#include <algorithm>

#include "formats/dbf/ByteOrder.h"

namespace enlazora::formats::dbf {
namespace {
constexpr std::size_t kEntriesStart = 8;
// An inner node has one child more than it has keys.
constexpr std::size_t kMaxChildrenPerNode = kMaxKeysPerNode + 1;

// A node already placed: its page and the greatest key under it.
struct PlacedNode {
  std::uint32_t page = 0;
  NumericKey greatestKey{};
};

// Splits `count` items into as few groups of at most `most` as possible, the
// groups as even as they can be: the size of each group in turn.
std::vector<std::size_t> EvenGroups(std::size_t count, std::size_t most) {
  const std::size_t groups = std::max<std::size_t>(1, (count + most - 1) / most);
  std::vector<std::size_t> sizes(groups, count / groups);
  for (std::size_t i = 0; i < count % groups; ++i) ++sizes[i];
  return sizes;
}

class TreeWriter {
 public:
  explicit TreeWriter(std::uint32_t firstPage) : nextPage_(firstPage) {}

  // A new zeroed block; returns its page and where its bytes begin.
  std::uint32_t newBlock(char*& bytes) {
    const std::size_t at = blocks_.size();
    blocks_.resize(at + kIndexBlockLength, '\0');
    bytes = blocks_.data() + at;
    const std::uint32_t page = nextPage_;
    nextPage_ += kPagesPerBlock;
    return page;
  }

  static void putEntry(char* node, std::size_t slot, std::uint32_t pointer, const NumericKey& key) {
    char* entry = node + kEntriesStart + slot * kIndexEntryLength;
    WriteLittleEndian32(entry, pointer);
    std::copy(key.begin(), key.end(), entry + 4);
  }

  std::string take() { return std::move(blocks_); }

 private:
  std::string blocks_;
  std::uint32_t nextPage_;
};

// One level of nodes over `count` items (entries, or the nodes below), in
// even groups of at most `most`. `fill` writes a node's bytes from the first
// item of its group and the group's size, and gives the greatest key under it.
template <typename Fill>
std::vector<PlacedNode> WriteLevel(TreeWriter& writer, std::size_t count, std::size_t most, Fill fill) {
  std::vector<PlacedNode> level;
  std::size_t first = 0;
  for (const std::size_t size : EvenGroups(count, most)) {
    char* node = nullptr;
    PlacedNode placed;
    placed.page = writer.newBlock(node);
    placed.greatestKey = fill(node, first, size);
    level.push_back(placed);
    first += size;
  }
  return level;
}

std::vector<PlacedNode> WriteLeaves(TreeWriter& writer, const std::vector<IndexEntry>& entries) {
  return WriteLevel(writer, entries.size(), kMaxKeysPerNode, [&](char* node, std::size_t first, std::size_t size) {
    WriteLittleEndian32(node, static_cast<std::uint32_t>(size));
    for (std::size_t slot = 0; slot < size; ++slot)
      TreeWriter::putEntry(node, slot, entries[first + slot].record, entries[first + slot].key);
    return size > 0 ? entries[first + size - 1].key : NumericKey{};
  });
}

// One level of inner nodes above `children` (at least two of them).
std::vector<PlacedNode> WriteInnerLevel(TreeWriter& writer, const std::vector<PlacedNode>& children) {
  return WriteLevel(writer, children.size(), kMaxChildrenPerNode, [&](char* node, std::size_t first, std::size_t size) {
    const std::size_t keys = size - 1;
    WriteLittleEndian32(node, static_cast<std::uint32_t>(keys));
    for (std::size_t slot = 0; slot < keys; ++slot)
      TreeWriter::putEntry(node, slot, children[first + slot].page, children[first + slot].greatestKey);
    const PlacedNode& rightmost = children[first + keys];
    WriteLittleEndian32(node + kEntriesStart + keys * kIndexEntryLength, rightmost.page);
    return rightmost.greatestKey;
  });
}
}  // namespace

IndexTree BuildIndexTree(const std::vector<IndexEntry>& entries, std::uint32_t firstPage) {
  TreeWriter writer(firstPage);
  IndexTree tree;
  auto level = WriteLeaves(writer, entries);
  tree.firstLeafPage = level.front().page;
  tree.lastLeafPage = level.back().page;
  while (level.size() > 1) level = WriteInnerLevel(writer, level);
  tree.rootPage = level.front().page;
  tree.blocks = writer.take();
  tree.pageCount = static_cast<std::uint32_t>(tree.blocks.size() / 512);
  return tree;
}

}  // namespace enlazora::formats::dbf
