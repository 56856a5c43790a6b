#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/fields.h"
#include "engine/json/json_value.h"
#include "engine/tweens/easing.h"
#include "engine/widgets/tree/controls.h"
#include "engine/widgets/tree/figures.h"
#include "engine/widgets/tree/text_field.h"

// What a package's file holds; docs/widgets.md explains each member.
namespace darbi::gui {

/// An enumerator that files give by name.
template <class Enum>
struct Word {
  Enum value{};

  operator Enum() const { return value; }
};

/// One step of a transition. Each pair is a value's start and end.
struct StepDescription {
  DARBI_RECORD(StepDescription);
  DARBI_FIELD(std::string, target);
  DARBI_FIELD(float, at);
  DARBI_FIELD_NAMED("for", seconds, float) = 0;
  DARBI_FIELD_INIT(Word<Ease>, ease){Ease::OutQuad};
  DARBI_FIELD(std::optional<Vec2>, x);
  DARBI_FIELD(std::optional<Vec2>, y);
  DARBI_FIELD(std::optional<Vec2>, scale);
  DARBI_FIELD(std::optional<Vec2>, rotation);
  DARBI_FIELD(std::optional<Vec2>, alpha);
  DARBI_FIELD(std::optional<bool>, visible);
};

/// Descriptions by name, in their written order.
struct NamedDescriptions {
  std::vector<WidgetDescription> list;
};

/// An item or a child. What a child leaves out stays as its item has it.
struct WidgetDescription {
  /// These two are written as its key: "name:type".
  std::string name;
  std::string type;

  DARBI_RECORD(WidgetDescription);
  DARBI_FIELD(std::string, id);
  DARBI_FIELD(std::optional<Vec4>, box);
  DARBI_FIELD(std::optional<Vec2>, at);
  DARBI_FIELD(std::optional<Vec2>, size);
  DARBI_FIELD(std::optional<Vec2>, pivot);
  DARBI_FIELD(std::optional<Vec2>, anchor);
  DARBI_FIELD(std::optional<float>, scale);
  DARBI_FIELD(std::optional<float>, rotation);
  DARBI_FIELD(std::optional<float>, alpha);
  DARBI_FIELD(std::optional<bool>, visible);
  DARBI_FIELD(std::optional<bool>, touchable);
  DARBI_FIELD(std::optional<int>, order);
  DARBI_FIELD(std::optional<bool>, solid);
  DARBI_FIELD(std::optional<std::string>, data);
  DARBI_FIELD(std::string, group);
  DARBI_FIELD(std::string, follow);
  DARBI_FIELD(std::string, when);

  DARBI_FIELD(std::optional<Color>, color);
  DARBI_FIELD(std::optional<Word<Shape>>, shape);
  DARBI_FIELD(std::optional<float>, radius);
  DARBI_FIELD(std::optional<float>, border);
  DARBI_FIELD(std::optional<Color>, borderColor);
  DARBI_FIELD(std::optional<std::string>, sign);
  DARBI_FIELD(std::optional<Color>, signColor);
  DARBI_FIELD(std::string, file);
  DARBI_FIELD(std::optional<Word<FillMethod>>, fill);
  DARBI_FIELD(std::optional<float>, amount);
  DARBI_FIELD(std::optional<std::string>, url);

  DARBI_FIELD(std::optional<std::string>, text);
  DARBI_FIELD(std::optional<int>, font);
  DARBI_FIELD(std::optional<Word<Align>>, align);
  DARBI_FIELD(std::optional<Word<Align>>, valign);
  DARBI_FIELD(std::optional<Color>, outline);
  DARBI_FIELD(std::optional<bool>, bold);
  DARBI_FIELD(std::optional<bool>, markup);
  DARBI_FIELD(std::optional<bool>, grow);

  DARBI_FIELD(NamedDescriptions, children);
  DARBI_FIELD(OrderedMap<std::string, std::vector<std::string>>, controllers);
  DARBI_FIELD(OrderedMap<std::string, std::vector<StepDescription>>, transitions);
  DARBI_FIELD(std::optional<bool>, clip);
  DARBI_FIELD(std::string, fit);
  DARBI_FIELD(std::optional<double>, value);
  DARBI_FIELD(std::optional<Word<ListLayout>>, layout);
  DARBI_FIELD(std::optional<float>, gap);
  DARBI_FIELD(std::optional<std::string>, item);
};

struct PackageDescription {
  DARBI_RECORD(PackageDescription);
  DARBI_FIELD(std::string, id);
  DARBI_FIELD(NamedDescriptions, images);
  DARBI_FIELD(NamedDescriptions, components);
};

/// Raises with the place of the first mistake.
PackageDescription ReadPackageDescription(const Json& json);
Relation ReadRelation(std::string_view word);

/// Takes a value that was written, and leaves the target alone otherwise.
template <class T, class Written>
void Take(T& target, const std::optional<Written>& written) {
  if (written) target = *written;
}

void TakeLook(Look& look, const WidgetDescription& description);

}  // namespace darbi::gui
