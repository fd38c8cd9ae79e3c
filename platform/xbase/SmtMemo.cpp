#include "platform/xbase/SmtMemo.h"

#include <algorithm>
#include <cstring>

#include "platform/xbase/Bytes.h"
#include "platform/xbase/EApolloError.h"

namespace xbase {
namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::uint32_t kDefaultBlockSize = 32;
constexpr std::uint16_t kNoMemo = 0x2020;
constexpr std::uint16_t kTypeText = 1;
constexpr char kSignature[] = "SIxMemo";

}  // namespace

MemoRef ReadMemoRef(std::span<const std::uint8_t> field, const std::string& file) {
  ByteView view(field, file, "memo reference");
  const std::uint16_t type = view.U16(0);
  if (type == kNoMemo || std::all_of(field.begin(), field.end(), [](std::uint8_t b) { return b == 0; }))
    return {};
  MemoRef ref{view.U32(2), view.U32(6)};
  if (ref.Length != 0 && ref.Block == 0) view.Fail("points at the memo file's header");
  return ref;
}

void WriteMemoRef(std::span<std::uint8_t> field, std::uint32_t length, std::uint32_t block) {
  if (length == 0) {
    std::fill(field.begin(), field.end(), ' ');
    return;
  }
  PutU16(field, 0, kTypeText);
  PutU32(field, 2, length);
  PutU32(field, 6, block);
}

SmtMemo::SmtMemo(const std::string& path, Access access, Sharing sharing)
    : file_(path, access, sharing) {
  ReadHeader();
}

void SmtMemo::ReadHeader() {
  std::uint8_t head[8];
  file_.ReadAt(0, head, "memo header");
  ByteView header(head, file_.Path(), "memo header");
  blockSize_ = header.U32(4);
  if (blockSize_ == 0 || blockSize_ > 65536) header.Fail("gives an impossible block size");
}

std::uint64_t SmtMemo::CheckedOffset(const MemoRef& ref) const {
  const std::uint64_t offset = static_cast<std::uint64_t>(ref.Block) * blockSize_;
  if (ref.Length == 0) return offset;
  if (offset < kHeaderSize || offset + ref.Length > file_.Size())
    throw EApolloError(file_.Path() + ": memo of " + std::to_string(ref.Length) + " bytes at block " +
                       std::to_string(ref.Block) + " lies outside the file");
  return offset;
}

void SmtMemo::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
  file_.ReadAt(offset, into, "memo block");
}

std::vector<std::uint8_t> SmtMemo::Read(const MemoRef& ref) const {
  const std::uint64_t offset = CheckedOffset(ref);
  std::vector<std::uint8_t> bytes(ref.Length);
  if (!bytes.empty()) ReadAt(offset, bytes);
  return bytes;
}

std::uint32_t SmtMemo::Append(std::span<const std::uint8_t> bytes) {
  std::uint8_t head[8];
  file_.ReadAt(0, head, "memo header");
  ByteView header(head, file_.Path(), "memo header");
  std::uint32_t block = header.U32(0);
  // Never overwrite what is there, even when the header lags behind the file.
  const std::uint64_t end = std::max<std::uint64_t>(file_.Size(), kHeaderSize);
  block = std::max<std::uint32_t>(block, static_cast<std::uint32_t>((end + blockSize_ - 1) / blockSize_));
  const std::uint64_t blocks = (bytes.size() + blockSize_ - 1) / blockSize_;
  if (block + blocks > 0xFFFFFFFFull) throw EApolloError(file_.Path() + ": memo file is full");
  file_.WriteAt(static_cast<std::uint64_t>(block) * blockSize_, bytes);
  PutU32(head, 0, static_cast<std::uint32_t>(block + blocks));
  file_.WriteAt(0, head);
  return block;
}

void SmtMemo::Create(const std::string& path) {
  std::vector<std::uint8_t> header(kHeaderSize, 0);
  PutU32(header, 0, kHeaderSize / kDefaultBlockSize);
  PutU32(header, 4, kDefaultBlockSize);
  std::memcpy(header.data() + 8, kSignature, sizeof kSignature);
  DiskFile::Create(path).WriteAt(0, header);
}

}  // namespace xbase
