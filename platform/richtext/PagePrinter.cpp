#include "platform/richtext/PagePrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <memory>

#include "platform/richtext/TabLeaders.h"
#include "platform/richtext/Units.h"

namespace richtext {

QSizeF PaperInches(TPaperType paper) {
  switch (paper) {
    case ptLegal: return {8.5, 14.0};
    case ptA4: return {210 / 25.4, 297 / 25.4};
    default: return {8.5, 11.0};
  }
}

int PrintPages(const QTextDocument& document, TPaperType paper, QPagedPaintDevice& device, const PageDone& pageDone) {
  const QSizeF inches = PaperInches(paper);
  device.setPageSize(QPageSize(inches, QPageSize::Inch));
  device.setPageMargins(QMarginsF(0, 0, 0, 0));

  // A copy laid out page by page, so that the view keeps its own layout.
  std::unique_ptr<QTextDocument> pages(document.clone());
  const QSizeF page(InchesToUnits(inches.width()), InchesToUnits(inches.height()));
  pages->setPageSize(page);
  const int count = pages->pageCount();

  QPainter painter;
  if (!painter.begin(&device)) return 0;
  const double sx = device.logicalDpiX() / DocumentDpi();
  const double sy = device.logicalDpiY() / DocumentDpi();
  int printed = 0;
  while (printed < count) {
    if (pageDone && !pageDone(printed + 1, count)) break;
    if (printed > 0) device.newPage();
    painter.save();
    painter.scale(sx, sy);
    const QRectF area(0, printed * page.height(), page.width(), page.height());
    painter.translate(0, -area.top());
    painter.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    context.palette.setColor(QPalette::Text, Qt::black);
    pages->documentLayout()->draw(&painter, context);
    DrawTabLeaders(painter, *pages, area);
    painter.restore();
    ++printed;
  }
  painter.end();
  return printed;
}

}  // namespace richtext
