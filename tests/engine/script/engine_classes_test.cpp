/*
 * Runs one script through bundles, templates, tweens, input and the key-value store in a single
 * chain. Finishing the operation starts it, and the value stored at the tween's end proves that
 * each link worked.
 */
#include "engine/bundles/bundle.h"
#include "engine/device/input.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

using EngineClassesTest = ScriptTest;

TEST_F(EngineClassesTest, AScriptLoadsMovesAndRemembersAnObject) {
  BundleWriter writer;
  writer.Add("template", "Crate", R"({"name": "Crate", "components": [{"class": "NavMeshAgent"}]})");
  Files::Write(folder / "things.bytes", writer.Pack());
  const auto operation = std::make_shared<Operation>();
  RunLua(R"(
    local bundle, operation = ...
    operation.OnDone:Add(function()
      crate = bundle:LoadAsset("Crate"):Instantiate()
      crate:GetComponent("NavMeshAgent").Speed = 7
      Engine.Tween.Position(crate, Engine.Vec3(0, 0, 4), 0.1):SetEase(Engine.Ease.Linear):OnComplete(function()
        if Engine.Input.IsKeyHeld(Engine.KeyCode.W) then Engine.KeyValueStore.SetInt("z", crate.Position.z) end
      end)
    end))",
         Bundle::Open((folder / "things.bytes").string()), operation);
  operation->Finish();
  // The key goes down before any frame runs and is not released, so it is held when the 0.1 second
  // tween completes and the script asks for it.
  Input::InjectKey(KeyCode::W, true);
  RunSeconds(0.5f);
  EXPECT_EQ(Eval<int>("Engine.KeyValueStore.GetInt('z')"), 4);
  EXPECT_EQ(Eval<int>("crate:GetComponentInChildren('NavMeshAgent').Speed"), 7);
}

}  // namespace
}  // namespace darbi::test
