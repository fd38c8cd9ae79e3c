#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "Pixels.h"
#include "controls/HlpCloud.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screen.h"

using namespace gdi;

namespace {

// A main window holding the balloon component, on a 640 x 480 screen.
class Balloon : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::Screen().SetFacts({640, 480, 32, 1, 96, true});
    form = std::make_unique<vcl::TForm>();
    cloud = new THelpCloud(form.get());
  }
  void TearDown() override {
    form.reset();
    vcl::Screen().ResetFacts();
    vcl::Application->CancelHint();
  }

  TMyHintWindow* Window() const { return qobject_cast<TMyHintWindow*>(vcl::Application->HintWindow()); }

  // Shows a balloon of width x height (the measured text rectangle is 26 smaller) for
  // a cursor at a screen point.
  TMyHintWindow* ShowAt(QPoint cursor, int width, int height, const QString& hint = "") {
    TMyHintWindow* window = Window();
    vcl::THintInfo info;
    info.CursorPos = cursor;
    QString text = hint;
    bool canShow = true;
    vcl::Application->OnShowHint(text, canShow, info);
    window->ActivateHint({0, 0, width - 26, height - 26}, hint);
    return window;
  }

  std::unique_ptr<vcl::TForm> form;
  THelpCloud* cloud = nullptr;
};

QImage Pixels(QWidget& window) {
  QApplication::processEvents();
  return window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool SeeThrough(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) == 0; }

}  // namespace

TEST_F(Balloon, InstallsTheBalloonClassAndPutsTheSavedOneBack) {
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Cloud(), cloud);
  EXPECT_EQ(cloud->LiveWindow(), Window());
  cloud->SetShowhintCloud(false);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_NE(vcl::Application->HintWindow(), nullptr);
  cloud->SetCaptionWidth(150);
  cloud->SetShowhintCloud(true);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->CaptionWidth(), 150);
  delete cloud;
  EXPECT_EQ(Window(), nullptr);
  EXPECT_NE(vcl::Application->HintWindow(), nullptr);
}

TEST_F(Balloon, SettingsReachTheLiveWindow) {
  cloud->SetColor(clAqua);
  cloud->SetStyle(Bubble);
  cloud->SetCorner(LowerLeft);
  cloud->SetAlignment(taRight);
  TFont font;
  font.SetName("Arial");
  font.SetHeight(-15);
  cloud->SetFont(font);
  EXPECT_EQ(Window()->Color(), clAqua);
  EXPECT_EQ(Window()->Style(), Bubble);
  EXPECT_EQ(Window()->Corner(), LowerLeft);
  EXPECT_EQ(Window()->Alignment(), taRight);
  EXPECT_EQ(Window()->Font().Height(), -15);
  EXPECT_EQ(Window()->Canvas().Font().Height(), -15);
}

TEST_F(Balloon, PlacementAtTheScreenEdges) {
  struct Case {
    THelpCloudCorner corner;
    QPoint cursor;
    QRect expected;
    THelpCloudCorner drawCorner;
  };
  const Case cases[] = {
      {UpperRight, {600, 100}, {449, 20, 150, 80}, UpperLeft},
      {UpperRight, {100, 30}, {101, 30, 150, 80}, LowerRight},
      {UpperRight, {300, 200}, {301, 120, 150, 80}, UpperRight},
      {LowerLeft, {100, 450}, {101, 370, 150, 80}, UpperRight},
      {LowerRight, {300, 200}, {301, 200, 150, 80}, LowerRight},
  };
  for (const Case& c : cases) {
    cloud->SetCorner(c.corner);
    TMyHintWindow* window = ShowAt(c.cursor, 150, 80);
    EXPECT_EQ(window->geometry(), c.expected) << c.cursor.x() << "," << c.cursor.y();
    EXPECT_EQ(window->DrawCorner(), c.drawCorner);
  }
}

TEST_F(Balloon, OneLetterStillMakesFiftyFivePixels) {
  EXPECT_EQ(ShowAt({300, 200}, 36, 40, "x")->width(), 55);
}

TEST_F(Balloon, SizeHandlerMayChangeTheSize) {
  cloud->SetOnSetWinSize([](QObject*, TCanvas&, int& w, int& h, const QString&, THelpCloudCorner) {
    w = 10;
    h = 99;
  });
  EXPECT_EQ(ShowAt({300, 200}, 150, 80)->size(), QSize(55, 99));
}

