#pragma once
// The table component of the engine's component layer: a DBF table of the NSX type
// with the properties and moves the program uses.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/xbase/DB.h"
#include "platform/xbase/WorkArea.h"

namespace xbase {

enum TTableType { ttSXNTX, ttSXNSX, ttSXFOX };

class TTable {
 public:
  TTable();
  ~TTable();
  TTable(const TTable&) = delete;
  TTable& operator=(const TTable&) = delete;

  // The folder of the table (with or without a separator at the end).
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(const std::string& folder);
  const std::string& TableName() const { return tableName_; }
  void SetTableName(const std::string& file);
  // The name of the current tag; setting it on an open table changes the order.
  std::string IndexName() const;
  void SetIndexName(const std::string& tag);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool Exclusive() const { return exclusive_; }
  void SetExclusive(bool exclusive);
  TTableType TableType() const { return tableType_; }
  void SetTableType(TTableType type);

  bool Active() const { return area_ != nullptr; }
  // Opens the table with its memo file and its index, and makes IndexName current.
  void Open();
  void Close();
  TDataSetState State() const { return state_; }

  void First();
  void Last();
  void Next();
  // Moves by a signed number of records; returns how many it moved.
  int MoveBy(int distance);
  bool Bof() const;
  bool Eof() const;
  // The records that the scope and filter let through.
  int RecordCount();
  std::uint32_t RecNo() const;
  // Makes that record current (a grid's row becoming the current record).
  void SetRecNo(std::uint32_t recNo);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int index);
  TField& FieldByName(const std::string& name);

  // A new record is written by Post; Edit then changes the current one in place.
  void Append();
  void Edit();
  void Post();
  void Cancel();

  // The engine work area under the table, for the Apollo component; the table must be open.
  WorkArea& Area();
  // The filter expression; it is applied whenever the table is open.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& expression);
  // Moves done by the engine calls report through here to the data sources.
  void AfterCursorMove(std::uint32_t recordBefore);
  void AfterReshape();
  // The record in insert or edit state.
  RecordBuffer& Buffer();

 private:
  friend class TField;
  friend class TDataSource;
  const std::vector<std::uint8_t>& CurrentBytes() const;
  void RequireOpen() const;
  void NotifyDataSources();
  void Attach(TDataSource* source);
  void Detach(TDataSource* source);

  std::string databaseName_;
  std::string tableName_;
  std::string indexName_;
  bool readOnly_ = false;
  bool exclusive_ = false;
  TTableType tableType_ = ttSXNSX;
  std::string filter_;
  std::unique_ptr<WorkArea> area_;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<TDataSource*> sources_;
  TDataSetState state_ = dsInactive;
  std::optional<RecordBuffer> buffer_;
};

}  // namespace xbase
