#include "app/play/pilot.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/ranges.h>

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/stats/stats_mgr.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/loop/time.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/root.h"
#include "engine/widgets/tree/panel.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/maps.h"
#include "projectiles/props/prop.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/bindings/choice_views.h"
#include "ui/bindings/common.h"
#include "ui/bindings/fight_view.h"
#include "ui/bindings/guide_pages.h"
#include "ui/fight/fight_guide_ctrl.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/lobby/lobby_mono.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

/// Unscaled seconds in which something has to change, or the run is taken to be stuck.
constexpr float kStallSeconds = 60;
/// Game seconds that a chapter may take at most; an endless one may take as many for each stage that it is to play,
/// when that is more. A stage of the sample takes about four.
constexpr float kChapterSeconds = 1800;
constexpr float kStageSeconds = 60;
/// Game seconds by which the end of a level's wait, stage timer or event may drift and still be the same one.
constexpr double kSameMoveSeconds = 0.5;
/// Between two taps, so that a view has time to react to the first.
constexpr float kTapGap = 0.5f;
/// Where the thumb rests on the stick, as fractions of the screen from the bottom left; and how far it pushes.
constexpr Vec2 kStickRest = {0.5f, 0.3f};
constexpr float kStickReach = 0.12f;
constexpr int kStickFinger = 1;
/// Game seconds between two taps on skill buttons.
constexpr float kSkillGap = 1;

/// The widget of that name, depth first: only a shown one, or any.
Handle<gui::Widget> Find(const gui::Widget& widget, std::string_view name, bool shownOnly) {
  if (shownOnly && !widget.IsShown()) return nullptr;
  if (widget.Name == name) return Handle(&const_cast<gui::Widget&>(widget));
  const auto* panel = dynamic_cast<const gui::Panel*>(&widget);
  if (!panel) return nullptr;
  for (const Handle<gui::Widget>& child : panel->Children()) {
    if (!child) continue;
    if (Handle<gui::Widget> found = Find(*child, name, shownOnly)) return found;
  }
  return nullptr;
}

Handle<gui::Widget> FindShown(const gui::Widget& widget, std::string_view name) { return Find(widget, name, true); }

Handle<gui::Widget> FindShown(std::string_view name) { return FindShown(gui::Root(), name); }

Vec2 StickRest() {
  return {kStickRest.x * static_cast<float>(Screen::Width()), kStickRest.y * static_cast<float>(Screen::Height())};
}

PlayerData& Data() { return Player::Inst().Data; }

/// The arena while its dungeon is being fought: after the entry sequence and before the end.
Handle<ArenaMgr> FightingArena() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena || arena->IsFightEnd || arena->FightStartTime <= arena->CreateStartTime) return nullptr;
  return arena;
}

}  // namespace

Pilot::Pilot(GameHost& host, Options options, std::ostream& out)
    : _host(host), _options(options), _out(out), _errors([this](const LogLine& line) {
        // Errors that the engine caught and those that scripts raised come as exceptions.
        if ((line.type != LogType::Error && line.type != LogType::Exception) || !IsTrouble(line)) return;
        const std::scoped_lock lock(_failuresMutex);
        _failures.emplace_back(line.text);
      }) {}

