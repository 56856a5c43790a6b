#include "engine/bundles/bundle.h"
#include "engine/bundles/package.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/template.h"
#include "engine/script/bindings/bindings.h"
#include "engine/script/module.h"
#include "engine/tweens/tween.h"

namespace darbi::script {
namespace {

template <class T>
std::shared_ptr<T> Content(Asset& asset) {
  const std::shared_ptr<T> content = asset.As<T>();
  if (!content) Fail("the asset \"{}\" is not a {}", asset.Name(), AssetType<T>::kKind);
  return content;
}

}  // namespace

void BindBundles(Module& module) {
  module.Class<Asset>("Engine.Asset")
      .Property("Name", &Asset::Name)
      .Property("Kind", &Asset::Kind)
      .Property("Text", [](Asset& asset) { return Content<TextAsset>(asset)->Text(); })
      .Property("Bytes", [](Asset& asset) { return Content<TextAsset>(asset)->bytes; })
      .Method("Instantiate",
              [](Asset& asset, Handle<SceneObject> parent) { return Content<Template>(asset)->Instantiate(parent); });

  module.Class<Bundle>("Engine.Bundle")
      .Static("Open", Overload<const std::string&>(&Bundle::Open))
      .Static("OpenAsync", Overload<const std::string&>(&Bundle::OpenAsync))
      .Method("LoadAsset", &Bundle::LoadAsset, "")
      .Method("Unload", &Bundle::Unload);
  module.Class<BundleRequest, Operation>("Engine.BundleRequest").ReadOnly("Result", &BundleRequest::Result);

  module.Statics("Engine.Resources")
      .Static("Load", &Package::LoadResource, "")
      .Static("ReleaseUnused", &Bundle::ReleaseUnusedAssets);
}

void BindNavigation(Module& module) {
  module.Statics("Engine.Navigation").Static("Ray", &Navigation::Ray).Static("Nearest", &Navigation::Nearest);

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

  module.Statics("Engine.Ease")
      .Constant("Linear", Ease::Linear)
      .Constant("InQuad", Ease::InQuad)
      .Constant("OutQuad", Ease::OutQuad)
      .Constant("InOutQuad", Ease::InOutQuad)
      .Constant("InExpo", Ease::InExpo)
      .Constant("OutExpo", Ease::OutExpo);
}

}  // namespace darbi::script
