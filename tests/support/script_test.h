#pragma once

#include <map>

#include "engine/script/convert.h"
#include "engine/script/vm.h"
#include "tests/support/engine_test.h"

namespace darbi::test {

/// An engine test with a real VM. The VM starts at its first use, with the engine's classes and every binder added
/// by then, so register the folder under test first.
class ScriptTest : public EngineTest {
 protected:
  script::Vm& Lua();
  /// Replaces the VM, as a restart of the scripts does.
  void RestartLua();

  /// Runs statements, which see the arguments as `...`.
  template <class... Args>
  void RunLua(std::string_view text, const Args&... args) {
    Lua().Compile(text).Call(args...);
  }

  /// The value of an expression, which sees the arguments as `...`.
  template <class T, class... Args>
  T Eval(std::string_view expression, const Args&... args) {
    return Lua().Compile("return " + std::string(expression)).Call<T>(args...);
  }

  template <class T>
  void SetGlobal(std::string_view name, const T& value) {
    Lua().Globals().Set(name, value);
  }

  /// The message of the error that the statements raise; empty when they raise none.
  std::string LuaError(std::string_view text);

  /// What `require`, `dofile` and `loadfile` find, by name.
  std::map<std::string, std::string, std::less<>> scriptFiles;

 private:
  std::unique_ptr<script::Vm> _vm;
};

}  // namespace darbi::test
