#pragma once
// One open table, index or memo file: exact positioned reads and writes, and the two
// kinds of lock the engine takes. The open lock (shared or exclusive) lives as long as
// the file is open; the update lock is held only while a change is written, so that
// programs that share a table take turns.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace xbase {

enum class Access { ReadOnly, ReadWrite };
enum class Sharing { Shared, Exclusive };

class DiskFile {
 public:
  DiskFile(const std::string& path, Access access, Sharing sharing);
  // Creates (or empties) a file for writing, held exclusively.
  static DiskFile Create(const std::string& path);
  DiskFile(DiskFile&& other) noexcept;
  DiskFile& operator=(DiskFile&& other) noexcept;
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;
  ~DiskFile();

  const std::string& Path() const { return path_; }
  bool Writable() const { return access_ == Access::ReadWrite; }
  std::uint64_t Size() const;
  // Reads exactly the bytes asked for; a short file is an engine error naming it.
  void ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, const char* what) const;
  // Reads what is there, up to the buffer's size; returns the count.
  std::size_t ReadSomeAt(std::uint64_t offset, std::span<std::uint8_t> into) const;
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  void Truncate(std::uint64_t size);

  void LockForUpdate();
  void UnlockUpdate();

 private:
  DiskFile() = default;
  std::string path_;
  Access access_ = Access::ReadOnly;
  int fd_ = -1;
};

// Holds a file's update lock for one scope.
class UpdateLock {
 public:
  explicit UpdateLock(DiskFile& file) : file_(file) { file_.LockForUpdate(); }
  ~UpdateLock() { file_.UnlockUpdate(); }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  DiskFile& file_;
};

// The file of that name in the folder, found without regard to case; the name as given
// when no file matches.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace xbase
