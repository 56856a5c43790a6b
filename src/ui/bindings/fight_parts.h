/*
 * Declares the smaller classes of the fight package, most of them bare: a name, a kind of widget,
 * a package and an identifier. Several serve as field types in the larger views, which therefore
 * rely on them being registered through `FightBindings` before a view is built. The few with
 * fields show the exceptions to the naming rule, and the last struct is a plain panel outside the
 * binding scheme.
 */
#pragma once

#include "foundation/config/record.h"
#include "ui/bindings/binding.h"

// The components of the package "Fight" that the library only builds: ornaments, and what the scripts handle.
namespace darbi {

// The second argument is the base class and so decides which members code can use: a
// `gui::ProgressBar` here can be driven as a bar, and a `BoundButton` also carries the controller
// field `m_button`.
DARBI_BARE_BINDING(FUI_Ability, BoundButton, kFightPackage, "ui://nqnu1a5emw946s83gt");
DARBI_BARE_BINDING(FUI_ADloadingView, gui::Label, kFightPackage, "ui://nqnu1a5ebc66835w");
DARBI_BARE_BINDING(FUI_AllHeroBlood, gui::ProgressBar, kFightPackage, "ui://nqnu1a5ebyfv1x");
DARBI_BARE_BINDING(FUI_ArrowGuide_Moster, gui::Panel, kFightPackage, "ui://nqnu1a5evraq83a9");
// `FUI_BossBlood` holds one of these in `m_mask`. Without its registration the cast that fills
// that field would raise.
DARBI_BARE_BINDING(FUI_BloodMask, gui::ProgressBar, kFightPackage, "ui://nqnu1a5erqb1833p");
DARBI_BARE_BINDING(FUI_BossBlood_Damaged_1, gui::Panel, kFightPackage, "ui://nqnu1a5ejaf4838f");
DARBI_BARE_BINDING(FUI_BossBlood_EmptyLight, gui::Panel, kFightPackage, "ui://nqnu1a5ejaf48389");
DARBI_BARE_BINDING(FUI_BossBlood_EmptyLight_part_1, gui::Panel, kFightPackage, "ui://nqnu1a5ek7gj838h");
DARBI_BARE_BINDING(FUI_BossBlood_EmptyLight_part_2, gui::Panel, kFightPackage, "ui://nqnu1a5ek7gj838i");
DARBI_BARE_BINDING(FUI_BossBlood_EmptyLight_part_3, gui::Panel, kFightPackage, "ui://nqnu1a5ek7gj838j");
// The numbers go from 3 to 5. They belong to the components' names, so closing the gap would make
// `CreateInstance` ask for another component.
DARBI_BARE_BINDING(FUI_BossBlood_EmptyLight_part_5, gui::Panel, kFightPackage, "ui://nqnu1a5ek7gj8391");
DARBI_BARE_BINDING(FUI_BossBloodDamage_Green, gui::Panel, kFightPackage, "ui://nqnu1a5e80od6s83jg");
DARBI_BARE_BINDING(FUI_BossBloodDamage_Red, gui::Panel, kFightPackage, "ui://nqnu1a5e80od6s83jf");
DARBI_BARE_BINDING(FUI_BossBloodDamage_White, gui::Panel, kFightPackage, "ui://nqnu1a5e86hc6s83je");
DARBI_BARE_BINDING(FUI_BossBloodDamageCrit, gui::Panel, kFightPackage, "ui://nqnu1a5e80od6s83jh");
DARBI_BARE_BINDING(FUI_Bt_Article_1, BoundButton, kFightPackage, "ui://nqnu1a5eqi9n83af");
DARBI_BARE_BINDING(FUI_Damage_Btn, BoundButton, kFightPackage, "ui://nqnu1a5ecc85b838n");
DARBI_BARE_BINDING(FUI_DetailView, gui::Panel, kFightPackage, "ui://nqnu1a5ecc85b838a");
DARBI_BARE_BINDING(FUI_dragArea, gui::Panel, kFightPackage, "ui://nqnu1a5env84i");
DARBI_BARE_BINDING(FUI_End_Btn, BoundButton, kFightPackage, "ui://nqnu1a5ecc8583a7");
DARBI_BARE_BINDING(FUI_End_star, gui::Panel, kFightPackage, "ui://nqnu1a5eji4a83cs");
DARBI_BARE_BINDING(FUI_hand_Button_1, BoundButton, kFightPackage, "ui://nqnu1a5eezgys83f4");
DARBI_BARE_BINDING(FUI_hand_Button_2, BoundButton, kFightPackage, "ui://nqnu1a5eezgys83f5");
DARBI_BARE_BINDING(FUI_home_Button, BoundButton, kFightPackage, "ui://nqnu1a5enxui837n");
DARBI_BARE_BINDING(FUI_MapProgress, gui::ProgressBar, kFightPackage, "ui://nqnu1a5ebc66835r");
DARBI_BARE_BINDING(FUI_MonsterBloodmask, gui::ProgressBar, kFightPackage, "ui://nqnu1a5edk0f83ak");
DARBI_BARE_BINDING(FUI_MonsterProgressLight, gui::Panel, kFightPackage, "ui://nqnu1a5efd0k8386");
// "Part_1" and "part_2" differ in their first letter, and the names are passed on as spelled, so
// keep the case.
DARBI_BARE_BINDING(FUI_MonsterProgressLight_Part_1, gui::Panel, kFightPackage, "ui://nqnu1a5efd0k8387");
DARBI_BARE_BINDING(FUI_MonsterProgressLight_part_2, gui::Panel, kFightPackage, "ui://nqnu1a5efd0k8388");
DARBI_BARE_BINDING(FUI_Play_Button, BoundButton, kFightPackage, "ui://nqnu1a5enxui837o");
DARBI_BARE_BINDING(FUI_PropItem4, BoundButton, kFightPackage, "ui://nqnu1a5ecc856s83hf");
DARBI_BARE_BINDING(FUI_ReaurgeButton_1, BoundButton, kFightPackage, "ui://nqnu1a5ebc6634o");
DARBI_BARE_BINDING(FUI_ReaurgeView, gui::Panel, kFightPackage, "ui://nqnu1a5ebc66835u");
DARBI_BARE_BINDING(FUI_ReaurgeWindows, gui::Label, kFightPackage, "ui://nqnu1a5ef737835x");
DARBI_BARE_BINDING(FUI_RexeiveButton, BoundButton, kFightPackage, "ui://nqnu1a5ebc6634m");
DARBI_BARE_BINDING(FUI_RexeiveButton_2, BoundButton, kFightPackage, "ui://nqnu1a5eo35a6s83l0");
DARBI_BARE_BINDING(FUI_SelectArticleView3, gui::Panel, kFightPackage, "ui://nqnu1a5ecc856s83he");
DARBI_BARE_BINDING(FUI_ShieldMask, gui::ProgressBar, kFightPackage, "ui://nqnu1a5ey2x0s83f2");
DARBI_BARE_BINDING(FUI_ShowSkillBtnLight, gui::Panel, kFightPackage, "ui://nqnu1a5ef8glanrw6s");
DARBI_BARE_BINDING(FUI_SkillBtn_heroicon, gui::Panel, kFightPackage, "ui://nqnu1a5euwha83ac");
// `FUI_Mecha_Btn` has this same identifier and is registered later, so once `FightBinder` has run
// the toolkit builds the item as that class, and a cast of it to this one fails.
DARBI_BARE_BINDING(FUI_SkillBtn_jijia, BoundButton, kFightPackage, "ui://nqnu1a5egj1e6s83qh");
DARBI_BARE_BINDING(FUI_SkillBuff, gui::Panel, kFightPackage, "ui://nqnu1a5e10ozs83cy");
DARBI_BARE_BINDING(FUI_Sound_Button, BoundButton, kFightPackage, "ui://nqnu1a5enxui837m");
DARBI_BARE_BINDING(FUI_Sound_Button2, BoundButton, kFightPackage, "ui://nqnu1a5evajo837x");
DARBI_BARE_BINDING(FUI_text_Pass, gui::Panel, kFightPackage, "ui://nqnu1a5ei2j183aa");
DARBI_BARE_BINDING(FUI_text_Victory, gui::Panel, kFightPackage, "ui://nqnu1a5ei2j183ab");

struct FUI_EnergyBtn : Binding<FUI_EnergyBtn, gui::ProgressBar> {
  DARBI_BINDING(FUI_EnergyBtn, kFightPackage, "ui://nqnu1a5etsinanrvvs");
  // The base is a progress bar and not `BoundButton`, so the button controller has to be declared
  // here.
  DARBI_FIELD(Handle<gui::Controller>, m_button);
};

struct FUI_SkillBtn_jijiaicon : Binding<FUI_SkillBtn_jijiaicon, gui::Panel> {
  DARBI_BINDING(FUI_SkillBtn_jijiaicon, kFightPackage, "ui://nqnu1a5egj1e6s83qk");
  DARBI_FIELD(Handle<gui::Loader>, m_iconLoader);
  // This name lacks `m_`, and the default rule cuts two characters whatever they are: it would
  // look for "sk". The entry in `kSources` is what leads it to "n0".
  DARBI_FIELD(Handle<gui::Image>, mask);

  // Hides the empty `kSources` of `Binding`; `OnConstruct` reads it through `Self`, so the name
  // has to stay as it is.
  static constexpr FieldSource kSources[] = {{"m_iconLoader", "n1"}, {"mask", "n0"}};
};

// Derives from `gui::Button` directly, so unlike the `BoundButton` classes it has no `m_button`.
struct FUI_closeButton : Binding<FUI_closeButton, gui::Button> {
  DARBI_BINDING(FUI_closeButton, kFightPackage, "ui://nqnu1a5env84g");
  DARBI_FIELD(Handle<gui::Image>, m_n3);
};

struct ToolConfig;

/// What the scripts note about a reward's icon. It stands for no item of the package.
struct FUI_AwardArtcle_icon : gui::Panel {
  // These are plain members without `DARBI_FIELD`, so no construction step fills them and they are
  // not part of any field list.
  ConfigRef<ToolConfig> toolConfig;
  int changeId = 0;
  int changeItemCount = 0;
};

}  // namespace darbi
