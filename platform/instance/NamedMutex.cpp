#include "platform/instance/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace instance {

namespace {
constexpr auto PollInterval = std::chrono::milliseconds(20);

std::filesystem::path RuntimeFolder() {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
  return std::filesystem::temp_directory_path();
}
}  // namespace

std::filesystem::path TNamedMutex::LockFileName(const std::string& name) {
  std::string file = name;
  for (char& c : file) {
    if (c == '/' || c == '\\') c = '_';
  }
  return RuntimeFolder() / (file + ".lock");
}

std::unique_ptr<TNamedMutex> TNamedMutex::Create(const std::string& name) {
  const int fd = ::open(LockFileName(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TNamedMutex>(new TNamedMutex(fd));
}

TNamedMutex::~TNamedMutex() {
  Release();
  ::close(fd_);
}

TWaitResult TNamedMutex::WaitFor(int timeoutMs) {
  if (owned_) return TWaitResult::Signaled;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      owned_ = true;
      return TWaitResult::Signaled;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return TWaitResult::Failed;
    if (std::chrono::steady_clock::now() >= deadline) return TWaitResult::Timeout;
    std::this_thread::sleep_for(PollInterval);
  }
}

void TNamedMutex::Release() {
  if (!owned_) return;
  ::flock(fd_, LOCK_UN);
  owned_ = false;
}

}  // namespace instance
