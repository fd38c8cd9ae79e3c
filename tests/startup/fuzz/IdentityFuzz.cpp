// Any identity record gives the locator's texts without a crash; the wrong-version
// text starts with its own length and never exceeds 255 characters after it.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "startup/DiscLocator.h"
#include "startup/IdentityFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < IdentityRecordSize) return 0;
  TIdentityBytes bytes;
  std::copy_n(data, bytes.size(), bytes.begin());
  const TCourseIdentity disc = IdentityFromBytes(bytes);
  if (IdentityToBytes(disc) != bytes) std::abort();
  if (CompareVersions(disc) > 2) std::abort();
  WrongDiscText(disc);
  const QString text = WrongVersionText(disc);
  const qsizetype blank = text.indexOf(' ');
  if (blank < 0 || text.left(blank).toInt() != text.size() - blank - 1 || text.size() - blank - 1 > 255) std::abort();
  return 0;
}
