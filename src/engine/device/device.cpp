/*
 * Keeps the device facts, a queue of posted actions and a list of recorded calls, each in a global
 * object. `Post` stamps an action with the current frame, and `Mailbox` runs it in the messages
 * stage of a later one. `PostMessage` uses the same queue and looks for its object only on
 * delivery.
 */
#include "engine/device/device.h"

#include <deque>

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

constexpr size_t kMostRecordedCalls = 1024;

class Mailbox : public Tracked {
 public:
  Mailbox() { Application::OnStage(Stage::Messages).Add(*this, &Mailbox::Deliver); }

  void Add(std::function<void()> action) { _posted.emplace_back(Time::FrameCount(), std::move(action)); }

 private:
  void Deliver() {
    // An action posted in frame 7 runs in frame 8 at the earliest. One that posts again therefore
    // cannot keep this loop going.
    while (!_posted.empty() && _posted.front().first < Time::FrameCount()) {
      const std::function<void()> action = std::move(_posted.front().second);
      // Removed before it runs, so the queue is in order when the action posts more.
      _posted.pop_front();
      Guarded(action);
    }
  }

  /// Each with the frame it was posted in.
  std::deque<std::pair<int64_t, std::function<void()>>> _posted;
};

struct RecordedCalls : std::deque<std::string> {};

void DeliverMessage(const std::string& objectName, const std::string& messageName, const std::string& text) {
  Snapshot<Handle<Component>> components;
  if (const auto object = SceneObject::FindActive(objectName)) object->CollectComponents(components);
  bool isTaken = false;
  // `|=` does not stop at the first taker, so the other components get the message too. Each
  // handle is tested just before its turn, as an earlier handler may have destroyed its component.
  for (const auto& component : components) isTaken |= component && component->OnMessage(messageName, text);
  if (!isTaken) Log::Warning("no object \"{}\" takes the message \"{}\"", objectName, messageName);
}

}  // namespace

DeviceFacts::DeviceFacts() : sharedStorage(Application::Settings().dataFolder / "shared_storage") {}

DeviceFacts& Device::Facts() { return Global<DeviceFacts>(); }

void Device::Post(std::function<void()> action) { Global<Mailbox>().Add(std::move(action)); }

void Device::PostMessage(std::string objectName, std::string messageName, std::string text) {
  Post(std::bind_front(DeliverMessage, std::move(objectName), std::move(messageName), std::move(text)));
}

void Device::RecordCall(std::string_view service, std::string_view operation, const Json::Array& arguments) {
  RecordedCalls& calls = Global<RecordedCalls>();
  if (calls.size() == kMostRecordedCalls) calls.pop_front();
  const std::string bracketed = Json(arguments).Dump();
  // Cuts off the array's brackets: `["a",1]` becomes `"a",1`, and `[]` becomes nothing.
  calls.push_back(fmt::format("{}.{}({})", service, operation, bracketed.substr(1, bracketed.size() - 2)));
}

std::vector<std::string> Device::TakeRecordedCalls() {
  // Leaves an empty list behind, so each call is handed out once.
  const RecordedCalls calls = std::exchange(Global<RecordedCalls>(), {});
  return {calls.begin(), calls.end()};
}

}  // namespace darbi
