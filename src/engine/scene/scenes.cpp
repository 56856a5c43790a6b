/*
 * Keeps the sources of scenes and a queue of loads, and swaps one scene for another. A load asks
 * the living sources for the text, parses it into a Template, builds that outside the scene,
 * destroys the old scene, and only then links the new roots and runs their creation hooks. Load
 * does this at once, except while the old scene is being destroyed; the front of the queue moves
 * on by one step in each Loading stage.
 */
#include "engine/scene/scenes.h"

#include <deque>

#include "engine/base/global.h"
#include "engine/loop/application.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace darbi::Scenes {
namespace {

class Director : public Tracked {
 public:
  Director() { Application::OnStage(Stage::Loading).Add(*this, &Director::Advance); }

  void AddSource(const Tracked& owner, Source source) {
    // Dead owners are dropped only here, so Read still has to test each one.
    std::erase_if(_sources, [](const OwnedSource& each) { return !each.owner.IsAlive(); });
    _sources.insert(_sources.begin(), {owner.Tracking(), std::move(source)});
  }

  void Load(std::string name) {
    // Read before the flag is tested, so that a missing scene raises at the caller even when the
    // switch has to wait.
    Template scene = Read(name);
    if (_isDestroyingScene) {
      _pending.push_back({std::move(name), std::move(scene)});
    } else {
      SwitchTo(std::move(name), scene);
    }
  }

  std::shared_ptr<Operation> LoadAsync(std::string name) {
    _pending.push_back({std::move(name)});
    return _pending.back().operation;
  }

  const std::string& CurrentName() const { return _currentName; }
  double LoadTime() const { return _loadTime; }

  Event<> OnSwitch;

 private:
  struct OwnedSource {
    TrackingId owner;
    Source source;
  };

  struct PendingLoad {
    std::string name;
    std::optional<Template> scene;
    std::shared_ptr<Operation> operation = std::make_shared<Operation>();
  };

  Template Read(const std::string& name) const {
    for (const OwnedSource& each : _sources) {
      if (!each.owner.IsAlive()) continue;
      if (const auto text = each.source(name)) return Template::ParseScene(fmt::format("scene \"{}\"", name), *text);
    }
    Fail("there is no scene \"{}\"", name);
  }

  void SwitchTo(std::string name, const Template& scene) {
    // Built before anything is destroyed, so that a wrong class, field or reference raises while
    // the old scene is still whole. The new roots are in no list of the scene yet, and its
    // destruction does not reach them.
    const World::Objects roots = scene.BuildDetached();
    _isDestroyingScene = true;
    Global<World>().DestroyScene();
    _isDestroyingScene = false;
    _currentName = std::move(name);
    _loadTime = Time::PreciseNow();
    OnSwitch.RaiseGuarded();
    for (const Handle<SceneObject>& root : roots) World::Link(*root, nullptr);
    World::CreateComponents(roots);
  }

  void Advance() {
    if (_pending.empty()) return;
    PendingLoad& next = _pending.front();
    // When reading fails, `scene` stays empty and control falls through: the load leaves the queue
    // and finishes in this same step, without a switch.
    if (!next.scene && Guarded([&] { next.scene = Read(next.name); })) return next.operation->SetProgress(0.5f);

    // Taken out of the queue first, since the hooks that the switch runs may queue loads of their
    // own.
    const PendingLoad load = std::move(next);
    _pending.pop_front();
    if (load.scene) Guarded([&] { SwitchTo(load.name, *load.scene); });
    load.operation->Finish();
  }

  std::vector<OwnedSource> _sources;
  std::deque<PendingLoad> _pending;
  std::string _currentName;
  double _loadTime = 0;
  bool _isDestroyingScene = false;
};

}  // namespace

void AddSource(const Tracked& owner, Source source) { Global<Director>().AddSource(owner, std::move(source)); }
void Load(std::string_view name) { Global<Director>().Load(std::string(name)); }
std::shared_ptr<Operation> LoadAsync(std::string_view name) { return Global<Director>().LoadAsync(std::string(name)); }
const std::string& CurrentName() { return Global<Director>().CurrentName(); }
float SecondsSinceLoad() { return static_cast<float>(Time::PreciseNow() - Global<Director>().LoadTime()); }
Event<>& OnSwitch() { return Global<Director>().OnSwitch; }
int ObjectCount() { return Global<World>().ObjectCount(); }

}  // namespace darbi::Scenes
