#include "platform/richtext/TabLeaders.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace richtext {

namespace {

// The leader of the stop a tab reaches: the first stop at or after the tab's end.
QChar LeaderOf(const QTextBlockFormat& format, double tabEnd) {
  const QString leaders = format.stringProperty(TabLeadersProperty);
  const QList<QTextOption::Tab> tabs = format.tabPositions();
  for (qsizetype i = 0; i < tabs.size() && i < leaders.size(); ++i)
    if (tabs[i].position >= tabEnd - 0.5) return leaders[i];
  return QLatin1Char(' ');
}

void DrawBlockLeaders(QPainter& painter, const QTextBlock& block) {
  const QTextLayout* layout = block.layout();
  const QString text = block.text();
  const QPointF origin = layout->position();
  for (qsizetype i = text.indexOf(QLatin1Char('\t')); i >= 0; i = text.indexOf(QLatin1Char('\t'), i + 1)) {
    const QTextLine line = layout->lineForTextPosition(int(i));
    if (!line.isValid()) continue;
    const double from = line.cursorToX(int(i));
    const double to = line.cursorToX(int(i) + 1);
    const QChar leader = LeaderOf(block.blockFormat(), to - line.x());
    if (leader == QLatin1Char(' ')) continue;
    QTextCursor at(block);
    at.setPosition(block.position() + int(i) + 1);
    const QTextCharFormat format = at.charFormat();
    const QFont font = format.font();
    const QFontMetricsF metrics(font);
    const double step = metrics.horizontalAdvance(leader);
    if (step <= 0) continue;
    // Leaders sit on a grid, so that those of lines one below the other line up.
    QString fill;
    double x = std::ceil((from + step / 2) / step) * step;
    const double start = x;
    for (; x + step <= to - step / 2; x += step) fill += leader;
    // Laid out like the document's own text, in document units, whatever the device.
    QTextLayout dots(fill, font);
    dots.beginLayout();
    const QTextLine dotLine = dots.createLine();
    dots.endLayout();
    painter.setPen(format.foreground().style() != Qt::NoBrush ? format.foreground().color() : QColor(Qt::black));
    dots.draw(&painter, QPointF(origin.x() + start, origin.y() + line.y() + line.ascent() - dotLine.ascent()));
  }
}

}  // namespace

void DrawTabLeaders(QPainter& painter, const QTextDocument& document, const QRectF& area) {
  const QAbstractTextDocumentLayout* layout = document.documentLayout();
  painter.save();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (!block.blockFormat().hasProperty(TabLeadersProperty)) continue;
    // Leaders belong to paragraphs of the page itself, as tables of contents have them.
    if (QTextCursor(block).currentTable()) continue;
    if (!layout->blockBoundingRect(block).intersects(area)) continue;
    DrawBlockLeaders(painter, block);
  }
  painter.restore();
}

}  // namespace richtext
