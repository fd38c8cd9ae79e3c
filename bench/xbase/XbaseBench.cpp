// Speed of the table engine on the BIG fixture and on a generated table of 200,000
// records with four tags: seeks, scope and count, filter count, a walk through a tag,
// and appends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/xbase/WorkArea.h"

namespace {

namespace fs = std::filesystem;
using namespace xbase;

fs::path Scratch() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "xbbench-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

std::string BigPath() { return (fs::path(SCOLAR_TEST_FIXTURES) / "xbase" / "BIG.DBF").string(); }

const std::vector<FieldDef> kFields = {{"NAME", 'C', 20, 0}, {"LAST", 'C', 25, 0}, {"NUMBER", 'N', 10, 0}, {"INTERNAL", 'N', 10, 0}};
const std::vector<TagDef> kTags = {{"FIRSTLAST", "UPPER(NAME+LAST)", "", false},
                                   {"LASTFIRST", "UPPER(LAST+NAME)", "", false},
                                   {"NUMBER", "NUMBER", "", false},
                                   {"INTERNAL", "INTERNAL", "", false}};

void Fill(WorkArea& table, RecordBuffer& record, std::mt19937& random, std::int32_t internal) {
  std::string name, last;
  for (int i = 0; i < 8; ++i) name += static_cast<char>('a' + random() % 26);
  for (int i = 0; i < 10; ++i) last += static_cast<char>('a' + random() % 26);
  table.SetField(record, 0, Value::Char(name));
  table.SetField(record, 1, Value::Char(last));
  table.SetField(record, 2, Value::Number(static_cast<double>(random() % 100000)));
  table.SetField(record, 3, Value::Number(internal));
}

// The generated table of 200,000 records, made once.
const std::string& LargePath() {
  static const std::string path = [] {
    const std::string p = (Scratch() / "LARGE.DBF").string();
    WorkArea::CreateTable(p, kFields, kTags);
    WorkArea table(p, Access::ReadWrite, Sharing::Exclusive);
    std::mt19937 random(1);
    for (std::int32_t i = 1; i <= 200000; ++i) {
      RecordBuffer record = table.BlankBuffer();
      Fill(table, record, random, i);
      table.Append(record);
    }
    return p;
  }();
  return path;
}

void SeekNumber(benchmark::State& state, const std::string& path, const char* tag, int spread) {
  WorkArea table(path, Access::ReadOnly, Sharing::Shared);
  table.SetOrder(tag);
  std::mt19937 random(5);
  for (auto _ : state) benchmark::DoNotOptimize(table.Seek(std::to_string(random() % spread), false));
}

void BM_SeekNumericBig(benchmark::State& state) { SeekNumber(state, BigPath(), "CODE", 1000); }
void BM_SeekNumericLarge(benchmark::State& state) { SeekNumber(state, LargePath(), "INTERNAL", 200000); }

void BM_SeekCharacterLarge(benchmark::State& state) {
  WorkArea table(LargePath(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("FIRSTLAST");
  std::mt19937 random(5);
  for (auto _ : state) {
    std::string key;
    for (int i = 0; i < 3; ++i) key += static_cast<char>('A' + random() % 26);
    benchmark::DoNotOptimize(table.Seek(key, true));
  }
}

void BM_ScopeAndCountBig(benchmark::State& state) {
  WorkArea table(BigPath(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("CODE");
  std::mt19937 random(5);
  for (auto _ : state) {
    table.SetScope(std::to_string(random() % 1000), std::nullopt);
    benchmark::DoNotOptimize(table.Count());
  }
}

void BM_FilterCountBig(benchmark::State& state) {
  WorkArea table(BigPath(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("CODE");
  table.SetFilter("CODE < 500 .and. FLAG");
  for (auto _ : state) benchmark::DoNotOptimize(table.Count());
  state.SetItemsProcessed(state.iterations() * table.RecordCount());
}

void SkipThrough(benchmark::State& state, const std::string& path, const char* tag) {
  WorkArea table(path, Access::ReadOnly, Sharing::Shared);
  table.SetOrder(tag);
  std::int64_t keys = 0;
  for (auto _ : state) {
    for (table.GoTop(); table.Skip(1) == 1;) ++keys;
  }
  state.SetItemsProcessed(keys);
}

void BM_SkipThroughTagBig(benchmark::State& state) { SkipThrough(state, BigPath(), "NAME"); }
void BM_SkipThroughTagLarge(benchmark::State& state) { SkipThrough(state, LargePath(), "FIRSTLAST"); }

void BM_AppendFourTags(benchmark::State& state) {
  const std::string path = (Scratch() / "APPEND.DBF").string();
  WorkArea::CreateTable(path, kFields, kTags);
  WorkArea table(path, Access::ReadWrite, Sharing::Shared);
  std::mt19937 random(9);
  std::int32_t internal = 0;
  for (auto _ : state) {
    RecordBuffer record = table.BlankBuffer();
    Fill(table, record, random, ++internal);
    table.Append(record);
  }
}

BENCHMARK(BM_SeekNumericBig);
BENCHMARK(BM_SeekNumericLarge);
BENCHMARK(BM_SeekCharacterLarge);
BENCHMARK(BM_ScopeAndCountBig);
BENCHMARK(BM_FilterCountBig);
BENCHMARK(BM_SkipThroughTagBig);
BENCHMARK(BM_SkipThroughTagLarge);
BENCHMARK(BM_AppendFourTags);

}  // namespace

BENCHMARK_MAIN();
