// Loaded before the C library into a program under test: counts the program's writes
// to files and, when XB_CRASH_AT=N is set, ends the program at once before its Nth
// write, as a crash would; with XB_PAUSE_AT=N it stops itself (SIGSTOP) there instead,
// for a test to look at the locks it holds. With XB_TRACE=FILE every write and sync is
// logged there as "write PATH OFFSET LENGTH" or "sync PATH", so that a test can see
// their order.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long writes;

void Trace(const char* what, int fd, long long offset, long long length) {
  const char* trace = std::getenv("XB_TRACE");
  if (!trace) return;
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  path[n < 0 ? 0 : n] = 0;
  std::FILE* out = std::fopen(trace, "a");
  if (!out) return;
  if (length >= 0) std::fprintf(out, "%s %s %lld %lld\n", what, path, offset, length);
  else std::fprintf(out, "%s %s\n", what, path);
  std::fclose(out);
}

void BeforeWrite(int fd, long long offset, long long length) {
  ++writes;
  const char* crash = std::getenv("XB_CRASH_AT");
  if (crash && writes == std::atol(crash)) _exit(86);
  const char* pause = std::getenv("XB_PAUSE_AT");
  if (pause && writes == std::atol(pause)) raise(SIGSTOP);
  Trace("write", fd, offset, length);
}

}  // namespace

extern "C" {

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(dlsym(RTLD_NEXT, "pwrite"));
  BeforeWrite(fd, offset, static_cast<long long>(count));
  return real(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(dlsym(RTLD_NEXT, "pwrite64"));
  BeforeWrite(fd, offset, static_cast<long long>(count));
  return real(fd, buffer, count, offset);
}

int ftruncate(int fd, off_t length) {
  static int (*real)(int, off_t);
  if (!real) real = reinterpret_cast<int (*)(int, off_t)>(dlsym(RTLD_NEXT, "ftruncate"));
  BeforeWrite(fd, length, 0);
  return real(fd, length);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
  Trace("sync", fd, 0, -1);
  return real(fd);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  Trace("sync", fd, 0, -1);
  return real(fd);
}

}  // extern "C"
