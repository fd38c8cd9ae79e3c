#pragma once
// The class library's memory stream: a block of bytes with a position, filled from a
// file or by the caller through Memory() after SetSize().
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {

// The class library's file-open error: a file that cannot be opened for reading.
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::string& fileName);
};

class TMemoryStream {
 public:
  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
  // Grows with zero bytes or cuts; the position stays unless it would pass the end.
  void SetSize(std::int64_t size);
  std::int64_t Position() const { return position_; }
  void SetPosition(std::int64_t position);
  std::uint8_t* Memory() { return bytes_.data(); }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  // Empties the stream.
  void Clear();
  // The whole file's contents replace the stream's; position 0. Raises EFOpenError.
  void LoadFromFile(const std::string& fileName);
  // Writes at the position, growing the stream as needed; the position moves on.
  void Write(std::span<const std::uint8_t> data);

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace vcl
