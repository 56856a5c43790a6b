#pragma once

#include <functional>
#include <string>

#include "engine/base/containers.h"
#include "engine/scene/component_classes.h"

namespace darbi::test {

/// What the probes of one test have been through, and what each should do on top.
struct ProbeLog {
  /// The calls so far as "name.hook", separated by spaces; it starts again empty.
  static std::string Take() { return std::string(Text::Trim(std::exchange(Global<ProbeLog>().calls, {}))); }
  static void On(std::string call, std::function<void()> action) {
    Global<ProbeLog>().actions.Set(std::move(call), std::move(action));
  }

  std::string calls;
  OrderedMap<std::string, std::function<void()>> actions;
};

/// A component that notes its hooks under its object's name.
class Probe : public Component {
 public:
  DARBI_RECORD(Probe);
  DARBI_FIELD(int, number);
  DARBI_FIELD(Handle<Probe>, friendOf);
  DARBI_FIELD(Handle<SceneObject>, target);

  static Handle<Probe> Make(std::string name, Handle<SceneObject> parent = nullptr) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<Probe>();
  }

  void Note(const std::string& hook) const {
    const std::string call = Object().Name + "." + hook;
    Global<ProbeLog>().calls += call + " ";
    if (const auto action = Global<ProbeLog>().actions.GetOr(call)) action();
  }

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

}  // namespace darbi::test
