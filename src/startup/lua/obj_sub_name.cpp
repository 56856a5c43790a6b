/*
 * Turns a path text into steps for walking a widget tree, in one pass over its characters.
 * Characters collect in `_pending` until a separator, a bracket or the end of the text turns them
 * into a step. Dots are counted apart, and two flags track where the reader stands around an
 * index. A mistake raises inside `Parser`, and `Parse` turns that into a log line and an empty
 * result.
 */
#include "startup/lua/obj_sub_name.h"

#include <utility>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace darbi {
namespace {

/// Raises at the first mistake, with the text that follows the path in the log.
class Parser {
 public:
  // Callable only on a temporary, since it moves the steps out and leaves the parser used up.
  std::vector<ObjSubName> Run(std::string_view path) && {
    for (const char each : path) Read(each);
    // Also the digits of an index that was never closed.
    EndName();
    return std::move(_steps);
  }

 private:
  void Read(char character) {
    if (character == '.') return ReadDot();
    if (character == '/' || character == '\\') return ReadSeparator();
    if (character == '[') return OpenIndex();
    if (character == ']') return CloseIndex();
    // After "]" a name may not go on: "list[2]x" raises, while "list[2]/x" and "list[2][3]" pass.
    if (_isJustClosed) Fail(" format error,]must be last char");
    _pending += character;
  }

  // Dots stand only at the start of a part, so a name cannot contain one: "a.b" raises.
  void ReadDot() {
    if (_isInBrackets || _isJustClosed) Fail(" invalid format, dot in []");
    if (!_pending.empty()) Fail(" invalid format, dot with other char");
    if (++_dots > 2) Fail(" invalid format,many dot");
  }

  // A separator ends whatever came before it. In "/Main" the first one finds nothing before it and
  // makes the root step. In "a//b" the second one also finds nothing, but a step exists already,
  // so it raises. After "list[2]" the index step is already made, and only the flag is cleared.
  void ReadSeparator() {
    if (_isInBrackets) Fail(" invalid format, index not end");
    const bool followsIndex = std::exchange(_isJustClosed, false);
    if (_dots > 0) {
      if (std::exchange(_dots, 0) == 2) _steps.push_back({ObjSubName::ObjSubNameParent});
    } else if (!_pending.empty()) {
      EndName();
    } else if (!followsIndex) {
      if (!_steps.empty()) Fail(" format error,many '/' or '\\'");
      _steps.push_back({ObjSubName::ObjSubNameRoot});
    }
  }

  void OpenIndex() {
    if (_pending.empty() && !_isJustClosed) Fail(" invalid format,index must be a child");
    _isInBrackets = true;
    _isJustClosed = false;
    // Stores the child's name before its index and empties `_pending` for the digits: "list[2]"
    // becomes the child "list", then index 2.
    EndName();
  }

  void CloseIndex() {
    if (!_isInBrackets) Fail(" invalid format,index must start with [");
    if (_pending.empty()) Fail(" invalid format,index must has a value");
    _isJustClosed = true;
    _isInBrackets = false;
    // The exchange empties `_pending`, or `EndName` would store the digits again as a child's
    // name.
    const auto index = Text::ParseInt(std::exchange(_pending, {}));
    if (!index) Fail(" invalid format,index must has a integer");
    _steps.push_back({.Type = ObjSubName::ObjSubNameIndexChild, .ChildIndex = *index});
  }

  void EndName() {
    if (!_pending.empty()) _steps.push_back({ObjSubName::ObjSubNameChild, std::exchange(_pending, {})});
  }

  std::vector<ObjSubName> _steps;
  std::string _pending;
  /// Since the last separator.
  int _dots = 0;
  // At most one of these two is set: opening an index clears the second, and closing it clears the
  // first.
  bool _isInBrackets = false;
  bool _isJustClosed = false;
};

}  // namespace

std::string ObjSubName::ToString() const {
  switch (Type) {
    case ObjSubNameRoot:
      return "Root";
    case ObjSubNameParent:
      return "P";
    case ObjSubNameChild:
      return "C:" + ChildName;
    case ObjSubNameIndexChild:
      return fmt::format("I:{}", ChildIndex);
    default:
      return "ERR";
  }
}

std::optional<std::vector<ObjSubName>> ObjSubNameParser::Parse(std::string_view name) {
  try {
    return Parser().Run(name);
  } catch (const Error& error) {
    Log::Error("ParseName:{}{}", name, error.what());
    return std::nullopt;
  }
}

}  // namespace darbi
