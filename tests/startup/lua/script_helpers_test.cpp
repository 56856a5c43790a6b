/*
 * Checks the helpers that scripts use to find, clone and steer things in the game. The tests call
 * them through Lua or directly and then look at the widgets, agents and colliders they act on. The
 * widget tests share one page, built from a small package and attached to the root, so that
 * absolute paths and injected touches can reach it. Stick events are collected in a Lua table that
 * is emptied before a frame runs.
 */
#include "engine/media/physics/collider.h"
#include "engine/media/render/lighting.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/root.h"
#include "startup/lua/bindings.h"
#include "startup/lua/lua_use_kit.h"
#include "startup/lua/obj_sub_name.h"
#include "tests/support/script_test.h"
#include "tests/support/taps.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Several expectations rest on these numbers: the card at (100, 100), the stick's resting place at
// (300, 900), and the order key, art, note, which gives the art index 1.
constexpr std::string_view kPackage = R"({
  "id": "abcdefgh",
  "components": {
    "Key:button": {"size": [100, 50], "children": {"glow:image": {"when": "button down"}}},
    "Stick": {"children": {"Background:image": {"size": [200, 200]}, "IdleIcon:image": {}, "Knob:image": {"size": [100, 100]}}},
    "Card": {"children": {"key:Key": {"at": [10, 20]}, "art:image": {}, "note:text": {}},
             "transitions": {"fade": [{"target": "art", "for": 1, "alpha": [1, 0]}]}},
    "Page": {"children": {"card:Card": {"at": [100, 100]}, "stick:Stick": {"at": [300, 900]}}}}})";

class ScriptHelpersTest : public ScriptTest {
 protected:
  // The package has to be added before the page can be created from it. The name set here is the
  // one that the path "/page/Card[1]" looks for.
  ScriptHelpersTest() {
    RegisterScriptBridge();
    gui::Packages::Add("Test", kPackage);
    page = gui::Cast<gui::Panel>(gui::Packages::Create("Test", "Page"));
    page->Name = "page";
    gui::Root().AddChild(*page);
    RunLua("Kit, Tools, events = Assets.NLua.Scripts.LuaUseKit, Assets.Script.Fight.Lua, {}");
  }

  // Injected input is handled while the frame runs, so the table holds what that one frame
  // produced.
  std::vector<std::string> EventsOfAFrame() {
    RunLua("events = {}");
    RunFrames();
    return Eval<std::vector<std::string>>("events");
  }

  // Adding 0 turns a negative zero into a plain one, which would otherwise print as "-0". The
  // stick starts enabled, and that counts as one subscription in the test of the always moving
  // stick.
  gui::Panel& StartStick() {
    gui::Panel& view = page->Child<gui::Panel>("stick");
    RunLua(R"(
      stick = Tools.JoyStick.Instance
      stick:Init(..., function(code, v, angle)
        table.insert(events, ("%d %g,%g %.0f"):format(code, v.x + 0, v.y + 0, angle))
      end)
      stick.IsStop = false
      stick:SetEnable(true))",
           view);
    return view;
  }

  Handle<gui::Panel> page;
};

TEST_F(ScriptHelpersTest, PathsAreCutIntoSteps) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"/Main/title", "Root C:Main C:title "},
      {"..\\list[ -2 ]/title", "P C:list I:-2 C:title "},
      {"./a/../b", "C:a P C:b "},
      {"a[0][1]", "C:a I:0 I:1 "},
      {"a/..", "C:a "},
      {"a[12", "C:a C:12 "},
      {"/[0]", " invalid format,index must be a child"},
      {"//a", " format error,many '/' or '\\'"},
      {"a.b", " invalid format, dot with other char"},
      {"...", " invalid format,many dot"},
      {"a[1].", " invalid format, dot in []"},
      {"a[1/", " invalid format, index not end"},
      {"a[1]x", " format error,]must be last char"},
      {"a[x]", " invalid format,index must has a integer"},
      {"a[]", " invalid format,index must has a value"},
      {"a]", " invalid format,index must start with ["},
  };
  for (const auto& [path, expected] : cases) {
    if (const auto steps = ObjSubNameParser::Parse(path)) {
      std::string text;
      for (const ObjSubName& step : *steps) text += step.ToString() + " ";
      EXPECT_EQ(text, expected) << path;
    } else {
      // The space in front of the expected failure texts is part of the logged message, which
      // follows the path directly.
      EXPECT_EQ(Logged(LogType::Error).back(), fmt::format("ParseName:{}{}", path, expected));
    }
  }
}

