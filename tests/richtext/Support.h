#pragma once
// Helpers shared by the rich-text suites.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <ostream>

#include "platform/richtext/PlainText.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline QByteArray RtfFixture(const char* name) {
  QFile file(QStringLiteral(SCOLAR_TEST_FIXTURES "/rtf/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The format of the first character of the first occurrence of the text.
inline QTextCharFormat FormatOf(const QTextDocument& document, const QString& text) {
  const QTextCursor found = document.find(text);
  if (found.isNull()) {
    ADD_FAILURE() << "the document does not hold " << text.toStdString();
    return {};
  }
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(found.selectionStart() + 1);
  return cursor.charFormat();
}

// The block holding the text.
inline QTextBlock BlockWith(const QTextDocument& document, const QString& text) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.text().contains(text)) return block;
  ADD_FAILURE() << "no paragraph holds " << text.toStdString();
  return {};
}

inline QString PlainTextOf(const QTextDocument& document) { return richtext::PlainText(document); }
