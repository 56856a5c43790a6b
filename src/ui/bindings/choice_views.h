#pragma once

#include "foundation/config/record.h"
#include "ui/bindings/fight_parts.h"

// The components of the package "Fight" that offer items. Their logic is in ui/choices/.
namespace darbi {

struct ItemConfig;

/// A card's reel: the present icon and the next.
struct FUI_PropIcon : Binding<FUI_PropIcon, gui::Panel> {
  DARBI_BINDING(FUI_PropIcon, kFightPackage, "ui://nqnu1a5egxet833u");
  DARBI_FIELD(Handle<gui::Loader>, m_n6);
  DARBI_FIELD(Handle<gui::Loader>, m_n7);
  DARBI_FIELD(Handle<gui::Transition>, m_duration);
  DARBI_FIELD(Handle<gui::Transition>, m_begin);
  DARBI_FIELD(Handle<gui::Transition>, m_end);
};

struct FUI_Avatar : Binding<FUI_Avatar, gui::Panel> {
  DARBI_BINDING(FUI_Avatar, kFightPackage, "ui://nqnu1a5ed3e0837f");
  DARBI_FIELD(Handle<gui::Loader>, m_n63);
  DARBI_FIELD(Handle<gui::Image>, m_n21);
};

/// A card of the three-choose-one view.
struct FUI_PropItem : Binding<FUI_PropItem, BoundButton> {
  DARBI_BINDING(FUI_PropItem, kFightPackage, "ui://nqnu1a5erz4z1f");
  DARBI_FIELD(Handle<gui::Loader>, m_n11);
  DARBI_FIELD(Handle<FUI_PropIcon>, m_n6);
  DARBI_FIELD(Handle<gui::TextField>, m_n13);
  DARBI_FIELD(Handle<gui::TextField>, m_n14);
  DARBI_FIELD(Handle<FUI_Avatar>, m_n16);
  DARBI_FIELD(Handle<gui::Group>, m_n19);

  /// The item that it shows; none on a place without one.
  ConfigRef<ItemConfig> Data;

  void SetItem(ConfigRef<ItemConfig> data);
  /// Shrinks a name of one word until it fits. The base language keeps the designed size.
  void AdaptOneWord();
  /// In average characters.
  static float CalcWordWidth(std::string_view word);
};

/// Three-choose-one.
struct FUI_SelectPropView : Binding<FUI_SelectPropView, gui::Panel> {
  DARBI_BINDING(FUI_SelectPropView, kFightPackage, "ui://nqnu1a5erz4z1e");
  DARBI_FIELD(Handle<FUI_PropItem>, m_n7);
  DARBI_FIELD(Handle<FUI_PropItem>, m_n3);
  DARBI_FIELD(Handle<FUI_PropItem>, m_n8);
  DARBI_FIELD(Handle<gui::Button>, m_n14);
  DARBI_FIELD(Handle<gui::Button>, m_n20);
  DARBI_FIELD(Handle<gui::Group>, m_n22);
  DARBI_FIELD(Handle<FUI_closeButton>, m_n25);
  DARBI_FIELD(Handle<gui::Image>, m_n26);
  DARBI_FIELD(Handle<gui::Group>, m_n28);
  DARBI_FIELD(Handle<gui::TextField>, m_n36);

  /// The cards, in the order of the reels.
  std::array<Handle<FUI_PropItem>, 3> PropItems;