TEST_F(ScriptHelpersTest, FindObjectWalksTheTree) {
  const Handle<gui::Widget> art = page->Child<gui::Panel>("card").GetChild("art");
  // An absolute path needs no starting object. Indexes count from 0, so [1] is the art.
  EXPECT_EQ(Eval<Handle<gui::Widget>>("Kit.FindObject(nil, '/page/Card[1]')"), art);
  EXPECT_EQ(LuaUseKit::FindObject(art, "../../"), page);
  EXPECT_EQ(LuaUseKit::FindObject(art, ""), art);
  // A missing child, a step below an image and a path that cannot be parsed give an empty result.
  // An index past the last child, like 3 for a card with children 0 to 2, raises an error instead.
  for (const char* path : {"child", "../gone/deeper", "../art[0]", "a]"})
    EXPECT_FALSE(LuaUseKit::FindObject(art, path));
  EXPECT_THROW(LuaUseKit::FindObject(page, "card[3]"), Error);
  EXPECT_THROW(LuaUseKit::FindObject(nullptr, "../"), Error);
}

TEST_F(ScriptHelpersTest, ACloneTakesPagesAndTransitionsByItsFlags) {
  gui::Panel& card = page->Child<gui::Panel>("card");
  card.Child<gui::Panel>("key").GetControllerAt(0)->SetSelectedIndex(1);
  card.GetTransitionAt(0)->Play();
  // The copy has no parent, so it takes the card's place on the root: 100 on the page plus the
  // page's own 5 makes 105.
  page->SetPosition({5, 0});
  // Bit 1 of the flag copies the selected page and bit 2 the running transition. Flag 2 therefore
  // gives page 0 with the transition playing, and flag 3 gives both.
  for (int flag = 0; flag <= 3; ++flag) {
    const auto copy = Eval<Handle<gui::Panel>>("Kit.CloneObject(...)", card, flag, true);
    EXPECT_EQ(copy->Child<gui::Panel>("key").GetControllerAt(0)->SelectedIndex(), flag & 1);
    EXPECT_EQ(copy->GetTransitionAt(0)->IsPlaying(), flag >= 2);
    EXPECT_TRUE(copy->handlerNoScale && !copy->Parent() && copy->Position() == Vec2(105, 100));
  }
  EXPECT_TRUE(LuaUseKit::CloneObject(card.Child("art"), 3, false).As<gui::Image>());
  EXPECT_THAT([&] { LuaUseKit::CloneObject(card.Child("note"), 0, false); }, RaisesError("cannot be cloned"));
  // The card now has a child that its package component lacks, and cloning it raises an error.
  card.AddChild(*gui::Create<gui::Image>());
  EXPECT_THROW(LuaUseKit::CloneObject(card, 1, false), Error);
}

