/*
 * Offers touches, keys, the screen, the quality settings and the key-value store to scripts as
 * tables of functions and constants. BindDevice is the entry point and calls BindInput first.
 * Nothing is kept here: a binder only registers accessors, which run when a script reads, writes
 * or calls the name.
 */
#include "engine/device/input.h"
#include "engine/device/key_value_store.h"
#include "engine/device/screen.h"
#include "engine/script/bindings/bindings.h"
#include "engine/script/module.h"

namespace darbi::script {
namespace {

void BindInput(Module& module) {
  module.Statics("Engine.Input")
      .StaticProperty("Touches", [] { return Input::Touches(); })
      .Static("IsKeyHeld", &Input::IsKeyHeld)
      .Static("WasKeyPressed", &Input::WasKeyPressed)
      .Static("WasKeyReleased", &Input::WasKeyReleased)
      .Static("Axis", &Input::Axis);

  module.Class<Touch>("Engine.Touch")
      .ReadOnly("FingerId", &Touch::fingerId)
      .ReadOnly("Position", &Touch::position)
      .ReadOnly("Delta", &Touch::delta)
      .ReadOnly("Phase", &Touch::phase);

  module.Statics("Engine.TouchPhase")
      .Constant("Began", TouchPhase::Began)
      .Constant("Moved", TouchPhase::Moved)
      .Constant("Stationary", TouchPhase::Stationary)
      .Constant("Ended", TouchPhase::Ended)
      .Constant("Canceled", TouchPhase::Canceled);

  // The binder is kept in a variable because the loop below adds the letters to the same table.
  auto keys = module.Statics("Engine.KeyCode");
  keys.Constant("Backspace", KeyCode::Backspace)
      .Constant("Return", KeyCode::Return)
      .Constant("Escape", KeyCode::Escape)
      .Constant("Space", KeyCode::Space)
      .Constant("UpArrow", KeyCode::UpArrow)
      .Constant("DownArrow", KeyCode::DownArrow)
      .Constant("RightArrow", KeyCode::RightArrow)
      .Constant("LeftArrow", KeyCode::LeftArrow);
  // The codes of the letters are those of the lower-case characters, under upper-case names: for
  // 'C' the offset is 2, so KeyCode.C is 'a' + 2 = 99. The name is a view of one character of the
  // loop variable, with a length and no terminator.
  for (char letter = 'A'; letter <= 'Z'; ++letter) keys.Constant({&letter, 1}, 'a' + (letter - 'A'));
}

}  // namespace

void BindDevice(Module& module) {
  BindInput(module);

  module.Statics("Engine.Screen")
      .StaticProperty("Width", &Screen::Width)
      .StaticProperty("Height", &Screen::Height)
      .StaticProperty("Dpi", &Screen::Dpi)
      .StaticProperty("IsFullScreen", &Screen::IsFullScreen)
      .StaticProperty("NeverSleeps", &Screen::NeverSleeps, &Screen::SetNeverSleeps)
      .Static("SetResolution", &Screen::SetResolution);

  // The return types are spelled out because a lambda would otherwise deduce a plain value and
  // hand out a copy of the setting instead of a reference to it.
  module.Statics("Engine.Quality")
      .StaticProperty("Level", []() -> int& { return Quality().level; })
      .StaticProperty("Shadows", []() -> ShadowQuality& { return Quality().shadows; })
      .StaticProperty("ShadowDistance", []() -> float& { return Quality().shadowDistance; });

  // The value after a getter stands in for its last argument, so a script may ask for a key
  // without naming a fallback.
  module.Statics("Engine.KeyValueStore")
      .Static("Has", &KeyValueStore::Has)
      .Static("GetInt", &KeyValueStore::GetInt, 0)
      .Static("GetText", &KeyValueStore::GetText, "")
      .Static("SetInt", &KeyValueStore::SetInt)
      .Static("SetText", &KeyValueStore::SetText)
      .Static("Remove", &KeyValueStore::Remove)
      .Static("Clear", &KeyValueStore::Clear)
      .Static("Save", &KeyValueStore::Save);
}

}  // namespace darbi::script
