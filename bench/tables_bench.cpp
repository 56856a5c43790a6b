/*
 * Times the opening of a table file and the lookup of its records, each against plain standard
 * containers doing similar work. TableFile writes a file of 100,000 records and removes it when
 * the case ends. Both lookup cases go through LookUp, so they ask for the same ids in the same
 * order.
 */
#include <unordered_map>

#include <unistd.h>

#include "bench/harness.h"
#include "engine/engine.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/file/config_file.h"
#include "foundation/config/file/data_loader.h"
#include "foundation/config/records/monsters.h"

namespace darbi::bench {
namespace {

constexpr int kRecordCount = 100'000;

// The ids run from 10000 in steps of 3 up to 309997, so they have gaps and cannot serve as plain
// indices.
int IdAt(int index) { return 10'000 + 3 * index; }

/// A running engine and a table file of monster attributes.
class TableFile {
 public:
  // The members are initialised before this body runs, so the path is set and the engine exists
  // while the file is written.
  TableFile() {
    ConfigTable<void> records;
    for (int i = 0; i < kRecordCount; ++i) {
      records.Set(IdAt(i), std::make_shared<MonsterAttConfig>(MonsterAttConfig{.NID = IdAt(i), .MaxHp = i}));
    }
    ConfigFile file;
    file.AddObject(RecordTypeOf<MonsterAttConfig>(), std::move(records));
    Files::Write(path, file.ToBytes());
  }
  ~TableFile() { std::filesystem::remove(path); }

  // The process id keeps benchmarks that run at the same time from sharing a file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / fmt::format("darbi-tables-{}", getpid());

 private:
  Engine _engine;
};

void TableOpen(benchmark::State& state) {
  const TableFile file;
  for (auto _ : state) {
    // SkipWithError marks the run as failed and the loop ends, so a failed load is not reported as
    // a fast one.
    if (!DataLoader::Instance().Load(file.path)) state.SkipWithError("the file does not load");
  }
}

void TableOpenFloor(benchmark::State& state) {
  const TableFile file;
  for (auto _ : state) {
    const Bytes bytes = Files::Read(file.path);
    std::unordered_map<int, int> offsets(kRecordCount);
    // Takes one byte per record from the file, which therefore needs at least kRecordCount bytes.
    for (int i = 0; i < kRecordCount; ++i) offsets.emplace(IdAt(i), bytes[i]);
    benchmark::DoNotOptimize(offsets);
  }
}

/// Asks for every id in turn, in a scattered order.
void LookUp(benchmark::State& state, auto find) {
  // Shares no factor with kRecordCount, so every index comes up once before one repeats. The walk
  // goes 7919, 15838 and so on to 95028, then wraps to 2947. A new record count must keep this
  // property.
  constexpr int kStride = 7919;
  const AllocationCounter allocations(state);
  int index = 0;
  for (auto _ : state) {
    index = (index + kStride) % kRecordCount;
    benchmark::DoNotOptimize(find(IdAt(index)));
  }
}

void TableLookup(benchmark::State& state) {
  const TableFile file;
  DataLoader::Instance().Load(file.path);
  // Done before LookUp starts, so that neither its time nor its allocations count.
  ConfigDataMgr::FillCache(RecordTypeOf<MonsterAttConfig>());
  LookUp(state, [](int id) { return ConfigDataMgr::GetConfigData<MonsterAttConfig>(id)->NID; });
}

void TableLookupFloor(benchmark::State& state) {
  std::unordered_map<int, std::unique_ptr<MonsterAttConfig>> records;
  for (int i = 0; i < kRecordCount; ++i) records.emplace(IdAt(i), std::make_unique<MonsterAttConfig>());
  LookUp(state, [&](int id) { return records.find(id)->second->NID; });
}

// Has no floor and no limit, so it appears in the usual report alone.
void ProtectedArithmetic(benchmark::State& state) {
  const Engine engine;
  XDouble hp = 1000;
  const XInt32 attack = 7;
  const AllocationCounter allocations(state);
  for (auto _ : state) {
    hp -= (attack * 1.5f).GetRawValue();
    benchmark::DoNotOptimize(hp);
  }
}

BENCHMARK(TableOpen)->Name("table_open");
BENCHMARK(TableOpenFloor)->Name("table_open_floor");
BENCHMARK(TableLookup)->Name("table_lookup");
BENCHMARK(TableLookupFloor)->Name("table_lookup_floor");
BENCHMARK(ProtectedArithmetic)->Name("protected_arithmetic");
const Limit kTableOpen("table_open", 5);
const Limit kTableLookup("table_lookup", 3);

}  // namespace
}  // namespace darbi::bench
