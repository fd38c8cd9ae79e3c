// Any bytes given to the RTF reader: no crash, no hang, nothing read out of bounds,
// no memory kept.
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

#include "platform/richtext/RtfReader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QTextDocument document;
  try {
    richtext::ReadRtf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), document,
                      richtext::RtfDefaults{});
  } catch (const richtext::ERichTextError&) {
    return 0;
  }
  return 0;
}
