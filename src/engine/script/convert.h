#pragma once

#include "engine/json/json_value.h"
#include "engine/loop/routine.h"
#include "engine/math/math.h"
#include "engine/script/detail/calls.h"

// Every type that can travel between C++ and the scripts; docs/scripting.md lists how each looks on the other side.
namespace darbi::script {

/// Tables with the fields x, y, z, w, or r, g, b, a. They are copies.
DARBI_SCRIPT_CONVERTER(Vec2);
DARBI_SCRIPT_CONVERTER(Vec3);
DARBI_SCRIPT_CONVERTER(Vec4);
DARBI_SCRIPT_CONVERTER(Quat);
DARBI_SCRIPT_CONVERTER(Color);

/// Plain tables. One whose keys are 1 to n is an array, and an object's members are taken in the order of their names.
DARBI_SCRIPT_CONVERTER(Json);

/// The arguments from its place on, as many as the script gave, for a function that takes any number. Each is plain
/// (nil is null); a function or an object stands as the name of its kind. Only as the last parameter.
struct RestOfArguments {
  Json::Array values;
};
DARBI_SCRIPT_CONVERTER(RestOfArguments);

/// A script may also give a function or a coroutine. It yields nothing to wait a frame, or a wait, an operation or
/// another routine.
DARBI_SCRIPT_CONVERTER(Routine);

namespace detail {
/// A routine as scripts hold it.
struct HeldRoutine {
  Routine routine;
};
}  // namespace detail

}  // namespace darbi::script
