#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include <cstring>

#include "course/AbortMsg.h"
#include "tests/support/LabelsHoldText.h"
#include "media/SoundSys.h"
#include "tests/soundsupport/SoundTest.h"

namespace {

struct TLabelLook { const char* name; QRect bounds; int pixelHeight; gdi::TColor color; bool wordWrap; };

TEST(AbortMsgForm, IsLaidOutAsItsFormDescriptionGivesIt) {
  TAbortMsgForm form;
  EXPECT_EQ(form.objectName(), "AbortMsgForm");
  EXPECT_EQ(form.windowTitle(), "File Not Found...");
  // Its creation handler sets the outer size (the window's frame is in it).
  EXPECT_EQ(QSize(form.Width(), form.Height()), QSize(551, 373));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.Bevel1->geometry(), QRect(12, 8, 519, 287));
  for (const TLabelLook& look : {TLabelLook{"Label1", {39, 30, 454, 63}, 18, gdi::clBlack, true},
                                 TLabelLook{"Label2", {39, 117, 466, 63}, 18, gdi::clBlack, true},
                                 TLabelLook{"Label3", {39, 205, 448, 21}, 18, gdi::clBlack, false},
                                 TLabelLook{"Label4", {36, 249, 471, 24}, 20, gdi::clRed, false}}) {
    const auto* label = form.findChild<vcl::TLabel*>(look.name);
    ASSERT_NE(label, nullptr) << look.name;
    EXPECT_EQ(label->geometry(), look.bounds) << look.name;
    EXPECT_EQ(label->Font().Name(), "Arial") << look.name;
    EXPECT_EQ(label->Font().Height(), -look.pixelHeight) << look.name;
    EXPECT_TRUE(label->Font().Style() & gdi::fsBold) << look.name;
    EXPECT_EQ(label->Font().Color(), look.color) << look.name;
    EXPECT_EQ(label->WordWrap(), look.wordWrap) << look.name;
  }
  EXPECT_EQ(form.Bevel1->Shape(), vcl::bsFrame);
  EXPECT_EQ(form.Bevel1->Style(), vcl::bsRaised);
  EXPECT_EQ(form.Button1->Caption(), "OK");
  EXPECT_EQ(form.Button1->geometry(), QRect(227, 302, 89, 32));
  EXPECT_EQ(form.Button1->Font().Height(), -18);
  EXPECT_TRUE(form.Button1->Default());
}

TEST(AbortMsgForm, DrawsItsLastLineInRedOnSilver) {
  TAbortMsgForm form;
  const QImage image = form.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0xC0, 0xC0, 0xC0));
  const auto countRed = [&](const QRect& area) {
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) red += image.pixelColor(x, y) == QColor(Qt::red);
    return red;
  };
  EXPECT_GT(countRed(form.Label4->geometry()), 50);
  EXPECT_EQ(countRed(form.Label3->geometry()), 0);
}

TEST(AbortMsgForm, EveryLabelHoldsItsText) {
  TAbortMsgForm form;
  EXPECT_EQ(LabelsCuttingTheirText(form), QStringList());
  // The last line's full stop is drawn whole, short of the label's last column.
  const QImage image = form.grab().toImage();
  const QRect label = form.Label4->geometry();
  int lastRed = -1;
  for (int y = label.top(); y <= label.bottom(); ++y)
    for (int x = label.left(); x <= label.right(); ++x)
      if (image.pixelColor(x, y) == QColor(Qt::red)) lastRed = std::max(lastRed, x);
  EXPECT_GT(lastRed, label.left() + 400);
  EXPECT_LT(lastRed, label.right());
}

TEST(AbortMsgForm, PlaysTheAlertSoundWhenShown) {
  soundtest::DiskCapture capture;
  TAbortMsgForm form;
  form.show();
  soundtest::Wait(500);
  form.hide();
  // The alert's samples follow the 44-byte header of its WAV image.
  std::vector<std::int16_t> alert((AlertWave.size() - 44) / 2);
  std::memcpy(alert.data(), AlertWave.data() + 44, alert.size() * 2);
  EXPECT_EQ(soundtest::Bursts(capture.Samples()), soundtest::Bursts(alert));
}

TEST(AbortMsgForm, OkEndsTheModalRunWithAbort) {
  TAbortMsgForm form;
  QTimer::singleShot(10, &form, [&] { form.Button1->Click(); });
  EXPECT_EQ(form.ShowModal(), 3);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
