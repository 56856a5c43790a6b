/*
 * Adding wraps on overflow and subtracting stops at 0, while one global handle leads to the
 * running fight's counters.
 */
#include "arena/stats/stats_mgr.h"

#include "engine/base/global.h"
#include "engine/base/numeric.h"

namespace darbi {
namespace {

struct PickedInChapter : NumDic {};

}  // namespace

void NumDic::Plus(int key, int value) {
  int& count = _data->GetOrAdd(key);
  count = WrappingAdd(count, value);
}

void NumDic::Sub(int key, int value) {
  int& count = _data->GetOrAdd(key);
  // A key not seen before starts from 0, so taking 3 from it stores 0.
  count = std::max(WrappingSubtract(count, value), 0);
}

void NumDic::SetData(std::shared_ptr<Table> data) { _data = data ? std::move(data) : std::make_shared<Table>(); }

Handle<StatsMgr> StatsMgr::Instance() { return Global<Handle<StatsMgr>>(); }

NumDic& StatsMgr::PickePropCount() { return Global<PickedInChapter>(); }

void StatsMgr::OnCreate() { Global<Handle<StatsMgr>>() = this; }

void StatsMgr::Clear() {
  // This swaps in new tables, so one taken earlier through `GetData` keeps its old counts.
  static_cast<FightCounters&>(*this) = FightCounters();
  PickePropCount().Clear();
}

}  // namespace darbi
