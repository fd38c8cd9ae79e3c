// Speed of the table engine on a generated table of 60,000 records shaped like the
// student and course tables at their largest: six tags (character, numeric with
// decimals and negatives, an expression of a date and a number, a descending date tag,
// a FOR tag) and memos on some records, opened shared as the player opens its tables.
// Seeks, a soft seek, a scoped count, a filter walk in tag order and a filter count in
// record order, a skip through a tag (which looks at the index header at every step
// for another program's change), and appends: synced and crash-safe as the player
// makes them, and without the syncs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/xbase/WorkArea.h"

namespace {

namespace fs = std::filesystem;
using namespace xbase;

constexpr int kRecords = 60000;
constexpr int kCodes = 3000;

fs::path Scratch() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "xbbench-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

const std::vector<FieldDef> kFields = {{"NAME", 'C', 18, 0}, {"CODE", 'N', 8, 0}, {"AMOUNT", 'N', 12, 2},
                                       {"DAY", 'D', 8, 0},   {"FLAG", 'L', 1, 0}, {"NOTE", 'M', 10, 0}};
const std::vector<TagDef> kTags = {{"NAME", "UPPER(NAME)", "", false},
                                   {"CODE", "CODE", "", false},
                                   {"AMOUNT", "AMOUNT", "", false},
                                   {"DAYCODE", "DTOS(DAY)+STR(CODE,8)", "", false},
                                   {"DAY", "DAY", "", true},
                                   {"FLAGGED", "NAME", "FLAG", false}};

void Fill(WorkArea& table, RecordBuffer& record, std::mt19937& random, int i) {
  std::string name;
  for (int c = 3 + static_cast<int>(random() % 10); c > 0; --c) name += static_cast<char>((name.empty() ? 'A' : 'a') + random() % 26);
  table.SetField(record, 0, Value::Char(name));
  table.SetField(record, 1, Value::Number(static_cast<double>(random() % kCodes)));
  table.SetField(record, 2, Value::Number(static_cast<double>(static_cast<int>(random() % 2000000) - 1000000) / 100));
  table.SetField(record, 3, Value::Date(JulianFromYmd(2000 + static_cast<int>(random() % 10), 1 + static_cast<int>(random() % 12),
                                                      1 + static_cast<int>(random() % 28))));
  table.SetField(record, 4, Value::Logical(random() % 3 == 0));
  if (i % 5 == 0) record.memos[5] = std::vector<std::uint8_t>(static_cast<std::size_t>(20 + i % 200), static_cast<std::uint8_t>(i));
}

// A fresh table of `records` records, built once per name.
std::string Build(const std::string& name, int records) {
  const std::string path = (Scratch() / (name + ".DBF")).string();
  WorkArea::CreateTable(path, kFields, kTags);
  WorkArea table(path, Access::ReadWrite, Sharing::Exclusive);
  table.SetSyncWrites(false);  // a table being built, not a student's record of work
  std::mt19937 random(1);
  for (int i = 1; i <= records; ++i) {
    RecordBuffer record = table.BlankBuffer();
    Fill(table, record, random, i);
    table.Append(record);
  }
  return path;
}

const std::string& Table() {
  static const std::string path = Build("SIXTY", kRecords);
  return path;
}

void BM_SeekNumeric(benchmark::State& state) {
  WorkArea table(Table(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("CODE");
  std::mt19937 random(5);
  for (auto _ : state) benchmark::DoNotOptimize(table.Seek(std::to_string(random() % kCodes), false));
}

void BM_SoftSeekCharacter(benchmark::State& state) {
  WorkArea table(Table(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("NAME");
  std::mt19937 random(5);
  for (auto _ : state) {
    std::string key;
    for (int i = 0; i < 3; ++i) key += static_cast<char>('A' + random() % 26);
    benchmark::DoNotOptimize(table.Seek(key, true));
  }
}

void BM_ScopedCount(benchmark::State& state) {
  WorkArea table(Table(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("CODE");
  std::mt19937 random(5);
  for (auto _ : state) {
    table.SetScope(std::to_string(random() % kCodes), std::nullopt);
    benchmark::DoNotOptimize(table.Count());
  }
}

constexpr const char* kFilter = "CODE < 500 .and. FLAG";

void BM_FilterWalkInTagOrder(benchmark::State& state) {
  WorkArea table(Table(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("NAME");
  table.SetFilter(kFilter);
  for (auto _ : state) {
    long seen = 0;
    for (table.GoTop(); !table.Eof() && table.Skip(1) == 1;) ++seen;
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_FilterCountInRecordOrder(benchmark::State& state) {
  WorkArea table(Table(), Access::ReadOnly, Sharing::Shared);
  table.SetFilter(kFilter);
  for (auto _ : state) benchmark::DoNotOptimize(table.Count());
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_SkipThroughTag(benchmark::State& state) {
  WorkArea table(Table(), Access::ReadOnly, Sharing::Shared);
  table.SetOrder("NAME");
  std::int64_t keys = 0;
  for (auto _ : state) {
    for (table.GoTop(); table.Skip(1) == 1;) ++keys;
  }
  state.SetItemsProcessed(keys);
}

enum class Sync { Journaled, None, FileByFile };

// Appends to a copy of the table of 60,000 records, opened shared, memo on every fifth:
// journaled and synced as the player appends, without syncs, or without the journal's
// syncs but with each file fsynced after the append, as the format's other programs
// commit (the cost the disk puts on their synced append).
void Append(benchmark::State& state, Sync sync) {
  const std::string name = sync == Sync::Journaled ? "SYNCED" : sync == Sync::None ? "UNSYNCED" : "FILEBYFILE";
  static const std::string source = Build("APPENDTO", kRecords);
  for (const char* extension : {".DBF", ".NSX", ".SMT"})
    fs::copy_file(fs::path(source).replace_extension(extension), Scratch() / (name + extension),
                  fs::copy_options::overwrite_existing);
  WorkArea table((Scratch() / (name + ".DBF")).string(), Access::ReadWrite, Sharing::Shared);
  table.SetSyncWrites(sync == Sync::Journaled);
  std::vector<int> files;
  for (const char* extension : {".DBF", ".NSX", ".SMT"}) {
    files.push_back(open((Scratch() / (name + extension)).c_str(), O_RDONLY));
    fsync(files.back());  // the copy itself is not the appends' to write out
  }
  std::mt19937 random(9);
  int i = 0;
  for (auto _ : state) {
    RecordBuffer record = table.BlankBuffer();
    Fill(table, record, random, ++i);
    const bool memo = !record.memos.empty();
    table.Append(record);
    if (sync == Sync::FileByFile)
      for (std::size_t f = 0; f < files.size(); ++f)
        if (f < 2 || memo) fsync(files[f]);
  }
  for (int fd : files) close(fd);
}

void BM_AppendSixTagsSynced(benchmark::State& state) { Append(state, Sync::Journaled); }
void BM_AppendSixTagsFsyncFileByFile(benchmark::State& state) { Append(state, Sync::FileByFile); }
void BM_AppendSixTagsWithoutSync(benchmark::State& state) { Append(state, Sync::None); }

BENCHMARK(BM_SeekNumeric);
BENCHMARK(BM_SoftSeekCharacter);
BENCHMARK(BM_ScopedCount);
BENCHMARK(BM_FilterWalkInTagOrder);
BENCHMARK(BM_FilterCountInRecordOrder);
BENCHMARK(BM_SkipThroughTag);
BENCHMARK(BM_AppendSixTagsSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendSixTagsFsyncFileByFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendSixTagsWithoutSync)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
