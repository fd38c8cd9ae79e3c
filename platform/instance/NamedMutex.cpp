#include "platform/instance/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace instance {

namespace {
constexpr auto PollInterval = std::chrono::milliseconds(20);

std::filesystem::path Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : "";
}

// The system makes the runtime folder at log-in; the cache folder is the user's own.
bool HasRuntimeFolder() { return !Variable("XDG_RUNTIME_DIR").empty(); }

std::filesystem::path LockFolder() {
  if (HasRuntimeFolder()) return Variable("XDG_RUNTIME_DIR");
  if (auto cache = Variable("XDG_CACHE_HOME"); !cache.empty()) return cache;
  if (auto home = Variable("HOME"); !home.empty()) return home / ".cache";
  return {};
}

std::string Reason(const std::filesystem::path& file, int error) {
  return file.string() + ": " + std::strerror(error);
}
}  // namespace

std::filesystem::path TNamedMutex::LockFileName(const std::string& name) {
  std::string file = name;
  for (char& c : file) {
    if (c == '/' || c == '\\') c = '_';
  }
  const auto folder = LockFolder();
  return folder.empty() ? folder : folder / (file + ".lock");
}

std::unique_ptr<TNamedMutex> TNamedMutex::Create(const std::string& name, std::string* whyNot) {
  const auto file = LockFileName(name);
  auto fail = [&](int error) -> std::unique_ptr<TNamedMutex> {
    if (whyNot) *whyNot = file.empty() ? "no runtime or home folder is set" : Reason(file, error);
    return nullptr;
  };
  if (file.empty()) return fail(0);
  // The cache folder may not exist yet on a new account; only its owner may read it.
  std::error_code ignored;
  if (!HasRuntimeFolder() && std::filesystem::create_directories(file.parent_path(), ignored))
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, ignored);
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail(errno);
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
