#pragma once
// Pages of a document on a paged device: the document's root frame margins are the
// page margins, its \page breaks start new pages, and full pages flow onto the next.
#include <QSizeF>
#include <functional>

class QPagedPaintDevice;
class QTextDocument;

namespace richtext {

enum TPaperType { ptLetter, ptLegal, ptA4 };

QSizeF PaperInches(TPaperType paper);

// Called before each page with its number (from 1) and the page count; false stops
// the printout there.
using PageDone = std::function<bool(int page, int pages)>;

// Prints every page and returns how many were printed; 0 when the device cannot be
// painted on.
int PrintPages(const QTextDocument& document, TPaperType paper, QPagedPaintDevice& device,
               const PageDone& pageDone = {});

}  // namespace richtext
