#pragma once
// The B-tree of one index tag, built bottom-up from its keys in order.
// Nodes are 1024-byte blocks addressed by 512-byte page numbers:
//   0-3    number of keys n (little-endian)
//   4-7    0
//   8..    n entries of 16 bytes: a 4-byte pointer, then the 12-byte key
// A leaf's pointers are record numbers (from 1) and the 4 bytes after its last
// entry are 0. An inner node's pointer i is the page of child i, whose
// greatest key is key i; after its last entry comes one more pointer, the page
// of its rightmost child. Equal keys keep record order across leaves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/dbf/NumericKey.h"

namespace enlazora::formats::dbf {

inline constexpr std::size_t kIndexBlockLength = 1024;
inline constexpr std::uint32_t kPagesPerBlock = 2;
inline constexpr std::size_t kIndexEntryLength = 16;  // pointer and key, rounded up to 4
// Entries per node: the node's count and spare word, then entries, with room
// left for the pointer after the last one.
inline constexpr std::size_t kMaxKeysPerNode = (kIndexBlockLength - 12) / kIndexEntryLength;

struct IndexEntry {
  NumericKey key;
  std::uint32_t record = 0;  // from 1, in the table's file order
};

struct IndexTree {
  std::string blocks;  // every node, first at `firstPage`, one block each
  std::uint32_t rootPage = 0;
  std::uint32_t firstLeafPage = 0;
  std::uint32_t lastLeafPage = 0;
  std::uint32_t pageCount = 0;  // pages that `blocks` fills
};

// The tree of entries already in index order, its nodes placed from
// `firstPage` on, leaves first and the root last. No entries give one empty
// leaf.
IndexTree BuildIndexTree(const std::vector<IndexEntry>& entries, std::uint32_t firstPage);

}  // namespace enlazora::formats::dbf
