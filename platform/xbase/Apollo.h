#pragma once
// The engine component and the engine settings object of the component layer. Every
// call works on the table of the component's data source.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/xbase/DB.h"
#include "platform/xbase/DBTables.h"
#include "platform/xbase/EApolloError.h"

namespace xbase {

// Value types of Replace.
constexpr int R_INTEGER = 2;
constexpr int R_CHAR = 1024;

class TApollo {
 public:
  TApollo() = default;
  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* source) { dataSource_ = source; }

  // Low key only: exactly the records of that key, the first one current. Neither:
  // the scope is removed.
  void SetScope(const std::optional<std::string>& low, const std::optional<std::string>& high);
  // Seeks a key text; true and that record current when found.
  bool Seek(const std::string& key);
  // Sets the table's filter expression (empty removes it).
  void Query(const std::string& expression);
  // The records that scope and filter let through.
  std::int32_t Count();
  void GoTop();
  void GoBottom();
  // Tag number 1..n; 0 is record order.
  void SetOrder(int order);
  std::int32_t Skip(std::int32_t count);
  bool Bof();
  bool Eof();
  std::uint32_t RecNo();

  // The field's text without its trailing blanks, with them, and as a 32-bit integer.
  std::string GetTrimString(const std::string& field);
  std::string GetString(const std::string& field);
  std::int32_t GetLong(const std::string& field);

  // Memo length in bytes (0 = empty), the memo into a buffer (at most `size` bytes;
  // returns the count), the memo into a file.
  std::uint32_t GetBlobLength(const std::string& field);
  std::uint32_t GetBlob(const std::string& field, void* buffer, std::uint32_t size);
  bool BlobToFile(const std::string& field, const std::string& file);

  // Replaces a field of the record in edit: R_INTEGER with a number, R_CHAR with text.
  void Replace(const std::string& field, int type, std::int32_t value);
  void Replace(const std::string& field, int type, const std::string& value);
  // Sets a memo of the record in edit (text or bytes).
  void PutBlob(const std::string& field, std::span<const std::uint8_t> bytes);

  // The table's lock across several calls (WorkArea::LockTable): a number read under
  // it is still the highest when the record that takes the next one is appended.
  void LockTable();
  void UnlockTable();

  // Character translation between the DOS and Windows code pages; only off is supported,
  // and the tables' Windows text is always converted to the program's strings.
  void SetTranslate(bool on);

 private:
  TTable& Table();
  TDataSource* dataSource_ = nullptr;
};

class TApolloEnv {
 public:
  TApolloEnv() = default;
  // The engine's error level (0 silent, 1 run-time errors, 2 all); the engine raises
  // EApolloError for every failure at every level.
  int ErrorLevel() const { return errorLevel_; }
  void SetErrorLevel(int level) { errorLevel_ = level; }

 private:
  int errorLevel_ = 1;
};

}  // namespace xbase
