/*
 * Chooses a target for each of the fight view's four arrows every frame, and hides the arrow or
 * places it: at the screen's border, turned according to the target's direction, or over a target
 * that is on the screen. OnCreate takes the arrows from the view and gives them their colours and
 * icons. OnFrame then picks the targets and passes them on to PointAt, directly or through a
 * check, and PointAt does the geometry. Distances and angles are measured from the leader, so
 * nothing is updated without one.
 */
#include "ui/fight/fight_arrow_ctrl.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "combat/skills/find_target_ctrl.h"
#include "engine/media/render/camera.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/toolkits/texts.h"
#include "foundation/util/design_screen.h"
#include "projectiles/props/prop.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_guide_ctrl.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

/// What an arrow keeps from the screen's edges, in interface units.
constexpr float kArrowSizeX = 90;
constexpr float kArrowSizeY = 240;
/// How far an arrow floats over a target that is on the screen.
constexpr float kHoverHeight = 100;

constexpr float kAnyRange = 2147483648.0f;
constexpr float kSearchRange = 1000;
constexpr int kMostMarkedMonsters = 10;
constexpr float kInViewLimit = 0.9f;
constexpr int kDistanceUnitText = 1023;

constexpr Color kBossColor{1, 0, 0, 1};
constexpr Color kHeroColor{0.4f, 1, 0, 1};
constexpr Color kPropColor{1, 0.92f, 0.016f, 1};

void Paint(FUI_ArrowGuide& arrow, Color color) {
  arrow.m_n0->Tint = color;
  arrow.m_n1->TextColor = color;
}

bool IsWithin(Vec3 viewport, float limit) {
  return viewport.x > 0 && viewport.x < limit && viewport.y > 0 && viewport.y < limit;
}

/// Where the arrow goes. Without perspective, a target behind the camera still lands on its own side.
Vec2 BorderPoint(Camera& camera, Vec3 target) {
  // The main camera itself is switched, so perspective has to be restored before anything else
  // projects or draws with it.
  camera.Orthographic = true;
  const Vec3 onScreen = camera.WorldToScreen(target);
  camera.Orthographic = false;
  const Vec2 point = gui::ScreenToRoot(Vec2(onScreen));
  return {Math::Clamp(point.x, kArrowSizeX, DesignScreen::X - kArrowSizeX),
          Math::Clamp(point.y, kArrowSizeY, DesignScreen::Y - kArrowSizeY)};
}

/// Its text and its icon stay upright.
void Turn(FUI_ArrowGuide& arrow, float angle) {
  arrow.Rotation = angle;
  arrow.m_n1->Rotation = -angle;
  arrow.m_add->Rotation = -angle;
}

// Returns the common base, so that props and monsters can be handled alike. A leader must exist,
// which OnFrame checks first; without a current hero there is no nearest object and the result is
// null.
template <class T>
Handle<Component> Nearest(const std::vector<Handle<T>>& candidates, float range) {
  const Handle<Hero> hero = Leader::Instance()->CurHero;
  if (!hero || candidates.empty()) return nullptr;
  return FindTargetCtrl::FindNearObj(*hero, candidates, range);
}

}  // namespace

Handle<FightArrowCtrl> FightArrowCtrl::Instance() { return Global<Handle<FightArrowCtrl>>(); }

// The fight display and its view must already exist, because the arrows are taken from it.
void FightArrowCtrl::OnCreate() {
  Global<Handle<FightArrowCtrl>>() = this;
  const FUI_FightView& view = *FightViewCtrl::Instance()->View;
  HeroArrow = view.m_heroArrow;
  PropArrow = view.m_PropArrow;
  BossArrow = view.m_bossArrow;
  MonsterArrow = view.m_MonsterArrow;

  Paint(*BossArrow, kBossColor);
  BossArrow->m_add->SetUrl(ToolKits::GetFightIconUrl("icon_bosscome"));
  Paint(*HeroArrow, kHeroColor);
  Paint(*PropArrow, kPropColor);
  PropArrow->m_add->SetUrl(ToolKits::GetFightIconUrl("icon_box"));
  MonsterArrow->m_n0->Tint = Math::kWhite;
  MonsterArrow->m_n0->SetUrl(ToolKits::GetFightIconUrl("Fight_MonsterGuide"));
  // A scale of zero keeps the text and the icon out of sight for good. Hiding them would not last,
  // since PointAt sets their visibility again.
  MonsterArrow->m_n1->Scale = {};
  MonsterArrow->m_add->Scale = {};
}

