#pragma once
// A dBase III table file.
//
// Header (32 bytes, little endian):
//   0  version: 0x03 plain, 0xE5 with an SMT memo file
//   1  date of the last update: year - 1900, month, day
//   4  u32 record count
//   8  u16 header size (this header, the field descriptors and the 0x0D ending)
//  10  u16 record size (the deletion flag byte and the fields)
//  28  table flags: 0x01 when a production (structural) index goes with it
// Field descriptors follow, 32 bytes each, until a 0x0D byte:
//   0  name, 11 bytes, zero padded
//  11  type: C character, N numeric, D date (YYYYMMDD), L logical, M memo
//  16  u8 length (SMT memo fields are 10 bytes), 17 u8 decimals
// Records start at the header size: a flag byte (' ' live, '*' deleted) and the field
// bytes in order. A 0x1A byte ends the file.
#include <cstdint>
#include <span>
#include <string>
#include <optional>
#include <vector>

#include "platform/xbase/DiskFile.h"
#include "platform/xbase/Value.h"

namespace xbase {

struct FieldDef {
  std::string Name;
  char Type = 'C';
  int Length = 0;
  int Decimals = 0;
};

struct FieldInfo : FieldDef {
  int Offset = 0;  // within the record, after the deletion flag
};

// A field's value in a record (deletion flag first); a memo field gives empty text.
Value DecodeField(const FieldInfo& field, std::span<const std::uint8_t> record);
// Writes the value into the record in the field's own form; a value of the wrong kind
// or one too wide for a numeric field is an engine error naming `table`.
void EncodeField(const FieldInfo& field, const Value& value, std::span<std::uint8_t> record,
                 const std::string& table);

// The day written into the header of every table changed from now on; without one,
// today. A disc maker sets it so that the same content gives the same bytes.
struct HeaderDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};
void SetHeaderDate(std::optional<HeaderDate> date);

class DbfFile {
 public:
  DbfFile(const std::string& path, Access access, Sharing sharing);
  static void Create(const std::string& path, const std::vector<FieldDef>& fields, bool withMemo,
                     bool withIndex);

  const std::string& Path() const { return file_.Path(); }
  DiskFile& File() { return file_; }
  const std::vector<FieldInfo>& Fields() const { return fields_; }
  int FieldIndex(const std::string& name) const;  // -1 when there is none
  bool HasMemoFields() const;
  bool HasProductionIndex() const { return productionIndex_; }
  std::uint32_t RecordCount() const { return recordCount_; }
  // Re-reads the record count another program may have raised: in shared mode the
  // records the file holds, else the header's count.
  void RefreshCount();

  // The record's bytes, deletion flag first.
  void ReadRecord(std::uint32_t recNo, std::vector<std::uint8_t>& into) const;
  // Records first..first+count-1 one after another, in one read.
  void ReadRecords(std::uint32_t first, std::uint32_t count, std::vector<std::uint8_t>& into) const;
  std::size_t RecordSize() const { return recordSize_; }
  void WriteRecord(std::uint32_t recNo, std::span<const std::uint8_t> record);
  // Writes the record after the last one and the new count; the caller holds the
  // header lock and has refreshed the count. Returns the new record's number.
  std::uint32_t AppendRecord(std::span<const std::uint8_t> record);
  std::vector<std::uint8_t> BlankRecord() const;

 private:
  void ReadHeader();
  std::uint32_t CountFromSize() const;
  DiskFile file_;
  bool shared_ = false;
  std::vector<FieldInfo> fields_;
  std::uint32_t recordCount_ = 0;
  std::size_t headerSize_ = 0;
  std::size_t recordSize_ = 0;
  bool productionIndex_ = false;
};

}  // namespace xbase
