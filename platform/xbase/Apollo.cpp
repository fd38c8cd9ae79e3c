#include "platform/xbase/Apollo.h"

#include "platform/xbase/CodePage1252.h"

namespace xbase {

TTable& TApollo::Table() {
  if (!dataSource_ || !dataSource_->DataSet()) throw EApolloError("the engine component has no table");
  return *dataSource_->DataSet();
}

void TApollo::SetScope(const std::optional<std::string>& low, const std::optional<std::string>& high) {
  TTable& table = Table();
  table.Area().SetScope(low, high);
  table.AfterReshape();
}

bool TApollo::Seek(const std::string& key) {
  TTable& table = Table();
  const std::uint32_t before = table.RecNo();
  const bool found = table.Area().Seek(key, false);
  table.AfterCursorMove(before);
  return found;
}

void TApollo::Query(const std::string& expression) { Table().SetFilter(expression); }

std::int32_t TApollo::Count() { return static_cast<std::int32_t>(Table().Area().Count()); }

void TApollo::GoTop() { Table().First(); }
void TApollo::GoBottom() { Table().Last(); }

void TApollo::LockTable() { Table().Area().LockTable(); }

void TApollo::UnlockTable() { Table().Area().UnlockTable(); }

void TApollo::SetOrder(int order) {
  TTable& table = Table();
  const std::uint32_t before = table.RecNo();
  table.Area().SetOrder(order);
  table.AfterCursorMove(before);
}

std::int32_t TApollo::Skip(std::int32_t count) { return Table().MoveBy(count); }
bool TApollo::Bof() { return Table().Bof(); }
bool TApollo::Eof() { return Table().Eof(); }
std::uint32_t TApollo::RecNo() { return Table().RecNo(); }

std::string TApollo::GetString(const std::string& field) {
  WorkArea& area = Table().Area();
  return AnsiToUtf8(area.FieldBytes(area.RequireField(field)));
}

std::string TApollo::GetTrimString(const std::string& field) {
  std::string text = GetString(field);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::int32_t TApollo::GetLong(const std::string& field) { return Table().FieldByName(field).AsInteger(); }

std::uint32_t TApollo::GetBlobLength(const std::string& field) {
  WorkArea& area = Table().Area();
  return area.MemoLength(area.RequireField(field));
}

std::uint32_t TApollo::GetBlob(const std::string& field, void* buffer, std::uint32_t size) {
  WorkArea& area = Table().Area();
  const auto bytes = area.Memo(area.RequireField(field));
  const std::uint32_t count = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(bytes.size()));
  std::copy_n(bytes.begin(), count, static_cast<std::uint8_t*>(buffer));
  return count;
}

bool TApollo::BlobToFile(const std::string& field, const std::string& file) {
  WorkArea& area = Table().Area();
  area.MemoToFile(area.RequireField(field), file);
  return true;
}

void TApollo::Replace(const std::string& field, int type, std::int32_t value) {
  if (type != R_INTEGER) throw EApolloError("Replace of field " + field + " with a number needs type R_INTEGER");
  Table().FieldByName(field).SetAsInteger(value);
}

void TApollo::Replace(const std::string& field, int type, const std::string& value) {
  if (type != R_CHAR) throw EApolloError("Replace of field " + field + " with text needs type R_CHAR");
  Table().FieldByName(field).SetAsString(value);
}

void TApollo::PutBlob(const std::string& field, std::span<const std::uint8_t> bytes) {
  TTable& table = Table();
  const int index = table.Area().RequireField(field);
  if (table.Area().Fields()[static_cast<std::size_t>(index)].Type != 'M')
    throw EApolloError(table.Area().Path() + ": field " + field + " is not a memo field");
  table.Buffer().memos[index] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void TApollo::SetTranslate(bool on) {
  if (on) throw EApolloError("DOS character translation is not supported");
  Table().Area();
}

}  // namespace xbase
