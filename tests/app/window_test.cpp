#include <thread>

#include <SDL2/SDL_events.h>

#include "app/pack/tone.h"
#include "app/window/game_window.h"
#include "engine/base/files.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/media/audio/audio_source.h"
#include "engine/media/render/camera.h"
#include "engine/media/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/widgets.h"
#include "engine/widgets/world_panel.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;

/// A real window and mixer on the drivers that need no display and no sound card. The window is 450 by 800.
class WindowTest : public EngineTest {
 protected:
  WindowTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    window.emplace(*engine);
  }
  ~WindowTest() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }

  /// The channel that stands out at that pixel: 'r', 'g' or 'b', or else '-'.
  char HueAt(int x, int y) const {
    const auto* rgb =
        reinterpret_cast<const uint8_t*>(&window->Picture().Pixels[(y * window->Picture().Width + x) * 4]);
    for (int channel = 0; channel < 3; ++channel) {
      if (rgb[channel] > rgb[(channel + 1) % 3] + 20 && rgb[channel] > rgb[(channel + 2) % 3] + 20)
        return "rgb"[channel];
    }
    return '-';
  }

  char HueOf(Vec3 point) const {
    const Vec3 seen = Camera::Main()->WorldToScreen(point);
    return HueAt(static_cast<int>(seen.x), Screen::Height() - static_cast<int>(seen.y));
  }

  static void Push(SDL_Event event) { SDL_PushEvent(&event); }

  std::optional<GameWindow> window;
};

TEST_F(WindowTest, AClickReachesTheWidgetThatIsDrawnThere) {
  gui::Packages::Add("P", R"({"id": "p0000000", "components": {"Key:button": {"size": [200, 100], "children": {
    "face:image": {"size": [200, 100], "color": "#FF0000"}, "title:text": {"size": [100, 100], "font": 90, "text": "国"}}}}})");
  auto& key = *gui::Cast<gui::Panel>(gui::Packages::Create("P", "Key"));
  gui::Root().AddChild(key);
  key.SetPosition({500, 100});
  key.OnClick.Set(key, [&] { key.Child<gui::Image>("face").Picture.color = {0, 0, 1, 1}; });
  RunFrames();
  EXPECT_THAT((std::array{HueAt(400, 90), HueAt(400, 125), HueAt(425, 90)}), ElementsAre('r', '-', '-'));
  int written = 0;
  for (int x = 300; x < 360; ++x) written += HueAt(x, 90) != 'r';
  EXPECT_GT(written, 4);

  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    Push({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = 400, .y = 90}});
  }
  RunFrames(3);
  EXPECT_EQ(HueAt(400, 90), 'b');
  EXPECT_EQ(Graphics::Capture().Pixels, window->Picture().Pixels);
}

TEST_F(WindowTest, TheCameraShowsGroundWaterAndWhatStandsInFront) {
  AddScene("Map", R"({"objects": [
    {"position": [0, 14, -10], "rotation": [55, 0, 0], "components": [{"class": "Camera", "fields": {"IsMain": true}}]},
    {"components": [{"class": "NavSurface", "fields": {"Mesh": {
      "ground": [{"corners": [[-40, -40], [40, 40]]}], "water": [{"corners": [[2, 2], [5, 5]]}]}}}]},
    {"name": "Unit", "position": [-2, 1, 0], "components": [{"class": "SkinnedRenderer",
      "fields": {"Mesh": {"Shape": "Capsule", "Size": [1, 2, 1]}, "Materials": [{"Color": "#FF0000"}]}}]}]})");
  Scenes::Load("Map");
  RunFrames();
  EXPECT_THAT((std::array{HueOf({0, 0, -4}), HueOf({3, 0, 3}), HueOf({-2, 1, 0})}), ElementsAre('g', 'b', 'r'));
  SceneObject::FindActive("Unit")->SetPosition({-2, -3, 0});
  RunFrames();
  EXPECT_EQ(HueOf({-2, -3, 0}), 'g');
}

