#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/richtext/UdcMWPStandard.h"
#include "platform/vcl/Screen.h"
#include "tests/richtext/Support.h"

using namespace richtext;

namespace {

// Four lines of exactly 18 points each: one inch of text at 100 %.
const QByteArray FourFixedLines =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24\\sl-360 one\\par two\\par three\\par four\\par}";

struct View : ::testing::Test {
  View() {
    view.resize(600, 400);
    vcl::Screen().SetFacts(vcl::ScreenFacts{1024, 768, 32, 1, 96, true});
  }
  ~View() override { vcl::Screen().ResetFacts(); }
  TUdcMWPStandard view;
};

}  // namespace

TEST_F(View, LoadsFromAStreamAndClears) {
  QByteArray rtf = "{\\rtf1 Hello {\\b world}\\par}";
  QBuffer stream(&rtf);
  stream.open(QIODevice::ReadOnly);
  int changes = 0;
  view.OnChange = [&] { ++changes; };
  view.LoadFromStream(stream);
  EXPECT_EQ(view.PlainText(), "Hello world");
  view.Clear();
  EXPECT_TRUE(view.IsEmpty());
  EXPECT_EQ(changes, 2);
}

TEST_F(View, MeasuresTheTextHeightInInchesAtTheMagnification) {
  view.LoadFromBytes(FourFixedLines);
  EXPECT_NEAR(view.TextHeightInches(), 1.0, 1e-6);
  view.SetMagnification(150);
  EXPECT_NEAR(view.TextHeightInches(), 1.5, 1e-6);
}

TEST_F(View, RaisesOnATextThatIsNotRtf) {
  EXPECT_THROW(view.LoadFromBytes("Hello, not RTF"), ERichTextError);
  EXPECT_TRUE(view.IsEmpty());
}
