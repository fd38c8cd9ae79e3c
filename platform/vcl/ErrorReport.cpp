#include "platform/vcl/ErrorReport.h"

#include <QString>
#include <cstdio>

#include "platform/vcl/Application.h"

namespace vcl {

namespace {
QString TextOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("An unknown error ended the program.");
  }
}
}  // namespace

int ReportTopLevelError(std::exception_ptr error) {
  const QString text = TextOf(error);
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  if (Application) Application->MessageBox(text, QStringLiteral("Error"));
  return TopLevelErrorStatus;
}

}  // namespace vcl
