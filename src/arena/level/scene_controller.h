#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/reusable.h"
#include "engine/math/math.h"
#include "engine/trees/tree_agent.h"
#include "engine/tweens/tween.h"
#include "foundation/config/record.h"

namespace darbi {

class Battler;
class Effect;
class Monster;
struct MonsterSpawnConfig;

/// The level script: runs a map's tree about ten times a second, which calls the waves and drops and decides the
/// dungeon. An endless stage's tree runs beside it, on a second agent. Of what the tree may call, this class has what
/// keeps state on the agent; the rest is in the vocabulary files beside it.
class SceneController final : public TreeAgent {
 public:
  /// Where a call puts its monsters or drops: on a ring sector round a base point. Angles are degrees.
  struct Placement {
    /// Any other type is round the leader, with the angle as it is given.
    enum Type { AheadOfLeader = 1, AtPoint = 3 };

    int posType = 0;
    int minDis = 0;
    int maxDis = 0;
    int angle = 0;
    int openAngle = 0;
    float x = 0;
    float z = 0;
  };

  /// The map's agent; false outside a fight.
  static Handle<SceneController> Instance();
  /// While set, no agent ticks its tree or counts its stage time down.
  static bool& IsStop();

  /// Makes that tree the current one, and answers whether it has loaded.
  bool InitPlayer(const std::string& btree);
  /// What the last tick answered.
  TreeStatus Status() const { return _status; }
  /// The line that said that the dungeon's goal of kills can no longer be met; empty while it has not been said.
  const std::string& GoalOutOfReach() const { return _goalOutOfReach; }
  /// A wait in one of the level's trees (the map's and a stage's), a stage timer, a timed event or a monster that a
  /// bullet or emitter will call: which one it is, and the game time at which it ends.
  struct Move {
    std::string what;
    double at;
  };
  /// Every one of them that runs and ends within the longest fight, and, while the level is quiet and parked in a
  /// dungeon whose goal is of kills, the time at which it will say that the goal cannot be met.
  std::vector<Move> NextMoves() const;
  /// Whether the level can do nothing from that game time on until the longest fight has gone by: each of its trees
  /// waits on waits that end later, or never, and no stage timer, timed event or monster call ends before. A tree that
  /// has ended is not parked, as it starts over on its next tick.
  bool IsParked(double from) const;
  /// Whether the level shows nothing more to come, in a dungeon whose goal is of kills or only its script's: every
  /// spawn row of its map has been called, and no monster (nor, for a goal only its script meets, enemy hero) is alive
  /// or on its way, nor any call of one by a live bullet or emitter that comes within the longest fight from the start
  /// of the quiet. Its trees may still act. Asked even with rows uncalled, it leaves the spawn rows out.
  bool IsQuiet(bool evenWithRowsUncalled = false) const;
  /// The spawn rows of the map that neither the map's agent nor its stage's has called, each with its group.
  std::vector<std::pair<int, int>> UncalledSpawnRows() const;

  // The stage timer, in seconds. It stops just below 0.

  void SetEndTime(float time) { _recordEndTime = _restTime = time; }
  float GetRestTime() const { return _restTime; }
  void ReSetDungonTime() { _restTime = _recordEndTime; }

  // What the player sees and hears

  /// Two text ids. With a positive duration, the texts from before the first change come back after it.
  void ChangeDungeonTips(int title, int num, float duration);
  void CallSound(int audioId, float delayTime);
  void DoCameraEffect(int id, float z);
  void RemoveCameraEffect();
  /// Plays a light row and its group on the scene light (mode 0) or the skill light (1), in place of a running change.
  void ChangeLight(int lightId, int mode);

  /// Whether the hero under the stick has that many stacks of the buff.
  static bool HaveBuff(int buffId, int count);

  // Waves and drops

