#pragma once
// The seven course tables as the disc holds them, and the two empty student tables:
// their fields, their NSX tags and their records, built from the course content.
//
// Every key the player scopes or seeks with a number's decimal text is a numeric
// expression of numeric fields. The questions are stored last lesson first and last
// question first, so that only the "CHAPTERNUM" tag puts them in the order shown.

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <filesystem>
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

struct DiscTable {
  std::string file;  // "LESSONS.DBF" ...
  std::vector<TableField> fields;
  std::vector<TableTag> tags;  // the first is the one the player opens it on
  std::vector<TableRecord> records;
};

// colourTable: the 256 entries of the program palette, for the 8-bit pictures.
std::vector<DiscTable> CourseTables(const QList<QRgb>& colourTable);
// STUDENTS.DBF (tags first then last name, last then first name, student number,
// internal number) and PROGRESS.DBF (tags student, "DATECHAP"), without records.
std::vector<DiscTable> StudentTables();

// Writes the tables with their NSX indexes and SMT memos into the folder; the table
// engine's EApolloError when one cannot be written.
void WriteTables(const std::filesystem::path& folder, const std::vector<DiscTable>& tables);

}  // namespace makedisc