TEST_F(WindowTest, BarsOfUnitsThatStandTogetherDoNotCoverEachOther) {
  AddScene("Map", R"({"objects": [
    {"position": [0, 14, -10], "rotation": [55, 0, 0], "components": [{"class": "Camera", "fields": {"IsMain": true}}]}]})");
  Scenes::Load("Map");
  gui::Packages::Add("Bars", R"({"id": "b0000000", "components": {
    "Red": {"size": [60, 10], "children": {"fill:image": {"size": [60, 10], "color": "#FF0000"}}},
    "Blue": {"size": [60, 10], "children": {"fill:image": {"size": [60, 10], "color": "#0000FF"},
      "label:image": {"at": [20, -12], "size": [20, 10], "color": "#0000FF"}}}}})");
  // The blue bar's unit stands a little nearer the camera, so the red one is the one that moves.
  for (const auto& [colour, position] : {std::pair{"Red", Vec3(0.2f, 1, 0.3f)}, std::pair{"Blue", Vec3(0, 1, 0)}}) {
    const Handle<SceneObject> unit = SceneObject::Create(colour);
    unit->SetPosition(position);
    unit->SetLocalScale(Vec3(0.05f));
    unit->AddComponent<gui::WorldPanel>()->CreateUi("Bars", colour);
  }
  RunFrames();

  // Down one column through both bars and the blue one's label: the runs of one colour, with their lengths.
  const int column = static_cast<int>(Camera::Main()->WorldToScreen({1.5f, 1, 0}).x);
  std::vector<std::pair<char, int>> runs;
  char last = '-';
  for (int y = 0; y < Screen::Height(); ++y) {
    const char hue = HueAt(column, y);
    if (hue != '-' && hue != last) runs.emplace_back(hue, 0);
    if (hue != '-') ++runs.back().second;
    last = hue;
  }
  // The red bar, whole, above the blue label and the blue bar.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_THAT((std::array{runs[0].first, runs[1].first, runs[2].first}), ElementsAre('r', 'b', 'b'));
  EXPECT_NEAR(runs[0].second, runs[2].second, 1);
  const Vec3 blue = Camera::Main()->WorldToScreen({0, 1, 0});
  EXPECT_EQ(HueAt(static_cast<int>(blue.x) + 5, Screen::Height() - static_cast<int>(blue.y) + 3), 'b');
}

TEST_F(WindowTest, ABarThatMakesRoomStaysClearOfTheDisplaysGauges) {
  AddScene("Map", R"({"objects": [
    {"position": [0, 14, -10], "rotation": [55, 0, 0], "components": [{"class": "Camera", "fields": {"IsMain": true}}]}]})");
  Scenes::Load("Map");
  gui::Packages::Add("Bars", R"({"id": "b0000000", "components": {
    "Red": {"size": [60, 10], "children": {"fill:image": {"size": [60, 10], "color": "#FF0000"}}},
    "Blue": {"size": [60, 10], "children": {"fill:image": {"size": [60, 10], "color": "#0000FF"}}},
    "Gauge:progress": {"size": [750, 8], "children": {"track:image": {"size": [750, 8], "color": "#00FF00"}}}}})");
  for (const auto& [colour, position] : {std::pair{"Red", Vec3(0.2f, 1, 0.3f)}, std::pair{"Blue", Vec3(0, 1, 0)}}) {
    const Handle<SceneObject> unit = SceneObject::Create(colour);
    unit->SetPosition(position);
    unit->SetLocalScale(Vec3(0.05f));
    unit->AddComponent<gui::WorldPanel>()->CreateUi("Bars", colour);
  }
  const int column = static_cast<int>(Camera::Main()->WorldToScreen({0.5f, 1, 0}).x);
  // The runs of one colour down the column, each with the row where it starts and its length.
  const auto runsDown = [&] {
    std::vector<std::tuple<char, int, int>> runs;
    char last = '-';
    for (int y = 0; y < Screen::Height(); ++y) {
      const char hue = HueAt(column, y);
      if (hue != '-' && hue != last) runs.emplace_back(hue, y, 0);
      if (hue != '-') ++std::get<2>(runs.back());
      last = hue;
    }
    return runs;
  };
  RunFrames();
  const auto alone = runsDown();
  ASSERT_EQ(alone.size(), 2u);
  ASSERT_EQ(std::get<0>(alone[0]), 'r');
  const int barHeight = std::get<2>(alone[1]);

  // A gauge just where the red bar went up to: the red bar goes below the blue one instead, whole.
  auto& gauge = *gui::Packages::Create("Bars", "Gauge");
  gui::Root().AddChild(gauge);
  gauge.SetPosition(gui::Root().GlobalToLocal(Vec2(0, static_cast<float>(std::get<1>(alone[0]) - 2))));
  RunFrames();
  const auto runs = runsDown();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_THAT((std::array{std::get<0>(runs[0]), std::get<0>(runs[1]), std::get<0>(runs[2])}),
              ElementsAre('g', 'b', 'r'));
  EXPECT_EQ(std::get<1>(runs[1]), std::get<1>(alone[1]));
  EXPECT_NEAR(std::get<2>(runs[2]), barHeight, 1);
  EXPECT_GE(std::get<1>(runs[2]), std::get<1>(runs[1]) + barHeight);
}

