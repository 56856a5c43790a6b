/*
 * Checks that the sample package is rich enough to exercise casting: its skills, bullets and buffs
 * must between them use the fire patterns, bullet kinds, wall kinds and buff families that the
 * tests list. The fixture loads the packed tables into the shared DataLoader and joins the tree
 * files into one string. Ids are gathered from both into sets, and an emitter or buff row counts
 * only if its id was found there. The last test compares the server's chapter rules with the
 * dungeon rows.
 */
#include <array>
#include <regex>
#include <set>

#include "app/server/game_rules.h"
#include "engine/base/files.h"
#include "engine/base/numeric.h"
#include "engine/bundles/asset.h"
#include "engine/bundles/bundle.h"
#include "foundation/config/file/data_loader.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/skills.h"
#include "sample_paths.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using IdSet = std::set<int>;

/// What the sample's cast fires and gives, read from its packed tables and from the trees that fire emitters.
class SampleCastTest : public EngineTest {
 protected:
  SampleCastTest() {
    const fs::path bundle = fs::path(kSamplePackage) / "assets/Pack/android/Config/Config.bytes";
    const auto tables = Require(Bundle::Open(bundle.string()), "the tables' bundle").Load<TextAsset>("Config");
    EXPECT_TRUE(DataLoader::Instance().LoadBytes(Require(tables, "the tables").bytes));
    for (const fs::directory_entry& tree : fs::recursive_directory_iterator(fs::path(kSampleContent) / "trees")) {
      // The files are joined with no separator, which is enough for Called: it looks for single
      // calls and doesn't care which file they are in.
      if (tree.is_regular_file()) trees += Files::Read(tree);
    }
  }

  template <class T>
  static std::vector<ConfigRef<T>> All() {
    std::vector<ConfigRef<T>> rows;
    const auto table = DataLoader::Instance().LoadConfigAll(RecordTypeOf<T>());
    // A table that can't be had counts as empty. The rows come without their type, and the cast is
    // right only because the table was asked for by T's own record type.
    for (const auto& [id, row] : table.value_or(ConfigTable<void>()))
      rows.push_back(std::static_pointer_cast<const T>(row));
    return rows;
  }

  /// The first numbers of every call of that tree method.
  IdSet Called(const std::string& method) const {
    IdSet ids;
    // Only a literal number right after the bracket is found: DoEmitter(501, 2) gives 501, while a
    // variable in that place gives nothing. The regex needs a name of its own because the
    // iterators keep a pointer to it.
    const std::regex call(method + R"(\((\d+))");
    for (auto match = std::sregex_iterator(trees.begin(), trees.end(), call); match != std::sregex_iterator();
         ++match) {
      ids.insert(std::stoi((*match)[1]));
    }
    return ids;
  }

  /// The emitters that something fires: a skill's tree, a bullet in flight or at its end, or a buff.
  IdSet FiredEmitters() const {
    IdSet ids = Called("DoEmitter");
    for (const auto& bullet : All<BulletConfig>()) {
      // Each entry here is itself a list with the emitter's id in front, while the three fields
      // below are plain lists of ids.
      for (const auto& delayed : bullet->associatedBullet) ids.insert(Truncate<int>(delayed.at(0)));
      ids.insert(bullet->associatedBullet_1.begin(), bullet->associatedBullet_1.end());
      ids.insert(bullet->dynaAssociatedBullet.begin(), bullet->dynaAssociatedBullet.end());
      ids.insert(bullet->HitCreateEmitter.begin(), bullet->HitCreateEmitter.end());
    }
    for (const auto& buff : All<BuffConfig>()) {
      if (buff->EffectType != kCreateEmitter) continue;
      // Element 0 is not taken as an emitter, so {3, 501, 502} adds 501 and 502. Starting at 1
      // also lets an empty list pass without a check.
      for (size_t k = 1; k < buff->EffectData.size(); ++k)
        ids.insert(Truncate<int>(static_cast<float>(buff->EffectData[k])));
    }
    return ids;
  }

  /// The buffs that something gives: a tree, a hit, a monster as it is born, an item, or the server's heroes.
  IdSet GivenBuffs() const {
    IdSet ids = Called("AddBuff");
    for (const auto& count : All<CountConfig>()) {
      for (const auto& chanceAndBuff : count->Buff) ids.insert(chanceAndBuff.at(1));
    }
    for (const auto& monster : All<MonsterConfig>()) ids.insert(monster->BornBuff.begin(), monster->BornBuff.end());
    for (const auto& item : All<ItemConfig>()) {
      // Function is read as buff ids for this type of item alone.
      if (item->Type == kBuffItem) ids.insert(item->Function.begin(), item->Function.end());
    }
    const auto rules = server::GameRules::Load(fs::path(kSamplePackage) / "server/game.json");
    for (const auto& [heroId, hero] : rules.heroes) {
      if (const Json* buffs = hero.Find("BuffData")) {
        for (const auto& [buffId, entry] : buffs->AsObject()) ids.insert(std::stoi(buffId));
      }
    }
    // And the buffs that those give in their turn.
    for (size_t before = 0; before != ids.size();) {
      // Repeats until a pass adds nothing, because a buff may give one whose row was already
      // passed. If 5 gives 9, 9 gives 12 and row 9 comes before row 5, the first pass adds 9, the
      // second 12, and the third ends the loop. Buffs that give each other in a circle do no harm,
      // since a set takes an id once.
      before = ids.size();
      for (const auto& buff : All<BuffConfig>()) {
        if (!ids.contains(buff->ID)) continue;
        ids.insert(buff->EndAddBuff.begin(), buff->EndAddBuff.end());
        ids.insert(buff->BindBuffList.begin(), buff->BindBuffList.end());
        // Here the buff's id is element 0, unlike the emitters of kCreateEmitter, which start at
        // element 1.
        if (buff->EffectType == kKillAdd && !buff->EffectData.empty()) {
          ids.insert(Truncate<int>(static_cast<float>(buff->EffectData[0])));
        }
      }
    }
    return ids;
  }

