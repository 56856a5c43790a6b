#pragma once

#include <string>

#include "engine/trees/tree_agent.h"

namespace darbi {

/// Runs a map's dialogue tree, once a frame, which makes heroes and monsters speak in bubbles.
class DialogController final : public TreeAgent {
 public:
  /// False when the scene has none.
  static Handle<DialogController> Instance();
  /// While set, the tree is not ticked. It outlives the scene; `InitBT` clears it.
  static bool& StopBT();

  /// Makes that tree the current one, and answers whether it has loaded. An empty name changes nothing.
  bool InitBT(const std::string& btree);

  // What the tree may call

  void EndBT() { StopBT() = true; }
  void SetEvent(int eventCode) { _curEventCode = eventCode; }
  bool IsInEventCode(int eventCode) const { return eventCode == _curEventCode; }

  void SetRondomPool(int code, int weight);
  void StartRondom();
  bool IsRondomCode(int code) const { return code == _curRondomCode; }

  /// From the controlled hero to the last monster of that id, along the ground; 0 when there is none.
  float GetDistance(int monsterId) const;
  bool HaveHero(int heroId) const;
  /// `data` is "text id|face". The speaker is a monster for `eType` 1, and a hero for 2.
  void ShowChat(int type, float yOff, const std::string& data, float showTime, int eType, int eId, float xOff,
                float zOff);

 private:
  void OnCreate() override;
  void OnFrame() override;

  int _curEventCode = 0;
  /// Weights by code.
  OrderedMap<int, int> _rondomPool;
  int _curRondomCode = -1;
};

}  // namespace darbi
