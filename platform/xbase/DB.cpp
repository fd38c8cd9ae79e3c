#include "platform/xbase/DB.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/xbase/CodePage1252.h"
#include "platform/xbase/DBTables.h"
#include "platform/xbase/EApolloError.h"

namespace xbase {

TField::TField(TTable& table, int index) : table_(table), index_(index) {}

const std::string& TField::FieldName() const { return table_.Area().Fields()[static_cast<std::size_t>(index_)].Name; }

TFieldType TField::DataType() const {
  switch (table_.Area().Fields()[static_cast<std::size_t>(index_)].Type) {
    case 'C': return ftString;
    case 'N': return ftFloat;
    case 'D': return ftDate;
    case 'L': return ftBoolean;
    case 'M': return ftMemo;
    default: return ftUnknown;
  }
}

int TField::Size() const { return table_.Area().Fields()[static_cast<std::size_t>(index_)].Length; }

namespace {

std::string FieldText(const FieldInfo& field, std::span<const std::uint8_t> record) {
  const auto begin = record.begin() + 1 + field.Offset;
  std::string text(begin, begin + field.Length);
  if (field.Type == 'N') text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  if (field.Type == 'M') return {};
  return AnsiToUtf8(text);
}

}  // namespace

std::string TField::AsString() const {
  return FieldText(table_.Area().Fields()[static_cast<std::size_t>(index_)], table_.CurrentBytes());
}

std::int32_t TField::AsInteger() const {
  const FieldInfo& field = table_.Area().Fields()[static_cast<std::size_t>(index_)];
  const std::string text = FieldText(field, table_.CurrentBytes());
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str() + first, &end);
  if (end == text.c_str() + first || std::string_view(end).find_first_not_of(' ') != std::string_view::npos ||
      !std::isfinite(value) || std::fabs(value) > 2147483647.0)
    throw EApolloError(table_.Area().Path() + ": field " + field.Name + " holds \"" + text + "\", which is not an integer");
  return static_cast<std::int32_t>(value);
}

void TField::SetAsString(const std::string& value) {
  WorkArea& area = table_.Area();
  const FieldInfo& field = area.Fields()[static_cast<std::size_t>(index_)];
  RecordBuffer& buffer = table_.Buffer();
  switch (field.Type) {
    case 'N': {
      char* end = nullptr;
      const double number = std::strtod(value.c_str(), &end);
      if (end == value.c_str() && value.find_first_not_of(' ') != std::string::npos)
        throw EApolloError(area.Path() + ": \"" + value + "\" is not a number for field " + field.Name);
      area.SetField(buffer, index_, Value::Number(number));
      break;
    }
    case 'D': area.SetField(buffer, index_, Value::Date(JulianFromDbfText(value))); break;
    case 'L': area.SetField(buffer, index_, Value::Logical(!value.empty() && std::string("TtYy").find(value[0]) != std::string::npos)); break;
    case 'M': buffer.memos[index_] = std::vector<std::uint8_t>(value.begin(), value.end()); break;
    default: area.SetField(buffer, index_, Value::Char(Utf8ToAnsi(value)));
  }
}

void TField::SetAsInteger(std::int32_t value) {
  WorkArea& area = table_.Area();
  const FieldInfo& field = area.Fields()[static_cast<std::size_t>(index_)];
  if (field.Type == 'N') area.SetField(table_.Buffer(), index_, Value::Number(value));
  else SetAsString(std::to_string(value));
}

TDataSource::~TDataSource() { SetDataSet(nullptr); }

void TDataSource::SetDataSet(TTable* table) {
  if (dataSet_ == table) return;
  if (dataSet_) dataSet_->Detach(this);
  dataSet_ = table;
  if (dataSet_) dataSet_->Attach(this);
}

void TDataSource::DataChanged() {
  if (OnDataChange) OnDataChange(this, nullptr);
}

}  // namespace xbase
