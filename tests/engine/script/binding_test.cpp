/*
 * Binds a few C++ classes into Lua and drives them from script text, so that conversion, lifetime
 * and error rules show up as values read back in C++ or as messages. The fixture puts one
 * component into the global torch; a test then changes it through RunLua and Eval, or directly
 * through torch->. Several tests destroy the object, replace a record or restart the VM midway,
 * then check what references held by the other side still do.
 */
#include <thread>

#include "engine/scene/component_classes.h"
#include "engine/scene/scenes.h"
#include "engine/script/module.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

enum class Wood { Pine = 1, Oak };

struct Spark {
  DARBI_RECORD(Spark);
  DARBI_FIELD(int, heat);
  DARBI_FIELD(std::vector<int>, trail);
};

// Each field takes its own conversion: optionals read as nil when empty, and next lets a Lua table
// refer to itself.
struct Stock {
  DARBI_RECORD(Stock);
  DARBI_FIELD(int64_t, id);
  DARBI_FIELD(Wood, wood);
  DARBI_FIELD(std::optional<std::string>, label);
  DARBI_FIELD(std::vector<Spark>, sparks);
  DARBI_FIELD(std::vector<bool>, flags);
  DARBI_FIELD(std::optional<std::vector<int>>, spare);
  DARBI_FIELD(OrderedMap<int, std::vector<int>>, shelves);
  DARBI_FIELD(std::shared_ptr<Stock>, next);
};

class Torch : public Component {
 public:
  float Fuel() const { return _fuel; }
  void SetFuel(float fuel) { _fuel = fuel; }
  std::string Light(int level, bool loud) { return fmt::format("{} {}", level, loud); }
  // A script gets the return value first and then the reference parameters as further results:
  // torch:Split(7) yields true, 3 and { 1 }.
  bool Split(int total, int& half, std::vector<int>& rest) const {
    half = total / 2;
    rest.push_back(total % 2);
    return true;
  }
  // Adds an empty shelf when the key is new. The list returned here is read-only to scripts, while
  // the same list reached through torch.stock.shelves can be changed.
  std::vector<int>& Shelf(int key) { return stock.shelves.GetOrAdd(key); }

  Stock stock;
  std::array<int, 2> pair{1, 2};
  Event<int, Spark&> OnSpark;
  std::function<int(int)> filter;

 private:
  float _fuel = 3;
};

class Beacon : public Torch {};
// BindTorches does not bind this class, so scripts see such an object as its nearest bound base
// and errors speak of Beacon.
class UnboundBeacon : public Beacon {};

void BindTorches(script::Module& module) {
  // The derived class is bound ahead of its base, so binding must not depend on the order.
  module.Class<Beacon, Torch>("Camp.Beacon").Method("Signal", [](Beacon& beacon) { return beacon.Fuel() * 2; });
  module.Class<Torch, Component>("Camp.Torch")
      .Property("Fuel", &Torch::Fuel, &Torch::SetFuel)
      .Property("stock", &Torch::stock)
      .Property("pair", &Torch::pair)
      .Property("filter", &Torch::filter)
      .Property("OnSpark", &Torch::OnSpark)
      .Method("Light", &Torch::Light, 5, true)
      .Method("Split", &Torch::Split)
      .Method("Shelf", &Torch::Shelf)
      .Static("Kind", [](int) { return "int"; })
      .Static("Kind", [](float) { return "float"; })
      .Static("Kind", [](Vec3) { return "vector"; })
      .Static("Kind", [](const Torch&) { return "torch"; })
      .Static("Kind", [](std::string_view, std::optional<int>) { return "text"; })
      .Static("Relay", [](const std::function<void()>& callback) { callback(); })
      .Static("Break", [] { Fail("snapped"); });
  module.Class<Stock>("Camp.Stock").Constructor<>();
}

class BindingTest : public ScriptTest {
 protected:
  BindingTest() {
    script::AddBinder(BindTorches);
    RegisterComponent<Torch>("Torch");
    SetGlobal("torch", torch);
  }

  // Initialised before the constructor body, so the component exists before its classes are bound
  // and registered.
  Handle<Torch> torch = SceneObject::Create("Camp")->AddComponent<UnboundBeacon>();
};

