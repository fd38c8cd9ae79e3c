#include "course/cwMain.h"

#include "course/cwMainLayoutTables.h"
#include "course/cwSplash.h"
#include "platform/gdi/Palette.h"

#include <QColor>
#include <utility>

#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"

std::int32_t WorkingWidth = 0, WorkingHeight = 0;
TMainForm* MainForm = nullptr;
QString MainCaption;

namespace {
void FreeSplashForm() {
  delete SplashForm;
  SplashForm = nullptr;
}

double RightMarginForTag(int tag) {
  switch (tag) {
    case 222: return 2.6;
    case 233:
    case 244: return 2.8;
    default: return 2.7;
  }
}

// Applies a setting when it differs, noting that something changed.
template <class Value, class Setter>
void Adjust(bool& changed, const Value& current, const Value& wanted, Setter set) {
  if (current == wanted) return;
  set(wanted);
  changed = true;
}
}  // namespace

void SelectWorkingSize() {
  const int width = vcl::Screen().Width();
  if (width < 800) {
    WorkingWidth = 640, WorkingHeight = 480;
  } else if (width < 1024) {
    WorkingWidth = 800, WorkingHeight = 600;
  } else {
    WorkingWidth = 1024, WorkingHeight = 768;
  }
  layout::RegisterMenuColors();
}

TMainForm::TMainForm(QWidget* owner) : TForm(owner) {
  setObjectName("MainForm");
  vcl::Application->Title = "Voltaine, Ferrovane";
  SetCaption(vcl::Application->Title);
  resize(WorkingWidth, WorkingHeight);
  if (vcl::Application->Terminated()) FreeSplashForm();
}

TMainForm::~TMainForm() = default;

void TMainForm::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (FirstShowDone) return;
  FirstShowDone = true;
  FreeSplashForm();
  vcl::Screen().SetCursor(vcl::crDefault);
}

bool PrepareViewer(richtext::TUdcMWPStandard& viewer, bool editable) {
  // The view's change event must not see the set-up.
  auto onChange = std::exchange(viewer.OnChange, nullptr);
  bool changed = false;
  Adjust(changed, viewer.LineSpacing(), richtext::lsSingle, [&](auto value) { viewer.SetLineSpacing(value); });
  Adjust(changed, viewer.SpaceAfter(), 0.0, [&](auto value) { viewer.SetSpaceAfter(value); });
  Adjust(changed, viewer.AutoPageBreaks(), false, [&](auto value) { viewer.SetAutoPageBreaks(value); });
  Adjust(changed, viewer.Styles(), false, [&](auto value) { viewer.SetStyles(value); });
  Adjust(changed, viewer.WordWrap(), true, [&](auto value) { viewer.SetWordWrap(value); });
  Adjust(changed, viewer.ShowEndOfDocument(), editable, [&](auto value) { viewer.SetShowEndOfDocument(value); });
  Adjust(changed, viewer.ShowMargins(), editable, [&](auto value) { viewer.SetShowMargins(value); });
  Adjust(changed, viewer.TopMargin(), 0.8, [&](auto value) { viewer.SetTopMargin(value); });
  Adjust(changed, viewer.BottomMargin(), 0.5, [&](auto value) { viewer.SetBottomMargin(value); });
  Adjust(changed, viewer.LeftMargin(), 1.0, [&](auto value) { viewer.SetLeftMargin(value); });
  Adjust(changed, viewer.RightMargin(), RightMarginForTag(viewer.Tag), [&](auto value) { viewer.SetRightMargin(value); });
  Adjust(changed, viewer.DefaultTabStop(), 0.3, [&](auto value) { viewer.SetDefaultTabStop(value); });
  Adjust(changed, viewer.LeftBufferWidth(), 10, [&](auto value) { viewer.SetLeftBufferWidth(value); });
  viewer.SetFont("Times New Roman", 12, QColor(Qt::black), 0);
  Adjust(changed, viewer.ReadOnly(), !editable, [&](auto value) { viewer.SetReadOnly(value); });
  Adjust(changed, viewer.ForbidSelection(), !editable, [&](auto value) { viewer.SetForbidSelection(value); });
  viewer.OnChange = std::move(onChange);
  return changed;
}
