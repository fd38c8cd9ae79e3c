#pragma once
// A SIx NSX compound index: up to 50 tags in one file of 1024-byte pages.
//
// Root header (page at offset 0, little endian):
//   0  signature 'i' (offsets in bytes; 'I': offsets in pages)
//   2  u16 tag count        4  u16 change counter     6  u32 first free page
//  10  u32 file size       14  tag list: 50 x (name, 12 bytes zero padded; u32 header offset)
// Tag header (one page):
//   0  signature            1  update flags           2  u32 root page offset
//   6  u16 key type: 0x0002/0x0008 number, 0x0020 date, 0x0080 logical, 0x0400 text
//   8  u16 key size        10  u16 unique            12  u16 descending
//  14  key expression (256 bytes, zero ended)        270  FOR expression (256 bytes)
// Branch page:
//   0  u8 node type (0 branch, +1 root)   1 record number size (unused)
//   2  u16 key count        4  u32 page of the keys lower than the first
//   8  keys: u32 page of the keys above this one, u32 record number, key bytes
// Leaf page:
//   0  u8 node type (2 leaf, +1 root)     1 record number size n (1..4)
//   2  u16 key count        4  u16 offset of the free area
//   6  keys: n bytes record number, u8 size of the entry, then unless the key equals the
//      one before: u8 count of bytes shared with the key before, and the rest of the key,
//      run-length coded (FF 01 = FF, FF k c = k times c) unless stored raw (rest length
//      = key size - shared); blanks (text) or zeros (others) fill what is missing.
// Keys of one tag are in ascending byte order, equal keys by record number; a
// descending tag is read backwards. Numbers and dates (Julian day numbers) are 8-byte
// IEEE doubles, big endian, the sign bit flipped (all bits flipped when negative).
// The key before a leaf's first key is the branch key in front of that leaf.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/xbase/DbfFile.h"
#include "platform/xbase/DiskFile.h"
#include "platform/xbase/Expression.h"

namespace xbase {

class NsxTag;

struct NsxPage {
  const NsxTag* tag = nullptr;  // the tag whose keys it holds
  std::uint32_t offset = 0;
  bool leaf = true;
  bool root = false;
  int count = 0;
  std::vector<std::uint8_t> keys;       // count x key size
  std::vector<std::uint32_t> recs;      // count
  std::vector<std::uint32_t> children;  // branch: count + 1; children[0] holds the lowest keys
};

// A position in a tag: the pages from the root down, the child or key taken in each.
// The last step is a key of a leaf or, when `onBranchKey`, a key of a branch page.
struct NsxPath {
  struct Step {
    std::shared_ptr<const NsxPage> page;
    int index = 0;
  };
  std::vector<Step> steps;
  bool onBranchKey = false;
  bool valid = false;
};

class NsxIndex;

class NsxTag {
 public:
  NsxTag(NsxIndex& index, const std::string& name, std::uint32_t headerOffset,
         const std::vector<FieldInfo>& fields);

  const std::string& Name() const { return name_; }
  const std::string& KeyText() const { return key_.Text(); }
  bool Descending() const { return descending_; }
  int KeySize() const { return keySize_; }

  // The tag's key of a record, and whether its FOR condition takes the record.
  std::vector<std::uint8_t> KeyOf(const EvalContext& record) const;
  bool Takes(const EvalContext& record) const;
  // A key from the text a caller seeks; `length` is how many bytes of it count.
  std::vector<std::uint8_t> KeyFromText(const std::string& ansiText, int& length) const;

  // Moves in stored (ascending) order; false when there is no such key.
  bool First(NsxPath& path) const;
  bool Last(NsxPath& path) const;
  bool Next(NsxPath& path) const;
  bool Prev(NsxPath& path) const;
  // The first key not below `key` (its first `length` bytes; then the record number
  // when `rec` is given), or with `after`, the first key above it.
  bool Find(NsxPath& path, std::span<const std::uint8_t> key, int length, std::uint32_t rec, bool after) const;
  std::span<const std::uint8_t> Key(const NsxPath& path) const;
  std::uint32_t Rec(const NsxPath& path) const;
  // Compares the first `length` bytes of a stored key with `key`.
  int Compare(std::span<const std::uint8_t> stored, std::span<const std::uint8_t> key, int length) const;

  // Writing; the caller holds the index's write lock and has refreshed the index.
  void Insert(std::span<const std::uint8_t> key, std::uint32_t rec);
  void Remove(std::span<const std::uint8_t> key, std::uint32_t rec);

