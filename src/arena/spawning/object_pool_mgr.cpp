#include "arena/spawning/object_pool_mgr.h"

#include "engine/base/containers.h"
#include "engine/base/text.h"
#include "engine/media/render/lines.h"
#include "engine/scene/template.h"
#include "startup/assets/res_mgr.h"

namespace darbi {
namespace {

const std::string& KeyOf(const std::string& resPath) {
  static const std::string emptyEffect = ObjectPoolMgr::kEmptyEffect;
  return Text::Contains(resPath, emptyEffect) ? emptyEffect : resPath;
}

/// Somebody may have destroyed an idle object.
void DropDestroyed(std::vector<Handle<SceneObject>>& objects) {
  std::erase_if(objects, [](Handle<SceneObject> each) { return !each; });
}

/// The room of a path's first idle list, and of the holder's first list of children: a fight takes dozens of a kind
/// of visual and hundreds in all, and the lists grow ahead of need from there.
constexpr size_t kFewestIdle = 64;

void DestroyAllBut(size_t kept, std::vector<Handle<SceneObject>>& objects) {
  for (; objects.size() > kept; objects.pop_back()) Destroy(objects.back());
}

void ClearTrails(const SceneObject& object) {
  Snapshot<Handle<TrailRenderer>> trails;
  object.CollectComponentsInChildren(trails);
  for (const Handle<TrailRenderer> trail : trails) trail->Clear();
}

}  // namespace

ObjectPoolMgr& ObjectPoolMgr::Instance() { return SceneInstance<ObjectPoolMgr>("ObjectPoolMgr"); }

void ObjectPoolMgr::OnCreate() {
  _holder = SceneObject::Create("PoolTr", Object());
  _holder->SetActive(false);
}

Handle<SceneObject> ObjectPoolMgr::PoolTr() {
  const Handle<ObjectPoolMgr> pool = Global<Handle<ObjectPoolMgr>>();
  return pool ? pool->_holder : nullptr;
}

bool ObjectPoolMgr::IsInPool(Handle<SceneObject> tr) {
  const Handle<SceneObject> holder = PoolTr();
  const Handle<SceneObject> parent = tr ? tr->Parent() : nullptr;
  return holder && parent && (parent == holder || parent->Parent() == holder);
}

Handle<SceneObject> ObjectPoolMgr::Spawn(const std::string& resPath, Filter suits) {
  Handle<SceneObject> object = TakeIdle(KeyOf(resPath), suits);
  if (!object) object = Cache(resPath, true);
  if (!object) {
    object = SceneObject::Create(resPath, _holder);
    object->PoolKey = KeyOf(resPath);
  }
  ClearTrails(*object);
  object->SetActive(true);
  return object;
}

Handle<SceneObject> ObjectPoolMgr::TakeIdle(const std::string& key, Filter suits) {
  IdleObjects& idle = _unusingDic.GetOrAdd(key);
  for (int i = CountOf(idle) - 1; i >= 0; --i) {
    const Handle<SceneObject> object = idle[i];
    if (object && suits && !suits(*object)) continue;
    idle.erase(idle.begin() + i);
    if (object) return object;
  }
  return nullptr;
}

void ObjectPoolMgr::DestroyImmediate(const std::string& resPath, Handle<SceneObject> go) {
  if (!go) return;
  IdleObjects& idle = _unusingDic.GetOrAdd(KeyOf(resPath));
  if (go->Parent() == _holder && Contains(idle, go)) return;
  // Filed first, since the move runs the object's disable hooks, which may use the pool.
  idle.push_back(go);
  go->SetParent(_holder);
}

void ObjectPoolMgr::GiveBack(Handle<SceneObject> go) {
  if (go) DestroyImmediate(go->PoolKey, go);
}

Handle<SceneObject> ObjectPoolMgr::Cache(const std::string& resPath, bool printLog) {
  if (resPath.empty() || (!printLog && !AssetResLoader::Instance().IsListed(resPath))) return nullptr;
  const std::shared_ptr<Template> asset = ResMgr::Load<Template>(resPath);
  if (!asset) return nullptr;
  const Handle<SceneObject> object = asset->Instantiate(_holder);
  if (!object) return nullptr;
  ++_made;
  object->PoolKey = Text::Contains(object->Name, kEmptyEffect) ? kEmptyEffect : KeyOf(resPath);
  // Whatever is made under a path may come back to its idle list, which grows with them, in large steps and ahead of
  // need, so that taking them back costs nothing. A path that has no list yet gets it when the first comes back, in
  // its turn.
  const auto made = static_cast<size_t>(++_madeByPath.GetOrAdd(object->PoolKey));
  if (IdleObjects* idle = _unusingDic.Find(object->PoolKey)) KeepRoomAhead(*idle, made, kFewestIdle);
  // So may the holder hold all that the pool has made, as children.
  if (const size_t room = RoomAhead(static_cast<size_t>(_made), _holderRoom, kFewestIdle);
      _holder && room > _holderRoom) {
    _holder->ReserveChildren(_holderRoom = room);
  }
  return object;
}

Handle<SceneObject> ObjectPoolMgr::SpawnObj(const std::string& resPath, bool printLog) {
  if (IdleCount(resPath) > 0) return nullptr;
  const Handle<SceneObject> object = Cache(resPath, printLog);
  GiveBack(object);
  return object;
}

int ObjectPoolMgr::IdleCount(const std::string& resPath) const {
  const IdleObjects* idle = _unusingDic.Find(KeyOf(resPath));
  if (!idle) return 0;
  return static_cast<int>(std::ranges::count_if(*idle, [](Handle<SceneObject> each) { return !!each; }));
}

void ObjectPoolMgr::CleanMultiEffect() {
  for (auto& [path, idle] : _unusingDic) {
    DropDestroyed(idle);
    DestroyAllBut(1, idle);
  }
}

void ObjectPoolMgr::CleanAllEffect() { CleanUnuseEffect({}); }

void ObjectPoolMgr::CleanUnuseEffect(const OrderedMap<std::string, uint8_t>& LoadObject) {
  for (auto& [path, idle] : std::exchange(_unusingDic, {})) {
    if (LoadObject.Contains(path)) {
      _unusingDic.Set(path, std::move(idle));
    } else {
      DestroyAllBut(0, idle);
    }
  }
}

}  // namespace darbi
