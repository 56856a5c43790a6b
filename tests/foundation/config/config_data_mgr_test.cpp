/*
 * Checks the cached access to config records, and beside it the replacements, LoadData and
 * GenericJson. Tables puts rows where DataLoader finds them, and the lookups of ConfigDataMgr then
 * share what they have read until Clear. That cache, the language, the edition and the
 * replacements outlive a single call, so the order of the steps within a test matters.
 */
#include "foundation/config/config_data_mgr.h"

#include "foundation/config/all_records.h"
#include "foundation/config/file/data_loader.h"
#include "foundation/config/generic_json.h"
#include "foundation/config/load_data.h"
#include "foundation/config/replace_mgr.h"
#include "services/game_setting.h"
#include "services/player/game_data.h"
#include "tests/game_support/tables.h"
#include "tests/support/allocations.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using namespace ConfigDataMgr;
using ::testing::ElementsAre;
using ::testing::Key;

class ConfigDataMgrTest : public EngineTest {
 protected:
  Tables tables;
};

TEST_F(ConfigDataMgrTest, SharesARecordUntilClearAndNeverCachesAMiss) {
  // Keeps the file's bytes, because Clear also drops the loaded tables and they must be loaded
  // again below.
  const Bytes file = tables.Add("SkillConfig", R"([{"Id": 1, "SkillCost": 30}])").ToBytes();
  const auto skill = GetConfigData<SkillConfig>(1);
  // Both lookups must give the same object, not merely equal ones.
  EXPECT_EQ(RequireConfigData<SkillConfig>(1), skill);
  EXPECT_THAT([] { RequireConfigData<SkillConfig>(2); }, RaisesError("SkillConfig has no row 2"));

  Clear();
  // This miss comes before the reload. Were it remembered, the lookup after LoadBytes would still
  // find nothing.
  EXPECT_FALSE(GetConfigData<SkillConfig>(1));
  EXPECT_EQ(skill->SkillCost, 30);
  DataLoader::Instance().LoadBytes(file);
  EXPECT_TRUE(GetConfigData<SkillConfig>(1));
  EXPECT_THAT(Logged(), ::testing::IsEmpty());
}

TEST_F(ConfigDataMgrTest, LooksUpOnlyRegisteredTypes) {
  tables.Add("WorldBossConfig", R"([{"ID": 1}])");
  EXPECT_FALSE(GetConfigData<WorldBossConfig>(1));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("GetConfigData,Not found class:WorldBossConfig"));

  // Each type that cannot be looked up adds one log line. Taking off the line logged above, the
  // rest of the types are the registered ones, so the 49 changes whenever a type is registered or
  // removed.
  for (const RecordType& type : AllRecordTypes()) GetConfigData(type, 0);
  EXPECT_EQ(AllRecordTypes().size() - (Logged().size() - 1), 49u);
}

TEST_F(ConfigDataMgrTest, FillsWholeTablesInTheFilesOrder) {
  tables.Add("HeroConfig", R"([{"KeyID": 9}, {"KeyID": 2}, {"KeyID": 5}])").Add("SoundConfig", R"([{"ID": 1}])");
  // The order is that of the rows, not of the ids.
  EXPECT_THAT(HeroConfigDatas(), ElementsAre(Key(9), Key(2), Key(5)));
  EXPECT_EQ(GetConfigData<HeroConfig>(2), HeroConfigDatas().At(2));
  // SoundConfig has a row, yet asking for SoundDatas does not read it in.
  EXPECT_TRUE(SoundDatas().empty());

  DataLoader::Dispose();
  // With the loader gone there is nothing to fill from, and the three cached records must stay.
  FillCache(RecordTypeOf<HeroConfig>());
  EXPECT_EQ(HeroConfigDatas().size(), 3u);
}

TEST_F(ConfigDataMgrTest, ReadsTextsInTheLanguageOfTheirFirstUse) {
  tables.Add("CommonTextConfig", R"([{"CommonTextID": 1, "Text": "yes"}, {"CommonTextID": 2, "Text": "no"}])")
      .Add("CommonTextConfig-2", R"([{"CommonTextID": 1, "Text": "ja"}, {"CommonTextID": 2, "Text": "nein"}])")
      .Add("LanguageConfig", R"([{"Id": -2, "ShortName": "de"}])");
  EXPECT_EQ(GetTextById(1), "yes");
  GameData::SetLang(-2);
  // Text 1 was read before the switch and keeps its wording. Text 2 is first read after it and
  // comes from the table with the suffix -2.
  EXPECT_EQ(GetTextById(1), "yes");
  EXPECT_EQ(GetTextById(2), "nein");
  EXPECT_EQ(GetTextById(3), "");
  EXPECT_EQ(Require(GetLanguageConfig(), "the language").ShortName, "de");
}

// The fight display asks for the same texts in every frame, also for those that a game's tables lack.
TEST_F(ConfigDataMgrTest, LooksUpAShortTextWithoutAllocating) {
  tables.Add("CommonTextConfig0", R"([{"CommonTextID": 1, "Text": "m"}])");
  // Id 1 has a text and id 2 has none. The first call may allocate while it reads the table, so
  // the count starts after it.
  for (const int id : {1, 2}) {
    const std::string first = GetTextById(id);
    const int64_t before = AllocationsSoFar();
    EXPECT_EQ(GetTextById(id), first);
    EXPECT_EQ(AllocationsSoFar() - before, 0) << "text " << id;
  }
}

