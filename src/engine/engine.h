#pragma once

#include "engine/loop/application.h"

namespace darbi {

/// The host's end of the engine: while one exists the engine runs, and there is at most one at a time.
class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  /// Quits, destroys every scene object, and tears the globals down.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame; on the real clock it first sleeps until that frame is due.
  void Frame();
  /// Runs frames until somebody asks to quit.
  void Run();

  /// The application goes to the background or comes back.
  void SetPaused(bool paused);
  void SetFocus(bool focused);

 private:
  float WaitForFrame();

  bool _isInFrame = false;
};

}  // namespace darbi
