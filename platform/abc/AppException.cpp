#include "platform/abc/AppException.h"

#include "platform/abc/AbcErrors.h"
#include "platform/vcl/Application.h"

namespace abc {
namespace {

std::string DetailsOf(const std::exception& e) {
  if (const auto* replaced = dynamic_cast<const EOverrideSysError*>(&e)) {
    const std::string details = replaced->DebugDetails();
    if (!details.empty()) return details;
    return "Exception class: " + ExceptionClassName(e) + "\nAddress: " + replaced->Address();
  }
  return "Exception class: " + ExceptionClassName(e);
}

}  // namespace

TAppException::TAppException(QObject* owner) : QObject(owner) {
  if (!vcl::Application) return;
  previous_ = vcl::Application->OnException;
  vcl::Application->OnException = [this](const std::exception& e) { HandleException(e); };
}

TAppException::~TAppException() {
  if (vcl::Application) vcl::Application->OnException = previous_;
}

QString TAppException::ReportText(const std::exception& e) const {
  QStringList parts;
  if (!Lines.isEmpty()) parts << Lines.join('\n');
  if (ShowMessage) parts << QString::fromUtf8(e.what());
  if (ShowDebugDetails) parts << QString::fromStdString(DetailsOf(e));
  return parts.join("\n\n");
}

void TAppException::HandleException(const std::exception& e) {
  if (!vcl::Application) return;
  if (Beep) vcl::MessageBeep(vcl::MB_OK);
  if (OnException) OnException();
  vcl::Application->MessageBox(ReportText(e), Title);
  if (Terminate) vcl::Application->Terminate();
}

}  // namespace abc