TEST_F(WindowTest, ABarAtTheSideOfTheScreenMovesInWhole) {
  AddScene("Map", R"({"objects": [
    {"position": [0, 14, -10], "rotation": [55, 0, 0], "components": [{"class": "Camera", "fields": {"IsMain": true}}]}]})");
  Scenes::Load("Map");
  gui::Packages::Add("Bars", R"({"id": "b0000000", "components": {
    "Red": {"size": [60, 10], "children": {"fill:image": {"size": [60, 10], "color": "#FF0000"}}}}})");
  const Handle<SceneObject> unit = SceneObject::Create("Unit");
  unit->SetLocalScale(Vec3(0.05f));
  unit->AddComponent<gui::WorldPanel>()->CreateUi("Bars", "Red");
  const Camera& camera = *Camera::Main();
  const float across = camera.WorldToScreen({1, 1, 0}).x - camera.WorldToScreen({0, 1, 0}).x;
  const int row = Screen::Height() - static_cast<int>(camera.WorldToScreen({0, 1, 0}).y) + 3;
  // The red pixels of the bar's row: how many, and the last.
  const auto redInRow = [&] {
    std::pair<int, int> red{0, -1};
    for (int x = 0; x < Screen::Width(); ++x) {
      if (HueAt(x, row) == 'r') red = {red.first + 1, x};
    }
    return red;
  };
  // Where the unit has to stand for its bar to start at that pixel.
  const auto standAt = [&](float pixel) {
    unit->SetPosition({(pixel - camera.WorldToScreen({0, 1, 0}).x) / across, 1, 0});
    RunFrames();
  };
  standAt(100);
  const int length = redInRow().first;
  ASSERT_GT(length, 10);

  standAt(static_cast<float>(Screen::Width()) - 0.75f * static_cast<float>(length));
  EXPECT_NEAR(redInRow().first, length, 1);
  EXPECT_EQ(redInRow().second, Screen::Width() - 1);
  // A unit that has left the screen takes its bar along.
  standAt(static_cast<float>(Screen::Width()) + 10);
  EXPECT_EQ(redInRow().first, 0);
}

TEST_F(WindowTest, KeysFocusAndClosingReachTheEngine) {
  Tracked listener;
  std::vector<bool> pauses;
  Application::OnPause().Add(listener, [&](bool paused) { pauses.push_back(paused); });
  Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
  for (const Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    Push({.window = {.type = SDL_WINDOWEVENT, .event = change}});
  }
  Push({.type = SDL_QUIT});
  RunFrames(2);
  EXPECT_TRUE(Input::WasKeyPressed(KeyCode::Escape));
  EXPECT_THAT(pauses, ElementsAre(true, false));
  EXPECT_TRUE(Application::IsQuitRequested());
}