TEST_F(Balloon, StandardTailBodyAndTextOfTheLowerRightBalloon) {
  cloud->SetCorner(LowerRight);
  cloud->Font().SetColor(clRed);
  TMyHintWindow* window = ShowAt({100, 100}, 182, 80, "Open the chapter");
  const QImage image = Pixels(*window);
  EXPECT_EQ(At(image, 100, 16), clBlack);   // the body's top edge
  EXPECT_EQ(At(image, 100, 40), clYellow);  // inside
  EXPECT_EQ(At(image, 181, 50), clBlack);   // right edge
  EXPECT_TRUE(SeeThrough(image, 100, 10));  // above the body: never erased
  EXPECT_EQ(At(image, 2, 2), clBlack);      // P1
  EXPECT_EQ(At(image, 20, 17), clBlack);    // P2
  for (int x = 21; x <= 44; ++x) EXPECT_EQ(At(image, x, 17), clYellow) << x;  // the seam
  int red = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 182; ++x) {
      if (At(image, x, y) != clRed) continue;
      ++red;
      EXPECT_TRUE(x >= 21 && x < 177 && y >= 21 && y < 75) << x << "," << y;
    }
  EXPECT_GT(red, 20);
}

TEST_F(Balloon, BubbleEllipsesOfTheLowerRightBalloon) {
  cloud->SetCorner(LowerRight);
  cloud->SetStyle(Bubble);
  TMyHintWindow* window = ShowAt({100, 100}, 182, 80);
  const QImage image = Pixels(*window);
  EXPECT_EQ(At(image, 4, 4), clYellow);
  EXPECT_TRUE(SeeThrough(image, 0, 0));
  EXPECT_TRUE(SeeThrough(image, 9, 4));
  EXPECT_EQ(At(image, 14, 12), clYellow);
  EXPECT_TRUE(SeeThrough(image, 23, 12));
}

TEST_F(Balloon, UpperRightPictureIsTurnedBothWaysForLowerLeft) {
  TBitmap picture(4, 4);
  picture.Canvas().SetBrushColor(clOlive);
  picture.Canvas().FillRect({0, 0, 4, 4});
  // Turned both ways the picture is read from (3, 3) back to (1, 1): its right column
  // comes first, its top row is never read.
  picture.Canvas().SetPixel(3, 1, clRed);
  cloud->Bitmaps().SetUpperRight(picture);
  cloud->SetCorner(LowerLeft);
  TMyHintWindow* window = ShowAt({300, 100}, 56, 40);
  ASSERT_EQ(window->DrawCorner(), LowerLeft);
  const QImage image = Pixels(*window);
  // The red corner pixel lands bottom left; olive is left see-through.
  EXPECT_EQ(At(image, 2, 38), clRed);
  EXPECT_TRUE(SeeThrough(image, 53, 2));
  EXPECT_TRUE(SeeThrough(image, 28, 20));
}

TEST_F(Balloon, TheWindowHasTheShapeOfWhatItDraws) {
  // Without a compositing window manager only the window's shape keeps the desktop
  // visible around the balloon: every drawn pixel is in it, every see-through one out.
  cloud->SetCorner(LowerRight);
  TMyHintWindow* window = ShowAt({100, 100}, 182, 80, "Open the chapter");
  const auto drawnIsShape = [&](const char* what) {
    const QImage image = Pixels(*window);
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) wrong += SeeThrough(image, x, y) == window->mask().contains(QPoint(x, y));
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_TRUE(window->mask().contains(QPoint(100, 40))) << what;
  };
  drawnIsShape("standard tail");
  EXPECT_FALSE(window->mask().contains(QPoint(100, 10)));
  // A change while it shows: the bubbles' shape follows the next paint.
  cloud->SetStyle(Bubble);
  window->repaint();
  QApplication::processEvents();
  drawnIsShape("bubbles");
  // A picture's transparent colour is left out of the shape.
  TBitmap picture(4, 4);
  picture.Canvas().SetBrushColor(clOlive);
  picture.Canvas().FillRect({0, 0, 4, 4});
  picture.Canvas().SetBrushColor(clRed);
  picture.Canvas().FillRect({2, 2, 4, 4});
  cloud->Bitmaps().SetLowerRight(picture);
  window = ShowAt({100, 100}, 182, 80);
  drawnIsShape("picture");
  EXPECT_FALSE(window->mask().contains(QPoint(10, 10)));
}

