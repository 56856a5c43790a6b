/*
 * Builds a page of widgets from one JSON package and checks layout, touches, transitions, lists,
 * text, loaders and error messages on it. The fixture registers the package, creates the page and
 * puts it under the root; a test then injects touches or changes the screen, runs frames and reads
 * the widgets back. Listeners made by Note write to events, which TapAt empties, so the order of
 * clicks can be compared as a list of names.
 */
#include "engine/widgets/widgets.h"

#include "engine/base/files.h"
#include "engine/scene/template.h"
#include "engine/widgets/plain_widgets.h"
#include "engine/widgets/world_panel.h"
#include "tests/support/engine_test.h"
#include "tests/support/taps.h"

namespace darbi::gui {
namespace {

using test::FingerAt;
using test::RaisesError;
using ::testing::ElementsAre;

constexpr std::string_view kPackage = R"({
  "id": "abcdefgh",
  "images": {"red": {"id": "r", "size": [8, 4], "color": "#FF0000"}, "blue": {"id": "b", "color": "#0000FF"}},
  "components": {
    "Key:button": {"id": "k", "size": [100, 50], "children": {
      "face:red": {}, "glow:image": {"when": "button down"}, "title:text": {"size": [100, 50]}}},
    "Page": {"id": "p", "size": [750, 1334], "children": {
      "under:Key": {"at": [100, 100], "text": "Under"},
      "over:Key": {"at": [150, 100], "group": "corner"},
      "mark:image": {"box": [300, 120, 20, 60], "group": "corner", "follow": "keys.left"},
      "corner:group": {"follow": "bottom"},
      "keys:list": {"anchor": [0.5, 1], "box": [400, 500, 100, 100], "gap": 10, "clip": true, "item": "ui://Test/Key"},
      "icon:loader": {},
      "note:rich": {"box": [0, 800, 200, 50], "font": 20, "align": "start", "valign": "start"},
      "life:progress": {"size": [200, 10], "value": 50, "children": {"bar:image": {"size": [200, 10]}, "other:image": {}}}},
      "transitions": {"slide": [
        {"target": "icon", "at": 0.5, "for": 0.5, "alpha": [1, 0]},
        {"target": "icon", "for": 0.5, "x": [0, 100], "ease": "linear"}]}}}})";

class WidgetsTest : public test::EngineTest {
 protected:
  WidgetsTest() {
    Packages::Add("Test", kPackage);
    page = Cast<Panel>(Packages::Create("Test", "Page"));
    Root().AddChild(*page);
  }

  void Note(Listeners& listeners, std::string what) {
    listeners.Set(owner, [this, what] { events.push_back(what); });
  }
  // Returns what has been noted since the last call, so clicks from an earlier Drag would show up
  // here too.
  std::vector<std::string> TapAt(Vec2 point) {
    test::Tap(*engine, point);
    return std::exchange(events, {});
  }
  // Runs a frame after each step, so that press, move and release are seen one after the other.
  void Drag(Vec2 from, Vec2 to) {
    Input::InjectTouchDown(FingerAt(from));
    RunFrames();
    Input::InjectTouchMove(FingerAt(to));
    RunFrames();
    Input::InjectTouchUp(FingerAt(to));
    RunFrames();
  }

  Tracked owner;
  Handle<Panel> page;
  std::vector<std::string> events;
};

TEST_F(WidgetsTest, ATapLandsOnTheTopmostWidgetThatTakesTouchesAndBubbles) {
  // Twice the design size of 750 by 1334, so screen points are halved: (350, 250) is (175, 125) on
  // the page, where both keys lie, and (250, 250) is (125, 125), where only under does.
  Screen::SetDisplay(1500, 2668, 300);
  Widget& over = page->Child("over");
  Note(page->Child("under").OnClick, "under");
  Note(over.OnClick, "over");
  EXPECT_THAT(TapAt({350, 250}), ElementsAre("over"));
  EXPECT_THAT(TapAt({250, 250}), ElementsAre("under"));
  EXPECT_THAT(TapAt({250, 350}), ElementsAre());

  over.SetEnabled(false);
  EXPECT_THAT(TapAt({350, 250}), ElementsAre("under"));
  over.SetEnabled(true);
  page->Child("under").SetSortingOrder(1);
  EXPECT_THAT(TapAt({350, 250}), ElementsAre("under"));

  // A quarter turn about its top left puts the key to the left of that corner.
  over.Rotation = 90;
  Note(page->OnClick, "page");
  // The point is (125, 190) on the page. The turned key covers x 100 to 150 and y 100 to 200,
  // while under ends at y 150. The click then goes on to the page.
  EXPECT_THAT(TapAt({250, 380}), ElementsAre("over", "page"));
  // Hiding the group hides its member over, and the tap falls through to the page.
  page->Child("corner").SetVisible(false);
  EXPECT_THAT(TapAt({250, 380}), ElementsAre("page"));
}

