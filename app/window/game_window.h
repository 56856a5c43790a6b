#pragma once

#include <optional>

#include "app/window/speakers.h"
#include "engine/base/handle.h"
#include "engine/media/render/texture.h"

union SDL_Event;
struct SDL_Window;

namespace darbi {

class Engine;

/// Shows the running engine in a desktop window after each frame, and plays its sounds. The mouse is the finger; losing
/// the focus pauses the application, and closing the window quits it.
class GameWindow : public Tracked {
 public:
  /// Whether a window could be opened here.
  static bool HasDisplay();

  /// Raises when the window cannot be opened. The engine has to outlive it.
  explicit GameWindow(Engine& engine);
  ~GameWindow() override;

  /// What was shown last.
  const Texture& Picture() const { return _picture; }
  const Speakers& Sound() const { return *_speakers; }

 private:
  void OnFrameEnd();
  void Show();
  void HandleEvent(const SDL_Event& event);
  void HandleWindow(const SDL_Event& event);
  void SetPaused(bool paused);
  void TakeWindowSize();
  /// From the window's pixels to the engine's screen.
  Vec2 FingerAt(int x, int y) const;

  Engine& _engine;
  SDL_Window* _window = nullptr;
  std::optional<Speakers> _speakers;
  Texture _picture;
  bool _isPaused = false;
};

}  // namespace darbi
