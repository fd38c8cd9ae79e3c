#include "platform/richtext/CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <map>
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

// The Symbol font's encoding (code page 42): Greek letters and mathematical signs.
// Bytes not listed keep their ASCII meaning.
char16_t SymbolChar(unsigned char b) {
  static constexpr char16_t Upper[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
                                         0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
                                         0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
  static constexpr char16_t Lower[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                         0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                         0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
  static const std::map<unsigned char, char16_t> Signs = {
      {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212}, {0x40, 0x2245},
      {0x5C, 0x2234}, {0x5E, 0x22A5}, {0xA1, 0x03D2}, {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA4, 0x2044},
      {0xA5, 0x221E}, {0xA6, 0x0192}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660},
      {0xAB, 0x2194}, {0xAC, 0x2190}, {0xAD, 0x2191}, {0xAE, 0x2192}, {0xAF, 0x2193}, {0xB0, 0x00B0},
      {0xB1, 0x00B1}, {0xB2, 0x2033}, {0xB3, 0x2265}, {0xB4, 0x00D7}, {0xB5, 0x221D}, {0xB6, 0x2202},
      {0xB7, 0x2022}, {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261}, {0xBB, 0x2248}, {0xBC, 0x2026},
      {0xC0, 0x2135}, {0xC1, 0x2111}, {0xC2, 0x211C}, {0xC3, 0x2118}, {0xC4, 0x2297}, {0xC5, 0x2295},
      {0xC6, 0x2205}, {0xC7, 0x2229}, {0xC8, 0x222A}, {0xC9, 0x2283}, {0xCA, 0x2287}, {0xCB, 0x2284},
      {0xCC, 0x2282}, {0xCD, 0x2286}, {0xCE, 0x2208}, {0xCF, 0x2209}, {0xD0, 0x2220}, {0xD1, 0x2207},
      {0xD5, 0x220F}, {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xD8, 0x00AC}, {0xD9, 0x2227}, {0xDA, 0x2228},
      {0xDB, 0x21D4}, {0xDC, 0x21D0}, {0xDD, 0x21D1}, {0xDE, 0x21D2}, {0xDF, 0x21D3}, {0xE0, 0x25CA},
      {0xE1, 0x2329}, {0xE5, 0x2211}, {0xF1, 0x232A}, {0xF2, 0x222B}};
  if (b >= 'A' && b <= 'Z') return Upper[b - 'A'];
  if (b >= 'a' && b <= 'z') return Lower[b - 'a'];
  const auto sign = Signs.find(b);
  return sign != Signs.end() ? sign->second : char16_t(b);
}

QString DecodeSymbol(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char c : bytes) text.append(QChar(SymbolChar(static_cast<unsigned char>(c))));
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
    case 2: return SymbolCodePage;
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

TCodePageDecoder::~TCodePageDecoder() {
  for (const auto& [codePage, converter] : converters_)
    if (converter) iconv_close(static_cast<iconv_t>(converter));
}

void* TCodePageDecoder::ConverterFor(int codePage) {
  const auto found = converters_.find(codePage);
  if (found != converters_.end()) return found->second;
  void* converter = nullptr;
  for (const std::string& name : IconvNames(codePage)) {
    const iconv_t opened = iconv_open("UTF-16LE", name.c_str());
    if (opened != reinterpret_cast<iconv_t>(-1)) {
      converter = opened;
      break;
    }
  }
  converters_.emplace(codePage, converter);
  return converter;
}

QString TCodePageDecoder::Decode(const QByteArray& bytes, int codePage) {
  if (codePage == 1252 || codePage <= 0) return DecodeCp1252(bytes);
  if (codePage == SymbolCodePage) return DecodeSymbol(bytes);
  void* converter = ConverterFor(codePage);
  if (!converter) return DecodeCp1252(bytes);
  return DecodeWithIconv(static_cast<iconv_t>(converter), bytes);
}

}  // namespace richtext
