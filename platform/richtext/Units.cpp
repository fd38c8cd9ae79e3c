#include "platform/richtext/Units.h"

#include <QtGui/qtguiglobal.h>

// Exported by Qt Gui: the logical DPI that fonts and layouts use when a document has
// no paint device of its own.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace richtext {

double DocumentDpi() { return qt_defaultDpiY(); }

}  // namespace richtext