TEST_F(BindingTest, ObjectsKeepTheirIdentityAndNearestClassUntilDestroyed) {
  // Fuel goes from 3 to 4, which Signal doubles to 8. Table keys match by identity, so the lookup
  // succeeds only if both routes to the component give the same Lua value.
  RunLua("torch.Fuel = torch.Fuel + 1; seen = { [torch] = true }");
  EXPECT_EQ(Eval<float>("torch:Signal()"), 8);
  EXPECT_TRUE(Eval<bool>("seen[Engine.SceneObject.FindActive('Camp'):GetComponent('Torch')]"));
  EXPECT_EQ(Eval<Handle<Component>>("torch"), torch);

  RunLua("sparks = torch.stock.sparks; Engine.Destroy(torch.Object)");
  RunFrames();
  EXPECT_FALSE(Eval<bool>("Engine.IsAlive(torch)"));
  for (const char* use : {"torch:Light()", "return torch.Fuel", "torch.stock = {}", "return #sparks"}) {
    EXPECT_THAT(LuaError(use), HasSubstr("destroyed")) << use;
  }
  // A dead handle passed in from C++ arrives as nil, whereas the script's own torch stays a value
  // whose use raises an error.
  EXPECT_TRUE(Eval<bool>("... == nil", torch));
}

