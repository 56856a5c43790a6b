/*
 * Declares the classes for the fight's display, from single badges and bars up to `FUI_FightView`,
 * which holds them as typed children. When the toolkit constructs a component, `Binding` walks its
 * fields and looks up a child, controller or transition by the field's name, or by the path in
 * `kSources` where there is an entry. `FightBinder` has to run before a view is built, since a
 * child that was not built as its field's class raises. A child that is missing just leaves its
 * field empty, so a handle can be null after construction.
 */
#pragma once

#include "ui/bindings/choice_views.h"
#include "ui/bindings/fight_parts.h"
#include "ui/bindings/world_widgets.h"

// The fight's display and its pieces, from the package "Fight".
namespace darbi {

/// The banner of a fight tip; its loader shows one of the four below.
struct FUI_Alarm : Binding<FUI_Alarm, gui::Panel> {
  DARBI_BINDING(FUI_Alarm, kFightPackage, "ui://nqnu1a5exftc33d");
  // A loader's content is not a typed child, so this class offers no handle to the `FUI_Alarm_1`
  // to `FUI_Alarm_4` that it shows.
  DARBI_FIELD(Handle<gui::Loader>, m_n34);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
  DARBI_FIELD(Handle<gui::Transition>, m_t1);
};

// The four variants repeat `m_n35` and `m_n33` but share no base that declares them, so code for
// several variants has to be a template or go by field name.
struct FUI_Alarm_1 : Binding<FUI_Alarm_1, gui::Panel> {
  DARBI_BINDING(FUI_Alarm_1, kFightPackage, "ui://nqnu1a5efdef833z");
  DARBI_FIELD(Handle<gui::Loader>, m_n35);
  DARBI_FIELD(Handle<gui::TextField>, m_n33);
};

struct FUI_Alarm_2 : Binding<FUI_Alarm_2, gui::Panel> {
  DARBI_BINDING(FUI_Alarm_2, kFightPackage, "ui://nqnu1a5efdef8340");
  DARBI_FIELD(Handle<gui::Loader>, m_n35);
  DARBI_FIELD(Handle<gui::TextField>, m_n33);
  DARBI_FIELD(Handle<gui::Image>, m_n39);
};

struct FUI_Alarm_3 : Binding<FUI_Alarm_3, gui::Panel> {
  DARBI_BINDING(FUI_Alarm_3, kFightPackage, "ui://nqnu1a5efdef8341");
  DARBI_FIELD(Handle<gui::Loader>, m_n35);
  DARBI_FIELD(Handle<gui::TextField>, m_n33);
};

struct FUI_Alarm_4 : Binding<FUI_Alarm_4, gui::Panel> {
  DARBI_BINDING(FUI_Alarm_4, kFightPackage, "ui://nqnu1a5efdef8342");
  DARBI_FIELD(Handle<gui::Loader>, m_n35);
  DARBI_FIELD(Handle<gui::TextField>, m_n33);
  DARBI_FIELD(Handle<gui::Image>, m_n37);
  DARBI_FIELD(Handle<gui::Image>, m_n38);
  // This is the one variant of the four with a transition of its own; the others rely on what
  // plays around them or stay still.
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

/// Points at something off the screen.
struct FUI_ArrowGuide : Binding<FUI_ArrowGuide, gui::Panel> {
  DARBI_BINDING(FUI_ArrowGuide, kFightPackage, "ui://nqnu1a5el33r23");
  DARBI_FIELD(Handle<gui::Loader>, m_n0);
  DARBI_FIELD(Handle<gui::TextField>, m_n1);
  // The default rule applies to words as well: this is the child "add".
  DARBI_FIELD(Handle<gui::Loader>, m_add);
};

/// The boss bar, with its trail and shields.
struct FUI_BossBlood : Binding<FUI_BossBlood, gui::ProgressBar> {
  DARBI_BINDING(FUI_BossBlood, kFightPackage, "ui://nqnu1a5ex9pq2c");
  DARBI_FIELD(Handle<gui::Image>, m_n0);
  // The trail and the shield are progress bars of their own, with values separate from the one
  // that this bar inherits.
  DARBI_FIELD(Handle<FUI_BloodMask>, m_mask);
  DARBI_FIELD(Handle<FUI_ShieldMask>, m_Shield);
  // Declared by the toolkit's kind and not by a binding class, so a child built as any class
  // derived from `gui::ProgressBar` passes the cast.
  DARBI_FIELD(Handle<gui::ProgressBar>, m_normalShield);
  DARBI_FIELD(Handle<gui::ProgressBar>, m_skillShield);
  DARBI_FIELD(Handle<gui::Image>, m_bar);
  DARBI_FIELD(Handle<gui::Image>, m_n29);
  DARBI_FIELD(Handle<FUI_BossBlood_EmptyLight>, m_n22);
  DARBI_FIELD(Handle<gui::Image>, m_n21);
  DARBI_FIELD(Handle<gui::TextField>, m_n19);

