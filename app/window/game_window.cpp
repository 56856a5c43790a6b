/*
 * Drives the desktop window from the end of each engine frame: the picture is painted and shown,
 * the speakers catch up, and then the waiting SDL events are turned into touches, keys, typed
 * text, pauses and size changes. Everything runs inside that one callback, so blocking in it for
 * an event also stops the engine's loop. Mouse positions pass through FingerAt, which needs the
 * window's current size and the engine's screen size.
 */
#include "app/window/game_window.h"

#include <SDL.h>

#include "app/draw/frame_painter.h"
#include "engine/base/text.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/engine.h"
#include "engine/widgets/plain_widgets.h"

namespace darbi {
namespace {

/// The design's shape, at a size that fits a laptop.
const glm::ivec2 kFirstSize{450, 800};
constexpr int kSmallestSide = 120;
constexpr float kDotsPerInch = 180;

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      // SDL codes a character key by its character, so 'a' passes through as 97. Codes from 128
      // up, such as those of the function keys, give nothing.
      return key > 0 && key < 128 ? std::optional(static_cast<KeyCode>(key)) : std::nullopt;
  }
}

void Type(std::string_view text) {
  if (const auto input = gui::PlainInput::Focused()) input->SetValue(input->Value() + std::string(text));
}

void EraseTyped() {
  const auto input = gui::PlainInput::Focused();
  if (!input || input->Value().empty()) return;
  // Counted in UTF-16 units, not bytes: "é" takes two bytes in UTF-8 but goes with one press.
  std::u16string units = Text::ToUtf16(input->Value());
  units.pop_back();
  input->SetValue(Text::FromUtf16(units));
}

glm::ivec2 SizeOf(SDL_Window* window) {
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

}  // namespace

bool GameWindow::HasDisplay() {
  return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, [](const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as absent.
    return value && *value;
  });
}

GameWindow::GameWindow(Engine& engine) : _engine(engine) {
  FramePainter::Install();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    _window = SDL_CreateWindow("Darbi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstSize.x, kFirstSize.y,
                               SDL_WINDOW_RESIZABLE);
  }
  // Reached both when the video system fails to start and when the window does, since either
  // leaves the pointer null.
  if (!_window) Fail("no window could be opened ({}); --headless runs without one", SDL_GetError());
  SDL_SetWindowMinimumSize(_window, kSmallestSide, kSmallestSide);
  _speakers.emplace();
  TakeWindowSize();
  Application::OnStage(Stage::FrameEnd).Add(*this, &GameWindow::OnFrameEnd);
}

GameWindow::~GameWindow() {
  // The speakers' destructor still calls the mixer and SDL. Left to the member's own destruction,
  // it would run after SDL_Quit.
  _speakers.reset();
  SDL_DestroyWindow(_window);
  SDL_Quit();
}

void GameWindow::OnFrameEnd() {
  Show();
  _speakers->Update();
  SDL_Event event;
  // In the background no frames run, as on a phone, unless the game asks for them.
  const auto isHeld = [this] {
    // Asked again before every event, so regaining the focus or a quit request ends the wait, and
    // the rest of the queue is then drained without blocking.
    return _isPaused && !Application::RunInBackground() && !Application::IsQuitRequested();
  };
  while (isHeld() ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) HandleEvent(event);
}

void GameWindow::Show() {
  // The texture is kept between frames and made anew only when the engine's screen changes size.
  if (_picture.Width != Screen::Width() || _picture.Height != Screen::Height()) {
    _picture = Texture(Screen::Width(), Screen::Height());
  }
  FramePainter::Install().Paint(_picture);
  // The surface borrows the texture's pixels without copying them, so the texture must stay
  // unchanged until the surface is freed.
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormatFrom(_picture.Pixels.data(), _picture.Width, _picture.Height, 32,
                                         _picture.Width * Texture::kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  // Copies the pixels outright; with blending, transparent ones would let the previous frame show
  // through.
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  // The window's surface is fetched each time because a resize invalidates the old one. The blit
  // stretches the picture to the window's size.
  SDL_BlitScaled(picture, nullptr, SDL_GetWindowSurface(_window), nullptr);
  SDL_FreeSurface(picture);
  SDL_UpdateWindowSurface(_window);
}

void GameWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return HandleWindow(event);
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) Input::InjectTouchDown(FingerAt(event.button.x, event.button.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Input::InjectTouchUp(FingerAt(event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION:
      return Input::InjectTouchMove(FingerAt(event.motion.x, event.motion.y));
    case SDL_TEXTINPUT:
      return Type(event.text.text);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Erasing comes before the repeat check below, so holding Backspace keeps deleting while the
      // engine sees a single key press.
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) EraseTyped();
      if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat)
        Input::InjectKey(*key, event.type == SDL_KEYDOWN);
      return;
    default:
      return;
  }
}

void GameWindow::HandleWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return SetPaused(true);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return SetPaused(false);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return TakeWindowSize();
    case SDL_WINDOWEVENT_EXPOSED:
      return Show();
    default:
      return;
  }
}

void GameWindow::SetPaused(bool paused) {
  // Repeated focus events stop here, so the engine and the speakers hear only of real changes.
  if (std::exchange(_isPaused, paused) == paused) return;
  // The button may be released while another window has the focus, so a touch in progress is ended
  // now.
  if (paused) Input::InjectTouchCancel();
  _speakers->SetPaused(paused);
  _engine.SetFocus(!paused);
  _engine.SetPaused(paused);
}

void GameWindow::TakeWindowSize() {
  // The lower bound of 1 keeps the screen from having an empty side.
  const glm::ivec2 size = glm::clamp(SizeOf(_window), 1, Texture::kMaxSide);
  Screen::SetDisplay(size.x, size.y, kDotsPerInch);
}

Vec2 GameWindow::FingerAt(int x, int y) const {
  const Vec2 share = Vec2(x, y) / Vec2(SizeOf(_window));
  // SDL counts y down from the top, the engine up from the bottom. In a 450 by 800 window with a
  // screen of that size, a click at (225, 200) has shares 0.5 and 0.25 and lands at (225, 600).
  return Vec2(share.x, 1 - share.y) * Vec2(Screen::Width(), Screen::Height());
}

}  // namespace darbi
