#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace darbi {

namespace gui {
class Panel;
class TextField;
class Transition;
}  // namespace gui

/// One damage number. It is placed once; its transition does the rest.
class HurtNumStyle {
 public:
  HurtNumStyle(int key, std::string_view componentName, gui::Panel& content);

  /// The key of its pool.
  const int Style;

  void Show(double hurt, Vec3 position, int colour);
  /// Hides it once its transition has ended.
  void Update();
  void Reset();
  bool IsShowing() const { return _isShowing; }

 private:
  void OverShow();

  Handle<gui::Panel> _view;
  Handle<gui::TextField> _numText;
  /// The number's text, built anew in the same buffer each time.
  std::string _text;
  Handle<gui::Transition> _t;
  bool _isShowing = false;
};

/// The damage numbers of one fight. They are all built at the start; when none of a kind is free, the number is
/// dropped.
class HurtNumMgr {
 public:
  static constexpr int NumStyleWhiteColor = 0;
  static constexpr int NumStyleGrayColor = 1;
  /// Light blue, whatever the name says.
  static constexpr int NumStyleYellowColor = 2;
  static constexpr int NumStylePurpleColor = 3;
  /// For heals.
  static constexpr int NumStyleGreenColor = 4;
  static constexpr int NumStyleRedColor = 5;
  static constexpr int NumStyleMax = 6;

  explicit HurtNumMgr(gui::Panel& parent);

  /// `big` is for critical hits.
  void ShowHurt(int style, bool big, double hurt, Vec3 position);
  /// To be called in every frame.
  void Update();
  /// Takes every number off the screen.
  void Reset();
  void Dispose();

  Handle<gui::Panel> Content() const { return _content; }

 private:
  HurtNumStyle* GetHurtComponent(int key);
  void Recycle(HurtNumStyle& number);

  Handle<gui::Panel> _content;
  /// Owns the numbers that the two below point at.
  std::deque<HurtNumStyle> _numbers;
  /// The normal numbers by style, and then the big ones.
  std::array<std::vector<HurtNumStyle*>, size_t{2} * NumStyleMax> _hurtPool;
  std::vector<HurtNumStyle*> _showingList;
};

}  // namespace darbi