  // `m_Shield` needs no entry, since cutting the prefix already gives "Shield". These two have
  // names unlike their children's; a path without a slash is looked up in the bar itself.
  static constexpr FieldSource kSources[] = {{"m_normalShield", "Shield2"}, {"m_skillShield", "Shield3"}};
};

/// The damage done to a world boss or a lucky boss.
struct FUI_BossDamage : Binding<FUI_BossDamage, gui::Panel> {
  DARBI_BINDING(FUI_BossDamage, kFightPackage, "ui://nqnu1a5ehgkoanrvsy");
  DARBI_FIELD(Handle<gui::Image>, m_n73);
  DARBI_FIELD(Handle<gui::TextField>, m_n74);
  DARBI_FIELD(Handle<gui::TextField>, m_n75);
  DARBI_FIELD(Handle<gui::Group>, m_n76);
};

/// The dungeon's title and number.
struct FUI_Dungeon : Binding<FUI_Dungeon, gui::Panel> {
  DARBI_BINDING(FUI_Dungeon, kFightPackage, "ui://nqnu1a5eeoxn837k");
  DARBI_FIELD(Handle<gui::TextField>, m_n36);
  DARBI_FIELD(Handle<gui::TextField>, m_n38);
  DARBI_FIELD(Handle<gui::Group>, m_n42);
};

struct FUI_Joystick : Binding<FUI_Joystick, gui::Panel> {
  DARBI_BINDING(FUI_Joystick, kFightPackage, "ui://nqnu1a5enj56834s");
  // The capitals come from the children's names: the field is looked up as "Background", so
  // changing it to `m_background` would change the lookup.
  DARBI_FIELD(Handle<gui::Image>, m_Background);
  DARBI_FIELD(Handle<gui::Image>, m_IdleIcon);
  DARBI_FIELD(Handle<gui::Image>, m_Knob);
};

/// The squad vehicle's button.
struct FUI_Mecha_Btn : Binding<FUI_Mecha_Btn, BoundButton> {
  // The identifier is also that of `FUI_SkillBtn_jijia`. `FUI_FightView` holds this class in
  // `m_mechaBtn`, and filling that field would raise if the other class were the one in effect.
  DARBI_BINDING(FUI_Mecha_Btn, kFightPackage, "ui://nqnu1a5egj1e6s83qh");
  DARBI_FIELD(Handle<gui::Image>, m_n13);
  // Holds the inner button "n1" itself, while the next two fields reach inside it.
  DARBI_FIELD(Handle<gui::Button>, m_btnIconBtn);
  DARBI_FIELD(Handle<gui::Loader>, m_btnIconBtnMask);
  DARBI_FIELD(Handle<gui::Loader>, m_btnIconLoader);
  DARBI_FIELD(Handle<gui::Image>, m_n23);
  DARBI_FIELD(Handle<gui::TextField>, m_energyText);
  DARBI_FIELD(Handle<gui::Image>, m_n25);
  DARBI_FIELD(Handle<gui::Group>, m_n26);

