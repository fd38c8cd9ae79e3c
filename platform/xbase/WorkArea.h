#pragma once
// The engine's work area: one open table with its memo file and its compound index,
// the current order, scope and filter, and a cursor with begin- and end-of-file states.
// It reads the index page by page. A change to the table, its memos and every tag is
// made whole or not at all: under the locks of the format's shared mode, journaled
// beside the table, and on the disk before it returns (unless syncing is switched off).
// Opening a table for writing takes back a change that a crash cut short.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/xbase/DbfFile.h"
#include "platform/xbase/DiskFile.h"
#include "platform/xbase/Value.h"

namespace xbase {

class Expression;
class Journal;
class NsxIndex;
class NsxTag;
struct NsxPath;
class SmtMemo;

struct TagDef {
  std::string Name;
  std::string KeyExpr;
  std::string ForExpr;  // empty: every record
  bool Descending = false;
};

// A record being written: its bytes and the memos that go with it.
struct RecordBuffer {
  std::vector<std::uint8_t> bytes;
  std::map<int, std::vector<std::uint8_t>> memos;  // field index -> new memo
};

class WorkArea {
 public:
  WorkArea(const std::string& dbfPath, Access access, Sharing sharing);
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  // Creates the table, its SMT memo file when it has memo fields, and its NSX index
  // holding the tags (for making course discs and tests; the player never creates).
  static void CreateTable(const std::string& dbfPath, const std::vector<FieldDef>& fields,
                          const std::vector<TagDef>& tags);

  const std::string& Path() const;
  bool ReadOnly() const { return access_ == Access::ReadOnly; }
  const std::vector<FieldInfo>& Fields() const;
  int FieldIndex(const std::string& name) const;  // -1 when there is none
  int RequireField(const std::string& name) const;
  std::uint32_t RecordCount() const;  // every record of the file

  // Orders: 0 is record order, 1..TagCount() the index's tags.
  int TagCount() const;
  const NsxTag& Tag(int order) const;
  int Order() const { return order_; }
  void SetOrder(int order);
  void SetOrder(const std::string& tagName);
  int OrderOfTag(const std::string& tagName) const;  // 0 when there is none

  // The cursor. Moves stay within the scope and the filter.
  void GoTop();
  void GoBottom();
  void GoTo(std::uint32_t recNo);
  // Moves by n records; returns how many it moved. A move before the first record
  // leaves the first current and sets Bof; beyond the last leaves the last and sets Eof.
  long Skip(long n);
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  std::uint32_t RecNo() const { return recNo_; }
  // The key's text: for numeric and date tags the decimal text of a number (a date as
  // YYYYMMDD), for character tags the leading part of the key. A soft seek that finds
  // nothing stops at the next greater key; else the cursor goes to the end.
  bool Seek(const std::string& keyText, bool soft);
  // Low key alone: exactly the records of that key. Neither: no scope. Then the first
  // record in scope becomes current.
  void SetScope(const std::optional<std::string>& low, const std::optional<std::string>& high);
  void SetFilter(const std::string& expression);  // empty: no filter
  // The records that scope and filter let through.
  std::uint32_t Count();

  // The current record (blanks at the end of the table).
  const std::vector<std::uint8_t>& Record() const;
  bool Deleted() const;
  std::string FieldBytes(int field) const;  // as stored, single-byte text
  Value FieldValue(int field) const;
  std::uint32_t MemoLength(int field) const;
  std::vector<std::uint8_t> Memo(int field) const;
  void MemoToFile(int field, const std::string& path) const;

  // Writing.
  RecordBuffer BlankBuffer() const;
  RecordBuffer CurrentBuffer() const;
  void SetField(RecordBuffer& buffer, int field, const Value& value) const;
  // Writes a new record, its memos and its keys; the new record becomes current.
  void Append(const RecordBuffer& buffer);
  // Writes the current record anew, with its new memos and its changed keys.
  void Update(const RecordBuffer& buffer);
  // Whether a change waits until it is on the disk (the default); building a table
  // that is checked afterwards may go without.
  void SetSyncWrites(bool on) { syncWrites_ = on; }

  // Holds the table's writing lock from one call to the other, so that what is read
  // meanwhile (the highest number given so far) and what is written after it (the
  // record with the next number) are one change: no other program writes between.
  // Nests; the table must be open for writing.
  void LockTable();
  void UnlockTable();

 private:
  struct Cursor;
  class ReadGuard;
  class WriteTransaction;
  struct Scope {
    std::vector<std::uint8_t> low, high;
    int lowLength = 0, highLength = 0;
  };
  struct Position;
  Position Save();
  void Restore(Position&& position);
  void SetCurrent(std::uint32_t recNo);
  void EnsureLoaded() const;
  bool Passes();
  bool Accepts(std::uint32_t recNo);
  void LoadEndOfFile();
  void Refresh();
  void EnsureWritable() const;
  void WriteMemos(RecordBuffer& buffer);
  bool StepNatural(bool forward);
  bool EdgeNatural(bool top);
  bool InScope(std::span<const std::uint8_t> key) const;
  bool FirstInRange(NsxPath& path) const;
  bool LastInRange(NsxPath& path) const;
  bool CheckOrAdvance(bool forward);
  bool Advance(bool forward);
  bool MoveFromCurrent(bool forward);
  bool MoveToEdge(bool top);
  bool Move(bool forward);
  // Move, back where it started when it does not get there.
  bool Step(bool forward);
  // Runs a read of the shared index from the cache while it is unchanged, else (or
  // again, when the cache went stale meanwhile) under the index's read lock.
  template <class Operation>
  auto Reading(Operation&& operation) -> decltype(operation());
  bool SeekHere(const std::string& keyText, bool soft);
  std::uint32_t CountHere();
  bool StaysInLeaf(bool forward) const;
  void EmptyResult();
  std::vector<std::uint8_t> KeyOf(const NsxTag& tag, std::span<const std::uint8_t> record, std::uint32_t recNo,
                                  bool& included) const;

  Access access_;
  Sharing sharing_;
  std::unique_ptr<DbfFile> dbf_;
  std::unique_ptr<SmtMemo> memo_;
  std::unique_ptr<NsxIndex> index_;
  std::unique_ptr<Journal> journal_;
  bool syncWrites_ = true;
  int order_ = 0;
  std::optional<Scope> scope_;
  std::unique_ptr<Expression> filter_;
  std::unique_ptr<Cursor> cursor_;
  mutable std::vector<std::uint8_t> record_;
  std::vector<std::uint8_t> spare_;
  mutable bool loaded_ = false;
  std::uint32_t recNo_ = 0;
  bool bof_ = false;
  bool eof_ = false;
  int readDepth_ = 0;
  int tableLocks_ = 0;
};

}  // namespace xbase
