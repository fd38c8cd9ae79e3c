#pragma once
// A SIx SMT memo file and the memo references that the table's memo fields hold.
//
// File header (512 bytes, little endian):
//   0  u32 next free block      4  u32 block size in bytes
//   8  signature "SIxMemo"
// Memo data starts at block * block size, stored as its raw bytes.
// Memo field in the record (10 bytes, little endian):
//   0  u16 type (1 = text or bytes; 0x2020, all blanks, = no memo)
//   2  u32 length in bytes      6  u32 first block
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/xbase/DiskFile.h"

namespace xbase {

struct MemoRef {
  std::uint32_t Length = 0;
  std::uint32_t Block = 0;
};

// The reference held by a memo field's 10 bytes; `file` names the table in errors.
MemoRef ReadMemoRef(std::span<const std::uint8_t> field, const std::string& file);
void WriteMemoRef(std::span<std::uint8_t> field, std::uint32_t length, std::uint32_t block);

class SmtMemo {
 public:
  SmtMemo(const std::string& path, Access access, Sharing sharing);
  static void Create(const std::string& path);

  const std::string& Path() const { return file_.Path(); }
  DiskFile& File() { return file_; }
  std::vector<std::uint8_t> Read(const MemoRef& ref) const;
  // Reads the memo in pieces into `sink`, so a memo copied to a file is never held whole.
  template <class Sink>
  void ReadInPieces(const MemoRef& ref, Sink&& sink) const;
  // Writes the bytes at the end of the file; the caller holds the memo file's write lock.
  // Returns the first block.
  std::uint32_t Append(std::span<const std::uint8_t> bytes);

 private:
  std::uint64_t CheckedOffset(const MemoRef& ref) const;
  void ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const;
  void ReadHeader();
  DiskFile file_;
  std::uint32_t blockSize_ = 0;
};

template <class Sink>
void SmtMemo::ReadInPieces(const MemoRef& ref, Sink&& sink) const {
  const std::uint64_t start = CheckedOffset(ref);
  std::vector<std::uint8_t> piece(64 * 1024);
  for (std::uint64_t done = 0; done < ref.Length;) {
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), ref.Length - done));
    ReadAt(start + done, std::span(piece).first(take));
    sink(std::span<const std::uint8_t>(piece).first(take));
    done += take;
  }
}

}  // namespace xbase
