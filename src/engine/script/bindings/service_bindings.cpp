/*
 * Offers path finding and tweens to scripts through two independent binders. Both map names
 * straight onto engine functions and keep no state of their own.
 */
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "engine/script/bindings/bindings.h"
#include "engine/script/module.h"
#include "engine/tweens/tween.h"

namespace darbi::script {

void BindNavigation(Module& module) {
  module.Statics("Engine.Navigation").Static("Ray", &Navigation::Ray).Static("Nearest", &Navigation::Nearest);

  // With Component named as the base, an agent is accepted wherever a component is expected: the
  // conversion climbs from class to base until it meets the wanted type.
  module.Class<NavMeshAgent, Component>("Engine.NavMeshAgent")
      .Fields()
      .Property("Destination", &NavMeshAgent::Destination)
      .Property("HasPath", &NavMeshAgent::HasPath)
      .Property("IsStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetStopped)
      .Property("Velocity", &NavMeshAgent::Velocity)
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("Move", &NavMeshAgent::Move);
}

void BindTweens(Module& module) {
  // The functions that make a tween belong to Tweens in C++, but scripts find them on
  // Engine.Tween, next to the methods of the tween they get back.
  module.Class<Tween>("Engine.Tween")
      .Static("Value", &Tweens::Value)
      .Static("Colour", &Tweens::Colour)
      .Static("Position", &Tweens::Position)
      .Static("Scale", &Tweens::Scale)
      .Static("KillOwnedBy", &Tweens::KillOwnedBy)
      .Method("SetEase", &Tween::SetEase)
      .Method("IgnoreTimeScale", &Tween::IgnoreTimeScale)
      .Method("OnComplete", &Tween::OnComplete)
      .Property("IsRunning", &Tween::IsRunning)
      .Method("Kill", &Tween::Kill);

  // Scripts use these names in place of the C++ enumerators.
  module.Statics("Engine.Ease")
      .Constant("Linear", Ease::Linear)
      .Constant("InQuad", Ease::InQuad)
      .Constant("OutQuad", Ease::OutQuad)
      .Constant("InOutQuad", Ease::InOutQuad)
      .Constant("InExpo", Ease::InExpo)
      .Constant("OutExpo", Ease::OutExpo);
}

}  // namespace darbi::script
