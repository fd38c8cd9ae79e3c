#pragma once
// What the tags of a table must hold, worked out here from the records' fields rather
// than by the engine, and the checks that compare the two.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/xbase/WorkArea.h"

namespace xbase::testing {

using Key = std::variant<double, std::string>;

struct TagRule {
  int order;
  std::function<Key(WorkArea&)> key;
  std::function<bool(WorkArea&)> holds = [](WorkArea&) { return true; };
  bool descending = false;
};

std::string Text(WorkArea& t, const char* field);
double Number(WorkArea& t, const char* field);
std::string Upper(std::string s);
// The text of STR(n, width).
std::string Str(double n, int width);

std::vector<TagRule> StudentRules();
std::vector<TagRule> ProgressRules();
// The six tags of BIG, a FOR tag and a descending one among them.
std::vector<TagRule> BigRules();

// The records in the tag's order, walked with the cursor.
std::vector<std::uint32_t> WalkTag(WorkArea& table, int order);
// Every key the tag stores is the key of the record it names.
void ExpectStoredKeysIntact(WorkArea& table, int order);
// Every tag holds exactly the records its rule takes, in key order.
void ExpectTagsInKeyOrder(const std::string& path, const std::vector<TagRule>& rules);

}  // namespace xbase::testing
