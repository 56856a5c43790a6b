#pragma once

#include <memory>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace darbi {

class Blood;
class BubbleChatView;
class ItemBubbleChatView;
class PickUpProgress;

/// Makes the widgets that float over things in the scene, and gives these plain objects their frame calls. It goes with
/// the scene that first asked for it.
class FightUIViewMgr final : public Component {
 public:
  FightUIViewMgr();
  ~FightUIViewMgr() override;

  static FightUIViewMgr& Instance();
  /// The hub if there is one; for unsubscribing while the scene is being destroyed.
  static Handle<FightUIViewMgr> Existing();

  Event<> updateFunc;
  Event<> fixedUpdateFunc;
  Event<> lateUpdateFunc;

  /// The one pick-up bar, which all props share.
  PickUpProgress& pickUpProgress();

  /// Nothing is built until the owner calls `Init`.
  std::unique_ptr<Blood> CreateBlood();
  std::unique_ptr<Blood> CreateHeroBlood();
  std::unique_ptr<Blood> CreateMonsterBlood();
  std::unique_ptr<BubbleChatView> CreateBubbleChatView();
  std::unique_ptr<ItemBubbleChatView> CreateItemBubbleChatView();

 private:
  void OnPhysicsStep() override { fixedUpdateFunc.Raise(); }
  void OnFrame() override { updateFunc.Raise(); }
  void OnAfterFrame() override { lateUpdateFunc.Raise(); }

  std::unique_ptr<PickUpProgress> _pickUpProgress;
};

}  // namespace darbi
