#pragma once
// RTF as word processors and course authoring tools write it, into a QTextDocument.
#include <QByteArray>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <stdexcept>

class QTextDocument;

namespace richtext {

// A text that cannot be read as RTF at all.
class ERichTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What text that says nothing of its own gets: the font family, size and colour of
// the character format, and the line height and spacing of the block format.
struct RtfDefaults {
  QTextCharFormat character;
  QTextBlockFormat block;
};

// Appends the RTF text at the end of the document. Raises ERichTextError when the text
// does not begin as RTF; a damaged or cut-off text gives what could be read of it.
void ReadRtf(const QByteArray& rtf, QTextDocument& document, const RtfDefaults& defaults);

}  // namespace richtext