TEST_F(ScriptHelpersTest, LargeNumbersGetAUnit) {
  // Small numbers lose their fraction towards zero. Units begin just above 99999, and since
  // 99999.9 is past that limit it is rounded to 100.00K. Exactly 1e6 still counts in K, and 5e24
  // stays in BT, as 5000 times 1e21.
  const std::pair<double, const char*> cases[] = {{-12.9, "-12"},      {99999, "99999"},   {99999.9, "100.00K"},
                                                  {123456, "123.46K"}, {1e6, "1000.00K"},  {1.5e6, "1.50M"},
                                                  {2e15, "2.00KT"},    {5e24, "5000.00BT"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(Eval<std::string>("Kit.Double2String(...)", number), text);
}

TEST_F(ScriptHelpersTest, TheStickFollowsATouchAndReturnsToRest) {
  const gui::Panel& view = StartStick();
  Input::InjectTouchDown({400, 400});
  // Code 1 marks the start of a touch, 3 the direction in a frame and 2 the end.
  EXPECT_THAT(EventsOfAFrame(), ElementsAre("1 0,0 0", "3 0,0 0"));
  // Touch coordinates grow upwards and widget coordinates downwards, so 25 less moves the knob to
  // y = 25. That is reported as -0.5, half of the full reach of 50, and the angle runs clockwise
  // from the top, making down 180.
  Input::InjectTouchMove({400, 375});
  EXPECT_THAT(EventsOfAFrame(), ElementsAre("3 0,-0.5 180"));
  EXPECT_EQ(view.Child("Knob").Position(), Vec2(0, 25));
  // The finger ends 300 to the left, far beyond the reach, so the direction is held at -1. The
  // last move is still reported before the end.
  Input::InjectTouchUp({100, 400});
  EXPECT_THAT(EventsOfAFrame(), ElementsAre("3 -1,0 270", "2 0,0 0"));
  EXPECT_EQ(view.Position(), Vec2(300, 900));
  EXPECT_EQ(view.Alpha, 0.3f);
}

TEST_F(ScriptHelpersTest, TheStickLeavesNamedWidgetsAloneUnlessAKeyIsHeld) {
  StartStick();
  const Vec2 key = FingerAt(MiddleOf(page->Child<gui::Panel>("card").Child("key")));
  Input::InjectTouchDown(key);
  EXPECT_THAT(EventsOfAFrame(), IsEmpty());
  // The finger must be lifted first, so that the touch made with the A key held is a new one. That
  // touch lands on the same widget and does start the stick.
  Input::InjectTouchUp(key);
  EXPECT_THAT(EventsOfAFrame(), IsEmpty());
  Input::InjectKey(KeyCode::A, true);
  Input::InjectTouchDown(key);
  EXPECT_EQ(EventsOfAFrame().size(), 2u);
}

TEST_F(ScriptHelpersTest, AnAlwaysMovingStickRunsOnceForEachSubscription) {
  StartStick();
  // StartStick enabled it once; two more and one fewer leave two subscriptions, hence two moves in
  // the frame but a single start.
  RunLua("stick.AlwaysMove = true; stick:SetEnable(true); stick:SetEnable(true); stick:SetEnable(false)");
  EXPECT_THAT(EventsOfAFrame(), ElementsAre("1 0,0 0", "3 0.02,0 90", "3 0.02,0 90"));
}

TEST_F(ScriptHelpersTest, AgentsAreKnownByNumber) {
  const Handle<SceneObject> walker = SceneObject::Create("Walker");
  // Agents are numbered from 0 in the order they are made. Numbers given as text are read, 9.7 is
  // cut to 9, and "wide" leaves the radius at 0.5. The three texts in the loop are not JSON
  // objects and change nothing.
  RunLua(R"(
    agents = Tools.NavAgent.Instance
    assert(agents:NewAgent(Engine.SceneObject("Other")) == 0)
    assert(agents:NewAgent(..., '{"speed": "3.25", "areaMask": 9.7, "radius": "wide", "obstacleAvoidanceType": 1, ' ..
                                '"acceleration": 99999999999999999999}') == 1)
    for _, text in ipairs { "[1]", "speed", "" } do agents:SetAgentParameters(1, text) end)",
         walker);
  const NavMeshAgent& agent = *walker->GetComponent<NavMeshAgent>();
  EXPECT_EQ(std::tuple(agent.Speed, agent.AreaMask, agent.Radius, agent.AvoidanceLevel, agent.Acceleration),
            std::tuple(3.25f, 9, 0.5f, Avoidance::Low, 1e20f));

  DestroyNow(walker);
  EXPECT_THAT(LuaError("agents:SetSpeed(1, 2)"), HasSubstr("destroyed"));
  // Clear empties the list, so even number 0 is unknown afterwards.
  EXPECT_THAT(LuaError("agents:Clear(); agents:ResetPath(0)"), HasSubstr("no index 0"));
}

TEST_F(ScriptHelpersTest, OnlyTheActiveTerrainIsDisabled) {
  const Handle<SceneObject> terrain = SceneObject::Create("Terrain");
  const auto shading = terrain->AddComponent<TerrainShading>();
  const auto box = terrain->AddComponent<BoxCollider>();
  const auto ground = SceneObject::Create("Ground", terrain)->AddComponent<MeshCollider>();
  const auto hidden = SceneObject::Create("Hidden", terrain)->AddComponent<MeshCollider>();
  // The component itself stays enabled while its object is inactive, so a final true shows that
  // the call passed it by. The box collider on the terrain is left alone as well, unlike the mesh
  // collider of the active child.
  hidden->Object().SetActive(false);
  RunLua("Tools.ArenaTools.DisableLoamScript()");
  EXPECT_THAT(std::vector({shading->IsEnabled(), ground->IsEnabled(), box->IsEnabled(), hidden->IsEnabled()}),
              ElementsAre(false, false, true, true));
}

}  // namespace
}  // namespace darbi::test