  void Reload();

 private:
  std::shared_ptr<const NsxPage> Load(std::uint32_t offset, const NsxPath& path) const;
  std::vector<std::uint8_t> KeyBefore(const NsxPath& path) const;
  void Descend(NsxPath& path, std::uint32_t offset, bool leftmost) const;
  bool SettleForward(NsxPath& path) const;
  bool SettleBackward(NsxPath& path) const;
  std::optional<std::vector<std::uint8_t>> Encode(const NsxPage& page, const std::vector<std::uint8_t>& before) const;
  // Writes a changed page where `path` leads (its last step, which it loses), split in
  // two when it no longer fits.
  void Store(NsxPath& path, NsxPage page, bool wholeFirstKey);
  void EraseAt(NsxPath& path, bool wholeFirstKey);
  bool FindExact(NsxPath& path, std::span<const std::uint8_t> key, std::uint32_t rec) const;
  void WritePage(NsxPage page, std::optional<std::vector<std::uint8_t>> bytes = std::nullopt);
  void InsertInto(NsxPath& path, std::vector<std::uint8_t> key, std::uint32_t rec, std::uint32_t child);
  void SetRoot(std::uint32_t offset);
  int EntryCompare(std::span<const std::uint8_t> a, std::uint32_t ra, std::span<const std::uint8_t> b,
                   std::uint32_t rb) const;

  NsxIndex& index_;
  std::string name_;
  std::uint32_t headerOffset_;
  std::uint32_t root_ = 0;
  char keyType_ = 'C';
  int keySize_ = 0;
  bool descending_ = false;
  std::uint8_t trail_ = ' ';
  Expression key_;
  std::unique_ptr<Expression> for_;
};

class NsxIndex {
 public:
  NsxIndex(const std::string& path, Access access, Sharing sharing, const std::vector<FieldInfo>& fields);
  ~NsxIndex();
  static void Create(const std::string& path, const std::vector<FieldInfo>& fields,
                     const std::vector<std::string>& names, const std::vector<std::string>& keys,
                     const std::vector<std::string>& fors, const std::vector<bool>& descending);

  const std::string& Path() const { return file_.Path(); }
  int TagCount() const { return static_cast<int>(tags_.size()); }
  NsxTag& Tag(int i) { return *tags_[static_cast<std::size_t>(i)]; }
  const NsxTag& Tag(int i) const { return *tags_[static_cast<std::size_t>(i)]; }

  // Drops what is cached when another program has changed the file since; true then.
  bool Refresh();
  // Whether the change counter or the size in the header differ from those last read,
  // looked at without a lock or a system call.
  bool ChangedOnDisk();
  // Drops what is cached and reads the header again, after a change was abandoned.
  void Discard();

  // Reading a shared index: under its read lock, or, while its header shows no change,
  // from the cache without one; the first page that must come from the disk then takes
  // the lock, and throws StaleCache when the index changed meanwhile, for the reader to
  // start again under the lock.
  struct StaleCache {};
  bool BeginOptimisticRead();
  void BeginLockedRead();
  void EndRead();
  DiskFile& File() { return file_; }
  // Marks the file changed, for the programs that share it; after a write.
  void CommitChanges();
  // Changes whenever cached pages are dropped or rewritten: positions taken before
  // must be found again.
  std::uint64_t Generation() const { return generation_; }
  // The file's size in bytes as last seen (at opening, refreshing or growing it).
  std::uint64_t FileSize() const { return sizeOnDisk_; }

 private:
  friend class NsxTag;
  std::vector<std::uint8_t> ReadPage(std::uint32_t offset);
  std::uint32_t NewPage();
  void WriteRaw(std::uint32_t offset, std::span<const std::uint8_t> page);
  void ReadRoot(std::vector<std::uint8_t>& root) const;
  bool Reload(bool always);

  DiskFile file_;
  std::uint64_t offsetUnit_ = 1;
  std::uint16_t counter_ = 0;
  std::uint32_t freePage_ = 0;  // kept as found: the engine never frees pages
  std::uint32_t fileSize_ = 0;
  bool changed_ = false;
  enum class Reading { Free, Optimistic, Locked } reading_ = Reading::Free;
  std::uint64_t generation_ = 0;
  std::uint64_t sizeOnDisk_ = 0;
  std::vector<std::unique_ptr<NsxTag>> tags_;
  mutable std::unordered_map<std::uint32_t, std::shared_ptr<const NsxPage>> cache_;
};

}  // namespace xbase
