#pragma once
// Whether the wrapper started the library and set its driver preference, seen from
// what those calls leave behind: AIL_startup empties the library's error text and
// AIL_set_preference hands back the value it replaces.
#include <cstdint>
#include <cstring>

#include "platform/mss/Mss.h"

namespace soundtest {

class LibraryStartup {
 public:
  static constexpr std::uint32_t DriverPreference = 15;
  // The preference as the probe left it: AIL_set_preference did not run.
  static constexpr std::int32_t Unset = -7;

  struct Seen {
    bool started;
    std::int32_t preference;
  };

  LibraryStartup() { Mark(); }

  // What ran since the probe was made or last looked at.
  Seen Look() {
    const Seen seen{mss::AIL_last_error()[0] == '\0', mss::AIL_set_preference(DriverPreference, Unset)};
    Mark();
    return seen;
  }

 private:
  static void Mark() {
    std::strcpy(mss::AIL_last_error(), "UNTOUCHED");
    mss::AIL_set_preference(DriverPreference, Unset);
  }
};

}  // namespace soundtest
