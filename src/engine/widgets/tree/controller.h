#pragma once

#include <string>
#include <vector>

#include "engine/widgets/tree/widget.h"

namespace darbi::gui {

/// Chooses one of a panel's pages. A child that belongs to some pages is shown on those alone.
class Controller : public Tracked {
 public:
  Controller(std::string name, std::vector<std::string> pages) : _name(std::move(name)), _pages(std::move(pages)) {}

  const std::string& Name() const { return _name; }
  int PageCount() const;

  /// The setters raise for a page that it does not have.
  int SelectedIndex() const { return _selected; }
  void SetSelectedIndex(int index);
  const std::string& SelectedPage() const;
  void SetSelectedPage(std::string_view page);

  /// From now on the widget is shown on these pages only.
  void Govern(Widget& widget, const std::vector<std::string>& pages);

 private:
  friend class Panel;

  struct Governed {
    Handle<Widget> widget;
    std::vector<int> pages;
  };

  int IndexOfPage(std::string_view page) const;

  std::string _name;
  std::vector<std::string> _pages;
  std::vector<Governed> _governed;
  int _selected = 0;
};

}  // namespace darbi::gui