  static constexpr int kCreateEmitter = 8;
  static constexpr int kKillAdd = 24;
  static constexpr int kBuffItem = 2;
  std::string trees;
};

// How each fire pattern's row says what its bullets follow.
enum Pattern { Straight = 1, Link, Ring, FixedPostion, Random, BallBullet, MultiConnect };
// The order matters: straight emitters carry one of these numbers in their own Param, so a 2 there
// must go on meaning FollowTarget.
enum Follow { None, FollowPos, FollowTarget, FixedPos, Bind, Ball, RingMember, RingWindWall, Connect };

// Gives a Follow value, or -1 for a row that fits none. No test expects -1, so such a row adds
// nothing to what is covered.
int FollowOf(const EmitterConfig& emitter) {
  const auto param = [&](size_t index) { return Truncate<int>(emitter.Param.at(index)); };
  switch (emitter.tpye) {
    case Straight:
      return param(3);
    case Link:
      return FollowTarget;
    case Ring:
      return param(5) == 1 ? RingMember : RingWindWall;
    case FixedPostion:
      return param(0) == 1 ? Bind : FixedPos;
    case Random: {
      // Straight lines, parabolas to the point, or bullets that stand where they fall.
      constexpr std::array kByKind = {-1, int{None}, int{FollowPos}, int{FixedPos}};
      // The parameter is the index: 1 gives None, 2 gives FollowPos and 3 gives FixedPos. The
      // unused 0 gives -1, and a number past 3 throws instead of passing for some other kind.
      return kByKind.at(param(11));
    }
    case BallBullet:
      return Ball;
    case MultiConnect:
      return param(6) == 1 ? Connect : FollowTarget;
    default:
      return -1;
  }
}

TEST_F(SampleCastTest, TheSkillsFireEveryPatternAndEveryKindOfBulletAndBothKindsOfWall) {
  std::set<int> patternsFired, follows;
  const IdSet fired = FiredEmitters();
  for (const auto& emitter : All<EmitterConfig>()) {
    if (!fired.contains(emitter->ID)) continue;
    patternsFired.insert(emitter->tpye);
    follows.insert(FollowOf(*emitter));
  }
  const std::pair<int, const char*> patterns[] = {
      {Straight, "a fan or row of straight bullets"},
      {Link, "a link that leaps from unit to unit"},
      {Ring, "a ring round the sender"},
      {FixedPostion, "a standing or bound bullet"},
      {Random, "bullets at random points"},
      {BallBullet, "a bouncing ball"},
      {MultiConnect, "tethers"},
  };
  // The link, ring, ball and tether patterns fire the special bullets.
  for (const auto& [pattern, what] : patterns) EXPECT_TRUE(patternsFired.contains(pattern)) << what;
  const std::pair<int, const char*> kinds[] = {
      {None, "a bullet straight ahead"},
      {FollowPos, "a bullet to a point"},
      {FollowTarget, "a homing bullet"},
      {FixedPos, "a standing bullet"},
      {Bind, "a bullet bound to its sender"},
      {Ball, "a ball"},
      {RingMember, "a ring member that hurts"},
      {RingWindWall, "a ring member that is a wind wall"},
      {Connect, "a tether that hurts along its line"},
  };
  for (const auto& [follow, what] : kinds) EXPECT_TRUE(follows.contains(follow)) << what;

  // The other kind of wall stands on an effect: made by a tree, or where a bullet ends.
  bool hasEffectWall = !Called("CreateWindWall").empty();
  for (const auto& bullet : All<BulletConfig>()) hasEffectWall |= !bullet->EndCreateWall.empty();
  EXPECT_TRUE(hasEffectWall);
}

TEST_F(SampleCastTest, TheBuffsGivenCoverTheMainFamilies) {
  std::set<int> families;
  const IdSet given = GivenBuffs();
  for (const auto& buff : All<BuffConfig>()) {
    if (given.contains(buff->ID)) families.insert(buff->EffectType);
  }
  // These are EffectType values as the rows hold them; 8 and 24 are the same numbers as
  // kCreateEmitter and kKillAdd.
  const std::pair<int, const char*> mainFamilies[] = {
      {1, "damage over time"},
      {2, "healing over time"},
      {3, "a change of attributes"},
      {4, "a state such as a stun"},
      {8, "emitters fired by a buff"},
      {19, "a skill button"},
      {21, "a shield"},
      {24, "a reward for each kill"},
      {998, "the vehicle's energy"},
  };
  for (const auto& [family, what] : mainFamilies) EXPECT_TRUE(families.contains(family)) << what;
}

TEST_F(SampleCastTest, TheServerKnowsEachChaptersDungeonsAsItsRowListsThem) {
  const auto rules = server::GameRules::Load(fs::path(kSamplePackage) / "server/game.json");
  for (const auto& chapter : All<DungeonInfo>()) {
    const server::ChapterRules* known = rules.chapters.Find(chapter->ID);
    // Has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_TRUE(known) << chapter->ID;
    EXPECT_EQ(known->dungeons, chapter->Needdungeon) << chapter->ID;
  }
}

}  // namespace
}  // namespace darbi::test
