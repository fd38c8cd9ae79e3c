#pragma once
// Tab leaders (the dots or lines that fill the gap before a tab stop), which the
// toolkit's layout does not draw: the reader keeps one leader character per tab stop
// of a paragraph in its block format, and the view and the printer draw them over the
// laid-out text.
#include <QRectF>
#include <QString>
#include <QTextFormat>

class QPainter;
class QTextDocument;

namespace richtext {

// A QString in the block format: for each tab stop, its leader character, or a blank.
constexpr int TabLeadersProperty = QTextFormat::UserProperty + 1;

// Draws the leaders of the paragraphs that lie in the area (document units).
void DrawTabLeaders(QPainter& painter, const QTextDocument& document, const QRectF& area);

}  // namespace richtext
