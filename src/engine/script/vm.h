#pragma once

#include <functional>

#include "engine/base/event.h"
#include "engine/base/files.h"
#include "engine/script/binders.h"
#include "engine/script/value.h"

namespace darbi::script {

namespace detail {
class Core;
}

/// One Lua 5.1 virtual machine with the standard libraries. The one made last is the one in which names are looked up.
/// When it goes, every value taken from it reads as missing; it may go in the middle of one of its own calls.
class Vm : public Tracked {
 public:
  /// Answers the text of a script file, or none. It is the only source of `require`, `dofile` and `loadfile`. The
  /// text need only last until the next call.
  using FileReader = std::function<std::optional<std::string_view>(std::string_view name)>;

  explicit Vm(FileReader reader = {});
  ~Vm() override;

  /// Offers the engine's classes, and those of every binder that has been added.
  void BindAll();
  void Bind(const std::function<void(Module&)>& binder);
  /// Lets the scripts `require "cjson"`.
  void PreloadJson();

  /// Raises on a syntax error. A chunk name of "@" and a file's name makes messages name that file.
  Function Compile(std::string_view text, std::string_view chunkName = "=chunk");
  void DoString(std::string_view text);
  void DoFile(std::string_view name);
  Table Globals();

  /// Frees the objects that only the scripts held and have dropped. They wait for this call so that no destructor
  /// runs in the middle of other work.
  void ReleaseDropped();
  void CollectGarbage();
  int MemoryKilobytes() const;

  /// Where `print` sends its lines; at first to the log.
  void SetPrinter(std::function<void(std::string_view line)> printer);

  /// The beats, which the scripts see as `FrameBeat` (frame time, unscaled frame time), `AfterFrameBeat` and
  /// `PhysicsBeat` (step time). Whoever drives the VM raises them.
  Event<float, float> FrameBeat;
  Event<> AfterFrameBeat;
  Event<float> PhysicsBeat;

 private:
  std::shared_ptr<detail::Core> _core;
};

/// How long the script that runs now has been running, counted from its outermost call in real seconds; 0 while none
/// runs. Any thread may ask.
double RunningSeconds();
/// Makes the script that runs raise "the script was interrupted" within about a million instructions, wherever it is,
/// coroutines included, so that a script caught in a loop ends as an error with its traceback. Any thread may call it:
/// it is meant for a watchdog. While no script runs it does nothing.
void Interrupt();

}  // namespace darbi::script
