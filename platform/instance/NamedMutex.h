#pragma once
// A named mutex shared by the programs of one user: an advisory lock (flock) on a file
// named after the mutex in the user's own runtime folder ($XDG_RUNTIME_DIR), else in
// the user's cache folder ($XDG_CACHE_HOME, else ~/.cache, made when missing). Never
// in a folder that other users share, where one user's file would shut the others
// out. The system drops the lock when its holder ends, so a lock left by a program
// that died is free at once: there is no abandoned state.
#include <filesystem>
#include <memory>
#include <string>

namespace instance {

enum class TWaitResult { Signaled, Timeout, Failed };

class TNamedMutex {
 public:
  // Opens (or creates) the mutex, not owned. Nothing when its file cannot be opened;
  // then *whyNot (when given) names the file and the system's reason.
  static std::unique_ptr<TNamedMutex> Create(const std::string& name, std::string* whyNot = nullptr);
  ~TNamedMutex();
  TNamedMutex(const TNamedMutex&) = delete;
  TNamedMutex& operator=(const TNamedMutex&) = delete;

  // Waits up to timeoutMs for ownership; Failed when the system refuses the lock.
  TWaitResult WaitFor(int timeoutMs);
  // Gives ownership up; harmless when not owned.
  void Release();
  bool Owned() const { return owned_; }

  // Empty when the user has neither a runtime nor a home folder.
  static std::filesystem::path LockFileName(const std::string& name);

 private:
  explicit TNamedMutex(int fd) : fd_(fd) {}
  int fd_;
  bool owned_ = false;
};

}  // namespace instance
