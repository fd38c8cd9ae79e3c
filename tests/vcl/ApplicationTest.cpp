#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/vcl/Application.h"
#include "platform/vcl/ExitProcs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screen.h"

using namespace vcl;

TEST(ModalForm, EndsWithTheResultSetByAHandler) {
  TForm form;
  QTimer::singleShot(10, &form, [&] { form.SetModalResult(mrAbort); });
  EXPECT_EQ(form.ShowModal(), mrAbort);
  EXPECT_FALSE(form.isVisible());
}

TEST(ModalForm, ClosingItGivesCancel) {
  TForm form;
  QTimer::singleShot(10, &form, [&] { form.close(); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(ExitProcs, RunInReverseOrderOfRegistration) {
  std::string order;
  AddExitProc([&] { order += "a"; });
  AddExitProc([&] { order += "b"; });
  AddExitProc([&] { order += "c"; });
  RunExitProcs();
  EXPECT_EQ(order, "cba");
  RunExitProcs();
  EXPECT_EQ(order, "cba");
}

TEST(ScreenFacts, ParsesTheOverrideForms) {
  const ScreenFacts base{1920, 1080, 32, 1, 96, true};
  struct Case { const char* text; int width, height, bits, dpi; bool ok; };
  for (const Case& c : {Case{"640x480", 640, 480, 32, 96, true}, Case{"800x600x8", 800, 600, 8, 96, true},
                        Case{"1024x768x4@120", 1024, 768, 4, 120, true}, Case{"1024x768@120", 1024, 768, 32, 120, true},
                        Case{"640", 0, 0, 0, 0, false}, Case{"640x480junk", 0, 0, 0, 0, false},
                        Case{"0x480", 0, 0, 0, 0, false}}) {
    auto facts = ParseScreenFacts(c.text, base);
    ASSERT_EQ(facts.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(facts->Width, c.width) << c.text;
    EXPECT_EQ(facts->Height, c.height) << c.text;
    EXPECT_EQ(facts->BitsPerPixel, c.bits) << c.text;
    EXPECT_EQ(facts->PixelsPerInchY, c.dpi) << c.text;
  }
}

TEST(ExceptionInHandler, ReachesTheApplicationAndTheRunGoesOn) {
  std::string reported;
  Application->OnException = [&](const std::exception& e) { reported = e.what(); };
  QObject target;
  QTimer::singleShot(0, &target, [] { throw std::runtime_error("boom"); });
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  Application->OnException = nullptr;
  EXPECT_EQ(reported, "boom");
}

// A long title is shown whole: the box is as wide as the title needs in the bold caption
// font, with room beside it for the caption's icon and buttons.
TEST(MessageBoxes, AreWideEnoughForTheirTitle) {
  const QString title = "Answer the Question Before Viewing the Solution!";
  int width = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    width = box->width();
    box->done(QMessageBox::Ok);
  });
  Application->MessageBox("Try at least one answer.", title);
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics caption(font);
  EXPECT_GE(width, caption.horizontalAdvance(title) + 4 * caption.height());
}
