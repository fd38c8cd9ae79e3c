#include "platform/xbase/DiskFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <strings.h>

#include "platform/xbase/EApolloError.h"

namespace xbase {
namespace {

[[noreturn]] void FailSystem(const std::string& path, const char* doing) {
  throw EApolloError(path + ": cannot " + doing + " (" + std::strerror(errno) + ")");
}

// Locks of open file descriptions: they conflict with the record locks of other
// programs (and of other opens in this one) but not with the locks of the same open.
bool RangeLockCommand(int fd, short type, std::uint64_t offset, bool wait, const std::string& path) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = 1;
  const int command = wait ? F_OFD_SETLKW : F_OFD_SETLK;
  while (fcntl(fd, command, &lock) != 0) {
    if (errno == EINTR) continue;
    if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
    FailSystem(path, type == F_UNLCK ? "unlock the file" : "lock the file");
  }
  return true;
}

}  // namespace

DiskFile::DiskFile(const std::string& path, Access access, Sharing sharing)
    : path_(path), access_(access) {
  // Reads need not stamp the access time; only the file's owner may ask that.
  const int flags = (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  fd_ = ::open(path.c_str(), flags | O_NOATIME);
  if (fd_ < 0 && errno == EPERM) fd_ = ::open(path.c_str(), flags);
  if (fd_ < 0) FailSystem(path, "open the file");
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    throw EApolloError(path + ": is not a regular file");
  }
  const int mode = (sharing == Sharing::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  if (flock(fd_, mode) != 0) {
    Close();
    throw EApolloError(path + ": is in use by another program");
  }
}

DiskFile DiskFile::Create(const std::string& path) {
  DiskFile file;
  file.path_ = path;
  file.access_ = Access::ReadWrite;
  file.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file.fd_ < 0) FailSystem(path, "create the file");
  if (flock(file.fd_, LOCK_EX | LOCK_NB) != 0) FailSystem(path, "hold the new file");
  return file;
}

DiskFile DiskFile::OpenOrCreate(const std::string& path) {
  DiskFile file;
  file.path_ = path;
  file.access_ = Access::ReadWrite;
  file.fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (file.fd_ >= 0) return file;
  file.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (file.fd_ < 0) FailSystem(path, "create the file");
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return file;
}

DiskFile::DiskFile(DiskFile&& other) noexcept { *this = std::move(other); }

DiskFile& DiskFile::operator=(DiskFile&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    access_ = other.access_;
    fd_ = std::exchange(other.fd_, -1);
    holding_ = std::exchange(other.holding_, false);
    heldSize_ = other.heldSize_;
    held_ = std::move(other.held_);
    head_ = std::exchange(other.head_, nullptr);
    headLength_ = std::exchange(other.headLength_, 0);
  }
  return *this;
}

DiskFile::~DiskFile() { Close(); }

void DiskFile::Close() {
  if (head_) munmap(head_, headLength_);
  head_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::uint64_t DiskFile::SizeOnDisk() const {
  struct stat info {};
  if (fstat(fd_, &info) != 0) FailSystem(path_, "read the file's size");
  return static_cast<std::uint64_t>(info.st_size);
}

std::uint64_t DiskFile::Size() const { return holding_ ? heldSize_ : SizeOnDisk(); }

std::size_t DiskFile::ReadFromDisk(std::uint64_t offset, std::span<std::uint8_t> into) const {
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done,
                                static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      FailSystem(path_, "read the file");
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t DiskFile::ReadSomeAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
  const std::size_t onDisk = ReadFromDisk(offset, into);
  if (!holding_) return onDisk;
  const std::size_t total = offset >= heldSize_ ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), heldSize_ - offset));
  if (total > onDisk) std::fill(into.begin() + static_cast<std::ptrdiff_t>(onDisk), into.begin() + static_cast<std::ptrdiff_t>(total), 0);
  const std::uint64_t end = offset + total;
  for (const Write& write : held_) {
    const std::uint64_t from = std::max(offset, write.offset);
    const std::uint64_t to = std::min(end, write.offset + write.bytes.size());
    if (from < to)
      std::copy_n(write.bytes.begin() + static_cast<std::ptrdiff_t>(from - write.offset), to - from,
                  into.begin() + static_cast<std::ptrdiff_t>(from - offset));
  }
  return total;
}

void DiskFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, const char* what) const {
  if (ReadSomeAt(offset, into) != into.size())
    throw EApolloError(path_ + ": " + what + " is truncated");
}

void DiskFile::WriteToDisk(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(offset + done));
    if (put < 0) {
      if (errno == EINTR) continue;
      FailSystem(path_, "write the file");
    }
    done += static_cast<std::size_t>(put);
  }
}

void DiskFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (access_ != Access::ReadWrite) throw EApolloError(path_ + ": is open read-only");
  if (!holding_) return WriteToDisk(offset, bytes);
  heldSize_ = std::max<std::uint64_t>(heldSize_, offset + bytes.size());
  // A page written again replaces its earlier image.
  for (Write& write : held_) {
    if (write.offset == offset && write.bytes.size() >= bytes.size()) {
      std::copy(bytes.begin(), bytes.end(), write.bytes.begin());
      return;
    }
  }
  held_.push_back({offset, {bytes.begin(), bytes.end()}});
}

void DiskFile::Truncate(std::uint64_t size) {
  if (holding_) throw EApolloError(path_ + ": cannot set the size while a change is held back");
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0) FailSystem(path_, "set the file's size");
}

void DiskFile::Sync() {
  while (fdatasync(fd_) != 0) {
    if (errno != EINTR) FailSystem(path_, "write the file to the disk");
  }
}

void DiskFile::Hold() {
  held_.clear();
  heldSize_ = SizeOnDisk();
  holding_ = true;
}

std::vector<DiskFile::Write> DiskFile::Release() {
  holding_ = false;
  return std::exchange(held_, {});
}

void DiskFile::Drop() {
  holding_ = false;
  held_.clear();
}

void DiskFile::Lock(std::uint64_t offset, LockKind kind) {
  RangeLockCommand(fd_, kind == LockKind::Shared ? F_RDLCK : F_WRLCK, offset, true, path_);
}

bool DiskFile::TryLock(std::uint64_t offset, LockKind kind) {
  return RangeLockCommand(fd_, kind == LockKind::Shared ? F_RDLCK : F_WRLCK, offset, false, path_);
}

void DiskFile::Unlock(std::uint64_t offset) { RangeLockCommand(fd_, F_UNLCK, offset, true, path_); }

std::span<const std::uint8_t> DiskFile::MapHead(std::size_t length) {
  if (!head_) {
    void* map = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, 0);
    if (map == MAP_FAILED) return {};
    head_ = map;
    headLength_ = length;
  }
  return {static_cast<const std::uint8_t*>(head_), std::min(length, headLength_)};
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
  const fs::path exact = base / name;
  std::error_code error;
  if (fs::exists(exact, error)) return exact.string();
  for (const auto& entry : fs::directory_iterator(base, error)) {
    if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0)
      return entry.path().string();
  }
  return exact.string();
}

}  // namespace xbase