TEST_F(WidgetsTest, AHeldButtonIsTheTouchTargetAndIsNotClickedWhenTheFingerLeaves) {
  auto& key = page->Child<Button>("under");
  Note(key.OnClick, "click");
  Note(key.OnTouchBegin, "begin");
  Input::InjectTouchDown(FingerAt({110, 110}));
  RunFrames();
  EXPECT_EQ(TouchTarget(), &key);
  EXPECT_TRUE(key.Child("glow").IsShown());
  // Released outside the key, which ends the hold without a click; the events below show only the
  // begin.
  Input::InjectTouchUp(FingerAt({10, 10}));
  RunFrames();
  EXPECT_FALSE(TouchTarget());
  EXPECT_FALSE(key.Child("glow").IsShown());
  EXPECT_THAT(events, ElementsAre("begin"));
}

TEST_F(WidgetsTest, AWidgetMayBeDisposedInsideItsOwnClick) {
  const Handle<Widget> key = page->GetChild("under");
  const Handle<Transition> slide = page->GetTransition("slide");
  slide->Play(owner, [] { FAIL(); });
  Note(page->OnClick, "page");
  // The page goes away while a click on its child is being handled, so the click must not bubble
  // on to it, and the running transition must not complete.
  key->OnClick.Set(owner, [&] { page->Dispose(); });
  EXPECT_THAT(TapAt({110, 110}), ElementsAre());
  RunSeconds(2);
  EXPECT_FALSE(key || slide);
  EXPECT_EQ(Root().ChildCount(), 0);
}

TEST_F(WidgetsTest, GroupsAndRelationsFollowTheScreen) {
  EXPECT_EQ(page->Child("corner").Position(), Vec2(150, 100));
  // A group spans its members: over from x 150 to 250 and mark from 300 to 320 give a width of
  // 170, and y 100 to 180 gives 80.
  EXPECT_EQ(page->Child("corner").Size(), Vec2(170, 80));
  page->MakeFullScreen();
  Screen::SetDisplay(375, 750, 300);
  RunFrames();
  EXPECT_EQ(page->Size(), Vec2(750, 1500));
  // The screen of 375 by 750 is scaled by half, which makes the page 1500 high. Following its
  // bottom adds 1500 - 1334 = 166 to y 100.
  EXPECT_EQ(page->Child("over").Y(), 266);
  page->Child("keys").SetX(460);
  EXPECT_EQ(page->Child("mark").Position(), Vec2(310, 286));
  // The screen point is (410, 500) on the page, the list's top left. Local points count from the
  // anchor, half the width in and at the bottom, hence (-50, -100).
  EXPECT_EQ(page->Child("keys").GlobalToLocal({205, 250}), Vec2(-50, -100));
}

