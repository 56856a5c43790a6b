#pragma once

#include <iosfwd>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/play/game_host.h"
#include "engine/base/containers.h"
#include "engine/base/fields.h"
#include "engine/math/math.h"

namespace darbi {
class ArenaMgr;
struct FUI_FightView;
namespace gui {
class Widget;
}

/// How one chapter went, with nothing from the wall clock in it.
struct ChapterReport {
  DARBI_RECORD(ChapterReport);
  /// "victory", "defeat" or "quit"; "stalled" for a run that stopped because nothing moved on, it took too long, a
  /// dungeon could not start or its goal could no longer be met; empty while the chapter has not come to its result.
  DARBI_FIELD(std::string, result);
  /// The dungeons fought, counting one that was lost, or the stages won of an endless chapter.
  DARBI_FIELD(int, dungeons);
  DARBI_FIELD(int, frames);
  DARBI_FIELD(double, game_seconds);
  /// Monsters killed and enemy heroes felled.
  DARBI_FIELD(int, kills);
  /// By hero id, over the whole chapter.
  DARBI_FIELD(OrderedMap<int, double>, damage);
  /// The errors that the engine caught or the scripts raised.
  DARBI_FIELD(std::vector<std::string>, failures);
};

/// Plays a chapter from the lobby to its result and back, as a player would: it only touches the screen.
class Pilot {
 public:
  struct Options {
    int chapterId = 1;
    /// Of an endless chapter, after which it leaves through the pause view.
    int stages = 3;
    /// Whether each dungeon's line says how many frames a second of the real clock were drawn in it.
    bool notesFrameRate = false;
  };

  Pilot(GameHost& host, Options options, std::ostream& out);

  /// Runs from the lobby until the lobby is back. Raises with where it stood when nothing moves on for too long, or
  /// when the chapter takes too long, and with the fault when a dungeon fails its start or its goal is out of reach;
  /// `Report()` then has the run so far, with the result "stalled".
  ChapterReport Play();
  /// Of the last run, or of the one under way.
  const ChapterReport& Report() const { return _report; }

 private:
  enum class Step { Lobby, Chapter, Result, Done };

  /// Starts the report and the steps afresh.
  void Begin();
  /// Ends the run back in the lobby, unless that was a chapter left unfinished and not the one asked for.
  void Finish();
  void Frame();
  void InLobby();
  void InChapter();
  void InResult();
  /// Moves the leader towards the nearest monster while none is in reach, and lets go otherwise.
  void Steer();
  /// Notes the chapter's result and the server's totals, and moves on to leaving the result.
  void TakeResult(std::string result);
  /// Whether the pilot has played as many stages of an endless chapter as it was to.
  bool IsEndlessChapterDone() const;
  /// Leaves the chapter through the pause view.
  void Leave(const FUI_FightView& display);
  /// Answers the tutorial's lesson that is open, and whether there was one.
  bool FollowGuide();
  /// Says which lesson of the tutorial it answered, once for each.
  void NoteLesson();
  /// Takes a card of an offer that is open, and answers whether there was one.
  bool Choose(const FUI_FightView& display);
  /// Taps the skill buttons in turn.
  void UseSkills(const FUI_FightView& display);
  /// Answers false when it is too soon after the last tap.
  bool Tap(const gui::Widget& widget);
  void HoldStick(Vec2 direction);
  void ReleaseStick();
  /// Notes the running dungeon's counters, and a line when a dungeon or an endless stage has ended.
  void Watch();
  /// Counts the enemy heroes that have fallen since the last frame.
  void CountFelledEnemies(const ArenaMgr& arena);
  void NoteEnd(std::string_view outcome);
  /// Starts counting a dungeon's or a stage's frames.
  void BeginCounting();
  /// ", 58 frames a second, the slowest 25 ms", or nothing when the frame rate is not noted.
  std::string FrameRate() const;
  /// Whatever changes while a chapter moves on.
  std::string Progress() const;
  /// The waits, stage timers and events of the level that end within a fight, and when; empty when there are none.
  std::string AwaitedByTheLevel() const;
  /// Game seconds that the chapter may take: more for an endless chapter that is to play many stages.
  float TimeLimit() const;
  /// Notes the run as stalled with the failures so far, and raises with the reason.
  [[noreturn]] void Stall(const std::string& reason);

  GameHost& _host;
  Options _options;
  std::ostream& _out;
  ChapterReport _report;
  Step _step = Step::Lobby;
  /// Of the chapter, in game seconds.
  float _start = 0;
  /// The chapter of the dungeon under way or played last; 0 before the first.
  int _chapterId = 0;

  bool _isStickDown = false;
  /// A tap is a touch down in one frame and up in the next.
  std::optional<Vec2> _tapUp;
  float _nextTapTime = 0;
  /// What took the last tap or the stick's finger, when it was another widget than the one meant; or "".
  std::string _lostTouch;
  size_t _nextSkill = 0;
  float _nextSkillTime = 0;

  /// The dungeon under way, by its arena and its index in the chapter, and what it has counted.
  Handle<ArenaMgr> _arena;
  int _dungeonIdx = -1;
  int _dungeonId = 0;
  /// Monsters killed and enemy heroes felled.
  int _dungeonKills = 0;
  int _felled = 0;
  /// The enemy heroes that the arena has recorded as dead.
  size_t _enemyDeaths = 0;
  float _dungeonStart = 0;
  /// The frame count and the real clock where the dungeon or stage began, and its slowest frame in real seconds.
  int64_t _dungeonFirstFrame = 0;
  float _dungeonRealStart = 0;
  float _slowestFrame = 0;
  float _lastFrameRealTime = 0;
  bool _isDungeonOver = true;
  /// Whether it has said that the dungeon's fight has begun.
  bool _hasBegun = false;
  /// Of an endless chapter, from 1; otherwise 0.
  int _stage = 0;
  /// Whether the chapter under way is an endless one.
  bool _isEndless = false;
  bool _hasLeft = false;
  /// The lesson of the tutorial answered last in this dungeon.
  std::string _lastLesson;
  /// Whether it has tried to buy at a stall in this chapter.
  bool _hasShopped = false;
  /// How the last dungeon or stage ended: "won", "lost" or "left"; empty before.
  std::string _lastOutcome;
  /// The scene flow's count of failed starts when the run began.
  int _failedStarts = 0;

  /// Error lines may come from other threads.
  std::mutex _failuresMutex;
  std::vector<std::string> _failures;
  LogListener _errors;

  std::string _lastProgress;
  float _lastProgressTime = 0;
  /// The ends of the level's waits, stage timers, events and monster calls that hold the run as progress: of each, the
  /// first end that the level showed after the last change, and the end it showed last.
  struct AwaitedMove {
    double first, last;
  };
  std::map<std::string, AwaitedMove> _awaitedMoves;
};

}  // namespace darbi
