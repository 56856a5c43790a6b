/*
 * Runs a script against the bound engine classes, from a camera ray through a collider to the
 * object's renderer and animator.
 */
#include "engine/script/vm.h"
#include "tests/support/engine_test.h"
#include "tests/support/scene_data.h"

namespace darbi::test {
namespace {

using MediaBindingsTest = EngineTest;

TEST_F(MediaBindingsTest, ScriptPicksWhatTheCameraLooksAtAndChangesIt) {
  Instantiate(R"({"components": [{"class": "Camera", "fields": {"IsMain": true}}], "children": [
      {"name": "Chest", "position": [0, 0, 5],
       "components": [{"class": "BoxCollider"}, {"class": "MeshRenderer"}, {"class": "Animator"}]}]})");
  script::Vm vm;
  // The script reaches everything through the Engine table, so binding comes before it runs.
  vm.BindAll();
  // The chest stands 5 away, so a reach of 1 finds nothing. After the change through OwnMaterial,
  // SharedMaterial reads 0.5 too.
  vm.DoString(R"(
      local ray = Engine.Camera.Main:ViewportRay({x = 0.5, y = 0.5})
      assert(Engine.Physics.Raycast(ray, 1) == nil)
      local chest = Engine.Physics.Raycast(ray).Collider.Object
      local renderer = chest:GetComponent("MeshRenderer")
      renderer.SharedMaterial = Engine.Material.New(Engine.Shader.Find("Unlit"))
      renderer.OwnMaterial:SetFloat("_Alpha", 0.5)
      assert(renderer.IsVisible and renderer.SharedMaterial:GetFloat("_Alpha") == 0.5)
      chest:GetComponent("Animator"):Play("Open")
      assert(chest:GetComponent("Animator"):CurrentState() == "Open"))");
}

}  // namespace
}  // namespace darbi::test
