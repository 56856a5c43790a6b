/*
 * Holds the selected page and passes it on to the governed widgets by setting their _isOnShownPage
 * flag. Page names are turned into indexes once, when a widget is governed.
 */
#include "engine/widgets/tree/controller.h"

#include "engine/base/containers.h"

namespace darbi::gui {

int Controller::PageCount() const { return CountOf(_pages); }

void Controller::SetSelectedIndex(int index) {
  // Checked before anything changes, so a bad index leaves the selection as it was.
  if (index < 0 || index >= PageCount()) Fail("the controller {} has no page {}", _name, index);
  _selected = index;
  for (const Governed& each : _governed) {
    if (!each.widget) continue;
    each.widget->_isOnShownPage = Contains(each.pages, index);
    each.widget->TellHolder();
  }
}

const std::string& Controller::SelectedPage() const { return At(_pages, _selected); }

void Controller::SetSelectedPage(std::string_view page) { SetSelectedIndex(IndexOfPage(page)); }

void Controller::Govern(Widget& widget, const std::vector<std::string>& pages) {
  Governed governed{widget};
  for (const std::string& page : pages) governed.pages.push_back(IndexOfPage(page));
  _governed.push_back(std::move(governed));
  // Selecting the current page again is not skipped, which gives the new widget its state at once.
  SetSelectedIndex(_selected);
}

int Controller::IndexOfPage(std::string_view page) const {
  const int index = IndexOf(_pages, page);
  if (index < 0) Fail("the controller {} has no page \"{}\"", _name, page);
  return index;
}

}  // namespace darbi::gui
