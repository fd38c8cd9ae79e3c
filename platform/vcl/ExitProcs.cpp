#include "platform/vcl/ExitProcs.h"

#include <vector>

namespace vcl {
namespace {
std::vector<std::function<void()>>& Procs() {
  static std::vector<std::function<void()>> procs;
  return procs;
}
}  // namespace

void AddExitProc(std::function<void()> proc) { Procs().push_back(std::move(proc)); }

void RunExitProcs() {
  auto& procs = Procs();
  while (!procs.empty()) {
    auto proc = std::move(procs.back());
    procs.pop_back();
    proc();
  }
}

}  // namespace vcl