TEST_F(Balloon, ColourChangeShowsAtTheNextPaint) {
  cloud->SetCorner(LowerRight);
  TMyHintWindow* window = ShowAt({100, 100}, 182, 80);
  Pixels(*window);
  cloud->SetColor(clAqua);
  EXPECT_EQ(window->Color(), clAqua);
  EXPECT_EQ(At(Pixels(*window), 100, 40), clAqua);
}

TEST_F(Balloon, MessagesThatCancelTheBalloon) {
  TMyHintWindow* window = Window();
  for (unsigned m : std::initializer_list<unsigned>{vcl::WM_KEYDOWN, vcl::WM_SYSKEYUP, vcl::CM_ACTIVATE, vcl::CM_DEACTIVATE, vcl::WM_COMMAND,
                     vcl::WM_LBUTTONDOWN, vcl::WM_MBUTTONDBLCLK, vcl::CM_APPKEYDOWN})
    EXPECT_TRUE(window->IsHintMsg({m})) << m;
  for (unsigned m : std::initializer_list<unsigned>{vcl::WM_MOUSEMOVE, vcl::WM_NCMOUSEMOVE, vcl::WM_SETFOCUS})
    EXPECT_FALSE(window->IsHintMsg({m})) << m;
}

TEST_F(Balloon, HintOfAControlShowsAfterThePauseAndHidesOnAKey) {
  vcl::Application->HintPause = 10;
  vcl::Application->HintHidePause = 5000;
  auto* button = new QWidget(form.get());
  button->setGeometry(10, 10, 80, 30);
  button->setToolTip("Open a chapter|Opens the chapter's lessons");
  form->resize(200, 100);
  form->show();
  QApplication::processEvents();
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(button, &move);
  TMyHintWindow* window = Window();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 5000));
  EXPECT_EQ(window->Caption(), "Open a chapter");
  EXPECT_TRUE(window->Shown());
  const QPoint cursor = button->mapToGlobal(QPoint(5, 5));
  EXPECT_EQ(window->x(), cursor.x() + 1);  // upper right of the cursor
  QTest::keyClick(button, Qt::Key_A);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Balloon, HintHidesAfterTheHidePause) {
  vcl::Application->HintPause = 5;
  vcl::Application->HintHidePause = 30;
  auto* button = new QWidget(form.get());
  button->setGeometry(10, 10, 80, 30);
  button->setToolTip("Print");
  form->show();
  ASSERT_NE(Window(), nullptr);
  // The balloon's showing and hiding, timed as they happen: a loaded machine may let
  // both pass between two looks at the window.
  struct Transitions : QObject {
    QElapsedTimer clock;
    std::vector<std::pair<QEvent::Type, qint64>> seen;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show || e->type() == QEvent::Hide) seen.emplace_back(e->type(), clock.elapsed());
      return false;
    }
  } transitions;
  Window()->installEventFilter(&transitions);
  transitions.clock.start();
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(button, &move);
  ASSERT_TRUE(QTest::qWaitFor([&] { return transitions.seen.size() >= 2; }, 10000));
  ASSERT_EQ(transitions.seen.size(), 2u);
  EXPECT_EQ(transitions.seen[0].first, QEvent::Show);
  EXPECT_EQ(transitions.seen[1].first, QEvent::Hide);
  // Qt's coarse timers may come up to 5% early.
  EXPECT_GE(transitions.seen[1].second - transitions.seen[0].second, 28);
  EXPECT_FALSE(Window()->isVisible());
}

TEST_F(Balloon, MouseLeavingTheCursorSquareOverTheBalloonCancelsIt) {
  auto* button = new QWidget(form.get());
  button->setGeometry(10, 10, 80, 30);
  form->show();
  vcl::THintInfo info;
  info.HintControl = button;
  info.CursorPos = {5, 5};
  QString text = "Exit";
  bool canShow = true;
  vcl::Application->OnShowHint(text, canShow, info);
  TMyHintWindow* window = Window();
  window->ActivateHint({0, 0, 40, 20}, "Exit");
  ASSERT_TRUE(window->Shown());
  int forwarded = 0;
  struct Counter : QObject {
    int* n;
    explicit Counter(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      *n += e->type() == QEvent::MouseMove;
      return false;
    }
  } counter(&forwarded);
  button->setMouseTracking(true);
  button->installEventFilter(&counter);
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), window->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  EXPECT_FALSE(window->Shown());
  EXPECT_GE(forwarded, 1);  // passed on to the control
}
