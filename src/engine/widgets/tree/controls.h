#pragma once

#include "engine/widgets/tree/panel.h"

namespace darbi::gui {

/// A panel whose text is that of its child "title".
class Label : public Panel {
 public:
  std::string Text() const override;
  void SetText(std::string_view text) override;
};

/// A label that catches touches. Its controller "button" is on the page "down" while it is held, else on "up".
class Button : public Label {
 public:
  Button() { Solid = true; }

  bool IsPressed() const { return _isPressed; }

 protected:
  void OnPressed(bool down) override;

 private:
  bool _isPressed = false;
};

/// Shows a value from 0 to 100 as the width of its child "bar", or the height of its child "bar_v".
class ProgressBar : public Panel {
 public:
  static constexpr double kMax = 100;

  /// It is kept as it was set, and only drawn within the range.
  double Value() const { return _value; }
  void SetValue(double value);
  /// Another child takes the place of "bar".
  void SetHorizontalBar(Widget& bar);

 protected:
  void Configure(const WidgetDescription& description) override;
  void OnConstruct() override;
  void OnResized(Vec2 change) override;

 private:
  Handle<Widget> _horizontalBar;
  Handle<Widget> _verticalBar;
  /// The bar's size at the full value.
  Vec2 _fullSize;
  double _value = 0;
};

enum class ListLayout { Column, Row, Flow };

/// Lays its visible children out one after the other, and keeps those that it no longer needs for reuse. One that
/// clips can be scrolled by dragging.
class List : public Panel {
 public:
  /// The address of the item that is made when none is named.
  std::string DefaultItem;

  /// Between rows and between columns.
  float LineGap() const { return _gap; }

  /// Appends a kept item of that address, or a new one. Raises when nothing is at the address.
  Handle<Widget> AddItemFromPool(std::string_view url = {});
  void RemoveChildrenToPool();
  /// Takes the height, or for a row the width, that shows that many items.
  void ResizeToFit(int itemCount);

  Vec2 ScrollOffset() const { return _scroll; }
  /// Brought into what the items cover.
  void SetScrollOffset(Vec2 offset);

 protected:
  void Configure(const WidgetDescription& description) override;
  void OnDispose() override;
  void OnResized(Vec2 /*change*/) override { OnContentChanged(); }
  void OnContentChanged() override;
  Vec2 ContentOffset() const override { return _scroll; }
  bool OnDragged(Vec2 from, Vec2 to) override;

 private:
  Vec2 ExtentOf(int itemCount) const;

  std::vector<Handle<Widget>> _pool;
  ListLayout _layout = ListLayout::Column;
  float _gap = 0;
  Vec2 _scroll;
};

}  // namespace darbi::gui
