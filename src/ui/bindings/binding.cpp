/*
 * Works out where a field's object is found, and creates components while checking the class that
 * they were built as.
 */
#include "ui/bindings/binding.h"

namespace darbi {
namespace {

constexpr std::string_view kFieldPrefix = "m_";
constexpr std::string_view kClassPrefix = "FUI_";

}  // namespace

BoundComponent::Place BoundComponent::PlaceOf(gui::Panel& component, std::string_view field,
                                              std::span<const FieldSource> sources) {
  const auto source = std::ranges::find(sources, field, &FieldSource::field);
  // `m_n34` without an entry means "n34" in the component itself.
  if (source == sources.end()) return {component, field.substr(kFieldPrefix.size())};
  const size_t slash = source->path.find('/');
  if (slash == std::string_view::npos) return {component, source->path};
  // "n122/t0" gives the panel "n122" and the name "t0". Only the first slash splits.
  return {component.Child<gui::Panel>(source->path.substr(0, slash)), source->path.substr(slash + 1)};
}

Handle<gui::Widget> BoundComponent::Create(std::string_view package, std::string_view className,
                                           bool (*isOfClass)(Handle<gui::Widget>)) {
  const std::string_view component = className.substr(kClassPrefix.size());
  const Handle<gui::Widget> widget = gui::Packages::Create(package, component);
  if (!widget || isOfClass(widget)) return widget;
  // `Fail` raises, so the widget has to be disposed before it.
  widget->Dispose();
  Fail("invalid cast: {}/{} is not built as {}", package, component, className);
}

}  // namespace darbi