ChapterReport Pilot::Play() {
  Begin();
  {
    const std::scoped_lock lock(_failuresMutex);
    _failures.clear();
  }
  _lastProgressTime = Time::UnscaledNow();
  while (_step != Step::Done) {
    switch (_step) {
      case Step::Lobby:
        InLobby();
        break;
      case Step::Chapter:
        InChapter();
        break;
      case Step::Result:
        InResult();
        break;
      case Step::Done:
        break;
    }
    Frame();
    Watch();
    _report.game_seconds = Time::Now() - _start;
    // The game went back to the lobby, and a player would only meet the same fault again.
    if (SceneMgr::inst().FailedStarts() != _failedStarts) {
      Stall(fmt::format("a dungeon could not start: {}", SceneMgr::inst().LastStartFault()));
    }
    // The fight goes on, but nothing in it can end it any more.
    if (const Handle<SceneController> level = SceneController::Instance(); level && !level->GoalOutOfReach().empty()) {
      Stall(fmt::format("the dungeon cannot end: {}", level->GoalOutOfReach()));
    }

    // A level that waits on purpose is on its way too, for as long as a wait, stage timer, event or monster call that
    // it shows after the last change runs; each counts once, so that one armed again after it has ended, as a heartbeat
    // does, is no progress.
    const Handle<SceneController> level = SceneController::Instance();
    const Handle<ArenaMgr> arena = ArenaMgr::Instance();
    if (std::string progress = Progress(); progress != _lastProgress) {
      _host.SetWhere(progress);
      _lastProgress = std::move(progress);
      _lastProgressTime = Time::UnscaledNow();
      _awaitedMoves.clear();
    }
    bool isAwaited = false;
    if (level && arena && !arena->IsFightEnd) {
      for (const SceneController::Move& move : level->NextMoves()) {
        AwaitedMove& seen = _awaitedMoves.try_emplace(move.what, AwaitedMove{move.at, move.at}).first->second;
        // A countdown in single precision, as a bullet's life, lets a long one's end drift from where it was first
        // shown, a little in each frame; one armed anew is put later by a whole frame's time at least.
        const bool isSame = std::abs(move.at - seen.first) < kSameMoveSeconds ||
                            (move.at - seen.last < 0.5 * Time::Delta() && seen.last - move.at < kSameMoveSeconds);
        if (isSame) seen.last = move.at;
        isAwaited = isAwaited || isSame;
      }
    }
    // A wait comes no nearer while the game's time stands still.
    if (isAwaited && Time::Delta() > 0) {
      _lastProgressTime = Time::UnscaledNow();
    } else if (Time::UnscaledNow() - _lastProgressTime > kStallSeconds) {
      Stall(fmt::format("the chapter made no progress for {} seconds: {}{}{}{}{}", kStallSeconds, _lastProgress,
                        _lostTouch, AwaitedByTheLevel(),
                        level && level->IsQuiet()
                            ? fmt::format("; every spawn row of scene {} has been called and no monster is alive or on "
                                          "its way, but the level's trees may still act",
                                          SceneMgr::inst().SceneData ? SceneMgr::inst().SceneData->MapID : 0)
                            : "",
                        Time::Scale() == 0 ? "; the game's time stands still, at a time scale of 0" : ""));
    }
    if (_report.game_seconds > TimeLimit()) {
      Stall(fmt::format("the chapter took too long: {}{}", Progress(), AwaitedByTheLevel()));
    }
  }
  const std::scoped_lock lock(_failuresMutex);
  _report.failures = _failures;
  return _report;
}

void Pilot::Stall(const std::string& reason) {
  _report.result = "stalled";
  {
    const std::scoped_lock lock(_failuresMutex);
    _report.failures = _failures;
  }
  Fail("{}", reason);
}

float Pilot::TimeLimit() const {
  return _isEndless ? std::max(kChapterSeconds, static_cast<float>(_options.stages) * kStageSeconds) : kChapterSeconds;
}

void Pilot::Begin() {
  _report = {};
  _isEndless = false;
  _step = Step::Lobby;
  _hasLeft = false;
  _hasShopped = false;
  _lastOutcome.clear();
  _chapterId = 0;
  _start = Time::Now();
  _failedStarts = SceneMgr::inst().FailedStarts();
}

void Pilot::Finish() {
  if (_chapterId == 0 || _chapterId == _options.chapterId) {
    _step = Step::Done;
    return;
  }
  // The game went on with another chapter, which it had left unfinished; the one asked for comes after it.
  _out << fmt::format("Chapter {}, which was left unfinished, ended: {}", _chapterId, _report.result) << std::endl;
  Begin();
}