  // "n1/n1" is the child "n1" within the child "n1", two separate widgets. A path starts at this
  // component each time and does not go through `m_btnIconBtn`, so the order of the fields doesn't
  // matter.
  static constexpr FieldSource kSources[] = {
      {"m_btnIconBtn", "n1"}, {"m_btnIconBtnMask", "n1/n5"}, {"m_btnIconLoader", "n1/n1"}, {"m_energyText", "n24"}};
};

struct FUI_MonsterKill_2 : Binding<FUI_MonsterKill_2, gui::Panel> {
  DARBI_BINDING(FUI_MonsterKill_2, kFightPackage, "ui://nqnu1a5exlgq6s83hm");
  // The text inside the badge; `FUI_MonsterKill` has a field of the same name that holds a whole
  // badge.
  DARBI_FIELD(Handle<gui::TextField>, m_n63);
};

struct FUI_MonsterKill_1 : Binding<FUI_MonsterKill_1, gui::Panel> {
  DARBI_BINDING(FUI_MonsterKill_1, kFightPackage, "ui://nqnu1a5exlgq6s83hl");
  DARBI_FIELD(Handle<gui::TextField>, m_n63);
};

struct FUI_MonsterKill_3 : Binding<FUI_MonsterKill_3, gui::Panel> {
  DARBI_BINDING(FUI_MonsterKill_3, kFightPackage, "ui://nqnu1a5exlgq6s83hn");
  DARBI_FIELD(Handle<gui::TextField>, m_n63);
};

/// The killing spree's badge; a page for each level.
struct FUI_MonsterKill : Binding<FUI_MonsterKill, gui::Panel> {
  DARBI_BINDING(FUI_MonsterKill, kFightPackage, "ui://nqnu1a5exlgq6s83hk");
  DARBI_FIELD(Handle<gui::Controller>, m_c1);
  // The children's numbers don't follow the classes' numbers: "n65" is `FUI_MonsterKill_2`, "n63"
  // is `FUI_MonsterKill_1` and "n66" is `FUI_MonsterKill_3`. Swapping two types would raise when
  // the badge is built.
  DARBI_FIELD(Handle<FUI_MonsterKill_2>, m_n65);
  DARBI_FIELD(Handle<FUI_MonsterKill_1>, m_n63);
  DARBI_FIELD(Handle<FUI_MonsterKill_3>, m_n66);
};

/// The kill progress bar.
struct FUI_MonsterProgress : Binding<FUI_MonsterProgress, gui::ProgressBar> {
  DARBI_BINDING(FUI_MonsterProgress, kFightPackage, "ui://nqnu1a5eghh3835q");
  DARBI_FIELD(Handle<gui::Image>, m_n19);
  DARBI_FIELD(Handle<gui::Image>, m_bar);
  DARBI_FIELD(Handle<gui::Image>, m_n28);
  // A binding class without fields; the handle still gives everything that a `gui::Panel` has.
  DARBI_FIELD(Handle<FUI_MonsterProgressLight>, m_n27);
  DARBI_FIELD(Handle<gui::TextField>, m_n18);
  DARBI_FIELD(Handle<gui::TextField>, m_n8);
};

/// The three reward counters.
struct FUI_Quantity : Binding<FUI_Quantity, gui::Panel> {
  DARBI_BINDING(FUI_Quantity, kFightPackage, "ui://nqnu1a5ecc856s83hh");
  DARBI_FIELD(Handle<gui::Image>, m_n37);
  DARBI_FIELD(Handle<gui::Image>, m_n38);
  DARBI_FIELD(Handle<gui::Image>, m_n39);
  DARBI_FIELD(Handle<gui::Loader>, m_n40);
  DARBI_FIELD(Handle<gui::Loader>, m_n41);
  DARBI_FIELD(Handle<gui::Loader>, m_n42);
  // Images and loaders are numbered upwards, 37 to 39 and 40 to 42, but the texts are 36, 35 and
  // 18, so a counter's text can't be found by counting on from its image.
  DARBI_FIELD(Handle<gui::TextField>, m_n36);
  DARBI_FIELD(Handle<gui::TextField>, m_n35);
  DARBI_FIELD(Handle<gui::TextField>, m_n18);
};

struct FUI_RedAlarm : Binding<FUI_RedAlarm, gui::Panel> {
  DARBI_BINDING(FUI_RedAlarm, kFightPackage, "ui://nqnu1a5exftc336");
  DARBI_FIELD(Handle<gui::Image>, m_n28);
  DARBI_FIELD(Handle<gui::Image>, m_n27);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

/// Names the item that was just taken.
struct FUI_SelectPropTips : Binding<FUI_SelectPropTips, gui::Panel> {
  DARBI_BINDING(FUI_SelectPropTips, kFightPackage, "ui://nqnu1a5ed3e0837g");
  DARBI_FIELD(Handle<gui::TextField>, m_n11);
  DARBI_FIELD(Handle<gui::TextField>, m_n12);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

/// One skill's button: its icon, its cooldown cover and its marks.
struct FUI_SkillBtn : Binding<FUI_SkillBtn, BoundButton> {
  // `heroId` is in the field list, so the scripts see it like the others, but construction skips
  // arithmetic fields: no child is looked up for it, and the code that sets up the button has to
  // assign it. `FieldNamed` gives none for it.
  DARBI_BINDING(FUI_SkillBtn, kFightPackage, "ui://nqnu1a5ecg2h1");
  DARBI_FIELD(Handle<gui::Image>, m_n30);
  DARBI_FIELD(Handle<gui::Loader>, m_n9);
  DARBI_FIELD(Handle<gui::Loader>, m_n4);
  DARBI_FIELD(Handle<gui::TextField>, m_n15);
  DARBI_FIELD(Handle<gui::Group>, m_n18);
  DARBI_FIELD(Handle<gui::Image>, m_n29);
  DARBI_FIELD(Handle<gui::Image>, m_n23);
  DARBI_FIELD(Handle<gui::Loader>, m_n25);
  DARBI_FIELD(Handle<FUI_ShowSkillBtnLight>, m_n31);
  /// The hero whose skill it casts.
  DARBI_FIELD(int, heroId);
};

/// The switch of all automatic skills; page 1 is on.
struct FUI_SkillBtn_Auto : Binding<FUI_SkillBtn_Auto, BoundButton> {
  DARBI_BINDING(FUI_SkillBtn_Auto, kFightPackage, "ui://nqnu1a5euwha83ad");
  // A second controller beside the inherited `m_button`: the switch's state is here, and "button"
  // is a separate controller.
  DARBI_FIELD(Handle<gui::Controller>, m_c1);
  DARBI_FIELD(Handle<gui::Image>, m_n39);
  DARBI_FIELD(Handle<gui::Image>, m_n40);
  DARBI_FIELD(Handle<gui::Image>, m_n41);
  DARBI_FIELD(Handle<gui::Image>, m_n42);
};

/// The countdown.
struct FUI_TimeOverTips : Binding<FUI_TimeOverTips, gui::Panel> {
  DARBI_BINDING(FUI_TimeOverTips, kFightPackage, "ui://nqnu1a5eqi9n83ai");
  DARBI_FIELD(Handle<gui::Graph>, m_n3);
  DARBI_FIELD(Handle<gui::TextField>, m_n0);
  DARBI_FIELD(Handle<gui::TextField>, m_n1);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

/// The banner of an ultimate skill.
struct FUI_UltmateSkill : Binding<FUI_UltmateSkill, gui::Panel> {
  DARBI_BINDING(FUI_UltmateSkill, kFightPackage, "ui://nqnu1a5euy9sanrw5d");
  // Two loaders that are filled separately, so one can be changed while the other keeps its
  // content.
  DARBI_FIELD(Handle<gui::Loader>, m_n84);
  DARBI_FIELD(Handle<gui::Loader>, m_n85);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

/// The fight's whole display.
struct FUI_FightView : Binding<FUI_FightView, gui::Panel> {
  // Adding a field here is enough for the construction, the lookup by name and the scripts, as the
  // three share the list. A field of a new binding class also needs that class in `FightBindings`.
  DARBI_BINDING(FUI_FightView, kFightPackage, "ui://nqnu1a5ecg2h0");
  DARBI_FIELD(Handle<FUI_RedAlarm>, m_n30);
  DARBI_FIELD(Handle<FUI_MonsterProgress>, m_n37);
  DARBI_FIELD(Handle<FUI_BossBlood>, m_n16);
  DARBI_FIELD(Handle<FUI_Alarm>, m_n32);
  // Four children of one class, told apart by name alone. Their types can't reveal a mix-up,
  // because a cast to `FUI_ArrowGuide` succeeds for each of the four.
  DARBI_FIELD(Handle<FUI_ArrowGuide>, m_bossArrow);
  DARBI_FIELD(Handle<FUI_ArrowGuide>, m_PropArrow);
  DARBI_FIELD(Handle<FUI_ArrowGuide>, m_heroArrow);
  DARBI_FIELD(Handle<FUI_ArrowGuide>, m_MonsterArrow);
  DARBI_FIELD(Handle<FUI_TimeOverTips>, m_n51);
  DARBI_FIELD(Handle<FUI_Joystick>, m_n36);
  DARBI_FIELD(Handle<FUI_Dungeon>, m_n38);
  DARBI_FIELD(Handle<FUI_SelectPropTips>, m_n41);
  DARBI_FIELD(Handle<FUI_SkillBtn_Auto>, m_n48);
  DARBI_FIELD(Handle<FUI_Quantity>, m_n62);
  // Just the leading `m_` is cut and later underscores stay, so this is the child "bar_b_1".
  DARBI_FIELD(Handle<gui::Image>, m_bar_b_1);
  DARBI_FIELD(Handle<gui::Image>, m_bar_b);
  DARBI_FIELD(Handle<gui::Image>, m_bar_v);
  DARBI_FIELD(Handle<gui::Image>, m_energyProgressBg);
  DARBI_FIELD(Handle<gui::List>, m_n49);
  DARBI_FIELD(Handle<gui::Image>, m_n93);
  DARBI_FIELD(Handle<gui::TextField>, m_n79);
  DARBI_FIELD(Handle<gui::TextField>, m_n81);
  DARBI_FIELD(Handle<gui::Image>, m_n87);
  DARBI_FIELD(Handle<gui::Image>, m_n98);
  DARBI_FIELD(Handle<gui::Image>, m_n88);
  DARBI_FIELD(Handle<gui::Image>, m_n89);
  DARBI_FIELD(Handle<gui::Group>, m_n60);
  DARBI_FIELD(Handle<gui::Group>, m_n99);
  DARBI_FIELD(Handle<FUI_MonsterKill>, m_n63);
  DARBI_FIELD(Handle<FUI_PickupProgress>, m_n57);
  DARBI_FIELD(Handle<FUI_ArticleTipsBar>, m_n72);
  DARBI_FIELD(Handle<FUI_BossDamage>, m_n73);
  DARBI_FIELD(Handle<FUI_closeButton>, m_n25);
  DARBI_FIELD(Handle<FUI_UltmateSkill>, m_n84);
  DARBI_FIELD(Handle<FUI_SelectPropView>, m_n11);
  DARBI_FIELD(Handle<FUI_ObrainArticleView>, m_n52);
  DARBI_FIELD(Handle<FUI_SelectArticleView>, m_n54);
  DARBI_FIELD(Handle<FUI_SelectArticleView2>, m_n55);
  // Has no binding class as its type, so its children have to be fetched by name through the
  // panel.
  DARBI_FIELD(Handle<gui::Panel>, m_n95);
  DARBI_FIELD(Handle<gui::List>, m_mechaSkillList);
  DARBI_FIELD(Handle<gui::Group>, m_mechaSkillPanel);
  DARBI_FIELD(Handle<gui::ProgressBar>, m_mechaEnergyProgress);
  // Typed as `FUI_Mecha_Btn`, which makes this view depend on that class being the last one
  // registered for its identifier.
  DARBI_FIELD(Handle<FUI_Mecha_Btn>, m_mechaBtn);
  DARBI_FIELD(Handle<gui::Group>, m_mechaBtnPanel);
  DARBI_FIELD(Handle<gui::Panel>, m_mechaSkillKvPanel);
  // Belongs to the panel in the field above and not to this view, though the handle is kept here
  // for convenience of access.
  DARBI_FIELD(Handle<gui::Transition>, m_mechaSkillKvAnim);
  DARBI_FIELD(Handle<gui::Loader>, m_mechaSkillKv);
  DARBI_FIELD(Handle<gui::Loader>, m_mechaSkillTitle);

  // The path says where to look and the field's type says for what: "n122/t0" is a transition
  // because `m_mechaSkillKvAnim` is a transition handle, while "n122/n87" is a child. Renumbering
  // "n122" in the package touches four entries. Lookups through `FieldNamed` go by the field, so
  // they want "m_mechaBtn" and not "n124", and they give none for the transition, which is no
  // widget.
  static constexpr FieldSource kSources[] = {{"m_energyProgressBg", "n129"},  {"m_mechaSkillList", "n128"},
                                             {"m_mechaSkillPanel", "n127"},   {"m_mechaEnergyProgress", "n123"},
                                             {"m_mechaBtn", "n124"},          {"m_mechaBtnPanel", "n125"},
                                             {"m_mechaSkillKvPanel", "n122"}, {"m_mechaSkillKvAnim", "n122/t0"},
                                             {"m_mechaSkillKv", "n122/n87"},  {"m_mechaSkillTitle", "n122/n85"}};
};

}  // namespace darbi
