#include "platform/xbase/DiskFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <strings.h>

#include "platform/xbase/EApolloError.h"

namespace xbase {
namespace {

// The update lock is a byte far beyond any table's end, so it never stops a reader.
constexpr off_t kUpdateLockOffset = 0x7FFFFFF0;

[[noreturn]] void FailSystem(const std::string& path, const char* doing) {
  throw EApolloError(path + ": cannot " + doing + " (" + std::strerror(errno) + ")");
}

// Takes (waiting for it) or drops the update lock byte.
void UpdateLockRange(int fd, short type, const std::string& path) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kUpdateLockOffset;
  lock.l_len = 1;
#ifdef F_OFD_SETLKW
  const int command = F_OFD_SETLKW;
#else
  const int command = F_SETLKW;
#endif
  while (fcntl(fd, command, &lock) != 0) {
    if (errno != EINTR) FailSystem(path, type == F_UNLCK ? "unlock the file" : "lock the file for an update");
  }
}

}  // namespace

DiskFile::DiskFile(const std::string& path, Access access, Sharing sharing)
    : path_(path), access_(access) {
  fd_ = ::open(path.c_str(), (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd_ < 0) FailSystem(path, "open the file");
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw EApolloError(path + ": is not a regular file");
  }
  const int mode = (sharing == Sharing::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  if (flock(fd_, mode) != 0) {
    ::close(fd_);
    fd_ = -1;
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

DiskFile::DiskFile(DiskFile&& other) noexcept { *this = std::move(other); }

DiskFile& DiskFile::operator=(DiskFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    access_ = other.access_;
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DiskFile::~DiskFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t DiskFile::Size() const {
  struct stat info {};
  if (fstat(fd_, &info) != 0) FailSystem(path_, "read the file's size");
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t DiskFile::ReadSomeAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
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

void DiskFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, const char* what) const {
  if (ReadSomeAt(offset, into) != into.size())
    throw EApolloError(path_ + ": " + what + " is truncated");
}

void DiskFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (access_ != Access::ReadWrite) throw EApolloError(path_ + ": is open read-only");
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

void DiskFile::Truncate(std::uint64_t size) {
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0) FailSystem(path_, "set the file's size");
}

void DiskFile::LockForUpdate() { UpdateLockRange(fd_, F_WRLCK, path_); }

void DiskFile::UnlockUpdate() { UpdateLockRange(fd_, F_UNLCK, path_); }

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
