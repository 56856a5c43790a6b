/*
 * Keeps one root panel fitted to the screen and hooks the interface into the application's frame.
 * The root, the stage object and the design width share one global RootState. Root() works the fit
 * out anew on each call, so a new width or screen size takes effect the next time it is asked for.
 */
#include "engine/widgets/root.h"

#include "engine/base/global.h"
#include "engine/device/screen.h"
#include "engine/loop/application.h"
#include "engine/scene/component_classes.h"
#include "engine/widgets/bindings.h"
#include "engine/widgets/touch_router.h"
#include "engine/widgets/world_panel.h"

namespace darbi::gui {
namespace {

constexpr float kDefaultDesignWidth = 750;
constexpr std::string_view kStageObjectName = "Stage Camera";

struct RootState {
  Handle<Panel> root;
  Handle<SceneObject> stageObject;
  float designWidth = kDefaultDesignWidth;
};

void RouteTouches() { Global<TouchRouter>().Route(); }

// A root that nobody has asked for yet is not created here.
void Advance() {
  // Asking for the root fits it to a screen that has changed.
  if (Global<RootState>().root) Root();
  Transition::AdvanceAll();
}

}  // namespace

Panel& Root() {
  RootState& state = Global<RootState>();
  if (!state.root) state.root = Create<Panel>();
  const Vec2 screen(Screen::Width(), Screen::Height());
  // On a screen of 1500 by 3000 pixels with a design 750 wide, the scale is 2 and the root
  // measures 750 by 1500 units.
  const float scale = screen.x / state.designWidth;
  state.root->Scale = Vec2(scale);
  state.root->SetSize({state.designWidth, screen.y / scale});
  return *state.root;
}

void SetDesignWidth(float width) {
  // Written as a negation so that NaN is refused too.
  if (!(width > 0)) Fail("the design's width must be above 0");
  RootState& state = Global<RootState>();
  state.designWidth = width;
  // While the stage object exists, a further call changes the width alone.
  if (state.stageObject) return;
  state.stageObject = SceneObject::Create(std::string(kStageObjectName));
  state.stageObject->KeepAcrossScenes();
}

// It is its own inverse: on a screen 1000 high, 300 becomes 700 and 700 becomes 300.
Vec2 FlipScreenY(Vec2 point) { return {point.x, static_cast<float>(Screen::Height()) - point.y}; }

Handle<Widget> TouchTarget() { return Global<TouchRouter>().Target(); }

SoundSettings& Sounds() { return Global<SoundSettings>(); }

TextSettings& Texts() { return Global<TextSettings>(); }

void RegisterWidgets() {
  RegisterComponent<WorldPanel>("WorldPanel");
  RegisterComponent<PlainBox>("PlainBox");
  RegisterComponent<PlainText>("PlainText");
  RegisterComponent<PlainButton>("PlainButton");
  RegisterComponent<PlainToggle>("PlainToggle");
  RegisterComponent<PlainInput>("PlainInput");
  RegisterComponent<PlainSlider>("PlainSlider");
  script::AddBinder(BindWidgets);

  Application::OnStage(Stage::Input).Add(RouteTouches);
  Application::OnStage(Stage::Widgets).Add(Advance);
  Application::OnStage(Stage::FrameEnd).Add(ReleaseDisposed);
}

}  // namespace darbi::gui
