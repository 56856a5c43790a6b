/*
 * Checks RecordIndex, a map from int ids to shared records, by storing the position or a marker
 * number as each record. Find gives a pointer to the stored reference, or null when the id is
 * absent.
 */
#include "foundation/config/record_index.h"

#include <climits>

#include <gmock/gmock.h>

namespace darbi::test {
namespace {

ConfigRef<void> RecordOf(int value) { return std::make_shared<const int>(value); }
// Dereferences without a check, so the id must be present.
int ValueAt(const RecordIndex& index, int id) { return *static_cast<const int*>(index.Find(id)->get()); }

TEST(RecordIndexTest, FindsEveryIdThroughItsGrowth) {
  // Steps of a power of two land in one slot of a table that masks low bits; extreme ids wrap in the hash.
  std::vector<int> ids = {0, -1, 1, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1};
  for (int i = 1; i <= 3000; ++i) ids.push_back(i * 65536);
  for (int i = 1; i <= 3000; ++i) ids.push_back(-7 * i);
  RecordIndex index;
  // Each record is its id's position in the list. The ids must therefore be distinct, or a later
  // one would replace an earlier one and both checks below would fail.
  for (size_t i = 0; i < ids.size(); ++i) index.Set(ids[i], RecordOf(static_cast<int>(i)));

  EXPECT_EQ(index.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(ValueAt(index, ids[i]), static_cast<int>(i)) << ids[i];
  // These lie right beside stored ids.
  for (const int absent : {2, 65537, -8, INT_MAX - 2}) EXPECT_EQ(index.Find(absent), nullptr) << absent;
}

TEST(RecordIndexTest, ReplacesASameIdAndStoresNoNull) {
  RecordIndex index;
  EXPECT_EQ(index.Find(5), nullptr);
  index.Set(5, RecordOf(1));
  index.Set(5, RecordOf(2));
  // Setting null adds no entry, so the size stays 1.
  index.Set(6, nullptr);
  EXPECT_EQ(index.size(), 1);
  EXPECT_EQ(ValueAt(index, 5), 2);
  EXPECT_EQ(index.Find(6), nullptr);
}

TEST(RecordIndexTest, ClearLetsGoOfItsRecordsButNotOfThoseHeldElsewhere) {
  RecordIndex index;
  const ConfigRef<void> held = RecordOf(7);
  // The local reference ends with the lambda, which leaves the index as the only owner. Otherwise
  // the record could not expire on Clear.
  const std::weak_ptr<const void> dropped = [&] {
    ConfigRef<void> record = RecordOf(8);
    index.Set(2, record);
    return std::weak_ptr<const void>(record);
  }();
  index.Set(1, held);

  index.Clear();
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.Find(1), nullptr);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(*static_cast<const int*>(held.get()), 7);
  // A cleared index can be filled again.
  index.Set(1, RecordOf(9));
  EXPECT_EQ(ValueAt(index, 1), 9);
}

}  // namespace
}  // namespace darbi::test