void Pilot::Frame() {
  if (_tapUp) {
    Input::InjectTouchUp(*_tapUp);
    _tapUp.reset();
  }
  _host.Frame();
  ++_report.frames;
  const float now = Time::RealNow();
  _slowestFrame = std::max(_slowestFrame, now - std::exchange(_lastFrameRealTime, now));
}

void Pilot::InLobby() {
  // A chapter that was left unfinished goes on by itself.
  if (ArenaMgr::Instance()) _step = Step::Chapter;
  if (!LobbyMono::HasInstance() || ArenaMgr::Instance()) return;
  if (const Handle<gui::Widget> button = FindShown(fmt::format("chapter{}", _options.chapterId))) {
    if (Tap(*button)) _step = Step::Chapter;
  }
}

void Pilot::InChapter() {
  if (const Handle<gui::Widget> lobby = FindShown("lobby")) {
    ReleaseStick();
    const auto& panel = Require(lobby->Parent(), "the result view");
    const Handle<gui::Widget> title = FindShown(panel, "title");
    const std::string said = title ? title->Text() : "";
    return TakeResult(said == "Victory" ? "victory" : said == "Left" ? "quit" : "defeat");
  }
  // Some fights against other players go back to the lobby with no result view.
  if (LobbyMono::HasInstance() && !ArenaMgr::Instance() && !_lastOutcome.empty()) {
    ReleaseStick();
    TakeResult(_lastOutcome == "won" ? "victory" : _lastOutcome == "left" ? "quit" : "defeat");
    return Finish();
  }
  // At a stall, the first thing on offer, and on.
  if (const Handle<gui::Widget> leave = FindShown("leave")) {
    ReleaseStick();
    const Handle<gui::Widget> first = FindShown("buy1");
    if (!first || _hasShopped) {
      Tap(*leave);
    } else if (Tap(*first)) {
      _hasShopped = true;
      _out << fmt::format("Dungeon {} ({}): bought {}", _dungeonIdx + 1, _dungeonId, first->Text()) << std::endl;
    }
    return;
  }
  if (const Handle<gui::Widget> revive = FindShown("revive")) {
    ReleaseStick();
    if (Tap(*revive))
      _out << fmt::format("Dungeon {} ({}): the squad rises again", _dungeonIdx + 1, _dungeonId) << std::endl;
    return;
  }
  const Handle<FightViewCtrl> display = FightViewCtrl::Instance();
  if (display && display->View && IsEndlessChapterDone()) {
    ReleaseStick();
    return Leave(*display->View);
  }
  if (FollowGuide()) return ReleaseStick();
  if (display && display->View && Choose(*display->View)) return ReleaseStick();
  if (!FightingArena()) return ReleaseStick();
  Steer();
  if (display && display->View) UseSkills(*display->View);
}

void Pilot::TakeResult(std::string result) {
  _report.result = std::move(result);
  // The server's totals for the chapter, by hero id.
  std::vector<std::pair<int, double>> damage;
  for (const auto& [heroId, amount] : Data().HeroHurtCounter.GetOr(GameData::MasterHeroGroupId)) {
    damage.emplace_back(heroId, amount);
  }
  std::ranges::sort(damage);
  for (const auto& [heroId, amount] : damage) _report.damage.Set(heroId, amount);
  _step = Step::Result;
}

bool Pilot::IsEndlessChapterDone() const { return _stage > _options.stages; }

void Pilot::Leave(const FUI_FightView& display) {
  _hasLeft = true;
  if (const Handle<gui::Widget> quit = FindShown("quit")) {
    Tap(*quit);
  } else if (display.m_n25->IsShown()) {
    Tap(*display.m_n25);
  }
}

bool Pilot::FollowGuide() {
  // A lesson of the tutorial stops the fight: a page that a touch closes, or a copy of a button to tap.
  const auto& layers = gui::Root().Children();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!*layer || !(*layer)->IsShown()) continue;
    if (const auto overlay = layer->As<FUI_GuideView>()) {
      // The copy is whatever the overlay holds besides its backdrop, its hand and its bubble.
      for (const Handle<gui::Widget>& part : overlay->Children()) {
        if (part && part != overlay->m_n0 && part != overlay->m_n1 && part != overlay->m_n7 && Tap(*part)) {
          NoteLesson();
        }
      }
      return true;
    }
    if (layer->As<FUI_GuideView_1>() || layer->As<FUI_GuideView_2>() || layer->As<FUI_GuideView_4>()) {
      if (Tap(**layer)) NoteLesson();
      return true;
    }
    if (layer->As<FUI_FightGuideView>()) {
      Tap(**layer);
      return true;
    }
  }
  return false;
}

