#pragma once

#include "engine/widgets/packages/packages.h"

namespace darbi::gui {

/// Makes widgets from their descriptions. When it raises, nothing of what it made is left.
class Builder {
 public:
  static Handle<Widget> Build(const std::shared_ptr<PackageItem>& item);

 private:
  static Handle<Widget> BuildChild(const WidgetDescription& description, const PackageItem& item);
  static void Construct(Widget& widget, const WidgetDescription& description, const PackageItem& item);
  static void Populate(Panel& panel, const WidgetDescription& description, const PackageItem& item);
  static void Link(Panel& panel, Widget& child, const WidgetDescription& description);
};

/// What the builder and the loaders ask of the loaded packages.
Packages::Factory FactoryOf(const PackageItem& item);
std::string Redirected(std::string_view url);

}  // namespace darbi::gui