TEST_F(BindingTest, OverloadsDefaultsAndOutParameters) {
  EXPECT_EQ(Eval<std::string>("torch:Light() .. ',' .. torch:Light(1) .. ',' .. torch:Light(2.9, false)"),
            "5 true,1 true,2 false");
  RunLua(R"(
    local Kind = Camp.Torch.Kind
    assert(Kind(1) == "int" and Kind(1.5) == "float" and Kind(Engine.Vec3(1, 2, 3)) == "vector")
    assert(Kind(torch) == "torch" and Kind("a") == "text" and Camp.Beacon.Kind("a", 1) == "text")
    local ok, half, rest = torch:Split(7)
    assert(ok and half == 3 and #rest == 1 and rest[1] == 1))");
}

TEST_F(BindingTest, MisuseIsAnErrorThatNamesTheMember) {
  // Both 2^40 and 0/0 are Lua numbers, but neither fits an int, so the message gives a range.
  // stock.flags is empty, which puts position 2 out of reach. The table that contains itself would
  // convert for ever, and must end in an error.
  const std::pair<const char*, const char*> cases[] = {
      {"torch:Light('x')", "Torch.Light: expected a number, found string"},
      {"torch:Light(2^40)", "expected a number from"},
      {"torch:Light(0/0)", "expected a number from"},
      {"torch.Light(torch.Object)", "found SceneObject"},
      {"torch.Light(io.stdout)", "found userdata"},
      {"torch.Light(newproxy())", "found userdata"},
      {"Camp.Torch.Kind(true)", "no form of it takes (boolean)"},
      {"return torch.Smoke", "Beacon has no member Smoke"},
      {"torch.Object = nil", "Component.Object: it is read-only"},
      {"torch.stock = { colour = 1 }", "Stock has no property colour"},
      {"torch.stock.flags[2] = true", "no position 2"},
      {"torch.pair:Add(3)", "cannot be changed"},
      {"torch:Shelf(1):Add(3)", "read-only"},
      {"torch.Object.Children:Clear()", "read-only"},
      {"torch.Object.Position = { x = 1 }", "expected Vec3"},
      {"local t = {}; t.next = t; torch.stock = t", "overflow"},
  };
  for (const auto& [text, message] : cases) EXPECT_THAT(LuaError(text), HasSubstr(message)) << text;
}

TEST_F(BindingTest, ErrorsCrossBothWaysWithOneTraceback) {
  const std::string message =
      LuaError("local function inner() error('wet') end Camp.Torch.Relay(function() inner() end)");
  EXPECT_THAT(message, AllOf(HasSubstr("chunk:1: wet"), HasSubstr("in function 'inner'")));
  // The first and last match coincide only if the heading is not repeated, although the error went
  // from Lua through Relay into Lua again.
  EXPECT_EQ(message.find("stack traceback:"), message.rfind("stack traceback:"));
  EXPECT_THAT(Eval<std::string>("select(2, pcall(Camp.Torch.Relay, Camp.Torch.Break))"), HasSubstr("snapped"));
  EXPECT_THAT(LuaError("error({})"), HasSubstr("table"));
  EXPECT_THAT(LuaError("require('cjson').decode('{')"), HasSubstr("Expected"));
}

TEST_F(BindingTest, AnotherThreadCanStopAScriptCaughtInALoop) {
  // Once in the loop, and once in a coroutine's.
  for (const std::string_view loop :
       {"local function spin() while true do end end spin()",
        "error(select(2, coroutine.resume(coroutine.create(function() while true do end end))))"}) {
    double seen = 0;
    // RunningSeconds is 0 while no script runs, so the interrupt cannot come before the loop has
    // started.
    std::thread watchdog([&] {
      while (script::RunningSeconds() < 0.05) std::this_thread::yield();
      seen = script::RunningSeconds();
      script::Interrupt();
    });
    // Returns only once the interrupt lands. In the second case resume catches the error and
    // returns it as its second result, so the script raises it again.
    const std::string message = LuaError(loop);
    watchdog.join();
    EXPECT_GE(seen, 0.05) << loop;
    EXPECT_THAT(message, HasSubstr("chunk:1: the script was interrupted")) << loop;
  }
  EXPECT_EQ(script::RunningSeconds(), 0);
  // Asked while none runs, it leaves the next script alone, and a script that is not stuck runs on undisturbed.
  script::Interrupt();
  EXPECT_EQ(LuaError("local n = 0 for i = 1, 3000000 do n = n + i end"), "");
}

TEST_F(BindingTest, ListsAndMapsAreLiveAndNeverDangle) {
  // Fifty additions make the list and the map grow, yet second, shelf and spare must still reach
  // their old elements. shelf holds one element, so shelf[2] = 8 appends. The first step of the
  // walk removes keys 101 to 150, which must neither break it nor turn up in keys.
  RunLua(R"(
    torch.stock = { wood = 2, sparks = { { heat = 1 }, { heat = 2 } }, shelves = { [9] = { 1 }, [4] = {} }, spare = {} }
    second, shelf, spare = torch.stock.sparks[2], torch.stock.shelves[9], torch.stock.spare
    for i = 1, 50 do torch.stock.sparks:Add({}); torch.stock.shelves[100 + i] = {} end
    second.trail:Add(7); shelf[2] = 8; spare:Insert(1, 6); torch.pair[2] = 5; torch.stock.flags:Add(true)
    keys = {}
    for key in pairs(torch.stock.shelves) do
      keys[#keys + 1] = key
      for i = 1, 50 do torch.stock.shelves[100 + i] = nil end
    end)");
  Stock& stock = torch->stock;
  EXPECT_EQ(stock.wood, Wood::Oak);
  EXPECT_THAT(stock.sparks[1].trail, ElementsAre(7));
  EXPECT_THAT(stock.shelves.At(9), ElementsAre(1, 8));
  EXPECT_THAT(*stock.spare, ElementsAre(6));
  EXPECT_THAT(torch->pair, ElementsAre(1, 5));
  EXPECT_THAT(Eval<std::vector<int>>("keys"), ElementsAre(4, 9));
  EXPECT_EQ(Eval<Json>("{ shelf:ToTable(), torch.stock.flags:ToTable() }").Dump(), "[[1,8],[true]]");

  // Assigning in place keeps the C++ reference valid but discards the elements behind second,
  // shelf and spare, so their use must raise an error.
  stock = {};
  for (const char* use : {"return second.heat", "return shelf[1]", "return #spare"}) {
    EXPECT_THAT(LuaError(use), HasSubstr("destroyed")) << use;
  }
  EXPECT_TRUE(Eval<bool>("torch.stock.spare == nil and torch.stock.label == nil and torch.stock.shelves[9] == nil"));
}

TEST_F(BindingTest, SharedRecordsAreSharedAndConstOnesOnlyRead) {
  auto stock = std::make_shared<Stock>();
  const std::weak_ptr<Stock> watched = stock;
  SetGlobal("fixed", std::shared_ptr<const Stock>(stock));
  RunLua("local a, b = ...; assert(rawequal(a, b)); a.label = ''; a.next = Camp.Stock(); torch.stock.next = a", stock,
         stock);
  EXPECT_EQ(torch->stock.next, stock);
  EXPECT_EQ(stock->label, "");
  EXPECT_THAT(LuaError("fixed.sparks:Add({})"), HasSubstr("read-only"));

  // Clears both C++ owners, right to left. The script's fixed must now keep the record alive by
  // itself.
  stock = torch->stock.next = nullptr;
  RunLua("assert(fixed.next.id == 0); fixed = nil");
  // Setting fixed to nil frees nothing yet: the collector has to run, and then what it dropped is
  // released.
  Lua().CollectGarbage();
  Lua().ReleaseDropped();
  EXPECT_TRUE(watched.expired());
}

TEST_F(BindingTest, WideIdsSurviveTheScriptsAndTheirJson) {
  // A double is exact for whole numbers up to 2^53, so INT64_MAX would not survive as one.
  // 123456789012345 has 15 digits and would change if written with 14.
  for (const int64_t id : {int64_t{7}, int64_t{123456789012345}, INT64_MAX, INT64_MIN}) {
    EXPECT_EQ(Eval<int64_t>("require('cjson').decode(require('cjson').encode({ ... }))[1]", id), id);
  }
}

TEST_F(BindingTest, CallbacksAndEventsEndWithTheirVm) {
  torch->filter = [](int value) { return value + 1; };
  // native must work on after its property is overwritten: filter(1) gives (1 + 1) * 10 = 20. A
  // listener is known by function and self together, so Remove leaves twice, which adds 3 * 2 = 6.
  RunLua(R"(
    local native = torch.filter
    torch.filter = function(value) return native(value) * 10 end
    function warm(self, amount, spark) spark.heat = spark.heat + amount * self.factor; kept = spark end
    once, twice = { factor = 1 }, { factor = 2 }
    torch.OnSpark:Add(warm, once); torch.OnSpark:Add(warm, twice); torch.OnSpark:Remove(warm, once))");
  Spark spark;
  torch->OnSpark.Raise(3, spark);
  EXPECT_EQ(spark.heat, 6);
  EXPECT_EQ(torch->filter(1), 20);
  // The spark is lent to the listener for the call, so the kept one is refused although the C++
  // variable still exists.
  EXPECT_THAT(LuaError("return kept.heat"), HasSubstr("destroyed"));

  const script::Function warm = script::FindFunction("warm");
  // The event, the filter and the function handle outlive the VM they point into, and must turn
  // empty or answer 0.
  RestartLua();
  EXPECT_FALSE(warm);
  EXPECT_TRUE(torch->OnSpark.IsEmpty());
  EXPECT_EQ(torch->filter(1), 0);
}

TEST_F(BindingTest, NamesAreLookedUpAgainAfterARestart) {
  script::KeptFunction cost("Shop.Prices.Cost");
  RunLua("Shop = { Prices = { Cost = function(id) return { id, 2 } end }, Open = 1 }");
  EXPECT_THAT(cost.Call<std::vector<int>>(1), ElementsAre(1, 2));
  RunLua("Shop.Prices.Cost = nil");
  // The function found by the first call is kept, so clearing its name in the same VM does not
  // lose it.
  EXPECT_TRUE(cost.Find());
  EXPECT_FALSE(script::FindFunction("Shop.Open.Now"));
  EXPECT_THAT([] { script::FindTable("Shop").Call("Close"); }, RaisesError("Close is missing"));

  // The VM may be replaced from inside one of its own calls.
  RunLua("(...)(); local after = { 1 }", std::function<void()>([this] { RestartLua(); }));
  // The restart dropped the kept function, so the path is searched again, and the new VM has no
  // Shop.
  EXPECT_THAT([&] { cost.Call(); }, RaisesError("Shop.Prices.Cost is missing"));
  RunLua("Shop = { Prices = { Cost = function() end } }");
  EXPECT_EQ(cost.Call<std::optional<std::vector<int>>>(), std::nullopt);
}

TEST_F(BindingTest, AFunctionIsKnownByWhereItWasWritten) {
  RunLua("function Make()\n  return function() end\nend");
  const auto placeOf = [&](std::string_view expression) {
    return Eval<script::Function>(expression).DefinitionPlace();
  };
  EXPECT_EQ(placeOf("Make()"), "chunk:2");
  EXPECT_EQ(placeOf("Make()"), placeOf("Make()"));
  EXPECT_EQ(placeOf("Make"), "chunk:1");
  EXPECT_EQ(placeOf("math.floor"), "[C]");
  EXPECT_THAT([] { script::Function().DefinitionPlace(); }, RaisesError("missing"));
}

TEST_F(BindingTest, ScriptRoutinesWaitForTimeAndOperations) {
  AddScene("Cave", R"({"objects": []})");
  // Without KeepAcrossScenes the object would go with its scene, and the routine with it. The
  // closing error carries the scene's name out: a routine that fails counts as done, and its
  // message lands among the failures.
  RunLua(R"(
    torch.Object:KeepAcrossScenes()
    routine = torch:StartRoutine(function()
      coroutine.yield(Engine.WaitSeconds(0.5))
      waited = Engine.Time.Now
      coroutine.yield(Engine.Scenes.LoadAsync("Cave"))
      error("in " .. Engine.Scenes.CurrentName)
    end))");
  ASSERT_TRUE(RunUntil([&] { return Eval<bool>("routine.IsDone"); }));
  EXPECT_NEAR(Eval<float>("waited"), 0.5f, 0.02f);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("in Cave")));
}

TEST_F(BindingTest, VectorsAreValuesWithOperators) {
  // 2 * (1, 2, 0) is (2, 4, 0), and the identity rotation leaves (1, 0, 1) as it is, so the
  // position becomes (1, 4, -1).
  RunLua("torch.Object.Position = 2 * Engine.Vec3(1, 2) - Engine.Quat.FromEuler(0, 0, 0) * { x = 1, y = 0, z = 1 }");
  EXPECT_EQ(Eval<std::string>("tostring(-torch.Object.Position)"), "(-1, -4, 1)");
  EXPECT_EQ(Eval<float>("Engine.Vec2(3, 4):Length()"), 5);
}

}  // namespace
}  // namespace darbi::test
