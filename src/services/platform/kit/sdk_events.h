#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/script/value.h"

namespace darbi {

/// An event of the Java side. The library routes it by its type and does not read the rest.
struct SdkEventData {
  DARBI_RECORD(SdkEventData);
  DARBI_FIELD(int, SdkType);
  DARBI_FIELD(std::optional<std::string>, BaseData);
  DARBI_FIELD(std::optional<std::string>, ExtraData);
};

/// Gives each event to the script function of its type, or else to the default one, and then to the library's listener
/// of its type. Registering replaces what was there.
namespace SdkEventDispatcher {

using Listener =
    std::function<void(int sdkType, std::optional<std::string> baseData, std::optional<std::string> extraData)>;

/// For the scripts, whose functions take what a `Listener` takes. Type 0 stands for the default function.
void RegisterFunction(int sdkType, script::Function func);
void UnRegisterFunction(int sdkType);

/// For the library. Type 0 is a type like any other.
void RegisterAction(int sdkType, Listener action);
void UnRegisterAction(int sdkType);

/// A failure is logged, and ends this one event.
void OnSdkEvent(std::string_view text);

}  // namespace SdkEventDispatcher

/// The object that the Java side sends its events to.
class MonoSdk final : public Component {
 public:
  /// Makes the object, which outlives the scenes.
  static void Init();
  static void UnInit();

  void OnSdkEvent(std::string_view text) { SdkEventDispatcher::OnSdkEvent(text); }
  bool OnMessage(std::string_view name, std::string_view text) override;
};

}  // namespace darbi
