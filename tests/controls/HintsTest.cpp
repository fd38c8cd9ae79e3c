#include <gtest/gtest.h>

#include <QTest>

#include "Pixels.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screen.h"

using namespace vcl;

namespace {

void RestAt(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
}

}  // namespace

TEST(Hints, OnShowHintGetsTheHintInformationAndMayRefuse) {
  Screen().SetFacts({800, 600, 32, 1, 96, true});
  Application->HintPause = 5;
  Application->HintHidePause = 5000;
  Application->HintColor = gdi::clAqua;
  TForm form;
  auto* control = new QWidget(&form);
  control->setGeometry(20, 20, 60, 30);
  control->setToolTip("Next question");
  form.show();
  THintInfo seen;
  QString text;
  bool allow = false;
  Application->OnShowHint = [&](QString& HintStr, bool& CanShow, THintInfo& HintInfo) {
    seen = HintInfo;
    text = HintStr;
    CanShow = allow;
  };
  RestAt(control, {7, 9});
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.HintControl != nullptr; }, 5000));
  EXPECT_EQ(seen.HintControl, control);
  EXPECT_EQ(seen.CursorPos, QPoint(7, 9));
  EXPECT_EQ(seen.CursorRect, QRect(0, 0, 60, 30));
  EXPECT_EQ(seen.HintMaxWidth, 800);
  EXPECT_EQ(seen.HintColor, gdi::clAqua);
  EXPECT_EQ(seen.HintPos.x(), control->mapToGlobal(QPoint(7, 9)).x());
  EXPECT_GT(seen.HintPos.y(), control->mapToGlobal(QPoint(7, 9)).y());
  EXPECT_EQ(text, "Next question");
  ASSERT_NE(Application->HintWindow(), nullptr);
  EXPECT_FALSE(Application->HintWindow()->isVisible());

  allow = true;
  RestAt(&form, {150, 150});  // off the control, then back on it
  RestAt(control, {7, 9});
  THintWindow* window = Application->HintWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 5000));
  EXPECT_EQ(window->Color(), gdi::clAqua);
  EXPECT_EQ(window->pos(), seen.HintPos);
  RestAt(&form, {150, 150});
  EXPECT_FALSE(window->isVisible());

  Application->SetShowHint(false);
  EXPECT_EQ(Application->HintWindow(), nullptr);
  Application->SetShowHint(true);
  EXPECT_NE(Application->HintWindow(), nullptr);
  Application->OnShowHint = nullptr;
  Application->HintColor = gdi::clInfoBk;
  Screen().ResetFacts();
}
