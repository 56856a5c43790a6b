/*
 * Runs a stress test for effects. The panel builds one row per effect configuration, the confirm
 * button collects the ticked ones and preloads them, and a routine then spawns them in turn from
 * the pool. Each spawned object carries a mover that flies to its end point and hands the object
 * back. The fired movers, their speed and the shot count live in one global record, shared by the
 * panel and the movers. Stop the routine before clearing, or it goes on firing.
 */
#include "devtools/effect_test/effect_test_panel.h"

#include <fmt/format.h>

#include "arena/spawning/object_pool_mgr.h"
#include "devtools/performance/fps_statistics.h"
#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/loop/time.h"
#include "engine/loop/waits.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/file/data_loader.h"
#include "startup/lua/lua_manager.h"

namespace darbi {
namespace {

constexpr std::string_view kTemplateRow = "Panel/Scroll View/Viewport/Content/Render";
constexpr std::string_view kRowContainer = "Panel/Scroll View/Viewport/Content";
constexpr std::string_view kEffectParent = "Effect";
constexpr float kRowHeight = 130;
constexpr float kWarmUpSeconds = 5;
constexpr float kFiringSeconds = 0.1f;
constexpr float kFanDegrees = 30;
constexpr Vec3 kLaunchPoint{0, 0.5f, 0};
constexpr float kStartSpeed = 15;
/// Where the frame-rate view's lowest value starts again.
constexpr float kNoLowFps = 1000;

// Held through Global, not by the panel, so the static functions work without a panel instance.
struct FiredEffects {
  std::vector<Handle<MoveStraight>> list;
  float speed = kStartSpeed;
  int count = 0;
};

}  // namespace

// A row

void EffectRender::Init(ConfigRef<EffectConfig> config) {
  effectConfig = std::move(config);
  if (text && effectConfig) text->text = fmt::format("{}:{}", effectConfig->ID, std::string(effectConfig->Effect));
}

void EffectRender::SetHasSelect(bool selected) {
  if (toggle) toggle->SetIsOn(selected);
}

// A fired effect

void MoveStraight::Init(Vec3 pos, float angle, ConfigRef<darbi::EffectConfig> config) {
  SceneObject& object = Object();
  object.SetPosition(pos);
  object.SetEulerAngles({0, angle, 0});
  // Forward depends on the rotation set just above, so the order matters. The turn is about the
  // vertical, so the end point keeps the height of pos.
  endPos = pos + object.Forward() * static_cast<float>(distance);
  EffectConfig = std::move(config);
  // A pooled object comes back with the mover that OnFrame switched off on arrival; without this
  // line it would stand still.
  SetEnabled(true);
  // Every Init adds an entry, so an object that the pool hands out again can be listed more than
  // once.
  EffectTestPanel::effObjList().push_back(Handle<MoveStraight>(this));
}

// The speed is read anew each frame, so a typed value also changes effects already in flight. At
// speed 15 a frame of 0.02 s moves 0.3 units, and the default 100 units take about 6.7 s.
void MoveStraight::OnFrame() {
  SceneObject& object = Object();
  object.SetPosition(Math::MoveTowards(object.Position(), endPos, EffectTestPanel::speed() * Time::Delta()));
  // The exact comparison relies on MoveTowards ending on endPos itself, not merely near it.
  if (object.Position() != endPos) return;
  if (EffectConfig) ObjectPoolMgr::Instance().DestroyImmediate(EffectConfig->Effect, Handle<SceneObject>(&object));
  SetEnabled(false);
}

// The panel

std::vector<Handle<MoveStraight>>& EffectTestPanel::effObjList() { return Global<FiredEffects>().list; }
float& EffectTestPanel::speed() { return Global<FiredEffects>().speed; }
int& EffectTestPanel::effectCount() { return Global<FiredEffects>().count; }

// The rows must exist before OnStart runs, because the list's height is taken from the number of
// children.
void EffectTestPanel::OnCreate() {
  const Handle<SceneObject> row = Object().Find(kTemplateRow);
  effectRender = row ? row->GetComponent<EffectRender>() : nullptr;
  grid = Object().Find(kRowContainer);
  trEffect = SceneObject::FindActive(kEffectParent);
  effectRenderlist.clear();
  if (panel) panel->SetActive(false);

  if (btnOpenPanel) btnOpenPanel->OnClick.Add(*this, &EffectTestPanel::OnOpen);
  if (btnOK) btnOK->OnClick.Add(*this, &EffectTestPanel::OnBtnOK);
  if (btnClear) btnClear->OnClick.Add(*this, &EffectTestPanel::OnClear);
  if (btnClose) btnClose->OnClick.Add(*this, &EffectTestPanel::OnClose);
  if (speedInput) speedInput->OnValueChanged.Add(*this, &EffectTestPanel::OnSpeedChanged);
  MakeRows();
}

/// One row for each effect of the table, laid out below the template row, which is hidden.
void EffectTestPanel::MakeRows() {
  if (!effectRender || !grid) return;
  const Handle<gui::PlainToggle> model = effectRender->toggle;
  effectRender->Object().SetActive(false);
  const auto configs = DataLoader::Instance().LoadConfigAll(RecordTypeOf<EffectConfig>());
  if (!configs) return;
  for (const auto& [id, record] : *configs) {
    const Handle<SceneObject> row = SceneObject::Create("Render", grid);
    const Handle<gui::PlainToggle> toggle = row->AddComponent<gui::PlainToggle>();
    if (model) {
      toggle->size = model->size;
      toggle->fontSize = model->fontSize;
      toggle->position = model->position;
    }
    // The first row keeps the template's position, and the third lies 2 * 130 = 260 further down.
    toggle->position.y += kRowHeight * static_cast<float>(effectRenderlist.size());
    const Handle<EffectRender> render = row->AddComponent<EffectRender>();
    // One widget serves as both label and check box, so Init writes its text onto the toggle.
    render->text = toggle;
    render->toggle = toggle;
    // The cast holds because the table was requested by EffectConfig's own record type.
    render->Init(std::static_pointer_cast<const EffectConfig>(record));
    effectRenderlist.push_back(render);
  }
}

void EffectTestPanel::OnStart() {
  if (!grid) return;
  // Each child takes one row's height, the hidden template too, and the list has no width beyond its anchors. A plain
  // box has no anchors: its rows are placed from its corner, and without a background it neither draws nor catches
  // touches, so its width of 0 hides nothing.
  if (const Handle<gui::PlainBox> box = grid->GetComponent<gui::PlainBox>()) {
    // Ten rows and the template make 11 children, so the height is 11 * 130 = 1430.
    box->size = Vec2(0, static_cast<float>(grid->Children().size()) * kRowHeight);
  }
}

void EffectTestPanel::OnOpen() {
  if (panel) panel->SetActive(true);
  ClearAllEffect();
}

// Only hides the panel: a running test goes on firing, and what has been fired stays.
void EffectTestPanel::OnClose() {
  if (panel) panel->SetActive(false);
}

void EffectTestPanel::OnClear() {
  for (const Handle<EffectRender>& row : effectRenderlist) {
    if (row) row->SetHasSelect(false);
  }
  // The routine stops first; otherwise it would fire again 0.1 s after the clearing. chooseList
  // keeps its entries until the next confirm.
  StopAllRoutines();
  ClearAllEffect();
}

// Starts over on every press: the old routine is stopped before chooseList, which it reads, is
// emptied and refilled.
void EffectTestPanel::OnBtnOK() {
  StopAllRoutines();
  ClearAllEffect();
  chooseList.clear();
  for (const Handle<EffectRender>& row : effectRenderlist) {
    if (!row || !row->HasSelect() || !row->effectConfig) continue;
    // Loading one now keeps the first firing from paying for the load.
    if (const Handle<SceneObject> effect = ObjectPoolMgr::Instance().SpawnObj(row->effectConfig->Effect, false)) {
      // This object has not been through Init, so it is not in effObjList. An effect that fails to
      // spawn is left out of the test.
      effect->AddComponent<MoveStraight>()->EffectConfig = row->effectConfig;
      chooseList.push_back(row->effectConfig);
    }
  }
  StartRoutine(StartTest());
}

void EffectTestPanel::OnSpeedChanged(const std::string& text) {
  // Text that is not a whole number, such as an emptied field, leaves the speed as it was.
  if (const auto typed = Text::ParseInt(text)) speed() = static_cast<float>(*typed);
}

Routine EffectTestPanel::StartTest() {
  co_await WaitSeconds(kWarmUpSeconds);
  // Reset only after the warm-up, so that slow frames from the preloading do not count as the
  // lowest rate.
  FpsStatistics::Instance().LowFps = kNoLowFps;
  // With nothing chosen there is nothing to fire, and the routine ends.
  for (size_t next = 0; !chooseList.empty(); ++next) {
    // The length is read again after the last entry.
    if (next >= chooseList.size()) next = 0;
    // Three choices fire as 0, 1, 2, 0 and so on. The copied reference keeps the configuration
    // alive through this shot.
    const ConfigRef<EffectConfig> config = chooseList[next];
    const Handle<SceneObject> effect = ObjectPoolMgr::Instance().Spawn(config->Effect);
    const Handle<MoveStraight> mover = effect->GetOrAddComponent<MoveStraight>();
    effect->SetParent(trEffect);
    // Shot 0 flies at 0 degrees, shot 1 at 30, and shot 12 at 360, the first direction again; at
    // 0.1 s apart a full turn takes 1.2 s.
    mover->Init(kLaunchPoint, static_cast<float>(effectCount()) * kFanDegrees, config);
    ++effectCount();
    co_await WaitSeconds(kFiringSeconds);
  }
}

void EffectTestPanel::ClearAllEffect() {
  // Objects that have already gone back to the pool are still listed here, so they are destroyed
  // too if their handle is live.
  for (const Handle<MoveStraight>& mover : effObjList()) {
    if (mover) Destroy(Handle<SceneObject>(&mover->Object()));
  }
  effObjList().clear();
  ObjectPoolMgr::Instance().CleanAllEffect();
  LuaManager::Instance().Gc(true, 0);
}

}  // namespace darbi
