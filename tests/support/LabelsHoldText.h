#pragma once
// Whether the labels of a window hold their text as they draw it.
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "platform/gdi/Canvas.h"
#include "platform/vcl/StdCtrls.h"

// The names of the labels whose text runs past their bounds: the toolkit's labels as
// the toolkit lays them out, the class library's as the drawing layer does.
inline QStringList LabelsCuttingTheirText(const QWidget& window) {
  QStringList cut;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height()) cut << label->objectName();
  }
  for (const vcl::TLabel* label : window.findChildren<vcl::TLabel*>()) {
    if (label->Caption().isEmpty()) continue;
    gdi::TCanvas canvas;
    canvas.SetFont(label->Font());
    gdi::TRect needed{0, 0, label->width(), 0};
    canvas.DrawText(label->Caption(), needed,
                    gdi::DT_CALCRECT | (label->WordWrap() ? gdi::DT_WORDBREAK : 0u) |
                        (label->ShowAccelChar() ? 0u : gdi::DT_NOPREFIX));
    if (needed.Width() > label->width() || needed.Height() > label->height()) cut << label->objectName();
  }
  return cut;
}
