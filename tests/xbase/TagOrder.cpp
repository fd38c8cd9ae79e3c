#include "tests/xbase/TagOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/xbase/NsxIndex.h"

namespace xbase::testing {

std::string Text(WorkArea& t, const char* field) { return t.FieldBytes(t.RequireField(field)); }
double Number(WorkArea& t, const char* field) { return t.FieldValue(t.RequireField(field)).number; }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Str(double n, int width) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.0f", width, n);
  return buffer;
}

std::vector<TagRule> StudentRules() {
  return {{1, [](WorkArea& t) { return Key(Upper(Text(t, "C_FRSTNAME") + Text(t, "C_LASTNAME"))); }},
          {2, [](WorkArea& t) { return Key(Upper(Text(t, "C_LASTNAME") + Text(t, "C_FRSTNAME"))); }},
          {3, [](WorkArea& t) { return Key(Number(t, "I_STDNTNUM")); }},
          {4, [](WorkArea& t) { return Key(Number(t, "I_INTERNAL")); }}};
}

std::vector<TagRule> ProgressRules() {
  return {{1, [](WorkArea& t) { return Key(Number(t, "I_INTERNAL")); }},
          {2, [](WorkArea& t) {
             return Key(Str(Number(t, "I_STDATE"), 8) + Str(Number(t, "I_CHAPNUM"), 3) + Str(Number(t, "I_SUBNUM"), 3));
           }}};
}

std::vector<TagRule> BigRules() {
  auto day = [](WorkArea& t) { return t.FieldValue(t.RequireField("DAY")).day; };
  return {{1, [](WorkArea& t) { return Key(Upper(Text(t, "NAME"))); }},
          {2, [](WorkArea& t) { return Key(Number(t, "CODE")); }},
          {3, [](WorkArea& t) { return Key(Number(t, "AMOUNT")); }},
          {4, [](WorkArea& t) { return Key(Text(t, "DAY") + Str(Number(t, "CODE"), 8)); }},
          {5, [day](WorkArea& t) { return Key(static_cast<double>(day(t))); }, [](WorkArea&) { return true; }, true},
          {6, [](WorkArea& t) { return Key(Text(t, "NAME")); },
           [](WorkArea& t) { return t.FieldValue(t.RequireField("FLAG")).logical; }}};
}

std::vector<std::uint32_t> WalkTag(WorkArea& table, int order) {
  table.SetOrder(order);
  std::vector<std::uint32_t> seen;
  for (table.GoTop(); !table.Eof();) {
    seen.push_back(table.RecNo());
    if (table.Skip(1) == 0) break;
  }
  return seen;
}

namespace {

std::vector<std::uint32_t> Expected(WorkArea& table, const TagRule& rule) {
  std::vector<std::pair<Key, std::uint32_t>> entries;
  table.SetOrder(0);
  for (std::uint32_t rec = 1; rec <= table.RecordCount(); ++rec) {
    table.GoTo(rec);
    if (rule.holds(table)) entries.emplace_back(rule.key(table), rec);
  }
  std::sort(entries.begin(), entries.end());
  if (rule.descending) std::reverse(entries.begin(), entries.end());
  std::vector<std::uint32_t> order;
  for (const auto& entry : entries) order.push_back(entry.second);
  return order;
}

}  // namespace

void ExpectStoredKeysIntact(WorkArea& table, int order) {
  const NsxTag& tag = table.Tag(order);
  int wrong = 0;
  NsxPath path;
  for (bool have = tag.First(path); have; have = tag.Next(path)) {
    table.GoTo(tag.Rec(path));
    const auto stored = tag.Key(path);
    wrong += !std::equal(stored.begin(), stored.end(), tag.KeyOf({table.Record(), table.RecNo()}).begin());
  }
  EXPECT_EQ(wrong, 0) << "tag " << order;
}

void ExpectTagsInKeyOrder(const std::string& path, const std::vector<TagRule>& rules) {
  WorkArea table(path, Access::ReadOnly, Sharing::Shared);
  for (const TagRule& rule : rules) {
    ExpectStoredKeysIntact(table, rule.order);
    const auto walked = WalkTag(table, rule.order);
    EXPECT_EQ(table.Count(), walked.size()) << "tag " << rule.order;
    EXPECT_EQ(walked, Expected(table, rule)) << "tag " << rule.order;
  }
}

}  // namespace xbase::testing
