#pragma once
// Single- and double-byte Windows code pages into Unicode, as RTF names them
// (\ansicpg, or a font's \fcharset).
#include <QByteArray>
#include <QString>

namespace richtext {

// The code page Windows gives the Symbol character set.
constexpr int SymbolCodePage = 42;

// The Windows code page of a font character set; 0 for "the document's own".
int CodePageOfCharset(int charset);

// Bytes of the code page in Unicode; a byte the code page lacks becomes U+FFFD.
QString DecodeCodePage(const QByteArray& bytes, int codePage);

}  // namespace richtext
