#include "formats/dbf/NumericKey.h"

#include <string>

namespace enlazora::formats::dbf {
namespace {
constexpr unsigned kExponentBase = 0x34;
constexpr unsigned kDigitCountBits = 0x01;
constexpr unsigned kNegative = 0x80;
}  // namespace

NumericKey NumericKeyOf(long long value) {
  NumericKey key{};
  // The magnitude as an unsigned number, so that the smallest long long has one.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
  const std::size_t significant = digits.find_last_not_of('0') + 1;  // 0 when there are no digits
  key[0] = static_cast<char>(kExponentBase + digits.size());
  key[1] = static_cast<char>((significant << 2) | kDigitCountBits | (value < 0 ? kNegative : 0));
  for (std::size_t i = 0; i < significant; ++i) {
    const unsigned digit = static_cast<unsigned>(digits[i] - '0');
    auto& byte = key[2 + i / 2];
    byte = static_cast<char>(static_cast<unsigned char>(byte) | (i % 2 == 0 ? digit << 4 : digit));
  }
  return key;
}

}  // namespace enlazora::formats::dbf