void Pilot::NoteLesson() {
  const Handle<FightGuideCtrl> guide = FightGuideCtrl::Instance();
  if (!guide || guide->LastGuideName() == _lastLesson) return;
  _lastLesson = guide->LastGuideName();
  _out << fmt::format("Dungeon {} ({}): lesson {}", _dungeonIdx + 1, _dungeonId, _lastLesson) << std::endl;
}

bool Pilot::Choose(const FUI_FightView& display) {
  // The first tap on a card stops the reels, and the next takes it.
  const FUI_SelectPropView& offer = *display.m_n11;
  if (!offer.IsShown()) return false;
  for (const Handle<FUI_PropItem>& card : offer.PropItems) {
    if (card && card->IsShown()) {
      Tap(*card);
      break;
    }
  }
  return true;
}

void Pilot::UseSkills(const FUI_FightView& display) {
  // One button at a time, in turn; a skill that is not ready ignores the tap.
  if (Time::Now() < _nextSkillTime) return;
  // The vehicle comes as soon as its energy is full: its button's mask is off then.
  const FUI_Mecha_Btn& vehicle = *display.m_mechaBtn;
  if (display.m_mechaBtnPanel->IsShown() && !vehicle.m_btnIconBtnMask->IsShown() && Tap(*vehicle.m_btnIconBtn)) {
    _nextSkillTime = Time::Now() + kSkillGap;
    return;
  }
  const gui::List& buttons = *display.m_n49;
  std::vector<Handle<gui::Widget>> shown;
  for (const Handle<gui::Widget>& button : buttons.Children()) {
    if (button && button->IsShown()) shown.push_back(button);
  }
  if (shown.empty()) return;
  if (Tap(*shown[_nextSkill++ % shown.size()])) _nextSkillTime = Time::Now() + kSkillGap;
}

void Pilot::InResult() {
  if (const Handle<gui::Widget> lobby = FindShown("lobby")) {
    Tap(*lobby);
    return;
  }
  if (LobbyMono::HasInstance() && !ArenaMgr::Instance()) Finish();
}

void Pilot::Steer() {
  const Handle<Hero> hero = Leader::Instance() ? Leader::Instance()->CurHero : nullptr;
  if (!hero || hero->IsDead()) return ReleaseStick();
  const Vec3 from = hero->Position();
  const auto distance = [&](const Entity& to) {
    return Math::Distance(Vec2(from.x, from.z), Vec2(to.Position().x, to.Position().z));
  };
  const Handle<ArenaMgr> arena = FightingArena();
  Handle<Entity> goal;
  float goalDistance = 0;
  for (const Handle<Monster>& monster : arena->Monsters) {
    if (!monster || monster->IsDead() || (goal && distance(*monster) >= goalDistance)) continue;
    goal = monster;
    goalDistance = distance(*monster);
  }
  // Close enough, the heroes' own trees take over.
  if (goal && goalDistance < hero->FindTargetDis * 0.5f) return ReleaseStick();
  // With no monster left, what lies on the ground and is not collected at the end.
  for (const Handle<Prop>& prop : goal ? std::vector<Handle<Prop>>() : arena->Props) {
    if (!prop || (prop->Data && prop->Data->IsPickUpEnd) || (goal && distance(*prop) >= goalDistance)) continue;
    goal = prop;
    goalDistance = distance(*prop);
  }
  if (!goal) return ReleaseStick();
  const Vec3 to = goal->Position();
  HoldStick(Math::Normalized(Vec2(to.x - from.x, to.z - from.z)));
}

