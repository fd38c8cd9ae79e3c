#pragma once
// Helpers shared by the rich-text suites.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline QByteArray RtfFixture(const char* name) {
  QFile file(QStringLiteral(SCOLAR_TEST_FIXTURES "/rtf/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The format of the fragment whose text, without surrounding blanks, is the text.
inline QTextCharFormat FragmentFormat(const QTextDocument& document, const QString& text) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().text().trimmed() == text) return it.fragment().charFormat();
  ADD_FAILURE() << "no fragment reads " << text.toStdString();
  return {};
}

// The block holding the text.
inline QTextBlock BlockWith(const QTextDocument& document, const QString& text) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.text().contains(text)) return block;
  ADD_FAILURE() << "no paragraph holds " << text.toStdString();
  return {};
}
