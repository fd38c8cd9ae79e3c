#pragma once
// Whether the labels of a window hold their text as they draw it.
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The names of the labels whose text runs past their bounds.
inline QStringList LabelsCuttingTheirText(const QWidget& window) {
  QStringList cut;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height()) cut << label->objectName();
  }
  return cut;
}
