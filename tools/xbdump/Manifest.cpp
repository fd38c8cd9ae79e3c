/*
 * Turns an open work area into text lines: record sequences by tag, field contents, memo
 * checksums, seek results and a check of the tags against the records. The functions share the
 * work area's current record and active order, and they move the record as they go. The order
 * listing and the memo listing put the former order back at the end, while the check leaves order
 * 0 active and a seek leaves its tag active. Memos appear as a length and a CRC-32, not as
 * content.
 */
#include "tools/xbdump/Manifest.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/xbase/CodePage1252.h"
#include "platform/xbase/NsxIndex.h"

namespace xbdump {

using xbase::WorkArea;

std::string TableLabel(const std::string& path) {
  // stem() drops the directory and the last extension only: "data/course.v2.dbf" becomes
  // "COURSE.V2".
  std::string stem = std::filesystem::path(path).stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
  return stem;
}

namespace {

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes a uInt length, so larger memos go in pieces of at most 1 GiB, each continuing the
  // previous CRC; 2.5 GiB takes three calls. An empty memo skips the loop and yields 0.
  for (std::size_t at = 0; at < bytes.size();) {
    const uInt take = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
    crc = crc32(crc, bytes.data() + at, take);
    at += take;
  }
  return static_cast<std::uint32_t>(crc);
}

std::string MemoText(const WorkArea& table, int field) {
  const auto memo = table.Memo(field);
  return "len " + std::to_string(memo.size()) + " crc " + std::to_string(Crc32(memo));
}

}  // namespace

bool WriteCheck(std::ostream& out, WorkArea& table, const std::string& label) {
  bool sound = true;
  const std::uint32_t count = table.RecordCount();
  table.SetOrder(0);
  for (int order = 1; order <= table.TagCount(); ++order) {
    const xbase::NsxTag& tag = table.Tag(order);
    // Indexed directly by record number, which starts at 1; slot 0 stays unused.
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
    std::uint64_t keys = 0, wrong = 0, twice = 0, stray = 0, unordered = 0, missing = 0;
    std::vector<std::uint8_t> previous;
    std::uint32_t previousRec = 0;
    xbase::NsxPath path;
    for (bool have = tag.First(path); have; have = tag.Next(path)) {
      // A sound tag holds at most one key a record; more means its pages loop.
      if (++keys > count) {
        ++stray;
        break;
      }
      const auto key = tag.Key(path);
      const std::uint32_t rec = tag.Rec(path);
      if (!previous.empty()) {
        const int c = tag.Compare(previous, key, tag.KeySize());
        // Equal keys must stand in ascending record order: the same key for record 5 and then
        // record 3 counts as one unordered.
        unordered += c > 0 || (c == 0 && previousRec >= rec);
      }
      previous.assign(key.begin(), key.end());
      previousRec = rec;
      // Such a number must be caught before it indexes seen or reaches GoTo. The key still serves
      // as previous for the next comparison.
      if (rec == 0 || rec > count) {
        ++stray;
        continue;
      }
      twice += seen[rec];
      seen[rec] = true;
      // The record must be current before its buffer is handed to the evaluation of the tag's
      // condition and key.
      table.GoTo(rec);
      const xbase::EvalContext record{table.Record(), rec};
      const auto own = tag.KeyOf(record);
      wrong += !tag.Takes(record) || !std::equal(key.begin(), key.end(), own.begin());
    }
    for (std::uint32_t rec = 1; rec <= count; ++rec) {
      if (seen[rec]) continue;
      table.GoTo(rec);
      // A record without a key counts as missing only if the tag's condition takes it.
      missing += tag.Takes({table.Record(), rec});
    }
    out << "check " << label << ' ' << tag.Name() << " keys " << keys << " missing " << missing << " wrong " << wrong
        << " twice " << twice << " stray " << stray << " unordered " << unordered << '\n';
    sound = sound && missing + wrong + twice + stray + unordered == 0;
  }
  out << "check " << label << (sound ? " sound" : " damaged") << '\n';
  return sound;
}

void WriteOrders(std::ostream& out, WorkArea& table, const std::string& label) {
  const int saved = table.Order();
  for (int order = 1; order <= table.TagCount(); ++order) {
    const xbase::NsxTag& tag = table.Tag(order);
    out << "order " << label << ' ' << order << ' ' << tag.Name() << " key " << tag.KeyText() << " :";
    table.SetOrder(order);
    for (table.GoTop(); !table.Eof(); table.Skip(1)) {
      out << ' ' << table.RecNo();
      if (table.Eof()) break;
    }
    out << '\n';
  }
  table.SetOrder(saved);
}

void WriteRecords(std::ostream& out, WorkArea& table, const std::string& label, std::optional<std::uint32_t> limit) {
  // A limit above the record count is cut to it: 10 on a table of 3 gives 3 lines, and 0 gives
  // none.
  const std::uint32_t last = std::min(table.RecordCount(), limit.value_or(table.RecordCount()));
  const auto& fields = table.Fields();
  for (std::uint32_t rec = 1; rec <= last; ++rec) {
    table.GoTo(rec);
    out << "record " << label << ' ' << rec << (table.Deleted() ? " deleted" : "");
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int field = static_cast<int>(i);
      out << " | " << fields[i].Name << '=';
      if (fields[i].Type == 'M') out << MemoText(table, field);
      else if (fields[i].Type == 'C') out << '"' << xbase::AnsiToUtf8(table.FieldBytes(field)) << '"';
      else out << table.FieldBytes(field);
    }
    out << '\n';
  }
}

void WriteBlobs(std::ostream& out, WorkArea& table, const std::string& label) {
  const int saved = table.Order();
  table.SetOrder(table.TagCount() > 0 ? 1 : 0);
  for (table.GoTop(); !table.Eof(); table.Skip(1)) {
    for (std::size_t i = 0; i < table.Fields().size(); ++i) {
      if (table.Fields()[i].Type != 'M') continue;
      const auto memo = table.Memo(static_cast<int>(i));
      out << "blob " << label << ' ' << table.RecNo() << " len " << memo.size() << " sum " << Crc32(memo) << '\n';
    }
  }
  table.SetOrder(saved);
}

void WriteSeek(std::ostream& out, WorkArea& table, const std::string& label, const std::string& tag,
               const std::string& value, bool soft) {
  table.SetOrder(tag);
  const bool found = table.Seek(value, soft);
  out << (soft ? "softseek " : "seek ") << label << ' ' << tag << ' ' << value << " -> ";
  if (soft) {
    // A soft seek may stop on a record that does not match; its number then stands without "found
    // ", as in "-> 7" against "-> found 7".
    if (table.Eof()) out << "eof";
    else out << (found ? "found " : "") << table.RecNo();
  } else if (found) {
    out << table.RecNo();
  } else {
    out << "notfound";
  }
  out << '\n';
}

}  // namespace xbdump