void FightArrowCtrl::OnFrame() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena || !Leader::Instance()) return;

  const bool isFirstDungeon = SceneMgr::inst().DungeonId() == FightGuideCtrl::kFirstDungeon;
  PointOrHide(*HeroArrow, isFirstDungeon ? nullptr : Nearest(arena->HeroProps, kAnyRange));
  PointOrHide(*PropArrow, Nearest(arena->ThreeChooseOneProps, kSearchRange));
  PointOrHide(*BossArrow, arena->Boss.empty() ? nullptr : arena->Boss.front());
  UpdateMonsterArrow();
}

void FightArrowCtrl::UpdateMonsterArrow() {
  const std::vector<Handle<Monster>>& marked = ArenaMgr::Instance()->ArrowMonsters;
  const auto isInView = [](Handle<Monster> each) { return each && IsInCameraView(each->Position()); };
  // One marked monster in view is enough to hide the arrow. So is a crowd: with 10 marked it can
  // show, with 11 it cannot.
  if (marked.empty() || CountOf(marked) > kMostMarkedMonsters || std::ranges::any_of(marked, isInView)) {
    MonsterArrow->SetVisible(false);
  } else if (const Handle<Component> nearest = Nearest(marked, kSearchRange)) {
    PointAt(*MonsterArrow, nearest->Object().Position());
  }
}

bool FightArrowCtrl::IsInCameraView(Vec3 position) {
  return IsWithin(Camera::Main()->WorldToViewport(position), kInViewLimit);
}

void FightArrowCtrl::PointOrHide(FUI_ArrowGuide& arrow, Handle<Component> target) {
  target ? PointAt(arrow, target->Object().Position()) : arrow.SetVisible(false);
}

void FightArrowCtrl::PointAt(FUI_ArrowGuide& arrow, Vec3 target) {
  Camera& camera = Require(Camera::Main(), "the main camera");
  const SceneObject& eye = camera.Object();
  // A perspective projection can also put a point behind the camera between 0 and 1, so the side
  // has to be tested separately.
  const bool isInFront = Math::Dot(eye.Forward(), Math::Normalized(target - eye.Position())) > 0;
  const bool isOnScreen = isInFront && IsWithin(camera.WorldToViewport(target), 1);

  const Vec3 toLeader = Leader::Instance()->Object().Position() - target;
  _stringBuilder.clear();
  // The distance is cut, not rounded: 12.9 gives 12, followed by the unit's text.
  fmt::format_to(std::back_inserter(_stringBuilder), "{}{}", Truncate(Math::Length(toLeader)),
                 ConfigDataMgr::GetTextById(kDistanceUnitText));
  arrow.m_n1->SetText(_stringBuilder);

  const Vec2 point = BorderPoint(camera, target);
  // On the screen, the boss arrow vanishes altogether, while the others stay visible as widgets
  // and lose only parts of themselves.
  arrow.SetVisible(!isOnScreen || BossArrow != &arrow);
  arrow.m_n0->SetVisible(!isOnScreen);
  arrow.m_n1->SetVisible(!isOnScreen);
  if (isOnScreen) {
    if (PropArrow == &arrow) arrow.m_add->SetVisible(false);
    arrow.SetPosition({point.x, point.y - kHoverHeight});
    Turn(arrow, 0);
  } else {
    // Brings back the icon that the prop arrow lost while its target was on the screen.
    arrow.m_add->SetVisible(true);
    arrow.SetPosition(point);
    const Vec3 forward = Object().Forward();
    const float angle = Math::Angle(forward, toLeader);
    // The angle has no sign, so the cross product supplies the side. With forward (0, 0, 1), a
    // leader at +x from the target gives a cross y above 0 and a positive quarter turn; one at -x
    // gives a negative one.
    Turn(arrow, Math::Cross(forward, toLeader).y >= 0 ? angle : -angle);
  }
}

}  // namespace darbi
