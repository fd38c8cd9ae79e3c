/*
 * Reads, searches and edits the B-trees of a multi-tag index file made of 1024-byte pages.
 * NsxIndex owns the file, the header state and a cache of decoded pages; each NsxTag walks one
 * tree through an NsxPath, the stack of pages and positions from the root down. Entries live in
 * branches as well as leaves, so a walk climbs onto a branch key between two leaves. Edits end in
 * Store, which splits a page that no longer fits, and WritePage, which updates file and cache
 * together. CommitChanges must follow a set of edits, because it writes the counter and size by
 * which ChangedOnDisk tells that the cache is stale.
 */
#include "platform/xbase/NsxIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/xbase/Bytes.h"
#include "platform/xbase/EApolloError.h"

namespace xbase {
namespace {

constexpr std::size_t kPage = 1024;
constexpr std::size_t kRootHeadSize = 14;
constexpr std::size_t kTagItemSize = 16;
constexpr int kMaxTags = 50;
constexpr std::size_t kTagNameSize = 12;
constexpr std::size_t kExprSize = 256;
// The size byte of a leaf entry counts modulo 256, so this limit keeps the values DecodeLeaf has
// to tell apart from colliding.
constexpr int kMaxKeySize = 250;
// A leaf starts with flags, record number size, u16 count and u16 used bytes. A branch starts with
// flags, one byte, u16 count and the u32 leftmost child, hence 8.
constexpr std::size_t kLeafKeys = 6;
constexpr std::size_t kBranchKeys = 8;
constexpr std::uint8_t kRle = 0xFF;
constexpr std::size_t kMaxDepth = 48;
constexpr std::size_t kCacheLimit = 16384;  // decoded pages, some 20 MB at most
constexpr std::uint8_t kBranch = 0, kRootFlag = 1, kLeaf = 2;

enum KeyTypeCode : std::uint16_t { kLNum = 0x0002, kDNum = 0x0008, kLDate = 0x0020, kLog = 0x0080, kChar = 0x0400 };

// Gives eight bytes, highest first, whose memcmp order is the numeric order: the sign bit is
// flipped for values from zero up, and all bits are inverted for negative ones. So 1.0 (3F F0 ...)
// becomes BF F0 00 ..., and -1.0 (BF F0 ...) becomes 40 0F FF ..., which sorts lower.
void DoubleToKey(double d, std::uint8_t* out) {
  // Minus zero passes the test `d >= 0` with its sign bit set; the flip would then give all zero
  // bytes, below every negative number.
  if (d == 0) d = 0;  // no negative zero
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  if (d >= 0) bits ^= 0x8000000000000000ull;
  else bits = ~bits;
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
}

// At least two bytes are used: 65535 still takes 2, 65536 takes 3.
int RecordBytes(std::uint32_t rec) { return rec < 0x10000 ? 2 : rec < 0x1000000 ? 3 : 4; }

// Reads the lowest byte first, the order PutUint writes; `n` is at most 4, or high bytes would be
// shifted out.
std::uint32_t Uint(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

void PutUint(std::vector<std::uint8_t>& out, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Appends the rest of a key, run-length coded; false (and nothing appended) when the
// coded form would not be shorter than `limit`.
bool AppendRunLengthCoded(std::vector<std::uint8_t>& out, const std::uint8_t* begin, const std::uint8_t* end,
                          std::size_t limit) {
  const std::size_t start = out.size();
  for (const std::uint8_t* p = begin; p < end;) {
    std::size_t run = 1;
    while (p + run < end && p[run] == *p && run < 250) ++run;
    // A coded run takes three bytes, so it pays from four equal bytes on. For 0xFF it pays from
    // two, because a single 0xFF already needs two bytes.
    if (run >= 4 || (*p == kRle && run >= 2)) {
      out.insert(out.end(), {kRle, static_cast<std::uint8_t>(run), *p});
      p += run;
    } else if (*p == kRle) {
      // The marker with count 1 stands for one literal 0xFF; the decoder reads no fill byte after
      // it.
      out.insert(out.end(), {kRle, 1});
      ++p;
    } else {
      out.push_back(*p++);
    }
    // Reaching `limit` exactly also fails. DecodeLeaf takes a rest that fills the key to its full
    // length as plain bytes, so a coded form of that same length would be misread.
    if (out.size() - start >= limit) {
      out.resize(start);
      return false;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Pages

namespace {

// A branch has count + 1 children: child i holds the entries before key i, and the last child
// those after the last key. Entries have a fixed size, child, record and key: with 10-byte keys an
// entry takes 18 bytes and 56 of them fit.
NsxPage DecodeBranch(const ByteView& page, std::uint32_t offset, int keySize) {
  NsxPage out;
  out.offset = offset;
  out.leaf = false;
  out.root = page.U8(0) & kRootFlag;
  out.count = page.U16(2);
  const std::size_t entry = static_cast<std::size_t>(keySize) + 8;
  if (kBranchKeys + out.count * entry > kPage) page.Fail("holds more keys than fit in it");
  out.children.push_back(page.U32(4));
  for (int i = 0; i < out.count; ++i) {
    const std::size_t at = kBranchKeys + static_cast<std::size_t>(i) * entry;
    out.children.push_back(page.U32(at));
    out.recs.push_back(page.U32(at + 4));
    const auto key = page.Sub(at + 8, static_cast<std::size_t>(keySize));
    out.keys.insert(out.keys.end(), key.begin(), key.end());
  }
  return out;
}

// `key` comes in as the key in front of the page and then serves as the running previous key: each
// entry overwrites only what differs from it, and a full-length copy goes into `out.keys`. The
// entries can therefore only be decoded in order from the first.
NsxPage DecodeLeaf(const ByteView& page, std::uint32_t offset, int keySize, std::uint8_t trail,
                   std::vector<std::uint8_t> key) {
  NsxPage out;
  out.offset = offset;
  out.root = page.U8(0) & kRootFlag;
  out.count = page.U16(2);
  const int recLen = page.U8(1);
  const std::size_t used = page.U16(4);
  if (recLen < 1 || recLen > 4) page.Fail("gives an impossible record number size");
  if (used < kLeafKeys || used > kPage) page.Fail("gives an impossible used area");
  // Each entry takes at least its record number and a size byte, which bounds the count before
  // memory is reserved for it.
  if (static_cast<std::size_t>(out.count) * (static_cast<std::size_t>(recLen) + 1) > used) page.Fail("counts more keys than it holds");
  key.resize(static_cast<std::size_t>(keySize), trail);
  const auto bytes = page.Sub(0, kPage);
  const std::size_t len = static_cast<std::size_t>(keySize);
  std::size_t at = kLeafKeys;
  out.keys.reserve(static_cast<std::size_t>(out.count) * len);
  for (int i = 0; i < out.count; ++i) {
    if (at + static_cast<std::size_t>(recLen) >= used) page.Fail("has a key beyond its used area");
    out.recs.push_back(Uint(&bytes[at], recLen));
    at += static_cast<std::size_t>(recLen);
    const std::uint8_t size = bytes[at++];
    // A size byte of recLen + 1 means the key equals the one before, and nothing more is stored.
    // Otherwise the byte is recLen + 2 plus the length of the rest, and a byte with the count of
    // shared leading bytes follows.
    if (size != recLen + 1) {
      // The narrowing undoes a wrap: record size 4 with a rest of 250 makes 256, stored as 0, and
      // 0 - 6 in eight bits is 250 again.
      const std::size_t rest = static_cast<std::uint8_t>(size - (recLen + 2));
      if (rest > static_cast<std::size_t>(kMaxKeySize) || at + rest >= used) page.Fail("has a key longer than its tag");
      std::size_t dup = bytes[at++];
      // When shared bytes and rest add up to the key length, the rest is plain bytes and a 0xFF in
      // it has no special meaning.
      if (dup + rest == len) {
        std::copy_n(&bytes[at], rest, key.begin() + static_cast<std::ptrdiff_t>(dup));
        at += rest;
      } else if (dup + rest > len) {
        page.Fail("has a key longer than its tag");
      } else {
        // From here `dup` is the write position in the key. `left` also drops for each count and
        // fill byte read, so a code cannot run past its own entry.
        for (std::size_t left = rest; left > 0; --left) {
          std::uint8_t c = bytes[at++];
          if (c == kRle) {
            if (--left == 0) page.Fail("has a broken run-length code");
            const std::uint8_t repeat = bytes[at++];
            if (repeat != 1) {
              if (--left == 0 || repeat + dup > len) page.Fail("has a key longer than its tag");
              const std::uint8_t fill = bytes[at++];
              std::fill_n(key.begin() + static_cast<std::ptrdiff_t>(dup), repeat, fill);
              dup += repeat;
              continue;
            }
          }
          if (dup >= len) page.Fail("has a key longer than its tag");
          key[dup++] = c;
        }
        // The encoder drops trailing fill bytes, so they are put back here; without this the tail
        // of the previous key would show through.
        std::fill(key.begin() + static_cast<std::ptrdiff_t>(dup), key.end(), trail);
      }
    }
    out.keys.insert(out.keys.end(), key.begin(), key.end());
  }
  return out;
}

// `before` is the key in front of the page (the branch key before it), which the first
// key may share bytes with; empty stores the first key whole.
std::optional<std::vector<std::uint8_t>> EncodeLeaf(const NsxPage& page, int keySize, std::uint8_t trail,
                                                    const std::vector<std::uint8_t>& before) {
  // The largest record number sets the width for the whole page: one record 70000 makes each entry
  // use three bytes. An insert can therefore enlarge all entries of a leaf.
  std::uint32_t maxRec = 0;
  for (std::uint32_t rec : page.recs) maxRec = std::max(maxRec, rec);
  const int recLen = RecordBytes(maxRec);
  const std::size_t len = static_cast<std::size_t>(keySize);
  std::vector<std::uint8_t> out{static_cast<std::uint8_t>(kLeaf | (page.root ? kRootFlag : 0)),
                                static_cast<std::uint8_t>(recLen), 0, 0, 0, 0};
  out.reserve(kPage + 2 * len + 8);
  PutU16(out, 2, static_cast<std::uint16_t>(page.count));
  for (int i = 0; i < page.count; ++i) {
    const std::uint8_t* key = &page.keys[static_cast<std::size_t>(i) * len];
    PutUint(out, page.recs[static_cast<std::size_t>(i)], recLen);
    std::size_t dup = 0;
    // `before` counts only at full key length. It must be the key that KeyBefore will find when
    // the page is loaded again, or the first key decodes wrongly.
    const std::uint8_t* previous = i > 0 ? key - len : before.size() == len ? before.data() : nullptr;
    if (previous)
      while (dup < len && previous[dup] == key[dup]) ++dup;
    if (dup == len) {
      out.push_back(static_cast<std::uint8_t>(recLen + 1));
    } else {
      // Only fill bytes beyond the shared part are dropped. With 10-byte text keys and 2-byte
      // records, "ABC" after "ABB" is stored as the record, size 5, shared 2 and "C"; decoding
      // gives a rest of 1, and as 2 + 1 is below 10 it pads with blanks.
      const std::uint8_t* end = key + len;
      while (end > key + dup && end[-1] == trail) --end;
      const std::size_t sizeAt = out.size();
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(dup));
      // The fallback stores the bytes up to the full key length, trailing fill included, because
      // that length is what marks them as plain.
      if (!AppendRunLengthCoded(out, key + dup, end, len - dup)) out.insert(out.end(), key + dup, key + len);
      out[sizeAt] = static_cast<std::uint8_t>(recLen + 2 + (out.size() - sizeAt - 2));
    }
    // An empty result is no error in itself; Store answers it by splitting the page.
    if (out.size() > kPage) return std::nullopt;
  }
  PutU16(out, 4, static_cast<std::uint16_t>(out.size()));
  out.resize(kPage, 0);
  return out;
}

// Branch keys are neither shortened nor tied to a neighbour, so whether the page fits depends on
// the count alone, and a key can be replaced by another without growing the page.
std::optional<std::vector<std::uint8_t>> EncodeBranch(const NsxPage& page, int keySize) {
  const std::size_t len = static_cast<std::size_t>(keySize);
  if (kBranchKeys + static_cast<std::size_t>(page.count) * (len + 8) > kPage) return std::nullopt;
  std::vector<std::uint8_t> out{static_cast<std::uint8_t>(kBranch | (page.root ? kRootFlag : 0)), 4, 0, 0};
  PutU16(out, 2, static_cast<std::uint16_t>(page.count));
  PutUint(out, page.children[0], 4);
  for (int i = 0; i < page.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    PutUint(out, page.children[k + 1], 4);
    PutUint(out, page.recs[k], 4);
    out.insert(out.end(), page.keys.begin() + static_cast<std::ptrdiff_t>(k * len),
               page.keys.begin() + static_cast<std::ptrdiff_t>((k + 1) * len));
  }
  out.resize(kPage, 0);
  return out;
}

// The span points into the page's own key buffer and must not outlive the page.
std::span<const std::uint8_t> KeyAt(const NsxPage& page, int i, int keySize) {
  return std::span(page.keys).subspan(static_cast<std::size_t>(i) * static_cast<std::size_t>(keySize),
                                      static_cast<std::size_t>(keySize));
}

}  // namespace

// ---------------------------------------------------------------------------------
// Tags

NsxTag::NsxTag(NsxIndex& index, const std::string& name, std::uint32_t headerOffset,
               const std::vector<FieldInfo>& fields)
    : index_(index), name_(name), headerOffset_(headerOffset),
      key_([&] {
        // The key expression is built in the initialiser list, before the body runs, so the header
        // page is read here and once more below.
        const auto bytes = index.ReadPage(headerOffset);
        ByteView header(bytes, index.Path(), "tag " + name + " header");
        return Expression(header.Text(14, kExprSize), fields, index.Path());
      }()) {
  const auto bytes = index.ReadPage(headerOffset);
  ByteView header(bytes, index.Path(), "header of tag " + name_);
  const std::uint16_t type = header.U16(6);
  keySize_ = header.U16(8);
  // Keys lie in ascending order whatever this says; no comparing or walking method below looks at
  // it.
  descending_ = header.U16(12) != 0;
  switch (type) {
    case kLNum:
    case kDNum: keyType_ = 'N'; break;
    case kLDate: keyType_ = 'D'; break;
    case kLog: keyType_ = 'L'; break;
    case kChar: keyType_ = 'C'; break;
    default: header.Fail("gives an unknown key type");
  }
  // The fill byte pads short keys and is also what the leaf coding drops and restores, so both
  // must use the same one.
  trail_ = keyType_ == 'C' ? ' ' : 0;
  const bool sizeFits = keyType_ == 'C' ? keySize_ >= 1 && keySize_ <= kMaxKeySize
                        : keyType_ == 'L' ? keySize_ == 1 : keySize_ == 8;
  if (!sizeFits) header.Fail("gives a key size that does not fit its key type");
  const std::string forText = header.Text(270, kExprSize);
  if (!forText.empty()) for_ = std::make_unique<Expression>(forText, fields, index.Path());
  root_ = header.U32(2);
}

// Only the root can move under an open tag, through a split; key type, key size and expressions
// are kept as first read.
void NsxTag::Reload() {
  const auto bytes = index_.ReadPage(headerOffset_);
  root_ = ByteView(bytes, index_.Path(), "header of tag " + name_).U32(2);
}

// Text longer than the key is cut and shorter text is padded with the fill byte. Numbers and dates
// both go through DoubleToKey, and 'F' sorts before 'T', so plain byte comparison orders every key
// type.
std::vector<std::uint8_t> NsxTag::KeyOf(const EvalContext& record) const {
  const Value v = key_.Evaluate(record);
  std::vector<std::uint8_t> key(static_cast<std::size_t>(keySize_), trail_);
  auto wrong = [&] { throw EApolloError(index_.Path() + ": key of tag " + name_ + " gives a value of the wrong type"); };
  switch (keyType_) {
    case 'C':
      if (v.kind != Value::Kind::Char) wrong();
      std::copy_n(v.text.begin(), std::min(v.text.size(), key.size()), key.begin());
      break;
    case 'N':
      if (v.kind != Value::Kind::Number) wrong();
      DoubleToKey(v.number, key.data());
      break;
    case 'D':
      if (v.kind != Value::Kind::Date) wrong();
      DoubleToKey(v.day, key.data());
      break;
    default:
      if (v.kind != Value::Kind::Logical) wrong();
      key[0] = v.logical ? 'T' : 'F';
  }
  return key;
}

bool NsxTag::Takes(const EvalContext& record) const { return !for_ || for_->Holds(record); }

// `length` tells Find how many bytes to compare. For text it is what was typed: "Sm" on a 10-byte
// key gives 2, so a search lands on the first key starting with "Sm". The other types compare the
// whole key.
std::vector<std::uint8_t> NsxTag::KeyFromText(const std::string& text, int& length) const {
  std::vector<std::uint8_t> key(static_cast<std::size_t>(keySize_), trail_);
  length = keySize_;
  auto notValid = [&](const char* what) {
    throw EApolloError(index_.Path() + ": \"" + text + "\" is not " + what + " for tag " + name_);
  };
  switch (keyType_) {
    case 'C':
      length = static_cast<int>(std::min<std::size_t>(text.size(), key.size()));
      std::copy_n(text.begin(), length, key.begin());
      break;
    case 'N': {
      const auto first = text.find_first_not_of(' ');
      if (first == std::string::npos) notValid("a number");
      char* end = nullptr;
      const double number = std::strtod(text.c_str() + first, &end);
      // Blanks around the number are accepted, anything else after it is not: "12 " passes and
      // "12x" is refused.
      if (end == text.c_str() + first || std::string_view(end).find_first_not_of(' ') != std::string_view::npos)
        notValid("a number");
      DoubleToKey(number, key.data());
      break;
    }
    case 'D': {
      const std::int32_t day = JulianFromDbfText(text);
      // Day 0 stands for a failed conversion, except when the text is blank: that is a legal empty
      // date and gets the key of 0.
      if (day == 0 && text.find_first_not_of(' ') != std::string::npos) notValid("a date (YYYYMMDD)");
      DoubleToKey(day, key.data());
      break;
    }
    default:
      if (text.empty()) notValid("a logical value");
      // A leading dot is skipped when more follows, so ".T." reads as true. Any letter other than
      // T or Y, in either case, gives false.
      key[0] = std::string("TtYy").find(text[0] == '.' && text.size() > 1 ? text[1] : text[0]) != std::string::npos ? 'T' : 'F';
  }
  return key;
}

int NsxTag::Compare(std::span<const std::uint8_t> stored, std::span<const std::uint8_t> key, int length) const {
  const int c = std::memcmp(stored.data(), key.data(), static_cast<std::size_t>(length));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Equal keys are ordered by record number, so each entry has one definite place and can be found
// again among duplicates.
int NsxTag::EntryCompare(std::span<const std::uint8_t> a, std::uint32_t ra, std::span<const std::uint8_t> b,
                         std::uint32_t rb) const {
  const int c = Compare(a, b, keySize_);
  if (c != 0) return c;
  return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// Returns the branch key that separates the page below `path` from what precedes it: the nearest
// branch entered at an index above 0 holds it. With the root at index 2 and a branch below at 0,
// it is key 1 of the root. Empty means the page is the leftmost of its level.
std::vector<std::uint8_t> NsxTag::KeyBefore(const NsxPath& path) const {
  for (auto step = path.steps.rbegin(); step != path.steps.rend(); ++step) {
    if (!step->page->leaf && step->index > 0) {
      const auto key = KeyAt(*step->page, step->index - 1, keySize_);
      return {key.begin(), key.end()};
    }
  }
  return {};
}

// `path` must hold the steps above the page, with the indexes of the children taken, because a
// leaf's first key may borrow bytes from the branch key before it. Cached pages are already
// expanded and need no path.
std::shared_ptr<const NsxPage> NsxTag::Load(std::uint32_t offset, const NsxPath& path) const {
  auto& cache = index_.cache_;
  if (auto hit = cache.find(offset); hit != cache.end()) {
    // Only a damaged index lets two tags point at one page.
    if (hit->second->tag != this)
      throw EApolloError(index_.Path() + ": page at " + std::to_string(offset) + " belongs to tags " +
                         hit->second->tag->Name() + " and " + name_);
    return hit->second;
  }
  const std::vector<std::uint8_t> keyBefore = KeyBefore(path);
  const auto bytes = index_.ReadPage(offset);
  ByteView page(bytes, index_.Path(), "page at " + std::to_string(offset) + " of tag " + name_);
  const std::uint8_t type = page.U8(0);
  if (type > (kLeaf | kRootFlag)) page.Fail("is not an index page");
  NsxPage content = (type & kLeaf) ? DecodeLeaf(page, offset, keySize_, trail_, keyBefore) : DecodeBranch(page, offset, keySize_);
  content.tag = this;
  // Pages are shared and constant: a path keeps its page alive and unchanged when the cache drops
  // or replaces the entry.
  auto decoded = std::make_shared<const NsxPage>(std::move(content));
  if (cache.size() >= kCacheLimit) {
    // Forget every other page; the map's order makes that a fair sample.
    std::size_t seen = 0;
    for (auto it = cache.begin(); it != cache.end();) it = seen++ % 2 == 0 ? cache.erase(it) : std::next(it);
  }
  cache.emplace(offset, decoded);
  return decoded;
}

// Appends the steps down to the first or last leaf. In an empty leaf the position is 0 or -1,
// which is no entry, so a Settle call has to follow.
void NsxTag::Descend(NsxPath& path, std::uint32_t offset, bool leftmost) const {
  for (;;) {
    if (path.steps.size() >= kMaxDepth)
      throw EApolloError(index_.Path() + ": page pointers of tag " + name_ + " loop");
    auto page = Load(offset, path);
    if (page->leaf) {
      path.steps.push_back({page, leftmost ? 0 : page->count - 1});
      return;
    }
    const int child = leftmost ? 0 : page->count;
    offset = page->children[static_cast<std::size_t>(child)];
    path.steps.push_back({std::move(page), child});
  }
}

// Turns a position past the end of a leaf into the next entry. As child i lies before key i, the
// first branch above whose index is below its count holds that entry at this very index. When none
// is left, the path ends up without steps and invalid.
bool NsxTag::SettleForward(NsxPath& path) const {
  path.onBranchKey = false;
  if (path.steps.back().index < path.steps.back().page->count) return path.valid = true;
  path.steps.pop_back();
  while (!path.steps.empty()) {
    auto& step = path.steps.back();
    if (step.index < step.page->count) {
      path.onBranchKey = true;
      return path.valid = true;
    }
    path.steps.pop_back();
  }
  return path.valid = false;
}

// The mirror case: the entry before child i is key i - 1, so the index drops by one when the walk
// stops on a branch.
bool NsxTag::SettleBackward(NsxPath& path) const {
  path.onBranchKey = false;
  if (path.steps.back().index >= 0) return path.valid = true;
  path.steps.pop_back();
  while (!path.steps.empty()) {
    auto& step = path.steps.back();
    if (step.index > 0) {
      --step.index;
      path.onBranchKey = true;
      return path.valid = true;
    }
    path.steps.pop_back();
  }
  return path.valid = false;
}

bool NsxTag::First(NsxPath& path) const {
  path = {};
  Descend(path, root_, true);
  return SettleForward(path);
}

bool NsxTag::Last(NsxPath& path) const {
  path = {};
  Descend(path, root_, false);
  return SettleBackward(path);
}

// An invalid path may have no steps, so the test must come before `back()`.
bool NsxTag::Next(NsxPath& path) const {
  if (!path.valid) return false;
  auto& step = path.steps.back();
  if (path.onBranchKey) {
    // The index must move before Descend: it selects the child after the key, and KeyBefore reads
    // it to decode that child's first leaf.
    ++step.index;
    Descend(path, step.page->children[static_cast<std::size_t>(step.index)], true);
  } else {
    ++step.index;
  }
  return SettleForward(path);
}

bool NsxTag::Prev(NsxPath& path) const {
  if (!path.valid) return false;
  auto& step = path.steps.back();
  if (path.onBranchKey) {
    // The index of a branch key is also that of the child in front of it, so it stays as it is.
    Descend(path, step.page->children[static_cast<std::size_t>(step.index)], false);
  } else {
    --step.index;
  }
  return SettleBackward(path);
}

// Lands on the first entry not below the key, or above it with `after`. For keys A, A, B a search
// for A gives the first A, and with `after` gives B. `rec` 0 ignores record numbers; any other
// value needs the full key length, as records are ordered only among equal whole keys.
bool NsxTag::Find(NsxPath& path, std::span<const std::uint8_t> key, int length, std::uint32_t rec, bool after) const {
  path = {};
  auto taken = [&](const NsxPage& page, int i) {
    int c = Compare(KeyAt(page, i, keySize_), key, length);
    if (c == 0 && rec != 0) {
      const std::uint32_t r = page.recs[static_cast<std::size_t>(i)];
      c = r < rec ? -1 : r > rec ? 1 : 0;
    }
    return after ? c > 0 : c >= 0;
  };
  auto firstTaken = [&](const NsxPage& page) {
    int low = 0, high = page.count;
    while (low < high) {
      const int mid = (low + high) / 2;
      if (taken(page, mid)) high = mid;
      else low = mid + 1;
    }
    return low;
  };
  std::uint32_t offset = root_;
  for (;;) {
    if (path.steps.size() >= kMaxDepth)
      throw EApolloError(index_.Path() + ": page pointers of tag " + name_ + " loop");
    auto page = Load(offset, path);
    const int i = firstTaken(*page);
    const bool leaf = page->leaf;
    // The child in front of the first matching entry may hold earlier matches. If its leaf has
    // none, SettleForward climbs back to this same index.
    if (!leaf) offset = page->children[static_cast<std::size_t>(i)];
    path.steps.push_back({std::move(page), i});
    if (leaf) return SettleForward(path);
  }
}

// The path must be valid, and the span lives only as long as the page the path holds.
std::span<const std::uint8_t> NsxTag::Key(const NsxPath& path) const {
  const auto& step = path.steps.back();
  return KeyAt(*step.page, step.index, keySize_);
}

std::uint32_t NsxTag::Rec(const NsxPath& path) const {
  const auto& step = path.steps.back();
  return step.page->recs[static_cast<std::size_t>(step.index)];
}

std::optional<std::vector<std::uint8_t>> NsxTag::Encode(const NsxPage& page, const std::vector<std::uint8_t>& before) const {
  return page.leaf ? EncodeLeaf(page, keySize_, trail_, before) : EncodeBranch(page, keySize_);
}

// Without `bytes` the page is encoded with no preceding key. The cache gets a new page object
// instead of a changed one, and `page.tag` must be set, since Load checks it on each hit.
void NsxTag::WritePage(NsxPage page, std::optional<std::vector<std::uint8_t>> bytes) {
  if (!bytes) bytes = Encode(page, {});
  if (!bytes) throw EApolloError(index_.Path() + ": a page of tag " + name_ + " overflows");
  index_.WriteRaw(page.offset, *bytes);
  const std::uint32_t offset = page.offset;
  index_.cache_[offset] = std::make_shared<const NsxPage>(std::move(page));
  ++index_.generation_;
}

void NsxTag::SetRoot(std::uint32_t offset) {
  std::uint8_t value[4];
  PutU32(value, 0, offset);
  index_.WriteRaw(headerOffset_ + 2, value);
  root_ = offset;
}

// Puts the entry in front of the position in the last step. In a branch `child` goes to the right
// of the new key, because a split leaves the lower half at its old offset; in a leaf it is
// ignored.
void NsxTag::InsertInto(NsxPath& path, std::vector<std::uint8_t> key, std::uint32_t rec, std::uint32_t child) {
  NsxPage page = *path.steps.back().page;
  const std::size_t len = static_cast<std::size_t>(keySize_);
  const std::size_t at = static_cast<std::size_t>(path.steps.back().index);
  page.keys.insert(page.keys.begin() + static_cast<std::ptrdiff_t>(at * len), key.begin(), key.end());
  page.recs.insert(page.recs.begin() + static_cast<std::ptrdiff_t>(at), rec);
  if (!page.leaf) page.children.insert(page.children.begin() + static_cast<std::ptrdiff_t>(at + 1), child);
  ++page.count;
  Store(path, std::move(page), false);
}

// Stores `page` in place of the last step and removes that step, so afterwards the path ends at
// the parent, ready to take the key of a split. `wholeFirstKey` frees a leaf from the branch key
// before it, for when that key is about to change.
void NsxTag::Store(NsxPath& path, NsxPage page, bool wholeFirstKey) {
  const std::vector<std::uint8_t> before = page.leaf && !wholeFirstKey ? KeyBefore(path) : std::vector<std::uint8_t>{};
  path.steps.pop_back();
  if (auto bytes = Encode(page, before)) {
    WritePage(std::move(page), std::move(bytes));
    return;
  }
  // Split in two; the middle key goes up to the parent (or to a new root).
  const std::size_t len = static_cast<std::size_t>(keySize_);
  // With 9 entries, mid is 4: entries 0 to 3 stay, entry 4 moves up and 5 to 8 go right. The
  // middle entry is kept in the parent only, not copied.
  const int mid = page.count / 2;
  const std::size_t m = static_cast<std::size_t>(mid);
  NsxPage right;
  right.tag = this;
  right.offset = index_.NewPage();
  right.leaf = page.leaf;
  right.count = page.count - mid - 1;
  right.keys.assign(page.keys.begin() + static_cast<std::ptrdiff_t>((m + 1) * len), page.keys.end());
  right.recs.assign(page.recs.begin() + static_cast<std::ptrdiff_t>(m + 1), page.recs.end());
  if (!page.leaf) right.children.assign(page.children.begin() + static_cast<std::ptrdiff_t>(m + 1), page.children.end());
  std::vector<std::uint8_t> up(page.keys.begin() + static_cast<std::ptrdiff_t>(m * len),
                               page.keys.begin() + static_cast<std::ptrdiff_t>((m + 1) * len));
  const std::uint32_t upRec = page.recs[m];
  page.count = mid;
  page.keys.resize(m * len);
  page.recs.resize(m);
  if (!page.leaf) page.children.resize(m + 1);
  const bool wasRoot = page.root;
  page.root = false;
  const std::uint32_t leftOffset = page.offset, rightOffset = right.offset;
  // The key moving up will stand directly before the right page, so a right leaf may share bytes
  // with it. Both halves are encoded before either is written, so an overflow leaves the existing
  // pages as they were.
  auto rightBytes = Encode(right, page.leaf ? up : std::vector<std::uint8_t>{});
  auto leftBytes = Encode(page, before);
  if (!rightBytes || !leftBytes) throw EApolloError(index_.Path() + ": a page of tag " + name_ + " overflows");
  // The new right page and its link come before the shrunk left page, so that a write
  // cut short leaves keys twice, never a key missing.
  WritePage(std::move(right), std::move(rightBytes));
  if (!wasRoot && !path.steps.empty()) {
    // The parent's step still points at the child being split, which puts the key at that index
    // and the right page just after it. The parent may split in turn, up to the root.
    InsertInto(path, std::move(up), upRec, rightOffset);
    WritePage(std::move(page), std::move(leftBytes));
    return;
  }
  NsxPage root;
  root.tag = this;
  root.offset = index_.NewPage();
  root.leaf = false;
  root.root = true;
  root.count = 1;
  root.keys = std::move(up);
  root.recs = {upRec};
  root.children = {leftOffset, rightOffset};
  const std::uint32_t rootOffset = root.offset;
  WritePage(std::move(root));
  // The header turns to the new root only once that page is written. This is the one place where
  // the tree gains a level.
  SetRoot(rootOffset);
  WritePage(std::move(page), std::move(leftBytes));
}

// The path must stand on a leaf entry. Leaves are not merged, so one may become empty and stay
// linked; the Settle methods and Remove allow for that.
void NsxTag::EraseAt(NsxPath& path, bool wholeFirstKey) {
  NsxPage leaf = *path.steps.back().page;
  const std::size_t len = static_cast<std::size_t>(keySize_);
  const std::size_t i = static_cast<std::size_t>(path.steps.back().index);
  leaf.keys.erase(leaf.keys.begin() + static_cast<std::ptrdiff_t>(i * len),
                  leaf.keys.begin() + static_cast<std::ptrdiff_t>((i + 1) * len));
  leaf.recs.erase(leaf.recs.begin() + static_cast<std::ptrdiff_t>(i));
  --leaf.count;
  Store(path, std::move(leaf), wholeFirstKey);
}

// The result of Find must be tested first, as Key and Rec need a valid path.
bool NsxTag::FindExact(NsxPath& path, std::span<const std::uint8_t> key, std::uint32_t rec) const {
  return Find(path, key, keySize_, rec, false) && Compare(Key(path), key, keySize_) == 0 && Rec(path) == rec;
}

// Descends to a leaf even when an equal key sits in a branch, since branches gain entries only
// through splits; Find could stop on the branch key. An entry already present is not detected, and
// the new one goes after it.
void NsxTag::Insert(std::span<const std::uint8_t> key, std::uint32_t rec) {
  NsxPath path;
  std::uint32_t offset = root_;
  for (;;) {
    if (path.steps.size() >= kMaxDepth) throw EApolloError(index_.Path() + ": page pointers of tag " + name_ + " loop");
    auto page = Load(offset, path);
    int low = 0, high = page->count;
    while (low < high) {
      const int mid = (low + high) / 2;
      if (EntryCompare(KeyAt(*page, mid, keySize_), page->recs[static_cast<std::size_t>(mid)], key, rec) > 0) high = mid;
      else low = mid + 1;
    }
    const bool leaf = page->leaf;
    if (!leaf) offset = page->children[static_cast<std::size_t>(low)];
    path.steps.push_back({std::move(page), low});
    if (leaf) break;
  }
  InsertInto(path, std::vector<std::uint8_t>(key.begin(), key.end()), rec, 0);
}

// Throws when the key and record are not in the tag, so the caller must pass the key under which
// the record was stored.
void NsxTag::Remove(std::span<const std::uint8_t> key, std::uint32_t rec) {
  NsxPath path;
  auto lacks = [&] {
    return EApolloError(index_.Path() + ": tag " + name_ + " lacks the key of record " + std::to_string(rec));
  };
  if (!FindExact(path, key, rec)) throw lacks();
  if (!path.onBranchKey) {
    EraseAt(path, false);
    return;
  }
  // A branch key gives way to its neighbour from a leaf, which moves up in its place.
  // First the leaf after the branch key stores its first key whole, as it may share
  // bytes with the key that is going.
  NsxPath after = path;
  if (Next(after) && !after.onBranchKey) Store(after, *after.steps.back().page, true);
  for (bool before : {true, false}) {
    // Storing a page may split it and change the branches above, and a path keeps the old pages,
    // so the search starts afresh.
    if (!FindExact(path, key, rec) || !path.onBranchKey) throw lacks();
    NsxPath neighbour = path;
    // The neighbour is itself a branch key when the leaf on that side is empty. Then the other
    // side is tried, and if both fail the removal is refused.
    if (!(before ? Prev(neighbour) : Next(neighbour)) || neighbour.onBranchKey) continue;
    const auto moved = Key(neighbour);
    // The key is copied because `moved` points into the page held by `neighbour`, whose step
    // EraseAt removes.
    const std::vector<std::uint8_t> up(moved.begin(), moved.end());
    const std::uint32_t upRec = Rec(neighbour);
    // When the neighbour comes from the leaf after, the branch key in front of that leaf is about
    // to change, so its new first key must be stored whole.
    EraseAt(neighbour, true);
    // The erase may have split pages above: find the branch key again.
    if (!FindExact(path, key, rec) || !path.onBranchKey) throw lacks();
    NsxPage branch = *path.steps.back().page;
    const std::size_t i = static_cast<std::size_t>(path.steps.back().index);
    // Only key and record are swapped; the child pointers stay right, because the moved entry was
    // the nearest one on its side.
    std::copy(up.begin(), up.end(), branch.keys.begin() + static_cast<std::ptrdiff_t>(i * up.size()));
    branch.recs[i] = upRec;
    WritePage(std::move(branch));
    return;
  }
  throw EApolloError(index_.Path() + ": tag " + name_ + " is too sparse to remove the key of record " + std::to_string(rec));
}

// ---------------------------------------------------------------------------------
// The index file

NsxIndex::NsxIndex(const std::string& path, Access access, Sharing sharing, const std::vector<FieldInfo>& fields)
    : file_(path, access, sharing) {
  std::vector<std::uint8_t> root(kPage);
  file_.ReadAt(0, root, "index header");
  ByteView header(root, file_.Path(), "index header");
  const std::uint8_t signature = header.U8(0);
  if (signature != 'i' && signature != 'I') header.Fail("is not that of an NSX index");
  // Page pointers count bytes in an 'i' file and pages in an 'I' file: byte 3072 is pointer 3072
  // or 3. This must be set before the tags are built, as their constructors call ReadPage.
  offsetUnit_ = signature == 'I' ? kPage : 1;
  const int count = header.U16(2);
  if (count > kMaxTags) header.Fail("counts more than 50 tags");
  counter_ = header.U16(4);
  freePage_ = header.U32(6);
  fileSize_ = header.U32(10);
  sizeOnDisk_ = file_.Size();
  for (int i = 0; i < count; ++i) {
    const std::size_t at = kRootHeadSize + static_cast<std::size_t>(i) * kTagItemSize;
    const std::string name = header.Text(at, kTagNameSize);
    tags_.push_back(std::make_unique<NsxTag>(*this, name, header.U32(at + kTagNameSize), fields));
  }
}

NsxIndex::~NsxIndex() = default;

// Takes no lock: cached pages may be used as long as the header matches. False means the cache is
// out of date and no read has begun.
bool NsxIndex::BeginOptimisticRead() {
  if (ChangedOnDisk()) return false;
  reading_ = Reading::Optimistic;
  return true;
}

void NsxIndex::BeginLockedRead() {
  file_.Lock(kLockBase, LockKind::Shared);
  reading_ = Reading::Locked;
}

// An optimistic read may have turned into a locked one in ReadPage, so the current state decides
// whether to unlock.
void NsxIndex::EndRead() {
  if (reading_ == Reading::Locked) file_.Unlock(kLockBase);
  reading_ = Reading::Free;
}

std::vector<std::uint8_t> NsxIndex::ReadPage(std::uint32_t offset) {
  if (reading_ == Reading::Optimistic) {
    // The lock comes before the second check, so the check holds for the read that follows.
    // StaleCache leaves with the lock still held, so EndRead is needed after it too.
    BeginLockedRead();
    if (ChangedOnDisk()) throw StaleCache{};
  }
  const std::uint64_t at = offset * offsetUnit_;
  // Page 0 is the file header and never a tree page; a pointer must also be page-aligned and its
  // whole page must lie within the file.
  if (at < kPage || at % kPage != 0 || at + kPage > file_.Size())
    throw EApolloError(file_.Path() + ": page pointer " + std::to_string(offset) + " leaves the file");
  std::vector<std::uint8_t> page(kPage);
  file_.ReadAt(at, page, "index page");
  return page;
}

void NsxIndex::WriteRaw(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  file_.WriteAt(offset * offsetUnit_, bytes);
  changed_ = true;
}

// Grows the file by one blank page and does not consult `freePage_`. From here `fileSize_` is
// ahead of the header on disk, so ChangedOnDisk reports a change until CommitChanges has run.
std::uint32_t NsxIndex::NewPage() {
  std::uint64_t end = std::max<std::uint64_t>(file_.Size(), fileSize_ * offsetUnit_);
  // Rounds up to a whole page: 5000 becomes 5120.
  end = (end + kPage - 1) / kPage * kPage;
  // The file size after the new page must still fit 32 bits: with byte pointers, 0xFFFFFC00 + 1024
  // would be 2 to the power of 32.
  if (end / offsetUnit_ >= 0xFFFFFC00ull) throw EApolloError(file_.Path() + ": index file is full");
  const std::vector<std::uint8_t> blank(kPage, 0);
  file_.WriteAt(end, blank);
  fileSize_ = static_cast<std::uint32_t>((end + kPage) / offsetUnit_);
  sizeOnDisk_ = end + kPage;
  changed_ = true;
  return static_cast<std::uint32_t>(end / offsetUnit_);
}

void NsxIndex::ReadRoot(std::vector<std::uint8_t>& root) const {
  root.resize(kRootHeadSize);
  file_.ReadAt(0, root, "index header");
}

bool NsxIndex::ChangedOnDisk() {
  const auto head = file_.MapHead(kPage);
  // A head too short to hold the counters is treated as changed.
  if (head.size() < kRootHeadSize) return true;
  ByteView header(head, file_.Path(), "index header");
  return header.U16(4) != counter_ || header.U32(10) != fileSize_;
}

bool NsxIndex::Refresh() { return Reload(false); }

void NsxIndex::Discard() { Reload(true); }

bool NsxIndex::Reload(bool always) {
  if (!always && !ChangedOnDisk()) return false;
  std::vector<std::uint8_t> root;
  ReadRoot(root);
  ByteView header(root, file_.Path(), "index header");
  const std::uint16_t counter = header.U16(4);
  const std::uint32_t size = header.U32(10);
  // The header is compared again as read by ReadRoot, so the cache is dropped only when that copy
  // differs too.
  if (!always && counter == counter_ && size == fileSize_) return false;
  changed_ = false;
  // Counter and size are taken over before the tags reload, because their ReadPage may compare
  // them with the file.
  counter_ = counter;
  freePage_ = header.U32(6);
  fileSize_ = size;
  sizeOnDisk_ = file_.Size();
  cache_.clear();
  // Marks positions taken before this as belonging to an older state, just as each page write
  // does.
  ++generation_;
  for (auto& tag : tags_) tag->Reload();
  return true;
}

// Raises the counter once for all writes since the last call and stores it with free page and file
// size in the ten bytes from offset 4. Without changes nothing is written, so other caches stay
// valid.
void NsxIndex::CommitChanges() {
  if (!changed_) return;
  ++counter_;
  std::uint8_t head[10];
  PutU16(head, 0, counter_);
  PutU32(head, 2, freePage_);
  PutU32(head, 6, fileSize_);
  file_.WriteAt(4, head);
  changed_ = false;
}

// Lays out a header page, then for each tag a header page and an empty root leaf: two tags make
// five pages, the second with its header at 3072 and its root at 4096. The four lists run in
// parallel and must have equal lengths.
void NsxIndex::Create(const std::string& path, const std::vector<FieldInfo>& fields,
                      const std::vector<std::string>& names, const std::vector<std::string>& keys,
                      const std::vector<std::string>& fors, const std::vector<bool>& descending) {
  if (names.empty() || names.size() > static_cast<std::size_t>(kMaxTags))
    throw EApolloError(path + ": an index holds 1 to 50 tags");
  std::size_t recordSize = 1;
  for (const FieldInfo& f : fields) recordSize += static_cast<std::size_t>(f.Length);
  // A blank record, with one byte for the deletion mark ahead of the fields, is evaluated to learn
  // type and size of each key. The length a text key has here becomes its fixed size.
  std::vector<std::uint8_t> blank(recordSize, ' ');
  const EvalContext context{blank, 0};
  std::vector<std::uint8_t> file(kPage * (1 + 2 * names.size()), 0);
  file[0] = 'i';
  PutU16(file, 2, static_cast<std::uint16_t>(names.size()));
  PutU32(file, 6, 0xFFFFFFFF);  // no free page
  PutU32(file, 10, static_cast<std::uint32_t>(file.size()));
  for (std::size_t t = 0; t < names.size(); ++t) {
    const std::string& name = names[t];
    // Names stop at 11 bytes and expressions at 255, which leaves a zero byte behind each in the
    // zeroed page.
    if (name.empty() || name.size() >= kTagNameSize || keys[t].size() >= kExprSize || fors[t].size() >= kExprSize)
      throw EApolloError(path + ": tag " + name + " cannot be created");
    const Value sample = Expression(keys[t], fields, path).Evaluate(context);
    // The result is not used; evaluating the condition lets a failure show before the file exists.
    if (!fors[t].empty()) Expression(fors[t], fields, path).Holds(context);
    std::uint16_t type = kChar;
    std::size_t size = 8;
    switch (sample.kind) {
      case Value::Kind::Char: size = sample.text.size(); break;
      case Value::Kind::Number: type = kDNum; break;
      case Value::Kind::Date: type = kLDate; break;
      case Value::Kind::Logical: type = kLog; size = 1; break;
      case Value::Kind::Nil: break;
    }
    if (size == 0 || size > static_cast<std::size_t>(kMaxKeySize) || sample.kind == Value::Kind::Nil)
      throw EApolloError(path + ": key of tag " + name + " gives no usable key");
    const std::uint32_t header = static_cast<std::uint32_t>(kPage * (1 + 2 * t));
    const std::uint32_t root = header + kPage;
    const std::size_t item = kRootHeadSize + t * kTagItemSize;
    for (std::size_t c = 0; c < name.size(); ++c)
      file[item + c] = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(name[c])));
    PutU32(file, item + kTagNameSize, header);
    auto tag = std::span(file).subspan(header, kPage);
    tag[0] = 'i';
    PutU32(tag, 2, root);
    PutU16(tag, 6, type);
    PutU16(tag, 8, static_cast<std::uint16_t>(size));
    PutU16(tag, 12, descending[t] ? 1 : 0);
    std::copy(keys[t].begin(), keys[t].end(), tag.begin() + 14);
    std::copy(fors[t].begin(), fors[t].end(), tag.begin() + 270);
    auto leaf = std::span(file).subspan(root, kPage);
    leaf[0] = kLeaf | kRootFlag;
    // DecodeLeaf refuses record sizes outside 1 to 4 and a used area below 6 bytes, so even an
    // empty leaf must carry valid values.
    leaf[1] = 2;
    PutU16(leaf, 4, kLeafKeys);
  }
  // The file is created only after all tags have passed their checks, and is written in one piece.
  DiskFile::Create(path).WriteAt(0, file);
}

}  // namespace xbase
