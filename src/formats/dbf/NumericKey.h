#pragma once
// The 12-byte key that a production index stores for a numeric value:
//   byte 0     0x34 + the number of digits before the decimal point
//   byte 1     sign in bit 7, significant digits in bits 6..2, bits 1..0 = 01
//   bytes 2-11 the digits packed two to a byte, the first in the high half,
//              then zeros
// Zero is 34 01 followed by zeros. Readers order keys by sign, byte 0 and the
// digits; the count in byte 1 leaves out trailing zeros.
#include <array>
#include <cstddef>

namespace enlazora::formats::dbf {

inline constexpr std::size_t kNumericKeyLength = 12;
using NumericKey = std::array<char, kNumericKeyLength>;

NumericKey NumericKeyOf(long long value);

}  // namespace enlazora::formats::dbf