  void Init();
  /// Marks the card that adds the most power, and fits the names.
  void ShowRecommend();
  void HideAllRecomment();
  /// Takes that card's item and closes the offer; a card without an item only closes it.
  void OnCardClick(FUI_PropItem& item);
};

/// A card of the two-choose-one view.
struct FUI_PropItem3 : Binding<FUI_PropItem3, BoundButton> {
  DARBI_BINDING(FUI_PropItem3, kFightPackage, "ui://nqnu1a5ecf516s83f9");
  DARBI_FIELD(Handle<gui::Loader>, m_n18);
  DARBI_FIELD(Handle<FUI_PropIcon>, m_n6);
  DARBI_FIELD(Handle<gui::TextField>, m_n14);
  DARBI_FIELD(Handle<gui::Image>, m_n25);
  DARBI_FIELD(Handle<gui::TextField>, m_n24);
  DARBI_FIELD(Handle<gui::Group>, m_n23);
};

/// Two-choose-one from a given pair.
struct FUI_SelectArticleView : Binding<FUI_SelectArticleView, gui::Panel> {
  DARBI_BINDING(FUI_SelectArticleView, kFightPackage, "ui://nqnu1a5eqi9n83ae");
  DARBI_FIELD(Handle<FUI_PropItem3>, m_n24);
  DARBI_FIELD(Handle<FUI_PropItem3>, m_n25);
  DARBI_FIELD(Handle<gui::TextField>, m_n14);

  void Show(const std::vector<ConfigRef<ItemConfig>>& itemConfigs);
  void Hide();
  void OnLeftBtnClick() { OnBtnClick(_leftData); }
  void OnRightBtnClick() { OnBtnClick(_righData); }

 private:
  void OnBtnClick(ConfigRef<ItemConfig> item);

  ConfigRef<ItemConfig> _leftData;
  ConfigRef<ItemConfig> _righData;
};

struct FUI_Reaurge2Button_1 : Binding<FUI_Reaurge2Button_1, BoundButton> {
  DARBI_BINDING(FUI_Reaurge2Button_1, kFightPackage, "ui://nqnu1a5edk0f83am");
  DARBI_FIELD(Handle<gui::Image>, m_n7);
  DARBI_FIELD(Handle<gui::TextField>, m_title);
  DARBI_FIELD(Handle<gui::Image>, m_n6);
};

struct FUI_Reaurge2Button_2 : Binding<FUI_Reaurge2Button_2, BoundButton> {
  DARBI_BINDING(FUI_Reaurge2Button_2, kFightPackage, "ui://nqnu1a5edk0f83an");
  DARBI_FIELD(Handle<gui::Image>, m_n7);
  DARBI_FIELD(Handle<gui::TextField>, m_title);
  DARBI_FIELD(Handle<gui::Image>, m_n6);
};

/// Two-choose-one from an item's own list.
struct FUI_SelectArticleView2 : Binding<FUI_SelectArticleView2, gui::Panel> {
  DARBI_BINDING(FUI_SelectArticleView2, kFightPackage, "ui://nqnu1a5edk0f83al");
  DARBI_FIELD(Handle<FUI_Reaurge2Button_1>, m_n23);
  DARBI_FIELD(Handle<FUI_Reaurge2Button_2>, m_n24);
  DARBI_FIELD(Handle<gui::TextField>, m_n14);
  DARBI_FIELD(Handle<gui::TextField>, m_n15);

  void Show(int itemId);
  void Hide();
  /// Draws two of the (item code, weight) pairs of the item's `Function`; -1 where none is left.
  static std::array<int, 2> RandomItemConfig(const ItemConfig& item);
  void OnLeftBtnClick() { OnBtnClick(_leftData); }
  void OnRightBtnClick() { OnBtnClick(_righConfig); }

 private:
  void OnBtnClick(ConfigRef<ItemConfig> item);

  ConfigRef<ItemConfig> _leftData;
  ConfigRef<ItemConfig> _righConfig;
};

/// Presents an item that was obtained.
struct FUI_ObrainArticleView : Binding<FUI_ObrainArticleView, gui::Panel> {
  DARBI_BINDING(FUI_ObrainArticleView, kFightPackage, "ui://nqnu1a5eqi9n83ah");
  DARBI_FIELD(Handle<gui::TextField>, m_n15);
  DARBI_FIELD(Handle<gui::TextField>, m_n22);
  DARBI_FIELD(Handle<gui::Loader>, m_n23);
  DARBI_FIELD(Handle<gui::Button>, m_n25);

  /// `desc` is a text id.
  void Show(ConfigRef<ItemConfig> itemData, int desc);
  /// Closes it and applies the item.
  void Hide();

 private:
  ConfigRef<ItemConfig> _itemData;
};

}  // namespace darbi