TEST_F(ConfigDataMgrTest, ReplacesEffectsByEdition) {
  tables.Add("EffectConfig", R"([{"ID": 1}, {"ID": 2}, {"ID": 3}])")
      .Add("EffectReplaceConfig", R"([{"ID": 1, "Params": {"0": 3, "40": 2}}, {"ID": 2, "Params": {"40": 3}}])");
  // Edition 0 replaces nothing, although the row has an entry for "0". Edition 40 turns 1 into 2
  // and stops there, without going on from 2 to 3. Edition 41 has no entry and gives 1 again, so
  // the effect found for 40 must not be cached as effect 1.
  for (const auto& [edition, effect] : {std::pair(0, 1), {40, 2}, {41, 1}}) {
    GameSetting::SetEffectReplaceId(edition);
    EXPECT_EQ(RequireConfigData<EffectConfig>(1)->ID, effect);
    EXPECT_EQ(GetConfigData<EffectConfig>(1)->ID, effect);
  }
}

TEST_F(ConfigDataMgrTest, RedirectsDropGroups) {
  tables.Add("DropRandomConfig", R"([{"ID": 5}, {"ID": 6}])");
  ReplaceMgr& replacements = ReplaceMgr::Instance();
  replacements.SetReplaceData(0, R"({"5": 6, "7": 5})");
  replacements.SetReplaceData(1, 5, 0);
  replacements.ClearReplaceData(1);
  // The key "x" is no number, so the whole text is refused with one error, and 5 still leads to 6.
  replacements.SetReplaceData(0, R"({"5": 0, "x": 1})");
  EXPECT_EQ(Logged(LogType::Error).size(), 1u);
  EXPECT_EQ(RequireConfigData<DropRandomConfig>(5)->ID, 6);
  // An id without a replacement comes back as itself.
  EXPECT_EQ(replacements.GetReplaceData(1, 5), 5);

  // A target of 0 means no replacement. The text is merged into the earlier ones: 7, which it does
  // not name, still leads to 5.
  replacements.SetReplaceData(0, R"({"5": 0})");
  EXPECT_EQ(RequireConfigData<DropRandomConfig>(5)->ID, 5);
  EXPECT_EQ(RequireConfigData<DropRandomConfig>(7)->ID, 5);
  // Group 5 is cached now, and a replacement still comes first.
  replacements.SetReplaceData(0, 5, 6);
  EXPECT_EQ(GetConfigData<DropRandomConfig>(5)->ID, 6);
}

TEST_F(ConfigDataMgrTest, LoadDataLogsAndRaises) {
  Files::Write(folder / "list.bytes", "[1, 2]");
  // LoadData adds the ending .bytes to the path by itself.
  EXPECT_THAT(LoadData<std::vector<int>>(folder / "list"), ElementsAre(1, 2));
  EXPECT_THROW(LoadData<int>(folder / "list"), Error);
  // The comma belongs to the message, right after the path; it is joined to the file name only to
  // build the expected text. The successful load logged nothing.
  EXPECT_THAT(Logged(), ElementsAre(::testing::StartsWith("Json解析错误 path = " + (folder / "list,").string())));
}

TEST(GenericJsonTest, ReadsTheFirstValueWithoutItsNulls) {
  // Nulls vanish from lists and maps, so a key that was null may come again. Text after the first
  // value is ignored, and a text that ends between two tokens reads as null.
  const std::pair<const char*, const char*> cases[] = {
      {"[1, null, 2.0]", "[1,2.0]"},
      {R"({"a": null, "a": {"b": null}} more)", R"({"a":{}})"},
      {"12.5", "12.5"},
      {"", "null"},
      {R"({"a": [1])", "null"},
      {"[1,", "null"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(GenericJson::FromJson(text).ToJson().Dump(), value) << text;
  // In contrast to a text that merely ends early, these raise: a repeated key, a missing comma, an
  // open string and nesting that is too deep.
  for (const std::string& text : {std::string(R"({"a": 1, "a": 2})"), {"[1 2]"}, {"[\"a"}, std::string(99999, '[')}) {
    EXPECT_THROW(GenericJson::FromJson(text), Error) << text.substr(0, 20);
  }
}

TEST(GenericJsonTest, KeepsTheDigitsOfAWholeNumberTooLargeFor64Bits) {
  // One more than the largest signed 64-bit number.
  EXPECT_EQ(GenericJson::FromJson("9223372036854775808").AsBigInteger().digits, "9223372036854775808");

  const GenericJson::Value list = GenericJson::FromJson(
      "[9223372036854775807, -9223372036854775808, -9223372036854775809, "
      "123456789012345678901234567890, 18446744073709551616, 1e20, 2.5]");
  std::vector<std::string> bigOnes;
  // The two ends of the 64-bit range stay ordinary numbers, and the number just below it is big.
  // 1e20 is whole too, but its exponent makes it a floating-point number.
  for (const GenericJson::Value& element : list.AsList()) {
    if (element.IsBigInteger()) bigOnes.push_back(element.AsBigInteger().digits);
  }
  EXPECT_THAT(bigOnes, ElementsAre("-9223372036854775809", "123456789012345678901234567890", "18446744073709551616"));
  // Beside the engine's JSON, where it is the text of its digits; the others keep their kinds.
  EXPECT_EQ(list.ToJson().Dump(), R"([9223372036854775807,-9223372036854775808,"-9223372036854775809",)"
                                  R"("123456789012345678901234567890","18446744073709551616",1e+20,2.5])");

  const GenericJson::Value map = GenericJson::FromJson(R"({"id": 99999999999999999999, "gone": null})");
  ASSERT_EQ(map.AsMap().size(), 1u);
  EXPECT_EQ(map.AsMap().front().second.AsBigInteger().digits, "99999999999999999999");
  EXPECT_DOUBLE_EQ(map.AsMap().front().second.AsBigInteger().ToDouble(), 1e20);
}

}  // namespace
}  // namespace darbi::test
