#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

/// The few controls of the developers' panels. They are components of scene objects rather than widgets of a package,
/// so a scene lays them out and points fields at them. They lie over the widget tree, in the order of the scene.
namespace darbi::gui {

/// A rectangle on the screen, in the root's units.
class PlainBox : public Component {
 public:
  DARBI_RECORD(PlainBox);
  /// From the top left of the nearest box above its object, or of the screen.
  DARBI_FIELD(Vec2, position);
  DARBI_FIELD(Vec2, size);
  /// A box with a background catches touches.
  DARBI_FIELD_INIT(Color, background){0, 0, 0, 0};

  Vec2 PositionOnRoot() const;

  /// Those that are enabled on active objects, bottom first.
  static std::vector<Handle<PlainBox>> Shown();
  /// The topmost one that catches a touch at that point of the root.
  static Handle<PlainBox> At(Vec2 point);

  /// A finger that came down on it is at this point of the box, or was lifted inside it.
  virtual void OnHeld(Vec2 /*point*/) {}
  virtual void Click() {}

 protected:
  virtual bool CatchesTouches() const { return background.a > 0; }
  void OnEnable() override;
  void OnDisable() override;
};

class PlainText : public PlainBox {
 public:
  DARBI_RECORD_EXTENDS(PlainText, PlainBox);
  DARBI_FIELD(std::string, text);
  DARBI_FIELD_INIT(int, fontSize) = 24;
};

/// What the controls share. Their text is their caption.
class PlainControl : public PlainText {
 protected:
  bool CatchesTouches() const override { return true; }
};

class PlainButton : public PlainControl {
 public:
  Event<> OnClick;

  void Click() override { OnClick.Raise(); }
};

class PlainToggle : public PlainControl {
 public:
  /// Raised when the value changes, by a tap or by code.
  Event<bool> OnValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void Click() override { SetIsOn(!_isOn); }

 private:
  DARBI_RECORD_EXTENDS(PlainToggle, PlainText);
  DARBI_FIELD_NAMED("isOn", _isOn, bool) = false;
};

/// Its caption shows while it is empty.
class PlainInput : public PlainControl {
 public:
  Event<const std::string&> OnValueChanged;

  const std::string& Value() const { return _value; }
  void SetValue(std::string value);

  /// The one that was tapped last, which is where a host sends what is typed.
  static Handle<PlainInput> Focused();
  void Click() override;

 private:
  DARBI_RECORD_EXTENDS(PlainInput, PlainText);
  DARBI_FIELD_NAMED("value", _value, std::string);
};

/// From 0 at its left to 1 at its right.
class PlainSlider : public PlainControl {
 public:
  Event<float> OnValueChanged;

  float Value() const { return _value; }
  void SetValue(float value);
  void OnHeld(Vec2 point) override;

 private:
  DARBI_RECORD_EXTENDS(PlainSlider, PlainText);
  DARBI_FIELD_NAMED("value", _value, float) = 0;
};

}  // namespace darbi::gui
