#pragma once
// The rollback journal beside a table (TABLE.JNL): before a change overwrites a byte of
// the table, its memo file or its index, the old bytes go into the journal and the
// journal goes to the disk; then the change is written and synced. A change cut short
// by a crash is taken back at the next open, so that every record that was there is in
// every tag and the record being written is wholly there or wholly absent.
//
// Layout (little endian): "XBJ1", u32 body length, u64 sum of the body; the body:
//   u32 file count, then per file: u64 old size, u64 new size, u8 has counter,
//     u16 old counter, u16 new counter (the index's change counter at offset 4);
//   u32 region count, then per region: u8 file, u64 offset, u32 length, u64 sum of
//     the new bytes, u32 count of old bytes, the old bytes (what lay below the old size).
// The new bytes' sums tell a change that reached the disk whole from one cut short; the
// counters and sizes tell when another program has written the files since.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/xbase/DiskFile.h"

namespace xbase {

// A file of the table in the journal: the index names where its change counter lies.
struct JournaledFile {
  DiskFile* file = nullptr;
  bool hasCounter = false;
};

class Journal {
 public:
  // Opens the table's journal, creating it when there is none.
  explicit Journal(const std::string& dbfPath);

  // Writes out what the files hold back: journal, sync, the writes, sync of the files
  // (the syncs only when `sync`). The files stop holding back.
  void Commit(const std::vector<JournaledFile>& files, bool sync);
  // Takes back a change that a crash cut short; the caller holds the table's write
  // locks. True when files were changed.
  bool Recover(const std::vector<JournaledFile>& files);

  const std::string& Path() const { return file_.Path(); }
  // Removes the journal file when it holds no change; for a table held exclusively,
  // which no other open shares.
  void RemoveWhenIdle();

 private:
  DiskFile file_;
};

}  // namespace xbase
