#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/script/value.h"
#include "foundation/config/record.h"

namespace darbi {

struct FUI_SelectPropView;
struct ItemConfig;

/// Rolls the three cards of the three-choose-one view like reels, and offers the re-roll. It sits on an object of the
/// fight scene, and needs the fight display to be there when it starts.
class LotteryPanel final : public Component {
 public:
  /// False until the component has started.
  static Handle<LotteryPanel> Instance();

  /// The reels run through the pool `dropConfigIds` and stop on the three `configs`; a null one leaves its place
  /// empty. `config` is the item that made the offer.
  void Run(const Rows<XInt32>& dropConfigIds, std::vector<ConfigRef<ItemConfig>> configs, ConfigRef<ItemConfig> config);
  /// Has a fresh offer drawn, for that item or with 0 for the present one.
  void RoolAgain(int itemId);
  /// Asks the server for a re-roll; `type` is the tool or the advert item that pays for it.
  void SendMessage(int propId, int type);

 private:
  static constexpr int kReels = 3;

  /// One entry of the strip that all reels run through.
  struct StripItem {
    ConfigRef<ItemConfig> item;
    std::string iconUrl;
  };

  void OnStart() override;

  void CreateAdButton();
  void BeginRoll();
  void Roll(int idx);
  void OnRollComplete();
  void SetCanTouch(bool touchable);
  void SetChooseNum();
  void ResetChooseBtn();

  Handle<FUI_SelectPropView> _view;
  /// The scripts own the advert button and the pause view; the roll cannot do without them.
  script::KeptFunction _luaFunction{"CsViewManager.CsCreateAdButton"};
  script::KeptFunction _luaDisableRedpoint{"CsViewManager.CsDisableRedpoint"};
  script::KeptFunction _luaFightStopFunc{"FightStopView.Show"};
  ConfigRef<ItemConfig> _config;
  std::vector<ConfigRef<ItemConfig>> _itemConfigs;
  std::vector<StripItem> _strip;
  /// The steps that each reel has taken, and how many reels have stopped.
  std::array<int, kReels> _curRollNums{};
  int _endCount = 0;

  /// What the paid re-roll costs, if it is on offer, and how many re-rolls are left.
  bool _hasCost = false;
  int _itemId = 0;
  int _itemNum = 0;
  int _relevelNum = 0;
};

}  // namespace darbi
