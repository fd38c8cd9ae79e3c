#pragma once
// A named mutex shared by the programs of one user: an advisory lock (flock) on a file
// named after the mutex in the runtime folder ($XDG_RUNTIME_DIR, else the temporary
// folder). The system drops the lock when its holder ends, so a lock left by a program
// that died is free at once: there is no abandoned state.
#include <filesystem>
#include <memory>
#include <string>

namespace instance {

enum class TWaitResult { Signaled, Timeout, Failed };

class TNamedMutex {
 public:
  // Opens (or creates) the mutex, not owned. Nothing when its file cannot be opened.
  static std::unique_ptr<TNamedMutex> Create(const std::string& name);
  ~TNamedMutex();
  TNamedMutex(const TNamedMutex&) = delete;
  TNamedMutex& operator=(const TNamedMutex&) = delete;

  // Waits up to timeoutMs for ownership.
  TWaitResult WaitFor(int timeoutMs);
  // Gives ownership up; harmless when not owned.
  void Release();
  bool Owned() const { return owned_; }

  static std::filesystem::path LockFileName(const std::string& name);

 private:
  explicit TNamedMutex(int fd) : fd_(fd) {}
  int fd_;
  bool owned_ = false;
};

}  // namespace instance