TEST_F(WidgetsTest, ATransitionRunsAtTimeScaleZeroAndCanBePlayedFromItsCompletion) {
  Time::SetScale(0);
  Transition& slide = *page->GetTransition("slide");
  Widget& icon = page->Child("icon");
  int runs = 0;
  slide.Play(owner, [&] { FAIL() << "a restart drops the completion"; });
  slide.Play(owner, [&] {
    EXPECT_EQ(icon.Alpha, 0);
    ++runs;
    slide.Play(owner, [&] { ++runs; });
  });
  // A quarter of a second is half of the 0.5 second slide, so x is 50, and the fade that starts at
  // 0.5 has not begun.
  RunFrames(15);
  EXPECT_NEAR(icon.X(), 50, 0.01);
  EXPECT_EQ(icon.Alpha, 1);
  // Sixty-five frames pass the transition's one second. Its completion plays it again, and that
  // second run is still under way until Complete ends it.
  RunFrames(50);
  EXPECT_EQ(runs, 1);
  slide.Complete();
  EXPECT_EQ(runs, 2);

  slide.Play(owner, [&] { ++runs; });
  slide.Stop();
  RunSeconds(2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(icon.X(), 100);
}

TEST_F(WidgetsTest, AListReusesItsItemsAndScrollsInsteadOfClicking) {
  auto& list = page->Child<List>("keys");
  const Handle<Widget> first = list.AddItemFromPool();
  list.RemoveChildrenToPool();
  // The pool goes by the item and not by how its address is written, so the form with ids gives
  // back the widget made from the name.
  EXPECT_EQ(list.AddItemFromPool("ui://abcdefghk"), first);
  Note(first->OnClick, "first");
  list.AddItemFromPool();
  Note(list.AddItemFromPool()->OnClick, "third");

  EXPECT_THAT(TapAt({450, 640}), ElementsAre()) << "it is clipped away";
  // Three keys of 50 and two gaps of 10 make 170 in a window of 100, so a drag of 240 stops at 70.
  // A click on the first key during it would appear in the next TapAt.
  Drag({450, 540}, {450, 300});
  EXPECT_EQ(list.ScrollOffset(), Vec2(0, 70));
  EXPECT_THAT(TapAt({450, 590}), ElementsAre("third"));

  list.ResizeToFit(999);
  // The list grows from 100 to 170 high with its anchor at the bottom, so the top moves up from
  // 500 to 430.
  EXPECT_EQ(list.TopLeft(), Vec2(400, 430));
  first->Dispose();
  EXPECT_EQ(list.GetChildAt(1)->Y(), 60);
  EXPECT_THAT([&] { list.AddItemFromPool("ui://Test/Nothing"); }, RaisesError("ui://Test/Nothing"));
}

TEST_F(WidgetsTest, AProgressBarKeepsItsValueAndDrawsItWithinRange) {
  auto& life = page->Child<ProgressBar>("life");
  EXPECT_EQ(life.Child("bar").Width(), 100);
  life.SetHorizontalBar(life.Child("other"));
  life.SetValue(250);
  // The value is kept as given and only the drawn width is limited: 250 fills the bar's 200, and a
  // value that is not a number draws nothing.
  EXPECT_EQ(life.Value(), 250);
  EXPECT_EQ(life.Child("other").Width(), 200);
  life.SetValue(std::nan(""));
  EXPECT_EQ(life.Child("other").Width(), 0);
}

TEST_F(WidgetsTest, TextWrapsAtWordsAndItsLinksCanBeTapped) {
  auto& note = page->Child<RichText>("note");
  note.SetText("[3] Read [b]the[/b] <a href='https://a.test/?x=1'>service rules</a>");
  EXPECT_EQ(note.ShownText(), "[3] Read the service rules");
  EXPECT_EQ(note.Runs().back().text, "service rules");
  note.OnClickLink.Set(owner, [&](const EventContext& context) { events.push_back(context.data); });
  EXPECT_THAT(TapAt({20, 810}), ElementsAre());
  // The link has wrapped on to the second line, so a tap 10 below the text's top misses it and one
  // 35 below hits it.
  EXPECT_THAT(TapAt({20, 835}), ElementsAre("https://a.test/?x=1"));
}

TEST_F(WidgetsTest, LoadersShowItemsAndPatchesRedirectThem) {
  auto& icon = page->Child<Loader>("icon");
  icon.SetUrl("ui://Test/red");
  EXPECT_EQ(icon.Size(), Vec2(8, 4));
  icon.SetUrl("ui://Test/Key");
  const Handle<Panel> content = icon.Content();
  EXPECT_TRUE(content->IsOnScreen());
  icon.SetUrl("ui://Missing/Key");
  // Changing the address disposes of the old content, even when nothing is found at the new one.
  EXPECT_FALSE(content);

  Packages::SetRedirect([](std::string_view url) {
    return url == "ui://abcdefghr" ? std::optional<std::string>("ui://abcdefghb") : std::nullopt;
  });
  icon.SetUrl("ui://abcdefghr");
  EXPECT_EQ(icon.Picture.color, (Color{0, 0, 1, 1}));
  // The redirect is asked with the id form, so it also catches the face inside Key, which the
  // package writes by its name red.
  EXPECT_EQ(Cast<Panel>(Packages::Create("Test", "Key"))->Child<Image>("face").Picture.color, (Color{0, 0, 1, 1}));
}

TEST_F(WidgetsTest, WindowsAndCopiesAreFoundAndMadeByTheirItems) {
  const Handle<Window> window = Create<Window>();
  window->SetContentPane(*page);
  window->Show();
  EXPECT_EQ(Root().GetChildEx("Page"), page);
  EXPECT_EQ(page->GetChildEx("Key"), page->GetChild("under"));
  // The page already lies inside the window, so taking the window as a child would close a circle.
  EXPECT_THAT([&] { page->AddChild(*window); }, RaisesError("inside itself"));

  std::vector<bool> changes;
  Widget::onVisibleChanged() = [&](Widget&, bool visible) { changes.push_back(visible); };
  // Three calls leave one entry in changes: over, which has no UserData, reports nothing, and
  // hiding under a second time is no change.
  page->Child("over").SetVisible(false);
  page->Child("under").UserData = "AE";
  page->Child("under").SetVisible(false);
  page->Child("under").SetVisible(false);
  EXPECT_THAT(changes, ElementsAre(false));

  const Handle<Panel> copy = Cast<Panel>(Packages::CreateFromUrl(page->ResourceUrl()));
  page->Clone(*copy);
  EXPECT_FALSE(copy->Child("over").IsVisible());
  EXPECT_EQ(copy->Child("under").Text(), "Under");
}

TEST_F(WidgetsTest, ADamagedPackageFailsWithThePlaceOfTheMistake) {
  // Each text goes in as the components of a package, and the message must name the place. The
  // last one leaves a brace open, so the package cannot be read at all.
  const std::pair<std::string, std::string> cases[] = {
      {R"("A": {"children": {"b:image": {"colour": 1}}})", "components: A: children: b:image: colour"},
      {R"("A": {"children": {"b:image": {"shape": "star"}}})", "\"star\" is none of"},
      {R"("A": {"id": "x"}, "B": {"id": "x"})", "two items have the id x"},
      {R"("A": {"children": {"b:B": {}}})", "Bad/A: b: nothing is at ui://Bad/B"},
      {R"("A": {"children": {"b:A": {}}})", "A contains itself"},
      {R"("A": {"children": {"b:group": {"group": "b"}}})", "member of itself"},
      {R"("A": {"children": {"b:image": {"when": "c on"}}})", "no controller c"},
      {R"("A": {"transitions": {"t": [{"target": "b"}]}})", "no child \"b\""},
      {R"("A": {)", "the package Bad"},
  };
  for (const auto& each : cases) {
    // Both calls are inside, since the mistake may come out on reading the package or only on
    // creating the item.
    const auto build = [&] {
      Packages::Add("Bad", R"({"id": "12345678", "components": {)" + each.first + "}}");
      Packages::Create("Bad", "A");
    };
    EXPECT_THAT(build, RaisesError(each.second));
  }
}

TEST_F(WidgetsTest, AFolderOfFilesIsOnePackage) {
  // Just one of the files needs the package id, and A can use B although another file defines it.
  Files::Write(folder / "Two/a.json", R"({"id": "12345678", "components": {"A": {"children": {"b:B": {}}}}})");
  Files::Write(folder / "Two/b.json", R"({"components": {"B": {}}})");
  Packages::Add("Two", Packages::ReadSource(folder / "Two"));
  const Handle<SceneObject> object = SceneObject::Create("Host");
  const Handle<Widget> inner = object->AddComponent<WorldPanel>()->CreateUi("Two", "A").GetChild("b");
  ASSERT_TRUE(inner);
  // The panel's widgets belong to the host object and must go with it.
  DestroyNow(object);
  EXPECT_FALSE(inner);

  Files::Write(folder / "Two/c.json", R"({"components": {"B": {}}})");
  EXPECT_THAT([&] { Packages::ReadSource(folder / "Two"); }, RaisesError("c.json: two items are named B"));
}

TEST_F(WidgetsTest, PlainControlsLieOverTheTree) {
  const Handle<SceneObject> panel = Template::Parse("panel", R"({
    "components": [{"class": "PlainBox", "fields": {"position": [100, 100]}}],
    "children": [
      {"components": [{"class": "PlainToggle", "fields": {"size": [40, 40]}}]},
      {"components": [{"class": "PlainSlider", "fields": {"position": [0, 200], "size": [200, 40]}}]}]})")
                                        .Instantiate();
  Note(page->Child("under").OnClick, "under");
  panel->GetComponentInChildren<PlainToggle>()->OnValueChanged.Add(owner, [&](bool) { events.push_back("toggle"); });
  EXPECT_THAT(TapAt({110, 110}), ElementsAre("toggle"));
  // The finger starts on the slider, which spans x 100 to 300, and goes on steering it after
  // leaving it downwards: (250 - 100) / 200 = 0.75.
  Drag({110, 310}, {250, 500});
  EXPECT_EQ(panel->GetComponentInChildren<PlainSlider>()->Value(), 0.75f);
  panel->SetActive(false);
  EXPECT_THAT(TapAt({110, 110}), ElementsAre("under"));
}

}  // namespace
}  // namespace darbi::gui
