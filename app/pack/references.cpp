#include "app/pack/references.h"

#include <functional>

#include "arena/spawning/cache_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "engine/base/numeric.h"
#include "engine/base/text.h"
#include "engine/scene/template.h"
#include "engine/trees/tree_workspace.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/skills.h"
#include "projectiles/emitters/emitter_ctrl.h"

namespace darbi {
namespace {

/// The model that marks a unit without one.
constexpr std::string_view kNoModel = "Empty";

/// A float list holds its ids with a fraction of 0; the game drops the fraction.
int AsId(int id) { return id; }
int AsId(float id) { return Truncate(id); }

/// Values of a wall's list: [effect, size x, y, z, hit effect]; a shorter list makes no wall.
constexpr size_t kWallLength = 5;
/// Where a bind point's id stands in an emitter's `born`.
constexpr size_t kBornBindPoint = 1;

/// Whether a field's id of 0 or less means none, or is looked up like any other.
enum class ZeroIs { None, LookedUp };

/// Looks up what one row or one call names, and raises with its place for the first that is missing.
class Lookup {
 public:
  Lookup(const PackedContent& content, std::string place) : _content(content), _place(std::move(place)) {}

  /// A row of that table.
  void Row(std::string_view field, std::string_view table, int id, ZeroIs zero = ZeroIs::None) const {
    if (id <= 0 && zero == ZeroIs::None) return;
    const PackedContent::Table* rows = _content.tables.Find(std::string(table));
    if (!rows || !rows->rows.Contains(id)) Fail("{}: {}: {} has no row {}", _place, field, table, id);
  }
  void EachRow(std::string_view field, std::string_view table, const std::vector<int>& ids,
               ZeroIs zero = ZeroIs::None) const {
    for (const int id : ids) Row(field, table, id, zero);
  }
  /// Value `index` of each list, which is an id; the rest is a weight, a chance, a count or a time. A list too short to
  /// hold it is left to the game.
  template <class Value>
  void EachAt(std::string_view field, std::string_view table, const Rows<Value>& lists, size_t index,
              ZeroIs zero = ZeroIs::None) const {
    for (const std::vector<Value>& list : lists) {
      if (index < list.size()) Row(field, table, AsId(list[index]), zero);
    }
  }

  /// A tree, named as agents load it; an empty name is none.
  void Tree(std::string_view field, const std::string& name) const {
    if (name.empty() || _content.trees.Contains(TreeWorkspace::DocumentName(name))) return;
    Fail("{}: {}: there is no tree \"{}\"", _place, field, name);
  }

  /// An asset that the game asks for by its name; an empty name is none.
  void Asset(std::string_view field, std::string_view kind, const std::string& name) const {
    if (name.empty() || _content.HasAsset(kind, name)) return;
    Fail("{}: {}: there is no {} \"{}\"", _place, field, kind, name);
  }

