/*
 * Describes the tutorial's panels as structs of typed handles to their child widgets and
 * transitions, with no logic of its own. Each struct names its component in kFightPackage by the
 * URL given to DARBI_BINDING. A field name has meaning just inside its own struct: m_n50 is a
 * Graph in FUI_FightGuideView but an Image in FUI_GuideView_1, so code written for one page cannot
 * be moved to another by name alone.
 */
#pragma once

#include "ui/bindings/binding.h"

// The tutorial's components of the package "Fight".
namespace darbi {

/// A guide page of the level script.
struct FUI_FightGuideView : Binding<FUI_FightGuideView, gui::Panel> {
  DARBI_BINDING(FUI_FightGuideView, kFightPackage, "ui://nqnu1a5ea3ivanrvsr");
  DARBI_FIELD(Handle<gui::Graph>, m_n50);
  DARBI_FIELD(Handle<gui::Panel>, m_n46);
  DARBI_FIELD(Handle<gui::TextField>, m_n49);
  DARBI_FIELD(Handle<gui::TextField>, m_n58);
  DARBI_FIELD(Handle<gui::Loader>, m_n52);
  DARBI_FIELD(Handle<gui::Image>, m_n43);
  DARBI_FIELD(Handle<gui::TextField>, m_n57);
  DARBI_FIELD(Handle<gui::TextField>, m_n55);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

/// The tutorial's banner.
struct FUI_GudieTips : Binding<FUI_GudieTips, gui::Panel> {
  DARBI_BINDING(FUI_GudieTips, kFightPackage, "ui://nqnu1a5ehnfm839n");
  DARBI_FIELD(Handle<gui::TextField>, m_n55);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

struct FUI_GuideView_1 : Binding<FUI_GuideView_1, gui::Panel> {
  DARBI_BINDING(FUI_GuideView_1, kFightPackage, "ui://nqnu1a5ejem7839f");
  DARBI_FIELD(Handle<gui::Image>, m_n50);
  DARBI_FIELD(Handle<gui::TextField>, m_n49);
  DARBI_FIELD(Handle<gui::TextField>, m_n55);
  DARBI_FIELD(Handle<gui::Image>, m_n59);
  DARBI_FIELD(Handle<gui::Image>, m_n63);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

// The one struct here without m_t0, so code that plays a page's transition has to leave this page
// out.
struct FUI_GuideView_2 : Binding<FUI_GuideView_2, gui::Panel> {
  DARBI_BINDING(FUI_GuideView_2, kFightPackage, "ui://nqnu1a5ei4v4839j");
  DARBI_FIELD(Handle<gui::Image>, m_n54);
  DARBI_FIELD(Handle<gui::Image>, m_n67);
  DARBI_FIELD(Handle<gui::TextField>, m_n49);
  DARBI_FIELD(Handle<gui::TextField>, m_n60);
  DARBI_FIELD(Handle<gui::Image>, m_n68);
  DARBI_FIELD(Handle<gui::Image>, m_n69);
};

// Close to FUI_GuideView_2, but without m_n67 and with a transition, so the two are not
// interchangeable.
struct FUI_GuideView_3 : Binding<FUI_GuideView_3, gui::Panel> {
  DARBI_BINDING(FUI_GuideView_3, kFightPackage, "ui://nqnu1a5eacvg6s83gd");
  DARBI_FIELD(Handle<gui::Image>, m_n54);
  DARBI_FIELD(Handle<gui::Image>, m_n68);
  DARBI_FIELD(Handle<gui::Image>, m_n69);
  DARBI_FIELD(Handle<gui::TextField>, m_n49);
  DARBI_FIELD(Handle<gui::TextField>, m_n60);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

// m_n46, m_n57 and m_n58 are images on this page, while FUI_FightGuideView has a panel and two
// text fields under those names.
struct FUI_GuideView_4 : Binding<FUI_GuideView_4, gui::Panel> {
  DARBI_BINDING(FUI_GuideView_4, kFightPackage, "ui://nqnu1a5em2ve6s83jm");
  DARBI_FIELD(Handle<gui::Image>, m_n50);
  DARBI_FIELD(Handle<gui::Image>, m_n46);
  DARBI_FIELD(Handle<gui::Image>, m_n58);
  DARBI_FIELD(Handle<gui::TextField>, m_n49);
  DARBI_FIELD(Handle<gui::TextField>, m_n55);
  DARBI_FIELD(Handle<gui::Image>, m_n56);
  DARBI_FIELD(Handle<gui::Image>, m_n57);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

}  // namespace darbi