  /// None after the fight's end.
  Handle<Monster> CallMonster(int monsterId, const Placement& placement);
  void CallMonsterSpawn(int spawnId);
  void CallMonsterGroup(int group);
  /// The monsters and the drops carry `randId`, by which the tree asks about them.
  void CallRandom(int randomId, int randId, const Placement& placement);
  void CallDropRandom(int dropRandomId, int randId, const Placement& placement);

  // Endless stages

  /// Pre-loads the stage of that number, and then starts its tree on the second agent.
  void CreateSubSceneCtrl(int index);
  /// The stage being fought.
  static int UnlimitedIndex();
  /// Reports the stage as won; the server's answer names the next.
  static void MoveNextStage();
  /// Of all the player's heroes that have taken part, living or not.
  static double GetTeamPower();
  /// Whether that power is enough for the stage.
  static bool CanMoveMoreStage();
  /// Shows the stage's number, in that fight tip and in the caption.
  static void CallUnlimitedTips(int id);

  // The world boss

  /// At the level and with the hit points that the player data has.
  void StartCallWorldBoss(const Placement& placement);
  /// One level up at full strength. After the last level the fight is won.
  void CallWorldBoss(const Placement& placement);
  bool WorldBossDie() const;
  static void SetWorldBossAtt(const OrderedMap<XInt32, XDouble>& attrs, Battler& unit);

 private:
  /// A running change of one of the arena's two lights.
  struct LightChange {
    Routine routine;
    Tween fade;
  };

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  static void ShowCaption(std::string_view title, std::string_view number);
  Routine RestoreCaptionAfter(float duration);
  Routine PlayLights(std::vector<int> lightIds, int mode);
  Routine PlaceAfterDelay(ConfigRef<MonsterSpawnConfig> row);
  Routine RandomWaves(int randomId, int randId, Placement placement);

  /// Says once when a goal of kills can no longer be met: every spawn row of the map has been called, nothing is on
  /// its way or alive, the level is not waiting to move on, and the fight has not ended; or, of a goal that only the
  /// level script can meet, when the level has been as quiet for a while and no enemy hero is left either. What the
  /// fight then does is unchanged.
  void WatchGoal();
  /// Warns once when a goal of kills is unmet and the level is as quiet and parked as `WatchGoal` asks, but spawn rows
  /// of the map have not been called: nothing but a script could call them.
  void WatchUncalledRows();
  /// Every wait, stage timer and timed event of the level that ends, and every monster that a live bullet or emitter
  /// will call, however late.
  std::vector<Move> EndingMoves() const;
  void NoteCalled(int spawnId) { _calledSpawnRows.TryAdd(spawnId, true); }

  void ResetSubSceneCtrl();
  void RunCreateSubSceneCtrl();
  Handle<Monster> PlaceWorldBoss(const Placement& placement);

  TreeStatus _status = TreeStatus::Running;
  /// The game time of the last tick.
  float _lastTime = 0;
  float _recordEndTime = 0;
  float _restTime = 0;

  std::array<LightChange, 2> _lightChanges;
  Routine _captionRestore;
  std::string _lastDungeonTips;
  std::string _lastDungenonNum;
  OneLife<Effect> _cameraEffect;

  /// These two count on the map's agent only.
  int _unlimitedIndex = 0;
  std::string _subFileName;
  Handle<SceneController> _subSceneController;
  /// Empty until this agent has placed one; the life is false once the boss's body has gone.
  std::optional<OneLife<Monster>> _worldBoss;

  // For `WatchGoal`: the spawn rows that the level has called, the placements on their way, since when the level
  // has been quiet and parked (below 0 while it is not), and whether it has said so.
  OrderedMap<int, bool> _calledSpawnRows;
  int _placementsUnderWay = 0;
  double _quietSince = -1;
  std::string _goalOutOfReach;
  bool _hasSpokenOfGoal = false;
  /// For `WatchUncalledRows`: since when the level has been so with rows uncalled, and whether it has said so.
  double _stillSince = -1;
  bool _hasSpokenOfUncalledRows = false;
};

}  // namespace darbi
