#pragma once
// The data-access classes of the class library as the engine's component layer rebuilt
// them: a table's fields and the data source that tells its users about changes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace xbase {

class TTable;

enum TFieldType { ftUnknown, ftString, ftFloat, ftDate, ftBoolean, ftMemo };
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TField {
 public:
  TField(TTable& table, int index);

  const std::string& FieldName() const;
  TFieldType DataType() const;
  int Size() const;
  int Index() const { return index_; }

  // The field's text as stored (blanks kept), in the program's UTF-8; numbers without
  // their leading blanks; dates as YYYYMMDD.
  std::string AsString() const;
  // The field as a 32-bit integer; a blank field gives 0.
  std::int32_t AsInteger() const;
  void SetAsString(const std::string& value);
  void SetAsInteger(std::int32_t value);

  // For grids: the column title and whether the field is shown.
  std::string DisplayLabel() const { return displayLabel_.empty() ? FieldName() : displayLabel_; }
  void SetDisplayLabel(const std::string& label) { displayLabel_ = label; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  TTable& table_;
  int index_;
  std::string displayLabel_;
  bool visible_ = true;
};

class TDataSource {
 public:
  using TDataChangeEvent = std::function<void(TDataSource* sender, TField* field)>;

  TDataSource() = default;
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  TTable* DataSet() const { return dataSet_; }
  void SetDataSet(TTable* table);
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }

  // Raised when the table's cursor moves to another record, and when the table is
  // opened, scoped or filtered.
  TDataChangeEvent OnDataChange;

 private:
  friend class TTable;
  void DataChanged();
  TTable* dataSet_ = nullptr;
  bool autoEdit_ = true;
};

}  // namespace xbase
