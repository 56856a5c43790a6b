#pragma once

#include "services/platform/register.h"
#include "services/platform/stand_ins.h"
#include "tests/support/script_test.h"

namespace darbi::test {

/// The platform's services on their stand-ins, driven from a real script. The script function `Hear` notes its
/// arguments as one line, joined by "|".
class PlatformTest : public ScriptTest {
 protected:
  void SetUp() override {
    RegisterPlatformServices();
    InstallPlatformStandIns();
    SetGlobal("Note", std::function([this](std::string line) { _heard.push_back(std::move(line)); }));
    RunLua(R"(
      Sdk = Assets.Script.SdkScript
      function Hear(...)
        local texts = {}
        for i = 1, select("#", ...) do texts[i] = tostring((select(i, ...))) end
        Note(table.concat(texts, "|"))
      end)");
  }

  std::vector<std::string> TakeHeard() { return std::exchange(_heard, {}); }

  /// Runs frames until the script has heard something, and takes that.
  std::vector<std::string> AwaitHeard() {
    EXPECT_TRUE(RunUntil([this] { return !_heard.empty(); }));
    return TakeHeard();
  }

 private:
  std::vector<std::string> _heard;
};

}  // namespace darbi::test
