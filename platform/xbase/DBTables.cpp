#include "platform/xbase/DBTables.h"

#include <algorithm>
#include <filesystem>

#include "platform/xbase/EApolloError.h"
#include "platform/xbase/NsxIndex.h"

namespace xbase {

TTable::TTable() = default;

TTable::~TTable() {
  Close();
  for (TDataSource* source : sources_) source->dataSet_ = nullptr;
}

void TTable::SetDatabaseName(const std::string& folder) { databaseName_ = folder; }
void TTable::SetTableName(const std::string& file) { tableName_ = file; }

std::string TTable::IndexName() const {
  if (!area_ || area_->Order() == 0) return area_ ? std::string() : indexName_;
  return area_->Tag(area_->Order()).Name();
}

void TTable::SetIndexName(const std::string& tag) {
  indexName_ = tag;
  if (!area_) return;
  const std::uint32_t before = area_->RecNo();
  area_->SetOrder(tag);
  AfterCursorMove(before);
}

void TTable::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
void TTable::SetExclusive(bool exclusive) { exclusive_ = exclusive; }
void TTable::SetTableType(TTableType type) { tableType_ = type; }

void TTable::Open() {
  if (area_) return;
  if (tableType_ != ttSXNSX) throw EApolloError(tableName_ + ": only NSX tables can be opened");
  std::string folder = databaseName_;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  const std::string path = (std::filesystem::path(folder) / tableName_).string();
  auto area = std::make_unique<WorkArea>(path, readOnly_ ? Access::ReadOnly : Access::ReadWrite,
                                         exclusive_ ? Sharing::Exclusive : Sharing::Shared);
  if (!indexName_.empty()) area->SetOrder(indexName_);
  if (!filter_.empty()) area->SetFilter(filter_);
  area->GoTop();
  area_ = std::move(area);
  fields_.clear();
  for (std::size_t i = 0; i < area_->Fields().size(); ++i) fields_.push_back(std::make_unique<TField>(*this, static_cast<int>(i)));
  state_ = dsBrowse;
  NotifyDataSources();
}

void TTable::Close() {
  if (!area_) return;
  area_.reset();
  fields_.clear();
  buffer_.reset();
  state_ = dsInactive;
}

void TTable::RequireOpen() const {
  if (!area_) throw EApolloError(tableName_ + ": the table is not open");
}

WorkArea& TTable::Area() {
  RequireOpen();
  return *area_;
}

void TTable::First() {
  RequireOpen();
  const std::uint32_t before = area_->RecNo();
  area_->GoTop();
  AfterCursorMove(before);
}

void TTable::Last() {
  RequireOpen();
  const std::uint32_t before = area_->RecNo();
  area_->GoBottom();
  AfterCursorMove(before);
}

void TTable::Next() { MoveBy(1); }

int TTable::MoveBy(int distance) {
  RequireOpen();
  const std::uint32_t before = area_->RecNo();
  const long moved = area_->Skip(distance);
  AfterCursorMove(before);
  return static_cast<int>(moved);
}

bool TTable::Bof() const { return !area_ || area_->Bof(); }
bool TTable::Eof() const { return !area_ || area_->Eof(); }

int TTable::RecordCount() {
  RequireOpen();
  return static_cast<int>(area_->Count());
}

std::uint32_t TTable::RecNo() const { return area_ ? area_->RecNo() : 0; }

void TTable::SetRecNo(std::uint32_t recNo) {
  RequireOpen();
  const std::uint32_t before = area_->RecNo();
  area_->GoTo(recNo);
  AfterCursorMove(before);
}

TField& TTable::Fields(int index) {
  RequireOpen();
  if (index < 0 || index >= FieldCount()) throw EApolloError(tableName_ + ": there is no field number " + std::to_string(index));
  return *fields_[static_cast<std::size_t>(index)];
}

TField& TTable::FieldByName(const std::string& name) {
  RequireOpen();
  return *fields_[static_cast<std::size_t>(area_->RequireField(name))];
}

void TTable::Append() {
  RequireOpen();
  if (area_->ReadOnly()) throw EApolloError(area_->Path() + ": table is open read-only");
  buffer_ = area_->BlankBuffer();
  state_ = dsInsert;
}

void TTable::Edit() {
  RequireOpen();
  if (area_->ReadOnly()) throw EApolloError(area_->Path() + ": table is open read-only");
  if (state_ == dsInsert || state_ == dsEdit) return;
  buffer_ = area_->CurrentBuffer();
  state_ = dsEdit;
}

void TTable::Post() {
  RequireOpen();
  if (state_ != dsInsert && state_ != dsEdit) return;
  const std::uint32_t before = area_->RecNo();
  const TDataSetState state = state_;
  RecordBuffer buffer = std::move(*buffer_);
  buffer_.reset();
  state_ = dsBrowse;
  if (state == dsInsert) area_->Append(buffer);
  else area_->Update(buffer);
  AfterCursorMove(before);
}

void TTable::Cancel() {
  buffer_.reset();
  if (area_) state_ = dsBrowse;
}

RecordBuffer& TTable::Buffer() {
  if (!buffer_) throw EApolloError(tableName_ + ": the table is not in edit or insert state");
  return *buffer_;
}

const std::vector<std::uint8_t>& TTable::CurrentBytes() const {
  RequireOpen();
  return buffer_ ? buffer_->bytes : area_->Record();
}

void TTable::SetFilter(const std::string& expression) {
  if (area_) {
    area_->SetFilter(expression);
    filter_ = expression;
    area_->GoTop();
    AfterReshape();
    return;
  }
  filter_ = expression;
}

void TTable::AfterCursorMove(std::uint32_t recordBefore) {
  if (area_ && area_->RecNo() != recordBefore) NotifyDataSources();
}

void TTable::AfterReshape() { NotifyDataSources(); }

void TTable::NotifyDataSources() {
  const auto sources = sources_;  // a handler may attach or detach sources
  for (TDataSource* source : sources)
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) source->DataChanged();
}

void TTable::Attach(TDataSource* source) { sources_.push_back(source); }

void TTable::Detach(TDataSource* source) { std::erase(sources_, source); }

}  // namespace xbase
