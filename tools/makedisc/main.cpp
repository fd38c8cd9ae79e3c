// makedisc OUT [VARIANT]: writes a course disc under OUT (CDROM, STUDENTS, OTHERSTU and
// PROFILE with BRN_LOG_.INI); VARIANT makes one of the faulty discs.
#include <cstdio>
#include <exception>

#include "tools/makedisc/MakeDisc.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: makedisc OUT [VARIANT]\nvariants:\n%s", DiscVariantNames().c_str());
    return 2;
  }
  const auto options = DiscVariant(argc == 3 ? argv[2] : "good");
  if (!options) {
    std::fprintf(stderr, "makedisc: unknown variant %s; variants:\n%s", argv[2], DiscVariantNames().c_str());
    return 2;
  }
  try {
    const TDiscLayout layout = MakeDisc(std::filesystem::absolute(argv[1]), *options);
    std::printf("disc %s\nprofile folder %s\n", layout.Disc.c_str(), layout.Profile.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makedisc: %s\n", e.what());
    return 1;
  }
  return 0;
}
