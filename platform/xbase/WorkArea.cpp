#include "platform/xbase/WorkArea.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <strings.h>

#include "platform/xbase/CodePage1252.h"
#include "platform/xbase/EApolloError.h"
#include "platform/xbase/Expression.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/NsxIndex.h"
#include "platform/xbase/SmtMemo.h"

namespace xbase {

struct WorkArea::Cursor {
  NsxPath path;
  std::uint64_t generation = 0;
};

// In a shared table, what is read from the index between the start and the end of one
// operation belongs to one state of it: no program writes it meanwhile. With
// `optimistic`, an index whose header shows no change is read from the cache without
// its lock, as long as no page has to come from the disk.
class WorkArea::ReadGuard {
 public:
  ReadGuard(WorkArea& area, bool optimistic)
      : area_(area), active_(area.sharing_ == Sharing::Shared && area.index_ != nullptr && area.readDepth_ == 0) {
    if (!active_) return;
    if (!(optimistic && area_.index_->BeginOptimisticRead())) area_.index_->BeginLockedRead();
    area_.readDepth_ = 1;
  }
  ~ReadGuard() {
    if (!active_) return;
    area_.readDepth_ = 0;
    area_.index_->EndRead();
  }
  ReadGuard(const ReadGuard&) = delete;
  ReadGuard& operator=(const ReadGuard&) = delete;

 private:
  WorkArea& area_;
  bool active_;
};

template <class Operation>
auto WorkArea::Reading(Operation&& operation) -> decltype(operation()) {
  if (readDepth_ > 0) return operation();
  try {
    const ReadGuard guard(*this, true);
    return operation();
  } catch (const NsxIndex::StaleCache&) {
    const ReadGuard guard(*this, false);
    return operation();
  }
}

// One change of a table. In shared mode it holds the table's header lock, the index's
// and the memo file's write locks and the lock of the record it writes, taken so that
// it never waits for one while holding another that a program of the format may want.
// Writes are held back until Commit journals them and writes them out; without a
// commit they are forgotten and the table reads as it did.
class WorkArea::WriteTransaction {
 public:
  static constexpr std::uint32_t kNoRecord = 0;
  static constexpr std::uint32_t kNewRecord = 0xFFFFFFFF;

  WriteTransaction(WorkArea& area, std::uint32_t record) : area_(area) {
    try {
      if (area_.sharing_ == Sharing::Shared) TakeLocks(record);
      else RecoverInterrupted();
      area_.Refresh();
      for (DiskFile* file : Changed()) file->Hold();
    } catch (...) {
      ReleaseLocks();
      throw;
    }
  }

  ~WriteTransaction() {
    if (!committed_) {
      for (DiskFile* file : Changed()) file->Drop();
      try {
        Reload();
      } catch (const EApolloError&) {
      }
    }
    ReleaseLocks();
  }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  void Commit() {
    try {
      area_.journal_->Commit(Files(), area_.syncWrites_);
    } catch (...) {
      // Written in part: the journal takes it back now, or at the next open.
      try {
        area_.journal_->Recover(Files());
      } catch (const EApolloError&) {
      }
      throw;
    }
    committed_ = true;
  }

 private:
  struct LockAt {
    DiskFile* file;
    std::uint64_t offset;
  };

  std::vector<DiskFile*> Changed() const {
    std::vector<DiskFile*> files{&area_.dbf_->File()};
    if (area_.memo_) files.push_back(&area_.memo_->File());
    if (area_.index_) files.push_back(&area_.index_->File());
    return files;
  }

  std::vector<JournaledFile> Files() const {
    return {{&area_.dbf_->File(), false},
            {area_.memo_ ? &area_.memo_->File() : nullptr, false},
            {area_.index_ ? &area_.index_->File() : nullptr, true}};
  }

  void RecoverInterrupted() {
    if (area_.journal_->Recover(Files())) Reload();
  }

  void Reload() {
    area_.dbf_->RefreshCount();
    if (area_.index_) area_.index_->Discard();
    area_.cursor_->path.valid = false;
  }

