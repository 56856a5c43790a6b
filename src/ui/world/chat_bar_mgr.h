#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace darbi {

class SceneObject;
namespace gui {
class Panel;
}

/// A speech balloon over the screen that follows its speaker.
class ChatBarCtrl {
 public:
  /// Puts the bar, made for that type, on the content.
  ChatBarCtrl(int type, gui::Panel& bar, gui::Panel& content);

  /// The component of the package "Fight" that a bar of that type is made from.
  static std::string ComponentOf(int type);

  /// Stays hidden when there is no text of that id.
  void Show(SceneObject& speaker, int id, Vec2 off, float time, std::string_view faceRes);
  /// Hides it when its time is over or its speaker is gone.
  void LateUpdate();
  void Dispose();

  int Type() const { return _type; }
  bool IsShowing() const { return _showing; }

 private:
  void Hide();

  int _type;
  Handle<gui::Panel> _chatBar;
  Handle<SceneObject> _speaker;
  Vec2 _off;
  float _showTime = 0;
  float _initTime = 0;
  bool _showing = false;
};

/// The speech balloons of one fight display, which are kept for reuse by their type.
class ChatBarMgr {
 public:
  explicit ChatBarMgr(gui::Panel& content);

  /// `off` is in interface units, with y upward; `time` is game time.
  void ShowChatBar(SceneObject& speaker, int id, int type, Vec2 off, float time, std::string_view faceRes);
  /// To be called after every frame.
  void LateUpdate();
  void Dispose();

 private:
  /// A free bar of that type, or a new one; none when the package lacks its component.
  ChatBarCtrl* GetChatBar(int type);
  void RecyleChatBar(ChatBarCtrl& bar);

  Handle<gui::Panel> _content;
  /// Owns the bars that the two below point at.
  std::deque<ChatBarCtrl> _allList;
  std::vector<ChatBarCtrl*> _showingList;
  OrderedMap<int, std::vector<ChatBarCtrl*>> _chatBarPool;
};

}  // namespace darbi
