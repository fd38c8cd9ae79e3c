#pragma once
// One open table, index or memo file: exact positioned reads and writes, the open lock
// (shared or exclusive, for as long as the file is open) and the byte-range locks of
// the format's shared mode.
//
// The byte-range locks follow the Clipper-compatible drivers of the format, so that
// their programs and this engine exclude each other on the same files:
//   table: byte 1,000,000,000 is the header lock, held while a record is appended;
//          byte 1,000,000,000 + n is the lock of record n;
//   index and memo: byte 1,000,000,000, shared while reading, exclusive while writing.
//
// While a change is being made, writes can be held back in memory (reads see them),
// to be journaled and written out together.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace xbase {

enum class Access { ReadOnly, ReadWrite };
enum class Sharing { Shared, Exclusive };

constexpr std::uint64_t kLockBase = 1000000000;

enum class LockKind { Shared, Exclusive };

class DiskFile {
 public:
  DiskFile(const std::string& path, Access access, Sharing sharing);
  // Creates (or empties) a file for writing, held exclusively.
  static DiskFile Create(const std::string& path);
  // Opens a file for writing that other opens may share, creating it (and making its
  // name durable) when there is none.
  static DiskFile OpenOrCreate(const std::string& path);
  DiskFile(DiskFile&& other) noexcept;
  DiskFile& operator=(DiskFile&& other) noexcept;
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;
  ~DiskFile();

  const std::string& Path() const { return path_; }
  // The size including writes held back.
  std::uint64_t Size() const;
  // Reads exactly the bytes asked for; a short file is an engine error naming it.
  void ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, const char* what) const;
  // Reads what is there, up to the buffer's size; returns the count.
  std::size_t ReadSomeAt(std::uint64_t offset, std::span<std::uint8_t> into) const;
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  void Truncate(std::uint64_t size);
  // Waits until what was written is on the disk.
  void Sync();

  // Byte-range locks; Lock waits, TryLock gives false when another holds the range.
  void Lock(std::uint64_t offset, LockKind kind);
  bool TryLock(std::uint64_t offset, LockKind kind);
  void Unlock(std::uint64_t offset);

  // Holding writes back: from Hold on, writes stay in memory until Release hands them
  // over (the file unchanged) or Drop forgets them.
  struct Write {
    std::uint64_t offset;
    std::vector<std::uint8_t> bytes;
  };
  void Hold();
  std::vector<Write> Release();
  void Drop();
  bool Holding() const { return holding_; }
  // The size on the disk, without writes held back.
  std::uint64_t SizeOnDisk() const;

  // The first bytes of the file as they are on the disk now, read through a mapping
  // without a system call; empty when the file cannot be mapped.
  std::span<const std::uint8_t> MapHead(std::size_t length);

 private:
  DiskFile() = default;
  void Close();
  std::size_t ReadFromDisk(std::uint64_t offset, std::span<std::uint8_t> into) const;
  void WriteToDisk(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  std::string path_;
  Access access_ = Access::ReadOnly;
  int fd_ = -1;
  bool holding_ = false;
  std::uint64_t heldSize_ = 0;
  std::vector<Write> held_;
  void* head_ = nullptr;
  std::size_t headLength_ = 0;
};

// The file of that name in the folder, found without regard to case; the name as given
// when no file matches.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace xbase
