#pragma once
// Single- and double-byte Windows code pages into Unicode, as RTF names them
// (\ansicpg, or a font's \fcharset).
#include <QByteArray>
#include <QString>
#include <map>

namespace richtext {

// The code page Windows gives the Symbol character set.
constexpr int SymbolCodePage = 42;

// The Windows code page of a font character set; 0 for "the document's own".
int CodePageOfCharset(int charset);

// Turns bytes of any code page into Unicode; a byte sequence the code page lacks
// becomes U+FFFD. Keeps the system's converters it opened until it goes.
class TCodePageDecoder {
 public:
  TCodePageDecoder() = default;
  TCodePageDecoder(const TCodePageDecoder&) = delete;
  TCodePageDecoder& operator=(const TCodePageDecoder&) = delete;
  ~TCodePageDecoder();

  QString Decode(const QByteArray& bytes, int codePage);

 private:
  void* ConverterFor(int codePage);

  std::map<int, void*> converters_;
};

}  // namespace richtext
