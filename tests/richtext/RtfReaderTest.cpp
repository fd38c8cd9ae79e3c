#include <gtest/gtest.h>

#include "platform/richtext/RtfReader.h"
#include "tests/richtext/Support.h"

using namespace richtext;

namespace {

QTextDocument* Read(const QByteArray& rtf) {
  static QTextDocument document;
  document.clear();
  ReadRtf(rtf, document, RtfDefaults{});
  return &document;
}

}  // namespace

TEST(RtfReader, ReadsParagraphsOfAWordPadText) {
  const QTextDocument* doc = Read(RtfFixture("simple3.rtf"));
  EXPECT_EQ(doc->blockCount(), 3);
  EXPECT_EQ(doc->toPlainText(),
            QString("This is a simple three paragraph document.\n"
                    "This is the second paragraph with a\nline break and it is centered.\n"
                    "This is the third paragraph."));
  EXPECT_TRUE(BlockWith(*doc, "second").text().contains(QChar::LineSeparator));
  EXPECT_EQ(BlockWith(*doc, "centered").blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_TRUE(FragmentFormat(*doc, "simple").font().bold());
  EXPECT_EQ(FragmentFormat(*doc, "is").fontPointSize(), 22);
  EXPECT_EQ(FragmentFormat(*doc, "second").foreground().color(), QColor(0, 77, 187));
  EXPECT_EQ(FragmentFormat(*doc, "This is the third paragraph.").fontFamilies().toStringList(), QStringList{"Calibri"});
}
