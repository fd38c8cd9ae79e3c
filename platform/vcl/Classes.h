#pragma once
// The class library's memory stream: a block of bytes with a size and a position.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TMemoryStream {
 public:
  size_t Size() const { return data_.size(); }
  // Grows with zero bytes or cuts; the position stays unless it lies beyond the end.
  void SetSize(size_t size);
  size_t Position() const { return position_; }
  // Moves the position, kept within 0..Size(); returns the new position.
  size_t Seek(int64_t offset, TSeekOrigin origin);
  void Rewind() { position_ = 0; }

  uint8_t* Memory() { return data_.data(); }
  const uint8_t* Memory() const { return data_.data(); }

  // Reads at most count bytes from the position on; returns how many were read.
  size_t Read(void* buffer, size_t count);
  // Writes at the position, growing the stream when needed.
  void Write(const void* buffer, size_t count);
  void Clear();

 private:
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

}  // namespace vcl
