#include "platform/richtext/CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace richtext {

namespace {

constexpr char16_t Replacement = 0xFFFD;

// 0x80..0x9F of code page 1252; the rest of its upper half is Latin-1.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString DecodeCp1252(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.append(QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b)));
  }
  return text;
}

std::vector<std::string> IconvNames(int codePage) {
  switch (codePage) {
    case 936: return {"GBK", "CP936"};
    case 949: return {"CP949", "UHC"};
    case 950: return {"BIG5", "CP950"};
    case 10000: return {"MACINTOSH"};
    default: return {"CP" + std::to_string(codePage), "WINDOWS-" + std::to_string(codePage)};
  }
}

// One converter per code page for the whole run; none when the system lacks it.
iconv_t ConverterFor(int codePage) {
  static std::mutex lock;
  static std::map<int, iconv_t> converters;
  std::lock_guard<std::mutex> guard(lock);
  auto found = converters.find(codePage);
  if (found != converters.end()) return found->second;
  iconv_t converter = reinterpret_cast<iconv_t>(-1);
  for (const std::string& name : IconvNames(codePage)) {
    converter = iconv_open("UTF-16LE", name.c_str());
    if (converter != reinterpret_cast<iconv_t>(-1)) break;
  }
  converters.emplace(codePage, converter);
  return converter;
}

QString DecodeWithIconv(iconv_t converter, const QByteArray& bytes) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  QString text;
  std::vector<char> in(bytes.begin(), bytes.end());
  char* inPtr = in.data();
  size_t inLeft = in.size();
  std::vector<char> out(in.size() * 4 + 8);
  while (inLeft > 0) {
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    text.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(out.data()),
                                   (out.size() - outLeft) / 2));
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or cut-off sequence: one replacement for its first byte.
    text.append(QChar(Replacement));
    ++inPtr;
    --inLeft;
  }
  return text;
}

}  // namespace

int CodePageOfCharset(int charset) {
  switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
  }
}

QString DecodeCodePage(const QByteArray& bytes, int codePage) {
  if (codePage == 1252 || codePage <= 0) return DecodeCp1252(bytes);
  iconv_t converter = ConverterFor(codePage);
  if (converter == reinterpret_cast<iconv_t>(-1)) return DecodeCp1252(bytes);
  return DecodeWithIconv(converter, bytes);
}

}  // namespace richtext
