#include "course/cwPrint.h"

TCwPrintForm* CwPrintForm = nullptr;

TCwPrintForm::TCwPrintForm(QWidget* owner) : TForm(owner) {
  setObjectName("CwPrintForm");
  SetCaption("Print Options");
}

void TCwPrintForm::ShowOptions(std::uint16_t) { ShowModal(); }
