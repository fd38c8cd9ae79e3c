#include "platform/richtext/PlainText.h"

#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace richtext {

namespace {

QString BlockText(const QTextBlock& block) {
  QString text = block.text();
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.remove(QChar::ObjectReplacementCharacter);
  return text;
}

// An empty paragraph of no height (the one a table stands behind) is no line.
bool TakesRoom(const QTextBlock& block) {
  const QTextBlockFormat format = block.blockFormat();
  return block.length() > 1 || format.lineHeightType() != QTextBlockFormat::FixedHeight || format.lineHeight() > 0;
}

void FrameLines(const QTextFrame& frame, QStringList& lines);

QString CellText(const QTextTableCell& cell) {
  QStringList parts;
  for (auto it = cell.begin(); !it.atEnd(); ++it) {
    if (it.currentBlock().isValid()) parts << BlockText(it.currentBlock());
    else if (it.currentFrame()) FrameLines(*it.currentFrame(), parts);
  }
  return parts.join(QLatin1Char(' '));
}

void TableLines(const QTextTable& table, QStringList& lines) {
  for (int row = 0; row < table.rows(); ++row) {
    QStringList cells;
    for (int column = 0; column < table.columns(); ++column) {
      const QTextTableCell cell = table.cellAt(row, column);
      if (cell.row() == row && cell.column() == column) cells << CellText(cell);
    }
    lines << cells.join(QLatin1Char('\t'));
  }
}

void FrameLines(const QTextFrame& frame, QStringList& lines) {
  for (auto it = frame.begin(); !it.atEnd(); ++it) {
    if (const QTextFrame* child = it.currentFrame()) {
      if (const auto* table = qobject_cast<const QTextTable*>(child)) TableLines(*table, lines);
      else FrameLines(*child, lines);
    } else if (TakesRoom(it.currentBlock())) {
      lines << BlockText(it.currentBlock());
    }
  }
}

}  // namespace

QString PlainText(const QTextDocument& document) {
  QStringList lines;
  FrameLines(*document.rootFrame(), lines);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace richtext
