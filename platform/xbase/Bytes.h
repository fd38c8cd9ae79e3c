#pragma once
// Bounds-checked little-endian access to the bytes of a table, index or memo file.
// Every reader of outside bytes goes through these, so a short or damaged file gives
// an engine error naming the file instead of a read past the buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace xbase {

class ByteView {
 public:
  ByteView(std::span<const std::uint8_t> bytes, const std::string& file, std::string_view part)
      : bytes_(bytes), file_(file), part_(part) {}

  std::size_t size() const { return bytes_.size(); }
  std::uint8_t U8(std::size_t at) const;
  std::uint16_t U16(std::size_t at) const;
  std::uint32_t U32(std::size_t at) const;
  std::span<const std::uint8_t> Sub(std::size_t at, std::size_t length) const;
  // A zero-terminated text of at most `length` bytes.
  std::string Text(std::size_t at, std::size_t length) const;
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void Need(std::size_t at, std::size_t length) const;
  std::span<const std::uint8_t> bytes_;
  const std::string& file_;
  std::string part_;
};

void PutU16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value);
void PutU32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value);

}  // namespace xbase
