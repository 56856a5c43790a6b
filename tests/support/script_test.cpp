/*
 * Starts the script VM at its first use and looks scripts up in `scriptFiles` at each request, so
 * files added after the start are found too.
 */
#include "tests/support/script_test.h"

namespace darbi::test {

script::Vm& ScriptTest::Lua() {
  if (!_vm) RestartLua();
  return *_vm;
}

void ScriptTest::RestartLua() {
  // The old VM is gone before its successor is built.
  _vm.reset();
  _vm = std::make_unique<script::Vm>([this](std::string_view name) -> std::optional<std::string_view> {
    const auto file = scriptFiles.find(name);
    if (file == scriptFiles.end()) return std::nullopt;
    return file->second;
  });
  _vm->BindAll();
  _vm->PreloadJson();
}

std::string ScriptTest::LuaError(std::string_view text) {
  try {
    RunLua(text);
  } catch (const Error& error) {
    return error.what();
  }
  return {};
}

}  // namespace darbi::test
