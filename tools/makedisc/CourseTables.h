#pragma once
// The seven course tables as the disc holds them: their fields, their NSX tags and
// their records, built from the course content.
//
// Every key the player scopes or seeks with a number's decimal text is a numeric
// expression of numeric fields. The questions are stored last lesson first and last
// question first, so that only the "CHAPTERNUM" tag puts them in the order shown.

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace makedisc {

struct TableField {
  std::string name;
  char type;  // 'N' numeric, 'C' character, 'M' memo
  int length;
};

struct TableTag {
  std::string name;
  std::string expression;
};

using FieldValue = std::variant<std::int32_t, std::string, QByteArray>;  // QByteArray: a memo

struct TableRecord {
  std::vector<FieldValue> values;  // one per field, in field order
};

struct CourseTable {
  std::string file;  // "LESSONS.DBF" ...
  std::vector<TableField> fields;
  std::vector<TableTag> tags;  // the first is the one the player opens it on
  std::vector<TableRecord> records;
};

// colourTable: the 256 entries of the program palette, for the 8-bit pictures.
std::vector<CourseTable> CourseTables(const QList<QRgb>& colourTable);

}  // namespace makedisc
