#include "platform/xbase/Bytes.h"

#include <algorithm>

#include "platform/xbase/EApolloError.h"

namespace xbase {

void ByteView::Need(std::size_t at, std::size_t length) const {
  if (at > bytes_.size() || length > bytes_.size() - at) Fail("is truncated");
}

void ByteView::Fail(const std::string& what) const {
  throw EApolloError(file_ + ": " + std::string(part_) + " " + what);
}

std::uint8_t ByteView::U8(std::size_t at) const {
  Need(at, 1);
  return bytes_[at];
}

std::uint16_t ByteView::U16(std::size_t at) const {
  Need(at, 2);
  return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
}

std::uint32_t ByteView::U32(std::size_t at) const {
  Need(at, 4);
  return bytes_[at] | bytes_[at + 1] << 8 | static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
}

std::span<const std::uint8_t> ByteView::Sub(std::size_t at, std::size_t length) const {
  Need(at, length);
  return bytes_.subspan(at, length);
}

std::string ByteView::Text(std::size_t at, std::size_t length) const {
  auto raw = Sub(at, length);
  auto end = std::find(raw.begin(), raw.end(), 0);
  return std::string(raw.begin(), end);
}

void PutU16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = value & 0xFF;
  bytes[at + 1] = value >> 8;
}

void PutU32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = (value >> (8 * i)) & 0xFF;
}

}  // namespace xbase
