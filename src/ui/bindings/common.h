/*
 * Declares the classes that the toolkit builds the shared components as. Bare ones add no fields;
 * the others hold typed handles to children and transitions, which `Binding` fills at construction
 * by cutting `m_` from the field's name. Windows nest: a window holds a background and a view, and
 * the view holds the texts and buttons. `CommonBindings` registers them in one call, which has to
 * come before the components are built.
 */
#pragma once

#include "ui/bindings/binding.h"

// The components of the packages "Common" and "CommonBoth".
namespace darbi {

// The struct's name after `FUI_` is the component's name in the package, so renaming the struct
// changes what `CreateInstance` asks for: here "BG_Animation" in "Common".
DARBI_BARE_BINDING(FUI_BG_Animation, gui::Panel, kCommonPackage, "ui://oc7ek7gjlmj28385");
DARBI_BARE_BINDING(FUI_BG_Animation_2, gui::Panel, kCommonPackage, "ui://oc7ek7gjpvs98392");
DARBI_BARE_BINDING(FUI_BG_Animation_3, gui::Panel, kCommonPackage, "ui://oc7ek7gjl8qf839a");
DARBI_BARE_BINDING(FUI_LoadingView, gui::Panel, kCommonPackage, "ui://oc7ek7gjbf1i8388");
DARBI_BARE_BINDING(FUI_BG_Black, gui::Panel, kCommonBothPackage, "ui://su54peuwq24d6s83j0");
// Bare, yet not without fields: `BoundButton` brings `m_button`, which is filled with the
// controller "button".
DARBI_BARE_BINDING(FUI_BuyButton, BoundButton, kCommonBothPackage, "ui://su54peuwdqhjv");
DARBI_BARE_BINDING(FUI_Guide_movie, gui::Panel, kCommonBothPackage, "ui://su54peuwskpm34m");
DARBI_BARE_BINDING(FUI_plane, gui::Panel, kCommonBothPackage, "ui://su54peuwbf1i8389");
DARBI_BARE_BINDING(FUI_plane_1, gui::Panel, kCommonBothPackage, "ui://su54peuwbf1i838a");
DARBI_BARE_BINDING(FUI_plane_2, gui::Panel, kCommonBothPackage, "ui://su54peuwbf1i838b");

/// The toast.
struct FUI_TipsWindow : Binding<FUI_TipsWindow, gui::Panel> {
  DARBI_BINDING(FUI_TipsWindow, kCommonPackage, "ui://oc7ek7gju75g12");
  DARBI_FIELD(Handle<gui::Image>, m_n63);
  DARBI_FIELD(Handle<gui::Image>, m_n61);
  DARBI_FIELD(Handle<gui::TextField>, m_n62);
  // The handle's type picks the lookup, so this finds the transition "t0" and not a child of that
  // name.
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

// The text is `m_n11` here but `m_title` in `FUI_Disagree_Btn_2`, so code that sets both captions
// has to name two fields.
struct FUI_Agree_Btn_1 : Binding<FUI_Agree_Btn_1, BoundButton> {
  DARBI_BINDING(FUI_Agree_Btn_1, kCommonBothPackage, "ui://su54peuwhjiq8382");
  DARBI_FIELD(Handle<gui::Image>, m_n5);
  DARBI_FIELD(Handle<gui::TextField>, m_n11);
};

struct FUI_Disagree_Btn_2 : Binding<FUI_Disagree_Btn_2, BoundButton> {
  DARBI_BINDING(FUI_Disagree_Btn_2, kCommonBothPackage, "ui://su54peuwhjiq8380");
  DARBI_FIELD(Handle<gui::Image>, m_n13);
  DARBI_FIELD(Handle<gui::TextField>, m_title);
};

struct FUI_ConfirmView : Binding<FUI_ConfirmView, gui::Panel> {
  DARBI_BINDING(FUI_ConfirmView, kCommonBothPackage, "ui://su54peuwhjiq837w");
  DARBI_FIELD(Handle<gui::Image>, m_n71);
  // Filling this raises if the child was built as some other class, so the button's class has to
  // be registered before a confirm view is built.
  DARBI_FIELD(Handle<FUI_Disagree_Btn_2>, m_n77);
  DARBI_FIELD(Handle<FUI_Agree_Btn_1>, m_n78);
  DARBI_FIELD(Handle<gui::TextField>, m_n65);
  DARBI_FIELD(Handle<gui::RichText>, m_n66);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

// The texts and buttons are one level down, as in `m_frame->m_n66`; the window itself has no
// handle to them.
struct FUI_ConfirmWindow : Binding<FUI_ConfirmWindow, gui::Panel> {
  DARBI_BINDING(FUI_ConfirmWindow, kCommonBothPackage, "ui://su54peuwu75g16");
  DARBI_FIELD(Handle<FUI_BG_Black>, m_n73);
  DARBI_FIELD(Handle<FUI_ConfirmView>, m_frame);
};

/// The tutorial's bubble.
struct FUI_papaw : Binding<FUI_papaw, gui::Panel> {
  DARBI_BINDING(FUI_papaw, kCommonBothPackage, "ui://su54peuwe4hr35e");
  DARBI_FIELD(Handle<gui::TextField>, m_n1);
};

/// The tutorial's overlay: a dark background, a hand and a bubble.
struct FUI_GuideView : Binding<FUI_GuideView, gui::Panel> {
  DARBI_BINDING(FUI_GuideView, kCommonBothPackage, "ui://su54peuwl8qf354");
  DARBI_FIELD(Handle<FUI_BG_Black>, m_n0);
  DARBI_FIELD(Handle<FUI_Guide_movie>, m_n1);
  DARBI_FIELD(Handle<FUI_papaw>, m_n7);
};

/// A notice whose text scrolls.
struct FUI_Notice_2View : Binding<FUI_Notice_2View, gui::Panel> {
  DARBI_BINDING(FUI_Notice_2View, kCommonBothPackage, "ui://su54peuwikan83a2");
  DARBI_FIELD(Handle<gui::Image>, m_n71);
  DARBI_FIELD(Handle<gui::TextField>, m_n65);
  DARBI_FIELD(Handle<FUI_Disagree_Btn_2>, m_n67);
  // A list stands here where `FUI_NoticeView` has the rich text `m_n66`, so one routine can't fill
  // both views by the same fields.
  DARBI_FIELD(Handle<gui::List>, m_n75);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

struct FUI_Notice_2Window : Binding<FUI_Notice_2Window, gui::Panel> {
  DARBI_BINDING(FUI_Notice_2Window, kCommonBothPackage, "ui://su54peuwikan83a3");
  DARBI_FIELD(Handle<FUI_BG_Black>, m_n69);
  DARBI_FIELD(Handle<FUI_Notice_2View>, m_frame);
};

struct FUI_NoticeView : Binding<FUI_NoticeView, gui::Panel> {
  DARBI_BINDING(FUI_NoticeView, kCommonBothPackage, "ui://su54peuwmr3z1b");
  DARBI_FIELD(Handle<gui::Image>, m_n71);
  DARBI_FIELD(Handle<FUI_Disagree_Btn_2>, m_n67);
  DARBI_FIELD(Handle<gui::TextField>, m_n65);
  DARBI_FIELD(Handle<gui::RichText>, m_n66);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);
};

struct FUI_NoticeWindow : Binding<FUI_NoticeWindow, gui::Panel> {
  DARBI_BINDING(FUI_NoticeWindow, kCommonBothPackage, "ui://su54peuwmr3z1c");
  DARBI_FIELD(Handle<FUI_BG_Black>, m_n69);
  DARBI_FIELD(Handle<FUI_NoticeView>, m_frame);
};

struct FUI_Text_1 : Binding<FUI_Text_1, gui::Panel> {
  DARBI_BINDING(FUI_Text_1, kCommonBothPackage, "ui://su54peuwikan83a4");
  DARBI_FIELD(Handle<gui::RichText>, m_n66);
};

}  // namespace darbi
