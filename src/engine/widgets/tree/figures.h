#pragma once

#include "engine/widgets/tree/widget.h"

namespace darbi {
class SceneObject;
class Texture;
}  // namespace darbi

namespace darbi::gui {

/// A triangle points up.
enum class Shape { Rect, Ellipse, Triangle, Diamond };
/// Which part of a figure a fill amount shows: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

/// A picture, stretched over the box of the widget that shows it: a texture, or else a plain shape with a sign on it.
struct Look {
  std::shared_ptr<Texture> texture;
  Shape shape = Shape::Rect;
  Color color{0, 0, 0, 0};
  float cornerRadius = 0;
  /// The border lies inside the shape.
  float borderWidth = 0;
  Color borderColor = Math::kWhite;
  /// A character or two in the middle, as large as fits.
  std::string sign;
  Color signColor = Math::kWhite;
};

/// What images, graphs and loaders share.
class Figure : public Widget {
 public:
  Look Picture;
  /// Multiplies the picture's colours.
  Color Tint = Math::kWhite;
  FillMethod Fill = FillMethod::None;

  float FillAmount() const { return _fillAmount; }
  /// Brought into [0, 1]; NaN gives 0.
  void SetFillAmount(float amount);

 protected:
  void Configure(const WidgetDescription& description) override;

 private:
  float _fillAmount = 1;
};

/// A fixed picture.
class Image : public Figure {};

/// A plain shape, or the place of a scene object among the widgets.
class Graph : public Figure {
 public:
  Handle<SceneObject> NativeObject() const { return _nativeObject; }
  /// The graph owns the object: it is destroyed when it is replaced, and with the graph.
  void SetNativeObject(Handle<SceneObject> object);

 protected:
  void OnDispose() override { SetNativeObject(nullptr); }

 private:
  Handle<SceneObject> _nativeObject;
};

/// Shows the image or component at an address. One without a size takes that of the first thing it shows.
class Loader : public Figure {
 public:
  const std::string& Url() const { return _url; }
  /// An address where nothing is empties it.
  void SetUrl(std::string_view url);
  /// The component that it shows, if it is one. It lies at the loader's top left, in its own size.
  Handle<Panel> Content() const { return _content; }

 protected:
  void Configure(const WidgetDescription& description) override;
  void OnDispose() override;
  Handle<Widget> HitContent(Vec2 pointInBox) override;

 private:
  std::string _url;
  Handle<Panel> _content;
};

}  // namespace darbi::gui