 private:
  const PackedContent& _content;
  std::string _place;
};

/// The straight pattern searches at each shot with a `findTargetType` of 0, for each bullet with 1, and never with
/// another value.
constexpr int kLastStraightSearchTime = 1;

/// Where the game searches with an emitter's `findTarget`: a following emitter whose target dies, with any rule but 0;
/// then, only while the emitter fires (it has bullets), a chain of links at every link whatever the rule, 0 too, and
/// the straight, random and tether patterns with a rule above 0. Rings, standing bullets and balls never search.
void CheckTargetSearch(const EmitterConfig& row, const Lookup& lookup) {
  using Type = EmitterCtrl::EmitterType;
  const bool follows =
      !row.move.empty() && static_cast<EmitterCtrl::MoveType>(row.move.front()) == EmitterCtrl::MoveType::Follow;
  if (follows && row.findTarget != 0)
    return lookup.Row("findTarget", "FindTargetConfig", row.findTarget, ZeroIs::LookedUp);
  if (row.BulletID == 0) return;
  switch (static_cast<Type>(row.tpye)) {
    case Type::Link:
      return lookup.Row("findTarget", "FindTargetConfig", row.findTarget, ZeroIs::LookedUp);
    case Type::Straight:
      if (row.findTargetType < 0 || row.findTargetType > kLastStraightSearchTime) return;
      [[fallthrough]];
    case Type::Random:
    case Type::MultiConnect:
      return lookup.Row("findTarget", "FindTargetConfig", row.findTarget);
    default:
      return;
  }
}

/// Where a straight emitter's bullets start: at a unit's bind point, looked up at every shot whatever its id, 0 too,
/// unless the list is shorter than two values or its first value (whom) is 0, the emitter itself. Other patterns
/// do not read the list.
void CheckBulletBorn(const EmitterConfig& row, const Lookup& lookup) {
  constexpr size_t kWhom = 0, kBindPoint = 1;
  constexpr int kAtEmitter = 0;
  if (static_cast<EmitterCtrl::EmitterType>(row.tpye) != EmitterCtrl::EmitterType::Straight || row.BulletID == 0)
    return;
  if (row.bulletBorn.size() <= kBindPoint || AsId(row.bulletBorn[kWhom]) == kAtEmitter) return;
  lookup.Row("bulletBorn", "BindPointConfig", AsId(row.bulletBorn[kBindPoint]), ZeroIs::LookedUp);
}

/// What the rows of one table name.
struct TableRule {
  std::string_view table;
  std::function<void(const void* row, const Lookup& lookup)> check;
};

template <Record T>
TableRule Rule(void (*check)(const T& row, const Lookup& lookup)) {
  return {RecordName<T>(),
          [check](const void* row, const Lookup& lookup) { check(*static_cast<const T*>(row), lookup); }};
}

constexpr std::string_view kTemplate = AssetType<Template>::kKind;

const std::vector<TableRule>& TableRules() {
  static const std::vector<TableRule> rules = {
      Rule<SkillConfig>([](const SkillConfig& row, const Lookup& lookup) { lookup.Tree("TreeID", row.TreeID); }),
      Rule<EmitterConfig>([](const EmitterConfig& row, const Lookup& lookup) {
        lookup.Row("effectID", "EffectConfig", row.effectID);
        lookup.Row("BulletID", "BulletConfig", row.BulletID);
        // Every start looks up the bind point, whatever the kind of birth and whatever the id, 0 too. A shorter list
        // is left to the game.
        if (row.born.size() > kBornBindPoint) {
          lookup.Row("born", "BindPointConfig", AsId(row.born[kBornBindPoint]), ZeroIs::LookedUp);
        }
        CheckTargetSearch(row, lookup);
        CheckBulletBorn(row, lookup);
      }),
      Rule<BulletConfig>([](const BulletConfig& row, const Lookup& lookup) {
        lookup.Row("effectID", "EffectConfig", row.effectID);
        lookup.Row("WarnEffect", "EffectConfig", row.WarnEffect);
        lookup.Row("destroyEffect", "EffectConfig", row.destroyEffect);
        lookup.Row("countID", "CountConfig", row.countID);
        // What a bullet starts, calls, drops and adds is looked up whatever the id: none of these lists has a "none".
        constexpr ZeroIs zero = ZeroIs::LookedUp;
        lookup.EachAt("associatedBullet", "EmitterConfig", row.associatedBullet, 0, zero);
        lookup.EachRow("associatedBullet_1", "EmitterConfig", row.associatedBullet_1, zero);
        lookup.EachRow("dynaAssociatedBullet", "EmitterConfig", row.dynaAssociatedBullet, zero);
        lookup.EachRow("HitCreateEmitter", "EmitterConfig", row.HitCreateEmitter, zero);
        lookup.EachAt("EndAddBuff", "BuffConfig", row.EndAddBuff, 1, zero);
        lookup.EachRow("CallMonster", "MonsterConfig", row.CallMonster, zero);
        lookup.EachRow("EndCreateProp", "DropRandomConfig", row.EndCreateProp, zero);
        // The wall's hit effect is looked for only when a bullet meets the wall.
        if (row.EndCreateWall.size() >= kWallLength) {
          lookup.Row("EndCreateWall", "EffectConfig", AsId(row.EndCreateWall.front()));
        }
      }),
      Rule<BuffConfig>([](const BuffConfig& row, const Lookup& lookup) {
        lookup.EachRow("BuffLayerEffect", "EffectConfig", row.BuffLayerEffect);
        lookup.EachRow("BindBuffList", "BuffConfig", row.BindBuffList);
        lookup.EachRow("EndAddBuff", "BuffConfig", row.EndAddBuff);
        // [held, added]: the first is only looked for among the unit's buffs.
        lookup.EachAt("BuffMerge", "BuffConfig", row.BuffMerge, 1);
        lookup.EachAt("BuffMerge2", "BuffConfig", row.BuffMerge2, 1);
        for (const auto& [count, buffs] : row.BuffUnite) lookup.EachRow("BuffUnite", "BuffConfig", buffs);
      }),
      Rule<CountConfig>([](const CountConfig& row, const Lookup& lookup) {
        lookup.Row("HitEffect_Single", "EffectConfig", row.HitEffect_Single);
        // Shown only by a hit that may crit.
        if (row.IsCrit == 1) lookup.Row("CriticalEffect_Single", "EffectConfig", row.CriticalEffect_Single);
      }),
      Rule<EffectConfig>([](const EffectConfig& row, const Lookup& lookup) {
        if (!Text::Contains(row.Effect, ObjectPoolMgr::kEmptyEffect)) lookup.Asset("Effect", kTemplate, row.Effect);
      }),
      Rule<HeroConfig>([](const HeroConfig& row, const Lookup& lookup) {
        if (row.Model != kNoModel) lookup.Asset("Model", kTemplate, row.Model);
        lookup.EachRow("Skill", "SkillConfig", row.Skill);
        lookup.EachRow("ActiveSkill", "SkillConfig", row.ActiveSkill);
        lookup.Row("DieSkill", "SkillConfig", row.DieSkill);
        lookup.Row("PVPDieSkill", "SkillConfig", row.PVPDieSkill);
        lookup.Tree("Btree", row.Btree);
        lookup.Tree("PVPAIBtree", row.PVPAIBtree);
        lookup.EachRow("Drop", "DropRandomConfig", row.Drop, ZeroIs::LookedUp);
      }),
      Rule<MonsterConfig>([](const MonsterConfig& row, const Lookup& lookup) {
        if (row.Model != kNoModel) lookup.Asset("Model", kTemplate, row.Model);
        lookup.EachRow("Skills", "SkillConfig", row.Skills);
        lookup.Row("DieSkill", "SkillConfig", row.DieSkill);
        lookup.Tree("Btree", row.Btree);
        lookup.EachRow("BornBuff", "BuffConfig", row.BornBuff);
        // The entry shows these: [effect, animation, seconds, sound], and the born effects.
        if (!row.Birth.empty()) lookup.Row("Birth", "EffectConfig", AsId(row.Birth.front()));
        lookup.EachRow("BornEffect", "EffectConfig", row.BornEffect);
        // What a death drops is looked up whatever the id, 0 too.
        lookup.EachRow("Drop", "DropRandomConfig", row.Drop, ZeroIs::LookedUp);
      }),
      Rule<MonsterSpawnConfig>([](const MonsterSpawnConfig& row, const Lookup& lookup) {
        lookup.Row("MonsterID", "MonsterConfig", row.MonsterID);
      }),
      Rule<DropSpawnConfig>([](const DropSpawnConfig& row, const Lookup& lookup) {
        // A row of `Tag` 0 is not placed, and its drop is never looked up.
        if (row.Tag != 0) lookup.Row("dropID", "DropConfig", row.dropID);
      }),
      Rule<DropConfig>(
          [](const DropConfig& row, const Lookup& lookup) { lookup.Row("ItemCode", "ItemConfig", row.ItemCode); }),
      Rule<DungeonInfo>([](const DungeonInfo& row, const Lookup& lookup) {
        lookup.EachRow("Needdungeon", "DungeonConfig", row.Needdungeon);
      }),
      Rule<DungeonConfig>([](const DungeonConfig& row, const Lookup& lookup) {
        lookup.EachAt("MapID", "SceneConfig", row.MapID, 0);
        // By monster type, what the dungeon's monsters drop besides their own; read as the dungeon loads.
        for (const auto& [type, groups] : row.DropForMonster) {
          lookup.EachRow("DropForMonster", "DropRandomConfig", groups, ZeroIs::LookedUp);
        }
      }),
      Rule<SceneConfig>([](const SceneConfig& row, const Lookup& lookup) {
        lookup.Asset("Resource", kSceneKind, row.Resource);
        lookup.Tree("SceneAiTree", row.SceneAiTree);
        lookup.Tree("SceneDialog", row.SceneDialog);
      }),
  };
  return rules;
}

/// The calls of trees whose first argument is an id, by the method's name.
struct CallRule {
  std::string_view method;
  std::string_view table;
};

constexpr CallRule kCallRules[] = {
    {"AddBuff", "BuffConfig"},
    {"DoEmitter", "EmitterConfig"},
    // A skill's call of one monster, and a level's.
    {"CallMonster", "MonsterConfig"},
    {"CallMonsterSpawn", "MonsterSpawnConfig"},
    {"CallDropSpawn", "DropSpawnConfig"},
    {"DoEffect", "EffectConfig"},
    {"DoCameraEffect", "EffectConfig"},
};

/// `Method` in `Self::DoEmitter(1001,0,0.1,0)`, or in the same with the agent's class named.
std::string_view MethodName(std::string_view call) {
  const size_t open = call.find('(');
  if (open == call.npos) return {};
  const size_t colons = call.rfind("::", open);
  return call.substr(colons == call.npos ? 0 : colons + 2, open - (colons == call.npos ? 0 : colons + 2));
}

void CheckCalls(const PackedContent& content, const std::string& file, const XmlElement& element) {
  for (const auto& [key, value] : element.attributes) {
    if (key != "Method") continue;
    const std::string_view method = MethodName(value);
    for (const CallRule& rule : kCallRules) {
      if (method != rule.method) continue;
      if (const std::optional<int> id = CacheMgr::ArgumentOf(value, 0))
        Lookup(content, fmt::format("{}: line {}", file, element.line)).Row(method, rule.table, *id);
    }
  }
  for (const XmlElement& child : element.children) CheckCalls(content, file, child);
}

}  // namespace

void CheckReferences(const PackedContent& content) {
  for (const TableRule& rule : TableRules()) {
    const PackedContent::Table* table = content.tables.Find(std::string(rule.table));
    if (!table) continue;
    int row = 0;
    for (const auto& [id, record] : table->rows) {
      rule.check(record.get(), Lookup(content, fmt::format("{}: row {}", table->file, ++row)));
    }
  }
  for (const auto& [name, tree] : content.trees) {
    for (const XmlElement& element : tree.second) CheckCalls(content, tree.first, element);
  }
}

}  // namespace darbi
