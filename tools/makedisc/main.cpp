// makedisc OUT [VARIANT]: writes a course disc under OUT (CDROM with the course,
// STUDENTS with empty student tables, OTHERSTU and PROFILE with BRN_LOG_.INI); VARIANT
// makes one of the faulty discs.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tools/makedisc/MakeDisc.h"

int main(int argc, char** argv) {
  // The pictures are drawn off screen; no window is ever shown.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: makedisc OUT [VARIANT]\nvariants:\n%s", DiscVariantNames().c_str());
    return 2;
  }
  auto options = DiscVariant(argc == 3 ? argv[2] : "good");
  if (!options) {
    std::fprintf(stderr, "makedisc: unknown variant %s; variants:\n%s", argv[2], DiscVariantNames().c_str());
    return 2;
  }
  options->Course = true;
  try {
    const TDiscLayout layout = MakeDisc(std::filesystem::absolute(argv[1]), *options);
    std::printf("disc %s\nprofile folder %s\n", layout.Disc.c_str(), layout.Profile.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makedisc: %s\n", e.what());
    return 1;
  }
  return 0;
}
