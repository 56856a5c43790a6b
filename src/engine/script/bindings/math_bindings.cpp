/*
 * Offers vectors, rotations, colours, scalar helpers and random numbers to scripts. These values
 * travel as plain tables, so their functions are bound as statics that take the value as an
 * argument. LinkValuesToClass then connects the metatable of a kind with its functions, which is
 * what makes methods and operators work. That step reads the finished tables under `Engine`, so it
 * has to follow their binding.
 */
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "engine/script/bindings/bindings.h"
#include "engine/script/detail/core.h"
#include "engine/script/module.h"

namespace darbi::script {
namespace {

/// Gives the values of a kind the functions of its class as methods, and some of them as operators.
void LinkValuesToClass(Module& module, const char* kind) {
  // Pairs of a Lua metamethod and the function that serves it. Not every kind has them all: Color
  // binds no Add, so nil is stored for `__add` and colours have no such operator.
  constexpr std::pair<const char*, const char*> kOperators[] = {
      {"__add", "Add"},    {"__sub", "Subtract"}, {"__mul", "Multiply"},     {"__div", "Divide"},
      {"__unm", "Negate"}, {"__eq", "Equals"},    {"__tostring", "ToString"}};
  State* state = module.Stack();
  // The metatable is addressed as slot 1 below, which holds only if the stack is empty on entry.
  // The lua_settop at the end empties it again for the next kind.
  detail::PushFromLibrary(state, kind);
  lua_getglobal(state, "Engine");
  lua_getfield(state, -1, kind);
  for (const auto& [metamethod, function] : kOperators) {
    lua_getfield(state, -1, function);
    lua_setfield(state, 1, metamethod);
  }
  // With the class table as `__index`, `v:Length()` finds Engine.Vec3.Length and passes v as its
  // first argument.
  lua_setfield(state, 1, "__index");
  lua_settop(state, 0);
}

// The text is empty only before the first component, which therefore gets the bracket and the
// later ones a comma: a and b become "(a, b)".
std::string Describe(std::initializer_list<float> components) {
  std::string text;
  for (const float each : components) text += (text.empty() ? "(" : ", ") + Text::From(each);
  return text + ")";
}

// Binds what Vec2 and Vec3 have in common and returns the binder, so that the caller can go on
// with New, ToString and the functions of its own kind.
template <class Vec>
ClassBinder<void> BindVector(Module& module, std::string_view path) {
  // Multiply is there in both orders because Lua passes the operands of `__mul` as they are
  // written: `v * 2` and `2 * v` both end up here.
  return module.Statics(path)
      .Static("Add", [](Vec a, Vec b) { return a + b; })
      .Static("Subtract", [](Vec a, Vec b) { return a - b; })
      .Static("Multiply", [](Vec v, float factor) { return v * factor; })
      .Static("Multiply", [](float factor, Vec v) { return v * factor; })
      .Static("Divide", [](Vec v, float divisor) { return v / divisor; })
      .Static("Negate", [](Vec v) { return -v; })
      .Static("Equals", [](Vec a, Vec b) { return a == b; })
      .Static("Length", Overload<Vec>(&Math::Length))
      .Static("SquaredLength", Overload<Vec>(&Math::SquaredLength))
      .Static("Normalized", Overload<Vec>(&Math::Normalized))
      .Static("Distance", Overload<Vec, Vec>(&Math::Distance))
      .Static("Angle", Overload<Vec, Vec>(&Math::Angle))
      .Static("Lerp", &Math::Lerp<Vec>);
}

}  // namespace

void BindMath(Module& module) {
  BindVector<Vec2>(module, "Engine.Vec2")
      .Static(
          "New", [](float x, float y) { return Vec2(x, y); }, 0, 0)
      .Static("ToString", [](Vec2 v) {
        return Describe({v.x, v.y});
      });

  BindVector<Vec3>(module, "Engine.Vec3")
      .Static(
          "New", [](float x, float y, float z) { return Vec3(x, y, z); }, 0, 0, 0)
      .Static("ToString",
              [](Vec3 v) {
                return Describe({v.x, v.y, v.z});
              })
      .Static("Dot", &Math::Dot)
      .Static("Cross", &Math::Cross)
      .Static("MoveTowards", Overload<Vec3, Vec3, float>(&Math::MoveTowards));

  // Scripts give x, y, z, w, while the constructor takes w first. The defaults 0, 0, 0, 1 make
  // Quat.New() the identity rotation. Multiply either joins two rotations or turns a vector,
  // depending on the second argument.
  module.Statics("Engine.Quat")
      .Static(
          "New", [](float x, float y, float z, float w) { return Quat(w, x, y, z); }, 0, 0, 0, 1)
      .Static("ToString",
              [](Quat q) {
                return Describe({q.x, q.y, q.z, q.w});
              })
      .Static("Multiply", [](Quat a, Quat b) { return a * b; })
      .Static("Multiply", [](Quat rotation, Vec3 v) { return rotation * v; })
      .Static("Equals", [](Quat a, Quat b) { return a == b; })
      .Static("FromEuler", Overload<Vec3>(&Math::FromEuler))
      .Static("FromEuler", Overload<float, float, float>(&Math::FromEuler))
      .Static("ToEuler", &Math::ToEuler)
      .Static("AngleAxis", &Math::AngleAxis)
      .Static("LookRotation", &Math::LookRotation, Math::kUp)
      .Static("Angle", Overload<Quat, Quat>(&Math::Angle))
      .Static("Slerp", &Math::Slerp)
      .Static("RotateTowards", &Math::RotateTowards);

  // The single default belongs to the last parameter, so only alpha may be left out, and it is
  // then 1.
  module.Statics("Engine.Color")
      .Static(
          "New",
          [](float r, float g, float b, float a) {
            return Color{r, g, b, a};
          },
          1)
      .Static("ToString",
              [](Color c) {
                return Describe({c.r, c.g, c.b, c.a});
              })
      .Static("Equals", [](Color a, Color b) { return a == b; })
      .Static("Lerp", &Math::Lerp<Color>);

  // Must come after the four tables above, whose functions it looks up.
  for (const char* kind : {"Vec2", "Vec3", "Quat", "Color"}) LinkValuesToClass(module, kind);

  // Clamp works in double, the number type of the scripts, so that large whole numbers pass
  // unchanged: as a float, 16777217 would become 16777216.
  module.Statics("Engine.Math")
      .Static("Clamp", &Math::Clamp<double>)
      .Static("Lerp", &Math::Lerp<float>)
      .Static("Repeat", &Math::Repeat)
      .Static("DeltaAngle", &Math::DeltaAngle)
      .Static("MoveTowards", Overload<float, float, float>(&Math::MoveTowards))
      .Static("PerlinNoise", &Math::PerlinNoise);

  // Scripts have one type for numbers, so the overloads for int and float need a name each.
  module.Statics("Engine.Random")
      .Static("RangeInt", Overload<int, int>(&Random::Range))
      .Static("Range", Overload<float, float>(&Random::Range))
      .Static("Value", &Random::Value)
      .Static("Seed", &Random::Seed);
}

}  // namespace darbi::script
