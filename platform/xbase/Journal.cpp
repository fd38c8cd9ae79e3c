#include "platform/xbase/Journal.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/xbase/Bytes.h"
#include "platform/xbase/EApolloError.h"

namespace xbase {
namespace {

constexpr std::uint8_t kMagic[4] = {'X', 'B', 'J', '1'};
constexpr std::size_t kHeadSize = 16;
constexpr std::uint32_t kMaxBody = 1u << 30;

// A sum that tells a region written whole from one cut short, eight bytes at a step.
std::uint64_t Sum(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull ^ bytes.size();
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ bytes[at]) * 0x100000001b3ull;
  return hash;
}

class Writer {
 public:
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) { Le(v, 2); }
  void U32(std::uint32_t v) { Le(v, 4); }
  void U64(std::uint64_t v) { Le(v, 8); }
  void Bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  std::vector<std::uint8_t>& Out() { return out_; }

 private:
  void Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> out_;
};

// Reads the body front to back; a body that ends early is a damaged journal.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> body) : body_(body) {}
  std::uint64_t Le(int n) {
    Need(static_cast<std::size_t>(n));
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | body_[at_ + static_cast<std::size_t>(i)];
    at_ += static_cast<std::size_t>(n);
    return v;
  }
  std::span<const std::uint8_t> Bytes(std::size_t n) {
    Need(n);
    const auto bytes = body_.subspan(at_, n);
    at_ += n;
    return bytes;
  }

 private:
  void Need(std::size_t n) {
    if (at_ + n > body_.size()) {
      throw std::out_of_range("journal body");
    }
  }
  std::span<const std::uint8_t> body_;
  std::size_t at_ = 0;
};

struct FileState {
  bool present = false;
  std::uint64_t oldSize = 0, newSize = 0;
  bool hasCounter = false;
  std::uint16_t oldCounter = 0, newCounter = 0;
};

struct Region {
  std::size_t file = 0;
  std::uint64_t offset = 0;
  std::uint32_t length = 0;
  std::uint64_t newSum = 0;
  std::span<const std::uint8_t> old;
};

std::uint16_t CounterOf(const DiskFile& file) {
  std::uint8_t bytes[2] = {};
  if (file.ReadSomeAt(4, bytes) != 2) return 0;
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void PutCounter(DiskFile& file, std::uint16_t counter) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(counter), static_cast<std::uint8_t>(counter >> 8)};
  file.WriteAt(4, bytes);
}

std::string JournalPath(const std::string& dbfPath) {
  const std::filesystem::path path(dbfPath);
  return FindFileNoCase(path.parent_path().string(), path.stem().string() + ".JNL");
}

}  // namespace

Journal::Journal(const std::string& dbfPath) : file_(DiskFile::OpenOrCreate(JournalPath(dbfPath))) {}

void Journal::Commit(const std::vector<JournaledFile>& files, bool sync) {
  struct Pending {
    FileState state;
    std::vector<DiskFile::Write> writes;
    std::vector<std::uint64_t> sums;
  };
  std::vector<Pending> pending(files.size());
  bool any = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    DiskFile* file = files[i].file;
    if (!file || !file->Holding()) continue;
    Pending& p = pending[i];
    p.state.present = true;
    p.state.hasCounter = files[i].hasCounter;
    p.state.newSize = file->Size();
    if (p.state.hasCounter) p.state.newCounter = CounterOf(*file);
    p.writes = file->Release();
    // The bytes each region holds once every write is in: later writes may cover it.
    std::vector<std::uint8_t> region;
    for (std::size_t w = 0; w < p.writes.size(); ++w) {
      const auto& write = p.writes[w];
      region = write.bytes;
      const std::uint64_t end = write.offset + region.size();
      for (std::size_t later = w + 1; later < p.writes.size(); ++later) {
        const auto& over = p.writes[later];
        const std::uint64_t from = std::max(write.offset, over.offset);
        const std::uint64_t to = std::min(end, over.offset + over.bytes.size());
        if (from < to)
          std::copy_n(over.bytes.begin() + static_cast<std::ptrdiff_t>(from - over.offset), to - from,
                      region.begin() + static_cast<std::ptrdiff_t>(from - write.offset));
      }
      p.sums.push_back(Sum(region));
    }
    p.state.oldSize = file->SizeOnDisk();
    if (p.state.hasCounter) p.state.oldCounter = CounterOf(*file);
    any = any || !p.writes.empty();
  }
  if (!any) return;

  Writer body;
  body.U32(static_cast<std::uint32_t>(files.size()));
  std::uint32_t regions = 0;
  for (const Pending& p : pending) {
    body.U8(p.state.present);
    body.U64(p.state.oldSize);
    body.U64(p.state.newSize);
    body.U8(p.state.hasCounter);
    body.U16(p.state.oldCounter);
    body.U16(p.state.newCounter);
    regions += static_cast<std::uint32_t>(p.writes.size());
  }
  body.U32(regions);
  std::vector<std::uint8_t> old;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Pending& p = pending[i];
    for (std::size_t w = 0; w < p.writes.size(); ++w) {
      const auto& write = p.writes[w];
      const std::uint64_t end = std::min<std::uint64_t>(write.offset + write.bytes.size(), p.state.oldSize);
      old.assign(end > write.offset ? static_cast<std::size_t>(end - write.offset) : 0, 0);
      if (!old.empty()) files[i].file->ReadAt(write.offset, old, "area to be changed");
      body.U8(static_cast<std::uint8_t>(i));
      body.U64(write.offset);
      body.U32(static_cast<std::uint32_t>(write.bytes.size()));
      body.U64(p.sums[w]);
      body.U32(static_cast<std::uint32_t>(old.size()));
      body.Bytes(old);
    }
  }
  Writer head;
  head.Bytes(kMagic);
  head.U32(static_cast<std::uint32_t>(body.Out().size()));
  head.U64(Sum(body.Out()));
  head.Bytes(body.Out());
  file_.WriteAt(0, head.Out());
  if (sync) file_.Sync();

  for (std::size_t i = 0; i < files.size(); ++i)
    for (const auto& write : pending[i].writes) files[i].file->WriteAt(write.offset, write.bytes);
  if (sync)
    for (std::size_t i = 0; i < files.size(); ++i)
      if (!pending[i].writes.empty()) files[i].file->Sync();
  const std::uint8_t none[4] = {};
  file_.WriteAt(0, none);
}