  void TakeLocks(std::uint32_t record) {
    DiskFile& table = area_.dbf_->File();
    for (;;) {
      // Under the table lock the writing lock is held already, and stays held after.
      if (area_.tableLocks_ == 0) {
        table.Lock(kLockBase, LockKind::Exclusive);
        locks_.push_back({&table, kLockBase});
      }
      std::vector<LockAt> wanted;
      if (area_.index_) wanted.push_back({&area_.index_->File(), kLockBase});
      if (area_.memo_) wanted.push_back({&area_.memo_->File(), kLockBase});
      std::optional<LockAt> busy;
      for (const LockAt& lock : wanted) {
        if (!lock.file->TryLock(lock.offset, LockKind::Exclusive)) {
          busy = lock;
          break;
        }
        locks_.push_back(lock);
      }
      if (!busy) RecoverInterrupted();
      if (!busy && record != kNoRecord) {
        if (record == kNewRecord) {
          area_.dbf_->RefreshCount();
          record = area_.dbf_->RecordCount() + 1;
        }
        const LockAt lock{&table, kLockBase + record};
        if (lock.file->TryLock(lock.offset, LockKind::Exclusive)) locks_.push_back(lock);
        else busy = lock;
      }
      if (!busy) return;
      // Wait for the one that is taken without holding the others, then start again.
      ReleaseLocks();
      busy->file->Lock(busy->offset, LockKind::Exclusive);
      busy->file->Unlock(busy->offset);
    }
  }

  void ReleaseLocks() {
    for (auto lock = locks_.rbegin(); lock != locks_.rend(); ++lock) {
      try {
        lock->file->Unlock(lock->offset);
      } catch (const EApolloError&) {
      }
    }
    locks_.clear();
  }

