/*
 * Shows a progress bar on a scene object made for it, turned to the camera once in the constructor
 * rather than in each frame.
 */
#include "ui/world/pick_up_progress.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/widgets.h"
#include "ui/world/fight_camera.h"

namespace darbi {
namespace {
constexpr float kScale = 0.03f;
}  // namespace

PickUpProgress::PickUpProgress(std::string_view rootName, std::string_view compName) {
  SceneObject& root = *SceneObject::Create(std::string(rootName));
  root.SetActive(false);
  FaceFightCamera(root);
  root.SetLocalScale(Vec3(kScale));
  FightUIBaseView::Init(root, compName);
  // Centres the bar: with a width of 200 and x at 0, x becomes -100.
  Ui()->SetX(Ui()->X() - Ui()->Width() / 2);
}

// The qualified name is needed, since the inherited Destroy hides the free function.
PickUpProgress::~PickUpProgress() { darbi::Destroy(Go); }

void PickUpProgress::Show(const SceneObject& t) {
  Go->SetActive(true);
  Go->SetPosition(t.Position());
}

void PickUpProgress::SetProgress(float value) { gui::Cast<gui::ProgressBar>(Ui())->SetValue(value * 100); }

void PickUpProgress::Hide() {
  if (Go) Go->SetActive(false);
}

}  // namespace darbi