bool Pilot::Tap(const gui::Widget& widget) {
  if (Time::UnscaledNow() < _nextTapTime || _tapUp) return false;
  _nextTapTime = Time::UnscaledNow() + kTapGap;
  const Vec2 centre = widget.LocalToGlobal(widget.TopLeft() - widget.Position() + widget.Size() * 0.5f);
  // A widget that another lies over never gets the touch; a run that stalls on it says so.
  const Handle<gui::Widget> hit = gui::Root().HitTest(centre);
  _lostTouch =
      hit && !hit->IsWithin(widget) && !widget.IsWithin(*hit)
          ? fmt::format("; the last tap, on \"{}\", fell on \"{}\", which lies over it", widget.Name, hit->Name)
          : "";
  const Vec2 point = gui::FlipScreenY(centre);
  Input::InjectTouchDown(point);
  _tapUp = point;
  return true;
}

void Pilot::HoldStick(Vec2 direction) {
  const Vec2 rest = StickRest();
  // Screen y grows upwards, as the map's z does under the camera.
  const Vec2 push = rest + direction * kStickReach * static_cast<float>(Screen::Height());
  if (!_isStickDown) {
    Input::InjectTouchDown(rest, kStickFinger);
    _isStickDown = true;
  } else {
    // A control under the finger keeps it from the stick.
    const Handle<gui::Widget> target = gui::TouchTarget();
    _lostTouch = target && !target->Name.empty()
                     ? fmt::format("; the stick's finger is taken by \"{}\", which lies over the stick", target->Name)
                     : "";
  }
  Input::InjectTouchMove(push, kStickFinger);
}

void Pilot::ReleaseStick() {
  if (!_isStickDown) return;
  Input::InjectTouchUp(StickRest(), kStickFinger);
  _isStickDown = false;
}

void Pilot::Watch() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena) return;
  if (arena != _arena) {
    // Each dungeon has an arena of its own.
    _arena = arena;
    _dungeonIdx = Data().CurDungeonIdx;
    _dungeonId = SceneMgr::inst().DungeonId();
    _chapterId = SceneMgr::inst().ChapterId();
    _dungeonStart = Time::Now();
    BeginCounting();
    _isDungeonOver = false;
    _dungeonKills = 0;
    _felled = 0;
    _enemyDeaths = 0;
    _stage = 0;
    _lastLesson.clear();
    _hasBegun = false;
  }
  if (_isDungeonOver) return;
  if (!_hasBegun && FightingArena()) {
    _hasBegun = true;
    _out << fmt::format("Dungeon {} ({}): begins", _dungeonIdx + 1, _dungeonId) << std::endl;
  }
  // The stages of an endless chapter follow each other in one arena, each with a kill count of its own.
  const bool isEndless = SceneMgr::inst().ChapterType() == PlayerData::DungeonType::Unlimited;
  _isEndless = _isEndless || isEndless;
  if (const int stage = isEndless && SceneController::Instance() ? SceneController::UnlimitedIndex() : 0;
      stage != _stage) {
    if (_stage > 0) NoteEnd("won");
    _stage = stage;
    _dungeonStart = Time::Now();
    BeginCounting();
    _dungeonKills = 0;
    _felled = 0;
  }
  CountFelledEnemies(*arena);
  if (const Handle<StatsMgr> stats = StatsMgr::Instance()) _dungeonKills = stats->KillMonsterCount + _felled;
  if (!arena->IsFightEnd) return;

  _isDungeonOver = true;
  const bool isWin = FightEndCtrl::Instance() && FightEndCtrl::Instance()->IsWin;
  NoteEnd(isWin ? "won" : _hasLeft ? "left" : "lost");
}

void Pilot::CountFelledEnemies(const ArenaMgr& arena) {
  // The records of the dead only grow while a team fights; the next team in a row starts them anew.
  size_t deaths = 0;
  for (const auto& [group, dead] : arena.DeadHeros) {
    if (group != GameData::MasterHeroGroupId) deaths += dead.size();
  }
  if (deaths > _enemyDeaths) _felled += static_cast<int>(deaths - _enemyDeaths);
  _enemyDeaths = deaths;
}

