/*
 * Shows damage numbers from a fixed stock. The constructor builds them all and puts them in pools;
 * ShowHurt takes one from the pool for its style and size, places it and plays a transition.
 * Update hides a number when its transition has ended and returns it to the pool in the following
 * call.
 */
#include "ui/world/hurt_num_mgr.h"

#include "combat/attributes/attribute_util.h"
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "engine/widgets/widgets.h"
#include "ui/world/fight_camera.h"

namespace darbi {
namespace {

constexpr Color kMyColors[] = {{1, 1, 1}, {0.71f, 0.71f, 0.71f}, {0.098f, 0.757f, 1}, {0.988f, 0.463f, 1}, {0, 1, 0},
                               {1, 0, 0}};
constexpr std::string_view kNormalComponent = "BossBloodDamage_White";
constexpr std::string_view kBigComponent = "BossBloodDamageCrit";
/// By pool key. There is no big heal.
constexpr int kNumStyleMaxCount[] = {15, 5, 15, 10, 5, 2, 15, 5, 15, 10, 0, 2};

}  // namespace

HurtNumStyle::HurtNumStyle(int key, std::string_view componentName, gui::Panel& content) : Style(key) {
  _view = gui::Cast<gui::Panel>(gui::Packages::Create("Fight", componentName));
  content.AddChild(Require(_view, componentName));
  _view->SetVisible(false);
  // The big component wraps its text in a panel that has the same name, "n65".
  const gui::Panel& holder = componentName == kBigComponent ? _view->Child<gui::Panel>("n65") : *_view;
  _numText = holder.Child<gui::TextField>("n65");
}

void HurtNumStyle::Show(double hurt, Vec3 position, int colour) {
  _view->SetPosition(ToolKits::GetWorldPosToVIZOVector2(position));
  _text.clear();
  if (colour == HurtNumMgr::NumStyleGreenColor) _text += '+';
  Text::AppendFrom(_text, hurt);
  _numText->SetText(_text);
  _numText->TextColor = At(kMyColors, colour, "the damage numbers' colours");

  // Each transition is another flight path.
  const int paths = _view->NumOfTransactions();
  _t = paths == 0 ? nullptr : _view->GetTransitionAt(paths == 1 ? 0 : Random::Range(0, paths));
  _isShowing = true;
  _view->SetVisible(true);
  if (_t) _t->Play();
}

void HurtNumStyle::Update() {
  if (_isShowing && _t && !_t->IsPlaying()) OverShow();
}

void HurtNumStyle::Reset() {
  if (_t) _t->Stop();
  OverShow();
}

void HurtNumStyle::OverShow() {
  _t = nullptr;
  _view->SetVisible(false);
  _isShowing = false;
}

HurtNumMgr::HurtNumMgr(gui::Panel& parent) : _content(gui::Create<gui::Panel>()) {
  _content->Name = "HurtNumMgr";
  parent.AddChild(*_content);
  parent.SetChildIndex(*_content, 1);
  for (int style = 0; style < NumStyleMax; ++style) {
    // Big numbers come six places after the normal ones: red, style 5, has the keys 5 and 11, with
    // two numbers each.
    for (const int key : {style, style + NumStyleMax}) {
      for (int i = 0; i < kNumStyleMaxCount[key]; ++i) {
        Recycle(_numbers.emplace_back(key, key == style ? kNormalComponent : kBigComponent, *_content));
      }
    }
  }
  // A number is listed at most once, so this room is enough and showing one never reallocates the
  // list.
  _showingList.reserve(_numbers.size());
}

void HurtNumMgr::ShowHurt(int style, bool big, double hurt, Vec3 position) {
  if (AttributeUtil::IsDoubleZero(hurt)) return;
  if (style < 0 || style >= NumStyleMax) Fail("there is no style {} of damage numbers", style);
  // A big heal has key 4 + 6 = 10, whose pool is empty, so it is dropped.
  HurtNumStyle* number = GetHurtComponent(big ? style + NumStyleMax : style);
  if (!number) return;
  _showingList.push_back(number);
  // The plain style goes on as the colour, since the table has six entries and the big keys start
  // at 6.
  number->Show(hurt, position, style);
}

void HurtNumMgr::Update() {
  // A number is hidden in one frame and free again in the next.
  for (HurtNumStyle* number : _showingList) {
    if (!number->IsShowing()) Recycle(*number);
  }
  std::erase_if(_showingList, [](const HurtNumStyle* number) { return !number->IsShowing(); });
  for (HurtNumStyle* number : _showingList) number->Update();
}

void HurtNumMgr::Reset() {
  // The list can still hold a number that Update has just hidden; it goes back here too, and the
  // clear keeps it from being returned twice.
  for (HurtNumStyle* number : _showingList) {
    number->Reset();
    Recycle(*number);
  }
  _showingList.clear();
}

void HurtNumMgr::Dispose() {
  // The pointers go before the numbers they point at; afterwards the pools are empty, so ShowHurt
  // drops what it is given.
  _showingList.clear();
  _hurtPool = {};
  _numbers.clear();
  gui::Dispose(_content);
}

HurtNumStyle* HurtNumMgr::GetHurtComponent(int key) {
  std::vector<HurtNumStyle*>& free = _hurtPool[key];
  if (free.empty()) return nullptr;
  HurtNumStyle* number = free.back();
  free.pop_back();
  return number;
}

void HurtNumMgr::Recycle(HurtNumStyle& number) { _hurtPool[number.Style].push_back(&number); }

}  // namespace darbi