  WorkArea& area_;
  std::vector<LockAt> locks_;
  bool committed_ = false;
};

namespace {

std::string SiblingFile(const std::string& dbfPath, const char* extension) {
  const std::filesystem::path path(dbfPath);
  return FindFileNoCase(path.parent_path().string(), path.stem().string() + extension);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

WorkArea::WorkArea(const std::string& dbfPath, Access access, Sharing sharing)
    : access_(access), sharing_(sharing), cursor_(std::make_unique<Cursor>()) {
  const std::filesystem::path given(dbfPath);
  const std::string path = FindFileNoCase(given.parent_path().string(), given.filename().string());
  if (!Exists(path)) throw EApolloError(dbfPath + ": table file is missing");
  dbf_ = std::make_unique<DbfFile>(path, access, sharing);
  if (dbf_->HasMemoFields()) {
    const std::string memoPath = SiblingFile(path, ".SMT");
    if (!Exists(memoPath)) throw EApolloError(memoPath + ": memo file is missing");
    memo_ = std::make_unique<SmtMemo>(memoPath, access, sharing);
  }
  const std::string indexPath = SiblingFile(path, ".NSX");
  if (Exists(indexPath)) index_ = std::make_unique<NsxIndex>(indexPath, access, sharing, dbf_->Fields());
  else if (dbf_->HasProductionIndex()) throw EApolloError(indexPath + ": index file is missing");
  if (access == Access::ReadWrite) {
    journal_ = std::make_unique<Journal>(path);
    const WriteTransaction recovery(*this, WriteTransaction::kNoRecord);
  }
  GoTop();
}

WorkArea::~WorkArea() {
  if (journal_ && sharing_ == Sharing::Exclusive) journal_->RemoveWhenIdle();
}

void WorkArea::CreateTable(const std::string& dbfPath, const std::vector<FieldDef>& fields,
                           const std::vector<TagDef>& tags) {
  const bool withMemo = std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return f.Type == 'M'; });
  DbfFile::Create(dbfPath, fields, withMemo, !tags.empty());
  const std::filesystem::path path(dbfPath);
  const std::string base = (path.parent_path() / path.stem()).string();
  if (withMemo) SmtMemo::Create(base + ".SMT");
  if (tags.empty()) return;
  const DbfFile table(dbfPath, Access::ReadOnly, Sharing::Shared);
  std::vector<std::string> names, keys, fors;
  std::vector<bool> descending;
  for (const TagDef& tag : tags) {
    names.push_back(tag.Name);
    keys.push_back(tag.KeyExpr);
    fors.push_back(tag.ForExpr);
    descending.push_back(tag.Descending);
  }
  NsxIndex::Create(base + ".NSX", table.Fields(), names, keys, fors, descending);
}

const std::string& WorkArea::Path() const { return dbf_->Path(); }
const std::vector<FieldInfo>& WorkArea::Fields() const { return dbf_->Fields(); }
int WorkArea::FieldIndex(const std::string& name) const { return dbf_->FieldIndex(name); }
std::uint32_t WorkArea::RecordCount() const { return dbf_->RecordCount(); }

int WorkArea::RequireField(const std::string& name) const {
  const int index = dbf_->FieldIndex(name);
  if (index < 0) throw EApolloError(Path() + ": there is no field " + name);
  return index;
}

int WorkArea::TagCount() const { return index_ ? index_->TagCount() : 0; }

const NsxTag& WorkArea::Tag(int order) const {
  if (order < 1 || order > TagCount())
    throw EApolloError(Path() + ": there is no tag number " + std::to_string(order));
  return index_->Tag(order - 1);
}

int WorkArea::OrderOfTag(const std::string& tagName) const {
  for (int i = 1; i <= TagCount(); ++i)
    if (strcasecmp(Tag(i).Name().c_str(), tagName.c_str()) == 0) return i;
  return 0;
}

void WorkArea::SetOrder(int order) {
  if (order != 0) Tag(order);
  order_ = order;
  scope_.reset();
  cursor_->path.valid = false;
}

void WorkArea::SetOrder(const std::string& tagName) {
  if (tagName.empty()) return SetOrder(0);
  const int order = OrderOfTag(tagName);
  if (order == 0) throw EApolloError(Path() + ": there is no tag " + tagName);
  SetOrder(order);
}

void WorkArea::Refresh() {
  if (sharing_ != Sharing::Shared) return;
  // Every append changes the index too, so an unchanged index means an unchanged count.
  if (!index_ || index_->Refresh()) dbf_->RefreshCount();
}

// ---------------------------------------------------------------------------------
// Records and the filter

// Where a move started, to go back to when it fails. The tag position is not kept: a
// failed move leaves it spent, and the next move finds the record's place again.
struct WorkArea::Position {
  std::uint32_t recNo;
  bool loaded;
  std::vector<std::uint8_t> record;
};

WorkArea::Position WorkArea::Save() {
  Position position{recNo_, loaded_, {}};
  if (loaded_) {
    // The record read next goes into the buffer the one before last used.
    position.record = std::exchange(record_, std::move(spare_));
  }
  loaded_ = false;
  return position;
}

void WorkArea::Restore(Position&& position) {
  recNo_ = position.recNo;
  loaded_ = position.loaded;
  if (loaded_) record_ = std::move(position.record);
  cursor_->path.valid = false;
}

void WorkArea::SetCurrent(std::uint32_t recNo) {
  recNo_ = recNo;
  loaded_ = false;
}

void WorkArea::EnsureLoaded() const {
  if (loaded_) return;
  dbf_->ReadRecord(recNo_, record_);
  loaded_ = true;
}

const std::vector<std::uint8_t>& WorkArea::Record() const {
  EnsureLoaded();
  return record_;
}

void WorkArea::LoadEndOfFile() {
  record_ = dbf_->BlankRecord();
  loaded_ = true;
  recNo_ = dbf_->RecordCount() + 1;
  cursor_->path.valid = false;
}

bool WorkArea::Passes() { return !filter_ || filter_->Holds({Record(), recNo_}); }

bool WorkArea::Accepts(std::uint32_t recNo) {
  if (recNo == 0 || recNo > dbf_->RecordCount()) {
    dbf_->RefreshCount();  // another program may have added it since
    if (recNo == 0 || recNo > dbf_->RecordCount())
      throw EApolloError(index_->Path() + ": tag " + Tag(order_).Name() + " names record " + std::to_string(recNo) +
                         ", which the table does not hold");
  }
  SetCurrent(recNo);
  return Passes();
}

void WorkArea::SetFilter(const std::string& expression) {
  if (expression.empty()) {
    filter_.reset();
  } else {
    filter_ = std::make_unique<Expression>(Utf8ToAnsi(expression), dbf_->Fields(), Path());
  }
}

bool WorkArea::Deleted() const { return Record()[0] == '*'; }

std::string WorkArea::FieldBytes(int field) const {
  const FieldInfo& info = dbf_->Fields().at(static_cast<std::size_t>(field));
  const auto begin = Record().begin() + 1 + info.Offset;
  return std::string(begin, begin + info.Length);
}

Value WorkArea::FieldValue(int field) const { return DecodeField(dbf_->Fields().at(static_cast<std::size_t>(field)), Record()); }

namespace {

MemoRef RefOf(const DbfFile& dbf, std::span<const std::uint8_t> record, int field) {
  const FieldInfo& info = dbf.Fields().at(static_cast<std::size_t>(field));
  if (info.Type != 'M') throw EApolloError(dbf.Path() + ": field " + info.Name + " is not a memo field");
  return ReadMemoRef(record.subspan(1 + static_cast<std::size_t>(info.Offset), 10), dbf.Path());
}

}  // namespace

std::uint32_t WorkArea::MemoLength(int field) const { return RefOf(*dbf_, Record(), field).Length; }

std::vector<std::uint8_t> WorkArea::Memo(int field) const { return memo_->Read(RefOf(*dbf_, Record(), field)); }

void WorkArea::MemoToFile(int field, const std::string& path) const {
  const MemoRef ref = RefOf(*dbf_, Record(), field);
  DiskFile out = DiskFile::Create(path);
  std::uint64_t at = 0;
  memo_->ReadInPieces(ref, [&](std::span<const std::uint8_t> piece) {
    out.WriteAt(at, piece);
    at += piece.size();
  });
}

// ---------------------------------------------------------------------------------
// Moving in record order

bool WorkArea::StepNatural(bool forward) {
  for (std::uint32_t rec = recNo_;;) {
    if (forward && rec >= dbf_->RecordCount() && sharing_ == Sharing::Shared) dbf_->RefreshCount();
    if (forward ? rec >= dbf_->RecordCount() : rec <= 1) return false;
    rec = forward ? rec + 1 : rec - 1;
    SetCurrent(rec);
    if (Passes()) return true;
  }
}

bool WorkArea::EdgeNatural(bool top) {
  const std::uint32_t count = dbf_->RecordCount();
  if (count == 0) return false;
  SetCurrent(top ? 1 : count);
  return Passes() || StepNatural(top);
}

// ---------------------------------------------------------------------------------
// Moving in tag order. The tag is kept in ascending order and a descending tag is
// walked backwards; the scope is a range of stored keys.

bool WorkArea::InScope(std::span<const std::uint8_t> key) const {
  if (!scope_) return true;
  const NsxTag& tag = Tag(order_);
  return tag.Compare(key, scope_->low, scope_->lowLength) >= 0 && tag.Compare(key, scope_->high, scope_->highLength) <= 0;
}

bool WorkArea::FirstInRange(NsxPath& path) const {
  const NsxTag& tag = Tag(order_);
  return scope_ ? tag.Find(path, scope_->low, scope_->lowLength, 0, false) : tag.First(path);
}

bool WorkArea::LastInRange(NsxPath& path) const {
  const NsxTag& tag = Tag(order_);
  if (!scope_) return tag.Last(path);
  return tag.Find(path, scope_->high, scope_->highLength, 0, true) ? tag.Prev(path) : tag.Last(path);
}

bool WorkArea::Advance(bool forward) {
  const NsxTag& tag = Tag(order_);
  NsxPath& path = cursor_->path;
  const bool ascending = forward != tag.Descending();
  // A sound tag holds fewer keys than its file has bytes; more steps mean it loops.
  for (std::uint64_t steps = 0, limit = index_->FileSize(); steps <= limit; ++steps) {
    if (!(ascending ? tag.Next(path) : tag.Prev(path))) return false;
    if (!InScope(tag.Key(path))) return false;
    if (Accepts(tag.Rec(path))) return true;
  }
  throw EApolloError(index_->Path() + ": tag " + tag.Name() + " loops");
}

bool WorkArea::CheckOrAdvance(bool forward) {
  const NsxTag& tag = Tag(order_);
  NsxPath& path = cursor_->path;
  if (!InScope(tag.Key(path))) return false;
  return Accepts(tag.Rec(path)) || Advance(forward);
}

bool WorkArea::MoveToEdge(bool top) {
  if (order_ == 0) return EdgeNatural(top);
  const NsxTag& tag = Tag(order_);
  NsxPath& path = cursor_->path;
  cursor_->generation = index_->Generation();
  const bool storedFirst = top != tag.Descending();
  if (!(storedFirst ? FirstInRange(path) : LastInRange(path))) return false;
  return CheckOrAdvance(top);
}

bool WorkArea::MoveFromCurrent(bool forward) {
  const NsxTag& tag = Tag(order_);
  NsxPath& path = cursor_->path;
  if (path.valid && cursor_->generation == index_->Generation()) return Advance(forward);
  // Find the current record's place in the tag again.
  bool included = false;
  const auto key = KeyOf(tag, Record(), recNo_, included);
  cursor_->generation = index_->Generation();
  const bool exact = tag.Find(path, key, tag.KeySize(), recNo_, false) && tag.Rec(path) == recNo_;
  if (exact) return Advance(forward);
  const bool ascending = forward != tag.Descending();
  const bool have = ascending ? path.valid : (path.valid ? tag.Prev(path) : tag.Last(path));
  return have && CheckOrAdvance(forward);
}

bool WorkArea::Move(bool forward) { return order_ == 0 ? StepNatural(forward) : MoveFromCurrent(forward); }

bool WorkArea::Step(bool forward) {
  Position before = Save();
  try {
    if (Move(forward)) {
      spare_ = std::move(before.record);
      return true;
    }
  } catch (...) {
    Restore(std::move(before));
    throw;
  }
  Restore(std::move(before));
  return false;
}

void WorkArea::EmptyResult() {
  LoadEndOfFile();
  bof_ = eof_ = true;
}

void WorkArea::GoTop() {
  Reading([&] {
    Refresh();
    bof_ = eof_ = false;
    if (!MoveToEdge(true)) EmptyResult();
  });
}

void WorkArea::GoBottom() {
  Reading([&] {
    Refresh();
    bof_ = eof_ = false;
    if (!MoveToEdge(false)) EmptyResult();
  });
}

void WorkArea::GoTo(std::uint32_t recNo) {
  Reading([&] { Refresh(); });
  bof_ = eof_ = false;
  if (recNo == 0 || recNo > dbf_->RecordCount()) {
    LoadEndOfFile();
    eof_ = true;
    return;
  }
  SetCurrent(recNo);
  cursor_->path.valid = false;
}

// A move to the next key of the same cached leaf reads nothing from the files, as long
// as the index's header shows no change by another program.
bool WorkArea::StaysInLeaf(bool forward) const {
  if (order_ == 0) return !filter_;
  const NsxPath& path = cursor_->path;
  if (filter_ || !path.valid || path.onBranchKey || cursor_->generation != index_->Generation()) return false;
  if (sharing_ == Sharing::Shared && index_->ChangedOnDisk()) return false;
  const auto& step = path.steps.back();
  const bool ascending = forward != Tag(order_).Descending();
  return ascending ? step.index + 1 < step.page->count : step.index > 0;
}

long WorkArea::Skip(long n) {
  bof_ = eof_ = false;
  const bool forward = n > 0;
  const bool current = recNo_ >= 1 && recNo_ <= dbf_->RecordCount();
  if (n == 0) {
    if (current) SetCurrent(recNo_);
    return 0;
  }
  long moved = 0;
  unsigned long wanted = forward ? static_cast<unsigned long>(n) : static_cast<unsigned long>(-(n + 1)) + 1;
  if (!current) {
    // From the end of the table only a move back leads anywhere: to the last record.
    const bool atLast = !forward && Reading([&] {
      Refresh();
      return MoveToEdge(false);
    });
    if (!atLast) {
      if (!forward) EmptyResult();
      else eof_ = true;
      return 0;
    }
    moved = 1;
    --wanted;
  }
  for (; wanted > 0; --wanted, ++moved) {
    // Whatever is read from the files is read in one state of them, taken afresh.
    const bool stepped = StaysInLeaf(forward) ? Step(forward) : Reading([&] {
      Refresh();
      return Step(forward);
    });
    if (!stepped) {
      (forward ? eof_ : bof_) = true;
      break;
    }
  }
  return forward ? moved : -moved;
}

bool WorkArea::Seek(const std::string& keyText, bool soft) {
  return Reading([&] { return SeekHere(keyText, soft); });
}

bool WorkArea::SeekHere(const std::string& keyText, bool soft) {
  Refresh();
  bof_ = eof_ = false;
  if (order_ == 0) throw EApolloError(Path() + ": a seek needs an index order");
  const NsxTag& tag = Tag(order_);
  int length = 0;
  const auto key = tag.KeyFromText(Utf8ToAnsi(keyText), length);
  NsxPath& path = cursor_->path;
  cursor_->generation = index_->Generation();
  bool have;
  if (!tag.Descending()) {
    have = tag.Find(path, key, length, 0, false);
  } else {
    have = tag.Find(path, key, length, 0, true) ? tag.Prev(path) : tag.Last(path);
  }
  if (have && CheckOrAdvance(true)) {
    const bool found = tag.Compare(tag.Key(path), key, length) == 0;
    if (found || soft) return found;
  }
  LoadEndOfFile();
  eof_ = true;
  return false;
}

void WorkArea::SetScope(const std::optional<std::string>& low, const std::optional<std::string>& high) {
  if (!low && !high) {
    scope_.reset();
  } else {
    if (order_ == 0) throw EApolloError(Path() + ": a scope needs an index order");
    const NsxTag& tag = Tag(order_);
    Scope scope;
    const std::string lowText = Utf8ToAnsi(low ? *low : *high);
    const std::string highText = Utf8ToAnsi(high ? *high : *low);
    scope.low = tag.KeyFromText(lowText, scope.lowLength);
    scope.high = tag.KeyFromText(highText, scope.highLength);
    if (tag.Descending()) {
      std::swap(scope.low, scope.high);
      std::swap(scope.lowLength, scope.highLength);
    }
    scope_ = std::move(scope);
  }
  GoTop();
}

std::uint32_t WorkArea::Count() {
  return Reading([&] { return CountHere(); });
}

std::uint32_t WorkArea::CountHere() {
  Refresh();
  std::vector<std::uint8_t> record;
  auto passes = [&](std::uint32_t rec) {
    if (!filter_) return true;
    dbf_->ReadRecord(rec, record);
    return filter_->Holds({record, rec});
  };
  std::uint32_t count = 0;
  if (order_ == 0) {
    if (!filter_) return dbf_->RecordCount();
    // Records in record order are read many at a time.
    constexpr std::uint32_t kBlock = 512;
    const std::size_t size = dbf_->RecordSize();
    for (std::uint32_t first = 1; first <= dbf_->RecordCount(); first += kBlock) {
      const std::uint32_t n = std::min(kBlock, dbf_->RecordCount() - first + 1);
      dbf_->ReadRecords(first, n, record);
      for (std::uint32_t i = 0; i < n; ++i)
        count += filter_->Holds({std::span(record).subspan(i * size, size), first + i});
    }
    return count;
  }
  const NsxTag& tag = Tag(order_);
  NsxPath path;
  const std::uint64_t limit = index_->FileSize();
  for (bool have = FirstInRange(path); have && InScope(tag.Key(path)); have = tag.Next(path)) {
    const std::uint32_t rec = tag.Rec(path);
    if (rec == 0 || rec > dbf_->RecordCount())
      throw EApolloError(index_->Path() + ": tag " + tag.Name() + " names record " + std::to_string(rec) +
                         ", which the table does not hold");
    count += passes(rec);
    if (count > limit) throw EApolloError(index_->Path() + ": tag " + tag.Name() + " loops");
  }
  return count;
}

// ---------------------------------------------------------------------------------
// Writing

std::vector<std::uint8_t> WorkArea::KeyOf(const NsxTag& tag, std::span<const std::uint8_t> record,
                                          std::uint32_t recNo, bool& included) const {
  const EvalContext context{record, recNo};
  included = tag.Takes(context);
  return tag.KeyOf(context);
}

void WorkArea::EnsureWritable() const {
  if (access_ == Access::ReadOnly) throw EApolloError(Path() + ": table is open read-only");
}

void WorkArea::LockTable() {
  EnsureWritable();
  if (tableLocks_ == 0 && sharing_ == Sharing::Shared) dbf_->File().Lock(kLockBase, LockKind::Exclusive);
  ++tableLocks_;
}

void WorkArea::UnlockTable() {
  if (tableLocks_ == 0) return;
  if (--tableLocks_ == 0 && sharing_ == Sharing::Shared) dbf_->File().Unlock(kLockBase);
}

RecordBuffer WorkArea::BlankBuffer() const { return {dbf_->BlankRecord(), {}}; }

RecordBuffer WorkArea::CurrentBuffer() const {
  if (recNo_ == 0 || recNo_ > dbf_->RecordCount()) throw EApolloError(Path() + ": there is no current record");
  return {Record(), {}};
}

void WorkArea::SetField(RecordBuffer& buffer, int field, const Value& value) const {
  EncodeField(dbf_->Fields().at(static_cast<std::size_t>(field)), value, buffer.bytes, Path());
}

void WorkArea::WriteMemos(RecordBuffer& buffer) {
  for (auto& [field, bytes] : buffer.memos) {
    const FieldInfo& info = dbf_->Fields().at(static_cast<std::size_t>(field));
    if (info.Type != 'M') throw EApolloError(Path() + ": field " + info.Name + " is not a memo field");
    if (bytes.size() > 0xFFFFFFFFull) throw EApolloError(Path() + ": memo is too long");
    const std::uint32_t block = bytes.empty() ? 0 : memo_->Append(bytes);
    WriteMemoRef(std::span(buffer.bytes).subspan(1 + static_cast<std::size_t>(info.Offset), 10),
                 static_cast<std::uint32_t>(bytes.size()), block);
  }
  buffer.memos.clear();
}

void WorkArea::Append(const RecordBuffer& given) {
  EnsureWritable();
  RecordBuffer buffer = given;
  WriteTransaction transaction(*this, WriteTransaction::kNewRecord);
  const std::uint32_t recNo = dbf_->RecordCount() + 1;
  // Every key is worked out before anything is written, so a bad key changes nothing.
  struct Pending {
    NsxTag* tag;
    std::vector<std::uint8_t> key;
  };
  std::vector<Pending> keys;
  for (int t = 0; t < TagCount(); ++t) {
    NsxTag& tag = index_->Tag(t);
    bool included = false;
    auto key = KeyOf(tag, buffer.bytes, recNo, included);
    if (included) keys.push_back({&tag, std::move(key)});
  }
  WriteMemos(buffer);
  dbf_->AppendRecord(buffer.bytes);
  for (Pending& pending : keys) pending.tag->Insert(pending.key, recNo);
  if (index_) index_->CommitChanges();
  transaction.Commit();
  record_ = buffer.bytes;
  loaded_ = true;
  recNo_ = recNo;
  cursor_->path.valid = false;
  bof_ = eof_ = false;
}

void WorkArea::Update(const RecordBuffer& given) {
  EnsureWritable();
  if (recNo_ == 0 || recNo_ > dbf_->RecordCount()) throw EApolloError(Path() + ": there is no current record");
  RecordBuffer buffer = given;
  WriteTransaction transaction(*this, recNo_);
  std::vector<std::uint8_t> old;
  dbf_->ReadRecord(recNo_, old);
  // Every key is worked out before anything is written, so a bad key changes nothing.
  struct Change {
    NsxTag* tag;
    std::vector<std::uint8_t> oldKey, newKey;
    bool wasIn, isIn;
  };
  std::vector<Change> changes;
  for (int t = 0; t < TagCount(); ++t) {
    NsxTag& tag = index_->Tag(t);
    Change change{&tag, {}, {}, false, false};
    change.oldKey = KeyOf(tag, old, recNo_, change.wasIn);
    change.newKey = KeyOf(tag, buffer.bytes, recNo_, change.isIn);
    if (change.wasIn != change.isIn || change.oldKey != change.newKey) changes.push_back(std::move(change));
  }
  WriteMemos(buffer);
  for (Change& change : changes) {
    if (change.wasIn) change.tag->Remove(change.oldKey, recNo_);
    if (change.isIn) change.tag->Insert(change.newKey, recNo_);
  }
  dbf_->WriteRecord(recNo_, buffer.bytes);
  if (index_) index_->CommitChanges();
  transaction.Commit();
  record_ = buffer.bytes;
  loaded_ = true;
  cursor_->path.valid = false;
}

}  // namespace xbase
