/*
 * Follows forms through their life and checks what a program and the window system see of them:
 * event order, closing, modal runs, colours, size limits, menus and window flags. TLogForm turns
 * its events into one comma-separated string that is compared as a whole, so a missing, extra or
 * misplaced event fails the test. The log is a local string that has to outlive the form, since
 * destruction writes to it as well. Handlers on the global Application are shared by the whole
 * program, so the tests that set one clear it again before they end.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <functional>
#include <string>

#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

using namespace vcl;

namespace {

// A form whose handlers write what they see into a log; its setup runs in the
// constructor, as a form description's event settings do.
class TLogForm : public TForm {
 public:
  explicit TLogForm(std::string& log, const std::function<void(TLogForm&)>& setup = {}, QWidget* owner = nullptr)
      : TForm(owner), log_(log) {
    // Made before the handlers are set, because OnDestroy reads its name.
    Child = new TPanel(this);
    Child->setObjectName("Child");
    OnCreate = [this](QObject*) { Log("create"); };
    OnShow = [this](QObject*) { Log("show"); };
    OnActivate = [this](QObject*) { Log("activate"); };
    OnDeactivate = [this](QObject*) { Log("deactivate"); };
    OnResize = [this](QObject*) { Log("resize " + std::to_string(Width()) + "x" + std::to_string(Height())); };
    OnCloseQuery = [this](QObject*, bool&) { Log("closequery"); };
    // The action is handed over by reference, and the form acts on what the handler leaves in it.
    OnClose = [this](QObject*, TCloseAction& action) {
      Log("close");
      action = CloseAction;
    };
    OnHide = [this](QObject*) { Log("hide"); };
    // Reads the derived form and a control: both must still be whole.
    OnDestroy = [this](QObject*) { Log("destroy " + Name + " " + Child->objectName().toStdString()); };
    // Runs last, so a setup can replace the handlers assigned above, OnCreate included.
    if (setup) setup(*this);
  }

  void Log(const std::string& what) { log_ += (log_.empty() ? "" : ", ") + what; }

  TPanel* Child;
  std::string Name = "form";
  TCloseAction CloseAction = caHide;

 private:
  std::string& log_;
};

// The assertion needs a void function and, when it fails, leaves only this helper; the calling
// test goes on.
void Activate(QWidget& form) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace

TEST(FormEvents, ComeInTheClassLibrarysOrder) {
  std::string log;
  {
    // The block frees the form before the log is compared, which is how the destroy entry gets
    // into it.
    TFormPtr<TLogForm> form = MakeForm<TLogForm>(log);
    form->SetBounds(10, 20, 300, 200);
    form->SetBounds(30, 40, 300, 200);  // a move alone is no resize
    form->show();
    Activate(*form);
    form->Close();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(log, "create, resize 300x200, show, activate, closequery, close, deactivate, hide, destroy form Child");
}

TEST(FormEvents, ActivationIsAmongTheApplicationsFormsOnly) {
  std::string log;
  TLogForm first(log), second(log);
  first.Name = "first";
  first.show();
  second.show();
  Activate(first);
  // Drops what creation and the first showing wrote. What remains is two changes of focus, each a
  // deactivate of the one form followed by an activate of the other.
  log.clear();
  Activate(second);
  Activate(first);
  EXPECT_EQ(log, "deactivate, activate, deactivate, activate");
  EXPECT_TRUE(first.Active());
  EXPECT_FALSE(second.Active());
}

TEST(FormClose, TheCloseActionDecidesWhatHappens) {
  struct Case {
    TCloseAction action;
    bool canClose;
    bool visibleAfter;
    bool freed;
    const char* log;
  };
  // caNone keeps the form, caHide hides it and caFree hides and then frees it. In the last case
  // the query says no, so OnClose is never raised and the caHide it would give has no effect.
  for (const Case& c : {Case{caNone, true, true, false, "closequery, close"},
                        Case{caHide, true, false, false, "closequery, close, hide"},
                        Case{caFree, true, false, true, "closequery, close, hide, destroy form Child"},
                        Case{caHide, false, true, false, "closequery"}}) {
    std::string log;
    // A QPointer turns null when its object is deleted, which lets the test see whether closing
    // freed the form.
    QPointer<TLogForm> form = new TLogForm(log);
    form->CloseAction = c.action;
    // Replaces the logging handler, so it has to write the entry itself. It keeps the plain
    // pointer to the form.
    form->OnCloseQuery = [&, f = form.data()](QObject*, bool& canClose) {
      f->Log("closequery");
      canClose = c.canClose;
    };
    form->show();
    log.clear();
    form->Close();
    // A form that frees itself on closing is deleted later, through a posted event. Sending those
    // events here makes the deletion happen before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.isNull(), c.freed) << c.log;
    if (form) {
      EXPECT_EQ(form->isVisible(), c.visibleAfter) << c.log;
    }
    EXPECT_EQ(log, c.log);
    // Cleans up the forms that survived; for the freed one the pointer is null and delete does
    // nothing.
    delete form.data();
  }
}

TEST(FormDestroy, OwnedFormsAreFreedWholeAfterTheirOwner) {
  std::string log;
  auto* owner = NewForm<TLogForm>(log);
  owner->Name = "owner";
  // The nullptr makes an empty setup, which the constructor skips. The owned form is not freed by
  // the test: it goes with its owner, after the owner's own OnDestroy, and with its child panel
  // still there.
  auto* owned = NewForm<TLogForm>(log, nullptr, owner);
  owned->Name = "owned";
  log.clear();
  FreeForm(owner);
  EXPECT_EQ(log, "destroy owner Child, destroy owned Child");
}

TEST(FormCreate, AnExceptionInOnCreateGoesToTheApplicationAndTheFormStands) {
  std::string reported;
  // The handler holds a reference to a local string, so it must be cleared before the test
  // returns.
  Application->OnException = [&](const std::exception& e) { reported = e.what(); };
  std::string log;
  auto form = MakeForm<TLogForm>(log, [](TLogForm& f) {
    f.OnCreate = [](QObject*) { throw std::runtime_error("Unable to open LESSONS.DBF."); };
  });
  Application->OnException = nullptr;
  EXPECT_EQ(reported, "Unable to open LESSONS.DBF.");
  EXPECT_NE(form.get(), nullptr);
}

TEST(ModalForm, OnCloseMayRefuseAModalResult) {
  std::string log;
  TLogForm form(log);
  int refusals = 1;
  form.OnClose = [&](QObject*, TCloseAction& action) {
    form.Log("close");
    // The count is 1 at the first close, which is refused, and 0 at the second, which goes
    // through.
    if (refusals-- > 0) action = caNone;
  };
  // ShowModal does not return until the form closes, so both steps are queued beforehand and run
  // inside its event loop. After the refusal at 10 ms the result must be back at mrNone with the
  // form still visible; the second timer checks this and then sets mrRetry.
  QTimer::singleShot(10, &form, [&] { form.SetModalResult(mrOk); });
  QTimer::singleShot(60, &form, [&] {
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ModalResult(), mrNone);
    form.SetModalResult(mrRetry);
  });
  EXPECT_EQ(form.ShowModal(), mrRetry);
  EXPECT_NE(log.find("closequery, close, closequery, close, deactivate, hide"), std::string::npos) << log;
}

TEST(ModalForm, EnterAndEscPressTheDefaultAndCancelButtons) {
  for (auto [key, expected] : {std::pair{Qt::Key_Return, mrOk}, std::pair{Qt::Key_Escape, mrCancel}}) {
    TForm form;
    auto* ok = new QPushButton("OK", &form);
    auto* cancel = new QPushButton("Cancel", &form);
    // Neither button can take the focus, so the key reaches the form, which has to find the button
    // to press.
    ok->setFocusPolicy(Qt::NoFocus);
    cancel->setFocusPolicy(Qt::NoFocus);
    QObject::connect(ok, &QPushButton::clicked, &form, [&] { form.SetModalResult(mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, &form, [&] { form.SetModalResult(mrCancel); });
    form.SetDefaultButton(ok);
    form.SetCancelButton(cancel);
    // A structured binding can't be captured by reference before C++20, so the key is copied under
    // its own name.
    QTimer::singleShot(10, &form, [&, key = key] { QTest::keyClick(&form, key); });
    EXPECT_EQ(form.ShowModal(), expected);
  }
}

// What the user sees of a form's colour: the form and every control that takes its
// parent's colour show it; a Qt label on it shows no box.
TEST(FormColour, TheFormPaintsItAndParentColorControlsTakeIt) {
  for (gdi::TColor colour : {gdi::clBtnFace, gdi::clSilver, gdi::clTeal}) {
    TForm form;
    // Button face is left unset, so that the first round checks the default colour.
    if (colour != gdi::clBtnFace) form.SetColor(colour);
    form.SetClientSize(200, 120);
    auto* opaque = new TControl(&form);
    opaque->SetControlStyle(csOpaque);
    opaque->setGeometry(10, 10, 50, 40);
    auto* label = new QLabel("Label", &form);
    label->setGeometry(100, 10, 80, 40);
    form.show();
    QCoreApplication::processEvents();
    const QImage image = form.grab().toImage();
    const QRgb expected = gdi::ToQRgb(colour);
    EXPECT_EQ(image.pixel(150, 100), expected) << std::hex << colour;  // the form
    EXPECT_EQ(image.pixel(30, 30), expected) << std::hex << colour;    // the opaque control
    // The label covers 100 to 179 across and 10 to 49 down, so this pixel is inside its
    // bottom-right corner, away from the text.
    EXPECT_EQ(image.pixel(178, 48), expected) << std::hex << colour;   // the label's corner
  }
}

TEST(FormColour, ControlsFollowTheFormsColourAndFont) {
  TForm form;
  // Created before the colour and font change, so it has to follow later changes. The label
  // further down is created after them and has to start with the new font.
  auto* panel = new TControl(&form);
  form.SetColor(gdi::clTeal);
  form.Font().SetName("Arial");
  form.Font().SetHeight(-17);
  EXPECT_EQ(panel->Color(), gdi::clTeal);
  EXPECT_EQ(panel->Font().Name(), "Arial");
  EXPECT_EQ(panel->Font().Height(), -17);
  auto* label = new QLabel("Label", &form);
  EXPECT_EQ(label->font().family(), form.Font().ToQFont().family());
  // A negative height gives the character height in pixels, so -17 becomes a pixel size of 17.
  EXPECT_EQ(label->font().pixelSize(), 17);
  // An owned form keeps its own colour and font.
  TForm owned(&form);
  EXPECT_EQ(owned.Color(), gdi::clBtnFace);
  EXPECT_EQ(owned.Font().Name(), "MS Sans Serif");
}

namespace {
// Supplies fixed limits through the handler until Terminating is set; from then on it leaves the
// structure as the caller filled it.
class TLimitedForm : public TForm {
 public:
  TMinMaxInfo Given{};
  bool Terminating = false;

 protected:
  void WMGetMinMaxInfo(TMinMaxInfo& info) override {
    if (Terminating) return;
    info.ptMaxSize = {700, 500};
    info.ptMaxPosition = {30, 40};
    info.ptMinTrackSize = {320, 240};
    info.ptMaxTrackSize = {640, 480};
  }
};
}  // namespace

TEST(SizeLimits, TheHandlersLimitsHoldForTheProgramAndTheWindowSystem) {
  TLimitedForm form;
  // Asks the handler for its limits; the calls below then rely on the stored values.
  form.UpdateSizeLimits();
  form.SetBounds(0, 0, 1000, 900);
  // The track sizes are what bounds SetBounds: 1000 x 900 becomes 640 x 480, not the 700 x 500 of
  // the maximized size.
  EXPECT_EQ(QSize(form.Width(), form.Height()), QSize(640, 480));
  form.SetBounds(0, 0, 100, 100);
  EXPECT_EQ(QSize(form.Width(), form.Height()), QSize(320, 240));
  // The limits count the whole window, while Qt's minimum and maximum leave out the frame, so the
  // frame is taken off. With margins of 4 left, right and below and 23 above, 320 x 240 would
  // become 312 x 213.
  const QMargins m = form.FrameExtents();
  EXPECT_EQ(form.minimumSize(), QSize(320 - m.left() - m.right(), 240 - m.top() - m.bottom()));
  EXPECT_EQ(form.maximumSize(), QSize(640 - m.left() - m.right(), 480 - m.top() - m.bottom()));

  form.Terminating = true;
  form.UpdateSizeLimits();
  EXPECT_EQ(form.minimumSize(), QSize(0, 0));
  // QWIDGETSIZE_MAX is Qt's value for no upper limit.
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(FormBounds, ClientAreaLiesBelowTheMainMenu) {
  TForm form;
  auto* panel = new TPanel(&form);
  panel->setGeometry(0, 0, 40, 30);
  TMainMenu menu(&form);
  auto* file = new TMenuItem(&form);
  file->SetCaption("&File");
  menu.Items()->Add(file);
  form.SetClientSize(400, 300);
  // Taken before the menu is set, so that the growth of the window can be compared with the height
  // of the bar.
  const int outerHeight = form.Height();
  form.SetMenu(&menu);
  const int bar = menu.Bar()->height();
  EXPECT_GT(bar, 0);
  EXPECT_EQ(form.ClientHeight(), 300);  // the menu grows the window, as the system's does
  EXPECT_EQ(form.Height(), outerHeight + bar);
  EXPECT_EQ(panel->parentWidget(), form.ClientArea());
  // The panel is still at (0, 0) in the client area; it is the client area that has moved down by
  // the height of the bar.
  EXPECT_EQ(panel->mapTo(&form, QPoint(0, 0)), QPoint(0, bar));
  form.SetClientSize(400, 200);
  EXPECT_EQ(form.ClientHeight(), 200);
  EXPECT_EQ(form.ClientArea()->height(), 200);
}

TEST(FormSettings, BorderStyleAndFormStyleReachTheWindowSystem) {
  TForm form;
  form.SetBorderStyle(bsNone);
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  form.SetFormStyle(fsStayOnTop);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  form.SetBorderStyle(bsDialog);
  // With the system menu as the only icon, the close button stays while minimize and maximize go.
  form.SetBorderIcons(biSystemMenu);
  EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
  // A dialog border cannot be dragged to another size.
  form.SetBounds(0, 0, 300, 200);
  // Equal limits are how the fixed size reaches the window system; going back to a sizeable border
  // has to loosen them again.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  form.SetBorderStyle(bsSizeable);
  EXPECT_NE(form.minimumSize(), form.maximumSize());
}

TEST(ApplicationRestore, RestoringAMinimizedFormRaisesOnRestore) {
  int restores = 0;
  Application->OnRestore = [&](QObject*) { ++restores; };
  TForm form;
  form.show();
  form.SetWindowState(wsMinimized);
  QCoreApplication::processEvents();
  // Minimizing must not count as a restore, so the count is checked between the two steps.
  EXPECT_EQ(restores, 0);
  form.SetWindowState(wsNormal);
  QCoreApplication::processEvents();
  Application->OnRestore = nullptr;
  EXPECT_EQ(restores, 1);
}