void Journal::RemoveWhenIdle() {
  std::uint8_t magic[4] = {};
  if (file_.ReadSomeAt(0, magic) == 4 && std::memcmp(magic, kMagic, 4) == 0) return;
  std::error_code error;
  std::filesystem::remove(file_.Path(), error);
}

bool Journal::Recover(const std::vector<JournaledFile>& files) {
  std::uint8_t headBytes[kHeadSize] = {};
  if (file_.ReadSomeAt(0, headBytes) != kHeadSize || std::memcmp(headBytes, kMagic, 4) != 0) return false;
  ByteView head(headBytes, file_.Path(), "journal header");
  const std::uint32_t length = head.U32(4);
  const std::uint64_t sum = static_cast<std::uint64_t>(head.U32(8)) | static_cast<std::uint64_t>(head.U32(12)) << 32;
  const std::uint8_t none[4] = {};
  std::vector<std::uint8_t> bodyBytes(std::min(length, kMaxBody));
  // A journal cut short while it was written belongs to a change that never began.
  if (length > kMaxBody || file_.ReadSomeAt(kHeadSize, bodyBytes) != length || Sum(bodyBytes) != sum) {
    file_.WriteAt(0, none);
    return false;
  }
  std::vector<FileState> states;
  std::vector<Region> regions;
  try {
    Reader body(bodyBytes);
    const std::uint64_t count = body.Le(4);
    for (std::uint64_t i = 0; i < count; ++i) {
      FileState s;
      s.present = body.Le(1) != 0;
      s.oldSize = body.Le(8);
      s.newSize = body.Le(8);
      s.hasCounter = body.Le(1) != 0;
      s.oldCounter = static_cast<std::uint16_t>(body.Le(2));
      s.newCounter = static_cast<std::uint16_t>(body.Le(2));
      states.push_back(s);
    }
    const std::uint64_t regionCount = body.Le(4);
    for (std::uint64_t i = 0; i < regionCount; ++i) {
      Region r;
      r.file = static_cast<std::size_t>(body.Le(1));
      r.offset = body.Le(8);
      r.length = static_cast<std::uint32_t>(body.Le(4));
      r.newSum = body.Le(8);
      r.old = body.Bytes(static_cast<std::size_t>(body.Le(4)));
      if (r.file >= states.size() || r.old.size() > r.length) throw std::out_of_range("journal region");
      regions.push_back(r);
    }
  } catch (const std::out_of_range&) {
    states.clear();
  }
  if (states.size() != files.size()) {
    file_.WriteAt(0, none);
    return false;
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (states[i].present && (!files[i].file || states[i].hasCounter != files[i].hasCounter)) {
      file_.WriteAt(0, none);
      return false;
    }

  // Written by another program since: its state is newer than this journal's.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileState& s = states[i];
    if (!s.present) continue;
    const DiskFile& file = *files[i].file;
    const bool ours = s.hasCounter ? (CounterOf(file) == s.oldCounter || CounterOf(file) == s.newCounter)
                                   : (file.SizeOnDisk() == s.oldSize || file.SizeOnDisk() == s.newSize);
    if (!ours) {
      file_.WriteAt(0, none);
      return false;
    }
  }
  bool whole = true;
  std::vector<std::uint8_t> now;
  for (std::size_t i = 0; i < files.size() && whole; ++i)
    whole = !states[i].present || files[i].file->SizeOnDisk() == states[i].newSize;
  for (const Region& r : regions) {
    if (!whole) break;
    now.resize(r.length);
    whole = files[r.file].file->ReadSomeAt(r.offset, now) == r.length && Sum(now) == r.newSum;
  }
  if (whole) {
    file_.WriteAt(0, none);
    return false;
  }

  for (const Region& r : regions)
    if (!r.old.empty()) files[r.file].file->WriteAt(r.offset, r.old);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileState& s = states[i];
    if (!s.present) continue;
    DiskFile& file = *files[i].file;
    file.Truncate(s.oldSize);
    // A counter of its own, so that every program drops what it read meanwhile.
    if (s.hasCounter) PutCounter(file, static_cast<std::uint16_t>(s.newCounter + 1));
    file.Sync();
  }
  file_.WriteAt(0, none);
  file_.Sync();
  return true;
}

}  // namespace xbase
