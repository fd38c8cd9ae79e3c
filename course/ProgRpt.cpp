#include "course/ProgRpt.h"

TProgRptForm::TProgRptForm(QWidget* owner) : TForm(owner) {
  setObjectName("ProgRptForm");
  SetCaption("Student Progress Report");
}
