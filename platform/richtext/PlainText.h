#pragma once
// A document as plain text: each paragraph a line, each table row a line with its
// cells separated by tabs.
#include <QString>

class QTextDocument;

namespace richtext {

QString PlainText(const QTextDocument& document);

}  // namespace richtext
