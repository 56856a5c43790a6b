/*
 * Checks the interface's binding classes against the packages that their widgets come from. The
 * helpers create every class of a list and collect the names of fields left empty, so that one
 * failure shows all gaps at once. Other tests follow names down to nested children, put in a tiny
 * package with a missing or mistyped child, and adapt a view to notches and screen shapes. The
 * fixture loads the interface before each of them.
 */
#include "engine/base/text.h"
#include "engine/device/screen.h"
#include "services/platform/device/phone_tool_kit.h"
#include "tests/game_support/interface.h"
#include "tests/support/engine_test.h"
#include "ui/additions/widget_additions.h"
#include "ui/bindings/binding_lists.h"

namespace darbi {
namespace {

using test::RaisesError;

class BindingsTest : public test::EngineTest {
 protected:
  // The base class's constructor has run by now, so there is an engine to load the interface into.
  BindingsTest() { test::LoadInterface(); }
};

/// The class's identifier and its name lead to the same item, which fills every field.
template <class T>
void CollectGaps(std::vector<std::string>& gaps) {
  const Handle<T> made = T::CreateInstance();
  // A class that yields nothing, or an item with another identifier, is reported by its own name,
  // and its fields are not looked at.
  if (!made || made->ResourceUrl() != T::URL) return gaps.push_back(std::string(RecordName<T>()));
  ForEachField(*made, [&]<class Field>(std::string_view name, const Field& field) {
    // Numbers and flags have no empty state, and a 0 would pass for a gap, so only the other
    // fields are tested.
    if (!std::is_arithmetic_v<Field> && !field) gaps.push_back(std::string(name) + " of " + made->Item()->name);
  });
}

// The argument only carries the types. The fold visits them in order, so the gaps come in the
// order of the list.
template <class... Classes>
std::vector<std::string> GapsOf(BindingList<Classes...>) {
  std::vector<std::string> gaps;
  (CollectGaps<Classes>(gaps), ...);
  return gaps;
}

TEST_F(BindingsTest, ThePackagesFillEveryFieldOfEveryClass) {
  EXPECT_THAT(GapsOf(CommonBindings()), ::testing::IsEmpty());
  // Its identifier belongs to the vehicle's button.
  EXPECT_THAT(GapsOf(FightBindings()), ::testing::ElementsAre("FUI_SkillBtn_jijia"));
  // The identifier does lead to an item, but to one of the other class. That accounts for the
  // single gap expected above.
  EXPECT_TRUE(gui::Packages::CreateFromUrl(FUI_SkillBtn_jijia::URL).As<FUI_Mecha_Btn>());
}

TEST_F(BindingsTest, ThePackagesHoldWhatIsFoundByName) {
  for (const char* package : {"Common", "CommonBoth", "Fight"}) {
    for (const auto& item : gui::Packages::ItemsOf(package)) EXPECT_TRUE(gui::Packages::CreateFromUrl(item->Url()));
  }
  // The package, the item, and then children within children.
  for (const char* path : {"Fight FightView n75 n39",
                           "Fight FightView n100 n31",
                           "Fight FightView n100 n18",
                           "Fight FightView n70",
                           "Fight FightView n74",
                           "Fight FightView chatbarContent",
                           "Fight FightView n121 n120",
                           "Fight FightView n95 n9",
                           "Fight BossBlood n32",
                           "Fight F_C_buffIcon n0",
                           "Fight F_C_buffIcon n1",
                           "Fight HeroBlood buffList",
                           "Fight MonsterBlood buffList",
                           "Fight MonsterBlood skillPro",
                           "Fight MonsterBlood n17",
                           "Fight chatbar n61",
                           "Fight chatbar_2 n62 n63",
                           "Fight BuffCount_1 n65",
                           "Fight BuffProgress bar",
                           "Fight energy_line",
                           "Fight energy_light_effect",
                           "Fight BossBloodDamage_White n65",
                           "Fight BossBloodDamageCrit n65 n65",
                           "Fight SelectPropView n14 n10",
                           "Fight SelectPropView n14 n11",
                           "Fight icon_box",
                           "Fight icon_bosscome",
                           "CommonBoth LoadingView n15",
                           "CommonBoth LoadingView n17",
                           "CommonBoth Gold",
                           "CommonBoth TeamLabel_job_03"}) {
    // "Fight FightView n75 n39" creates `FightView` from `Fight`, then takes its child `n75` and
    // that one's child `n39`. The walk stops at the first child that is missing, and the failure
    // names the whole path.
    const std::vector<std::string> names = Text::Split(path, " ");
    Handle<gui::Widget> widget = gui::Packages::Create(names[0], names[1]);
    for (size_t i = 2; widget && i < names.size(); ++i) widget = gui::Cast<gui::Panel>(widget)->GetChild(names[i]);
    EXPECT_TRUE(widget) << path;
  }
}

TEST_F(BindingsTest, FieldsAreFoundByTheirOwnNames) {
  const Handle<FUI_HeroBlood> bar = FUI_HeroBlood::CreateInstance();
  // The field and the child it holds have different names here. The lookup takes the field's name,
  // so the child's name finds nothing.
  EXPECT_EQ(FieldOf(*bar, "m_normalShield"), bar->GetChild("Shield2"));
  EXPECT_FALSE(FieldOf(*bar, "Shield2"));
  const Handle<FUI_FightView> view = FUI_FightView::CreateInstance();
  // A field can also hold a transition, here one that belongs to a nested panel.
  EXPECT_EQ(view->m_mechaSkillKvAnim, view->Child<gui::Panel>("n122").GetTransition("t0"));
}

TEST_F(BindingsTest, AMissingChildStaysEmptyAndAWrongClassIsAnInvalidCast) {
  // Registers a `Fight` package whose only component is `Alarm`, with the given identifier and
  // children, and creates the class from it.
  const auto create = [](const std::string& id, const std::string& children) {
    gui::Packages::Add("Fight", R"({"id": "nqnu1a5e", "components": {"Alarm": {"id": ")" + id + R"(", "children": {)" +
                                    children + "}}}}");
    return FUI_Alarm::CreateInstance();
  };
  EXPECT_FALSE(create("xftc33d", "")->m_n34);
  // The child has the right name but is a text, which is not the class that the field holds. That
  // raises an error, whereas an absent child leaves the field empty.
  EXPECT_THAT([&] { create("xftc33d", R"("n34:text": {})"); }, RaisesError("invalid cast"));
  // The class has no such identifier, so the widget made for the component is not an `FUI_Alarm`.
  EXPECT_THAT([&] { create("unregistered", ""); }, RaisesError("invalid cast"));
  gui::Packages::Remove("Fight");
  // Without the package the result is empty, and no error is raised.
  EXPECT_FALSE(FUI_Alarm::CreateInstance());
}

TEST_F(BindingsTest, ViewsAdaptToNotchesAndWideScreens) {
  const Handle<FUI_NoticeWindow> view = FUI_NoticeWindow::CreateInstance();
  PhoneToolKit::SafeInsetTop() = 88;
  NotchAdapt(*view);
  // The inset alone moves nothing; the screen also has to be marked as having a notch.
  EXPECT_EQ(view->Y(), 0);
  PhoneToolKit::IsNotchScreen() = true;
  NotchAdapt(*view);
  NotchAdapt(*view);
  // Twice the inset of 88, even after two calls: the position is set and not added to, so adapting
  // again does no harm.
  EXPECT_EQ(view->Y(), 176);

  Screen::SetDisplay(1080, 1620, 300);
  NotchIpadAdapt(*view, {0}, 0.5f, 0.5f, 0.8f);
  // 1620 / 1080 is 1.5, which still counts as a tall screen here, so the scale stays 1. The next
  // display, 2048 / 1536 or about 1.33, is wide enough to shrink the view to 0.8.
  EXPECT_EQ(view->Scale, Vec2(1));
  Screen::SetDisplay(1536, 2048, 300);
  NotchIpadAdapt(*view, {-1, 0}, 0.5f, 0.5f, 0.8f);
  EXPECT_EQ(view->Scale, Vec2(0.8f));
  // 1.25 is 1 / 0.8, which cancels the view's scale, so this child keeps its size on the screen.
  // `m_frame` keeps a scale of 1 and shrinks with the view.
  EXPECT_EQ(view->m_n69->Scale, Vec2(1.25f));
  EXPECT_EQ(view->m_frame->Scale, Vec2(1));
}

}  // namespace
}  // namespace darbi