void Pilot::NoteEnd(std::string_view outcome) {
  _lastOutcome = outcome;
  ++_report.dungeons;
  _report.kills += _dungeonKills;
  const std::string what =
      _stage > 0 ? fmt::format("Stage {}", _stage) : fmt::format("Dungeon {} ({})", _dungeonIdx + 1, _dungeonId);
  _out << fmt::format("{}: {} after {:.1f} s, {} {}{}", what, outcome, Time::Now() - _dungeonStart, _dungeonKills,
                      _dungeonKills == 1 ? "kill" : "kills", FrameRate())
       << std::endl;
}

void Pilot::BeginCounting() {
  _dungeonFirstFrame = Time::FrameCount();
  _dungeonRealStart = _lastFrameRealTime = Time::RealNow();
  _slowestFrame = 0;
}

std::string Pilot::FrameRate() const {
  const float seconds = Time::RealNow() - _dungeonRealStart;
  if (!_options.notesFrameRate || !(seconds > 0)) return "";
  const auto frames = static_cast<double>(Time::FrameCount() - _dungeonFirstFrame);
  return fmt::format(", {:.0f} frames a second, the slowest {:.0f} ms", frames / seconds, _slowestFrame * 1000);
}

std::string Pilot::AwaitedByTheLevel() const {
  const Handle<SceneController> level = SceneController::Instance();
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!level || !arena || arena->IsFightEnd) return "";
  // Many bullets of one row wait alike: each is named once, by the first of them to end.
  std::vector<SceneController::Move> named;
  for (SceneController::Move& move : level->NextMoves()) {
    const auto known = std::ranges::find(named, move.what, &SceneController::Move::what);
    if (known == named.end()) {
      named.push_back(std::move(move));
    } else {
      known->at = std::min(known->at, move.at);
    }
  }
  std::vector<std::string> moves;
  for (const SceneController::Move& move : named) {
    moves.push_back(fmt::format("{}, which ends in {:.0f} seconds", move.what, move.at - Time::PreciseNow()));
  }
  return moves.empty() ? "" : fmt::format("; the level waits on {}", fmt::join(moves, "; "));
}

std::string Pilot::Progress() const {
  std::string where = fmt::format("in the scene \"{}\"", Scenes::CurrentName());
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (_step == Step::Lobby && !arena) {
    // A lobby whose script made no such button at all says so, as no waiting will bring one.
    const std::string button = fmt::format("chapter{}", _options.chapterId);
    return where + fmt::format(", looking for the button \"{}\"{}", button,
                               LobbyMono::HasInstance() && !Find(gui::Root(), button, false)
                                   ? ", of which the lobby's page has none"
                                   : "");
  }
  if (!arena) return where;
  double health = 0;
  for (const Handle<Monster>& monster : arena->Monsters) {
    if (monster) health += monster->Hp();
  }
  int heroes = 0;
  int enemies = 0;
  for (const auto& [group, members] : arena->Heros) {
    for (const Handle<Hero>& hero : members) {
      if (!hero) continue;
      health += hero->Hp();
      ++(group == GameData::MasterHeroGroupId ? heroes : enemies);
    }
  }
  // In an endless chapter a stage won is a step on the way, whatever its tree did. The hit points are rounded as a
  // double, as they may be more than any integer holds; adding 0 makes a rounded -0 a plain 0.
  where = fmt::format(
      "{}, dungeon {} of chapter {}{}, {} monsters, {} heroes, {} enemy heroes, {:.0f} hit points in all, {}", where,
      Data().CurDungeonIdx + 1, SceneMgr::inst().ChapterId(), _stage > 0 ? fmt::format(", stage {}", _stage) : "",
      arena->Monsters.size(), heroes, enemies, std::round(health) + 0.0, arena->IsFightEnd ? "ended" : "running");
  return where;
}

}  // namespace darbi
