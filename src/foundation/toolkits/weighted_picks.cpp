/*
 * Draws table rows by weight. Pick makes two passes: it sums the weights to get the range of the
 * draw, then walks the rows until their running sum reaches it. The removing variants drop
 * weightless rows first, and GetRandomList repeats the pick and rolls a value for each row it
 * gets. A returned pointer leads into the caller's own list, so it holds only until that list
 * changes.
 */
#include "foundation/toolkits/weighted_picks.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "engine/math/random.h"
#include "foundation/util/l_random.h"

namespace darbi::ToolKits {
namespace {

enum AttributeColumn { kAttType, kCalType, kMin, kMax, kAttributeWeight };

template <class Number>
auto Column(const std::vector<Number>& row, int index) {
  using Plain = std::conditional_t<std::same_as<Number, float>, float, int>;
  // Anything but a float is read out as a plain int. A float keeps its fraction, so that the tests
  // for a positive weight see it before Whole cuts it off.
  return static_cast<Plain>(At(row, index, "a weighted row"));
}

int Whole(int weight) { return weight; }
int Whole(float weight) { return Truncate(weight); }

template <class Number>
const std::vector<Number>* Pick(const Rows<Number>& rows, int weightIdx, bool isUseLrandom) {
  int total = 0;
  // A negative weight counts as 0, in step with the second pass, which skips it.
  for (const auto& row : rows) total = WrappingAdd(total, std::max(0, Whole(Column(row, weightIdx))));
  if (total <= 0) {
    Log::Error("GetRandomID fail. totalOdds <= 0.");
    return nullptr;
  }
  // With two rows of weight 2 the total is 4: draws of 0, 1 and 2 take the first row, and 3 takes
  // the second.
  const int draw = isUseLrandom ? LRandom::Range(0, total) : Random::Range(0, total);
  int64_t sum = 0;
  for (const auto& row : rows) {
    const auto weight = Column(row, weightIdx);
    // A leading row of weight 0 would otherwise win a draw of 0, because its sum already reaches
    // it.
    if (!(weight > 0)) continue;  // NaN too
    sum += Whole(weight);
    if (sum >= draw) return &row;
  }
  return nullptr;
}

template <class Number>
void RemoveWeightless(Rows<Number>& rows, int weightIdx) {
  // A short row must raise before anything has been moved.
  for (const auto& row : rows) Column(row, weightIdx);
  std::erase_if(rows, [&](const auto& row) { return Column(row, weightIdx) <= 0; });
}

template <class Number>
int PickAndRemove(Rows<Number>& rows) {
  RemoveWeightless(rows, 1);
  const auto* chosen = Pick(rows, 1, false);
  // By now the weightless rows have left the list, even though nothing was picked.
  if (!chosen) return -1;
  // The id must be read before the erase, which invalidates `chosen`.
  const int id = Column(*chosen, 0);
  rows.erase(rows.begin() + (chosen - rows.data()));
  return id;
}

}  // namespace

const std::vector<XInt32>* GetRandomID(const Rows<XInt32>& randomInfoList, int weightIdx, bool isUseLrandom) {
  return Pick(randomInfoList, weightIdx, isUseLrandom);
}

const std::vector<int>* GetRandomID(const Rows<int>& randomInfoList, int weightIdx, bool isUseLrandom) {
  return Pick(randomInfoList, weightIdx, isUseLrandom);
}

const std::vector<float>* GetRandomID(Rows<float>& randomInfoList, int weightIdx, bool isUseLrandom) {
  RemoveWeightless(randomInfoList, weightIdx);
  return Pick(randomInfoList, weightIdx, isUseLrandom);
}

int GetRandomIDAndRemove(Rows<XInt32>& randomInfoList) { return PickAndRemove(randomInfoList); }

int GetRandomIDAndRemove(Rows<int>& randomInfoList) { return PickAndRemove(randomInfoList); }

std::vector<ExtAtt> GetRandomList(const Rows<XInt32>& randomList, int randomNum) {
  std::vector<ExtAtt> drawn;
  for (int i = 0; i < randomNum; ++i) {
    // The list stays unchanged between rounds, so every draw has the same odds.
    const auto& row = Require(GetRandomID(randomList, kAttributeWeight), "an attribute row with a positive weight");
    // Adding 1 makes the row's max a possible value: a min of 5 and a max of 8 ask for Range(5,
    // 9).
    drawn.push_back({Column(row, kAttType), Column(row, kCalType),
                     Random::Range(Column(row, kMin), WrappingAdd(Column(row, kMax), 1))});
  }
  return drawn;
}

}  // namespace darbi::ToolKits
