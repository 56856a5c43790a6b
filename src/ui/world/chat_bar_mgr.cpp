/*
 * Keeps speech balloons over their speakers on the screen and reuses them. ShowChatBar takes a bar
 * from the pool of its type or makes one, lists it as showing and fills it. LateUpdate moves the
 * listed bars until their time is over or their speaker is gone, and returns hidden ones to the
 * pool a frame later.
 */
#include "ui/world/chat_bar_mgr.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widgets.h"
#include "foundation/toolkits/texts.h"
#include "ui/world/fight_camera.h"
#include "ui/world/speech.h"

namespace darbi {
namespace {

/// How far the balloon stands to the left of the speaker and above it, in interface units.
constexpr float kShift = 10;
constexpr float kClearance = 20;

}  // namespace

ChatBarCtrl::ChatBarCtrl(int type, gui::Panel& bar, gui::Panel& content) : _type(type), _chatBar(bar) {
  content.AddChild(bar);
  _chatBar->SetVisible(false);
}

// Types 0 and below share one component, while type 2 gives "chatbar_2"; the pools still go by the
// number asked for.
std::string ChatBarCtrl::ComponentOf(int type) { return type <= 0 ? "chatbar" : fmt::format("chatbar_{}", type); }

void ChatBarCtrl::Show(SceneObject& speaker, int id, Vec2 off, float time, std::string_view faceRes) {
  if (!FillSpeechBalloon(*_chatBar, id, !faceRes.empty(), ToolKits::GetItemsIconUrl(faceRes))) return;
  _speaker = speaker;
  _off = off;
  _chatBar->SetPosition(off);
  _chatBar->SetVisible(true);
  _showing = true;
  _showTime = time;
  _initTime = Time::Now();
}

void ChatBarCtrl::LateUpdate() {
  if (!_showing) return;
  if (!_speaker) return Hide();
  const Vec2 point = ToolKits::GetWorldPosToVIZOVector2(_speaker->Position());
  // With the speaker at (400, 300), a bar of 120 by 60 and an offset of (5, 15), this gives (335,
  // 205); the offset's y is subtracted because y runs downward here.
  _chatBar->SetPosition(
      {point.x - kShift - _chatBar->Width() / 2 + _off.x, point.y - _chatBar->Height() - kClearance - _off.y});
  if (Time::Now() - _initTime > _showTime) Hide();
}

void ChatBarCtrl::Dispose() { gui::Dispose(_chatBar); }

void ChatBarCtrl::Hide() {
  _chatBar->SetVisible(false);
  _speaker = nullptr;
  _showing = false;
}

ChatBarMgr::ChatBarMgr(gui::Panel& content) : _content(content) {}

void ChatBarMgr::ShowChatBar(SceneObject& speaker, int id, int type, Vec2 off, float time, std::string_view faceRes) {
  ChatBarCtrl* const bar = GetChatBar(type);
  if (!bar) {
    return Log::Error("the package Fight has no component \"{}\": the speech bar of type {} over \"{}\" is not shown",
                      ChatBarCtrl::ComponentOf(type), type, speaker.Name);
  }
  // Listed even if Show then finds no text: the bar stays hidden, and the next LateUpdate returns
  // it to its pool.
  _showingList.push_back(bar);
  bar->Show(speaker, id, off, time, faceRes);
}

void ChatBarMgr::LateUpdate() {
  // Hidden bars go to their pools before the erase, which would otherwise lose track of them.
  for (ChatBarCtrl* bar : _showingList) {
    if (!bar->IsShowing()) RecyleChatBar(*bar);
  }
  std::erase_if(_showingList, [](const ChatBarCtrl* bar) { return !bar->IsShowing(); });
  for (ChatBarCtrl* bar : _showingList) bar->LateUpdate();
}

void ChatBarMgr::Dispose() {
  for (ChatBarCtrl& bar : _allList) bar.Dispose();
  _showingList.clear();
  _chatBarPool.Clear();
  _allList.clear();
}

ChatBarCtrl* ChatBarMgr::GetChatBar(int type) {
  std::vector<ChatBarCtrl*>* free = _chatBarPool.Find(type);
  if (!free || free->empty()) {
    const auto bar = gui::Cast<gui::Panel>(gui::Packages::Create("Fight", ChatBarCtrl::ComponentOf(type)));
    // A deque keeps its elements in place as it grows at the end, so the pointers in the lists
    // stay valid.
    return bar ? &_allList.emplace_back(type, *bar, *_content) : nullptr;
  }
  ChatBarCtrl* const oldest = free->front();
  free->erase(free->begin());
  return oldest;
}

void ChatBarMgr::RecyleChatBar(ChatBarCtrl& bar) { _chatBarPool.GetOrAdd(bar.Type()).push_back(&bar); }

}  // namespace darbi
