#pragma once

#include <vector>

#include "engine/widgets/plain_widgets.h"
#include "foundation/config/records/effects.h"

namespace darbi {

/// A row of the effect test panel: one effect configuration with its check box.
class EffectRender final : public Component {
 public:
  DARBI_RECORD(EffectRender);
  DARBI_FIELD(Handle<gui::PlainText>, text);
  DARBI_FIELD(Handle<gui::PlainToggle>, toggle);
  ConfigRef<EffectConfig> effectConfig;

  /// The label reads "id:path".
  void Init(ConfigRef<EffectConfig> config);
  bool HasSelect() const { return toggle && toggle->IsOn(); }
  void SetHasSelect(bool selected);
};

/// A fired effect, which flies straight out and goes back to the pool at the end of its path.
class MoveStraight final : public Component {
 public:
  /// The path's length, in world units.
  int distance = 100;
  Vec3 endPos;
  ConfigRef<darbi::EffectConfig> EffectConfig;

  /// Places it at `pos`, turned by `angle` degrees about the vertical, and sends it off.
  void Init(Vec3 pos, float angle, ConfigRef<darbi::EffectConfig> config);

 private:
  void OnFrame() override;
};

/// Measures what effects cost: the chosen ones are fired one after another in a fan, 30 degrees apart, every 0.1 s of
/// game time after a warm-up of 5 s, while the frame-rate view shows the rate and its lowest value. The rows are made
/// from the effect table when the panel wakes, one for each configuration, in the table's order.
class EffectTestPanel final : public Component {
 public:
  DARBI_RECORD(EffectTestPanel);
  DARBI_FIELD(Handle<SceneObject>, panel);
  DARBI_FIELD(Handle<gui::PlainButton>, btnOpenPanel);
  DARBI_FIELD(Handle<gui::PlainButton>, btnOK);
  DARBI_FIELD(Handle<gui::PlainButton>, btnClear);
  DARBI_FIELD(Handle<gui::PlainButton>, btnClose);
  DARBI_FIELD(Handle<gui::PlainInput>, speedInput);

  /// Every effect fired since the last clearing.
  static std::vector<Handle<MoveStraight>>& effObjList();
  /// Flying speed in world units per second, 15 at first.
  static float& speed();
  /// Effects fired since the process started. It is never reset, so the fan goes on across confirms.
  static int& effectCount();

  Handle<EffectRender> effectRender;
  Handle<SceneObject> grid;
  std::vector<Handle<EffectRender>> effectRenderlist;
  std::vector<ConfigRef<EffectConfig>> chooseList;
  Handle<SceneObject> trEffect;

  void OnOpen();
  void OnClose();
  void OnClear();
  void OnBtnOK();
  void OnSpeedChanged(const std::string& text);
  static void ClearAllEffect();

 private:
  void OnCreate() override;
  void OnStart() override;

  void MakeRows();
  Routine StartTest();
};

}  // namespace darbi