/// A real mixer on the driver that writes what would be heard to a file, in real time.
class HeardTest : public WindowTest {
 protected:
  HeardTest() {
    window.reset();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    window.emplace(*engine);
  }
  ~HeardTest() override { unsetenv("SDL_DISKAUDIOFILE"); }

  /// Runs frames until the file has grown by that many bytes; false after a few seconds of the real clock.
  bool RunUntilHeard(size_t bytes) {
    const size_t goal = Heard().size() + bytes;
    for (int tries = 0; tries < 300; ++tries) {
      RunFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (Heard().size() >= goal) return true;
    }
    return false;
  }
  /// Runs frames until something loud was heard from that byte on; false after a few seconds of the real clock.
  /// A loaded machine may mix a while of silence before the frame that starts a source comes round.
  bool RunUntilLoudFrom(size_t from) {
    for (int tries = 0; tries < 500; ++tries) {
      RunFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (LoudestFrom(Heard(), from) > 4000) return true;
    }
    return false;
  }
  Bytes Heard() const { return Files::Exists(heard) ? Files::Read(heard) : ""; }
  /// The loudest of the 16-bit samples from that byte on.
  int LoudestFrom(const Bytes& samples, size_t from) const {
    int peak = 0;
    for (size_t at = from & ~size_t{1}; at + 1 < samples.size(); at += 2) {
      peak = std::max(peak, std::abs(static_cast<int16_t>(static_cast<uint8_t>(samples[at]) |
                                                          static_cast<uint8_t>(samples[at + 1]) << 8)));
    }
    return peak;
  }

  const std::filesystem::path heard = folder / "heard.raw";
};

TEST_F(HeardTest, ATonePlaysUntilItsSourceStopsAndSilenceFollows) {
  // A second of sound, stereo, 16 bits a sample.
  constexpr size_t kSecond = 44100 * 4;
  AudioSource& source = *SceneObject::Create("sound")->AddComponent<AudioSource>();
  source.Clip = AssetType<AudioClip>::Decode("tone", PreparedClip("tone", R"({"Length": 0.25, "Tone": [440]})"));
  source.SetLoops(true);
  const size_t before = Heard().size();
  source.Play();
  ASSERT_TRUE(RunUntilLoudFrom(before));
  // A looping tone goes on sounding past its own length.
  const size_t sounding = Heard().size();
  ASSERT_TRUE(RunUntilHeard(kSecond / 2));
  EXPECT_GT(LoudestFrom(Heard(), sounding + kSecond / 4), 4000);

  source.Stop();
  RunFrames();
  // What was mixed before the stop may still come out; after that, nothing.
  const size_t stopped = Heard().size() + kSecond / 10;
  ASSERT_TRUE(RunUntilHeard(kSecond / 3));
  EXPECT_EQ(LoudestFrom(Heard(), stopped), 0);
}

TEST_F(WindowTest, ASourceSoundsForAsLongAsItPlaysAndWithoutADeviceTheGameGoesOnInSilence) {
  using namespace std::string_literals;
  const Bytes wave =
      "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0data\4\0\0\0\0\xFF\0\xFF"s;
  AudioSource& source = *SceneObject::Create("sound")->AddComponent<AudioSource>();
  source.Clip = AssetType<AudioClip>::Decode("beep", wave);
  source.SetLoops(true);
  source.Play();
  RunFrames(2);
  EXPECT_EQ(window->Sound().SoundingCount(), 1);
  source.Stop();
  RunFrames();
  EXPECT_EQ(window->Sound().SoundingCount(), 0);

  window.reset();
  setenv("SDL_AUDIODRIVER", "no such device", 1);
  window.emplace(*engine);
  source.Play();
  RunFrames(3);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(window->Sound().SoundingCount(), 0);
  EXPECT_THAT(Logged(LogType::Error), ::testing::IsEmpty());
}

}  // namespace
}  // namespace darbi::test
