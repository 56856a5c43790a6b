#pragma once

#include <memory>

#include "engine/media/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/script/value.h"

namespace darbi {

class Material;

/// The device benchmark: it draws a crowd of one character for a number of frames, and tells a script function a score
/// that grows with the frame rate (44263 at 60 frames a second). Then it removes itself.
class FPSScore final : public Component {
 public:
  /// Starts one on the interface's camera. The measuring begins after a second of game time.
  static void StartTest(script::Function method);
  void SetLuaMethod(script::Function method) { _method = std::move(method); }

  /// What is drawn, from the character's model.
  darbi::Mesh Mesh;
  std::shared_ptr<Material> material;
  /// The up hint of the copies' rotation.
  Vec3 vector3{180, 90, 0};
  int maxNum = 45;

  int maxFrame = 60;
  int curFrame = 0;
  /// The game time measured so far. In seconds, whatever the name says.
  float millisecond = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  Routine WarmUp();
  void Report();
  void DrawCrowd() const;

  bool _start = false;
  Handle<SceneObject> _obj;
  script::Function _method;
};

}  // namespace darbi
