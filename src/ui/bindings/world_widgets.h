/*
 * Describes small widgets of the fight as structs of typed handles, without logic. Four of them
 * derive from gui::ProgressBar and have an m_bar; FUI_BuffClock and FUI_ArticleTipsBar are plain
 * panels and have none. Each is tied to its component in kFightPackage by the URL in
 * DARBI_BINDING.
 */
#pragma once

#include "ui/bindings/binding.h"

// The components of the package "Fight" that float over units and props.
namespace darbi {

struct FUI_HeroBlood : Binding<FUI_HeroBlood, gui::ProgressBar> {
  DARBI_BINDING(FUI_HeroBlood, kFightPackage, "ui://nqnu1a5enfafm");
  DARBI_FIELD(Handle<gui::Image>, m_n7);
  DARBI_FIELD(Handle<gui::Image>, m_n14);
  DARBI_FIELD(Handle<gui::Image>, m_n12);
  DARBI_FIELD(Handle<gui::Image>, m_Shield);
  DARBI_FIELD(Handle<gui::Image>, m_normalShield);
  DARBI_FIELD(Handle<gui::Image>, m_skillShield);
  DARBI_FIELD(Handle<gui::Image>, m_bar);
  DARBI_FIELD(Handle<gui::Image>, m_n0);
  DARBI_FIELD(Handle<gui::TextField>, m_n10);
  DARBI_FIELD(Handle<gui::Image>, m_n1);

  // Pairs a field with a source name that differs from its own: m_normalShield goes with Shield2
  // and m_skillShield with Shield3. The field names are repeated as text, so renaming a field
  // means changing its entry too.
  static constexpr FieldSource kSources[] = {{"m_normalShield", "Shield2"}, {"m_skillShield", "Shield3"}};
};

// Shares the shield fields, m_bar and m_n10 with FUI_HeroBlood, but its other images differ, so
// code for both bars can rely on the shared ones alone.
struct FUI_MonsterBlood : Binding<FUI_MonsterBlood, gui::ProgressBar> {
  DARBI_BINDING(FUI_MonsterBlood, kFightPackage, "ui://nqnu1a5enfafn");
  DARBI_FIELD(Handle<gui::Image>, m_n11);
  DARBI_FIELD(Handle<gui::Image>, m_Shield);
  DARBI_FIELD(Handle<gui::Image>, m_normalShield);
  DARBI_FIELD(Handle<gui::Image>, m_skillShield);
  DARBI_FIELD(Handle<gui::Image>, m_bar);
  DARBI_FIELD(Handle<gui::Image>, m_n13);
  DARBI_FIELD(Handle<gui::TextField>, m_n10);

  static constexpr FieldSource kSources[] = {{"m_normalShield", "Shield2"}, {"m_skillShield", "Shield3"}};
};

struct FUI_PickupProgress : Binding<FUI_PickupProgress, gui::ProgressBar> {
  DARBI_BINDING(FUI_PickupProgress, kFightPackage, "ui://nqnu1a5ewzzw83av");
  DARBI_FIELD(Handle<gui::Graph>, m_n18);
  DARBI_FIELD(Handle<gui::Graph>, m_bar);
};

// Has the same fields as FUI_PickupProgress under another URL; the separate type keeps the two
// components apart.
struct FUI_TouchProgress : Binding<FUI_TouchProgress, gui::ProgressBar> {
  DARBI_BINDING(FUI_TouchProgress, kFightPackage, "ui://nqnu1a5eh50v6s83i6");
  DARBI_FIELD(Handle<gui::Graph>, m_n18);
  DARBI_FIELD(Handle<gui::Graph>, m_bar);
};

struct FUI_BuffClock : Binding<FUI_BuffClock, gui::Panel> {
  DARBI_BINDING(FUI_BuffClock, kFightPackage, "ui://nqnu1a5enlsr6s83pc");
  DARBI_FIELD(Handle<gui::Image>, m_n0);
  DARBI_FIELD(Handle<gui::Loader>, m_n4);
  DARBI_FIELD(Handle<gui::Image>, m_n2);
};

/// The bubble over a prop.
struct FUI_ArticleTipsBar : Binding<FUI_ArticleTipsBar, gui::Panel> {
  DARBI_BINDING(FUI_ArticleTipsBar, kFightPackage, "ui://nqnu1a5euaejanrvoh");
  DARBI_FIELD(Handle<gui::Image>, m_n65);
  DARBI_FIELD(Handle<gui::Image>, m_n67);
  DARBI_FIELD(Handle<gui::TextField>, m_n66);
};

}  // namespace darbi
