/*
 * Gives panels their behaviour as labels, buttons, progress bars and lists, mostly by steering
 * children found by name. A list places its shown children in OnContentChanged, measures them with
 * ExtentOf, and limits its scrolling by that measure. Children it puts aside go to a pool, from
 * which AddItemFromPool takes them again by package item.
 */
#include "engine/widgets/tree/controls.h"

#include "engine/widgets/packages/description.h"
#include "engine/widgets/packages/packages.h"

namespace darbi::gui {
namespace {

constexpr std::string_view kTitle = "title";
constexpr int kUpPage = 0;
constexpr int kDownPage = 1;

}  // namespace

std::string Label::Text() const {
  const Handle<Widget> title = GetChild(kTitle);
  return title ? title->Text() : "";
}

void Label::SetText(std::string_view text) {
  if (const Handle<Widget> title = GetChild(kTitle)) title->SetText(text);
}

void Button::OnPressed(bool down) {
  _isPressed = down;
  const Handle<Controller> pages = GetController("button");
  // A controller with fewer than two pages has no page for the held state and is left alone.
  if (pages && pages->PageCount() > kDownPage) pages->SetSelectedIndex(down ? kDownPage : kUpPage);
}

void ProgressBar::SetValue(double value) {
  _value = value;
  // A value of 150 gives a share of 1 while Value() still answers 150.
  const float share = Math::Clamp01(static_cast<float>(value / kMax));
  if (_horizontalBar) _horizontalBar->SetWidth(_fullSize.x * share);
  if (_verticalBar) _verticalBar->SetHeight(_fullSize.y * share);
}

void ProgressBar::SetHorizontalBar(Widget& bar) {
  _horizontalBar = bar;
  SetValue(_value);
}

void ProgressBar::Configure(const WidgetDescription& description) {
  Panel::Configure(description);
  if (description.value) SetValue(*description.value);
}

void ProgressBar::OnConstruct() {
  _horizontalBar = GetChild("bar");
  _verticalBar = GetChild("bar_v");
  // The bars' built size stands for the full value and must be read before SetValue shrinks them.
  // A bar built 200 wide is drawn 50 wide at the value 25.
  _fullSize = {_horizontalBar ? _horizontalBar->Width() : 0, _verticalBar ? _verticalBar->Height() : 0};
  SetValue(_value);
}

void ProgressBar::OnResized(Vec2 change) {
  // The bar grows by as many units as the panel: a full width of 200 in a panel made 40 wider
  // becomes 240, drawn as 60 at the value 25.
  _fullSize += change;
  SetValue(_value);
}

Handle<Widget> List::AddItemFromPool(std::string_view url) {
  if (url.empty()) url = DefaultItem;
  const std::shared_ptr<PackageItem> item = Packages::FindItem(url);
  if (!item) Fail("a list's item is missing: nothing is at \"{}\"", url);

  // Pooled items may have been disposed or given a parent elsewhere in the meantime; dropping them
  // first lets the search below use each handle unchecked.
  std::erase_if(_pool, [](Handle<Widget> each) { return !each || each->Parent(); });
  const auto kept = std::ranges::find_if(_pool, [&](Handle<Widget> each) { return each->Item() == item; });
  const Handle<Widget> widget = kept == _pool.end() ? Packages::CreateFromUrl(url) : *kept;
  // The handle was copied out above, since this removal invalidates the iterator. A newly created
  // widget is not in the pool, so nothing is removed for it.
  RemoveFirst(_pool, widget);
  AddChild(*widget);
  widget->SetVisible(true);
  return widget;
}

void List::RemoveChildrenToPool() {
  // RemoveChild changes the list of children, so the loop walks a copy.
  for (const Handle<Widget> child : Snapshot(Children())) {
    if (!child) continue;
    _pool.push_back(child);
    RemoveChild(*child);
  }
}

void List::ResizeToFit(int itemCount) {
  const Vec2 extent = ExtentOf(itemCount);
  _layout == ListLayout::Row ? SetWidth(extent.x) : SetHeight(extent.y);
}

void List::SetScrollOffset(Vec2 offset) {
  // With items 300 high in a list 200 high, the offset stays within 0 and 100. The inner max keeps
  // the upper limit from falling below 0 when everything fits.
  _scroll = glm::clamp(offset, Vec2(), glm::max(Vec2(), ExtentOf(ChildCount()) - Size()));
}

void List::Configure(const WidgetDescription& description) {
  Panel::Configure(description);
  Take(_layout, description.layout);
  Take(_gap, description.gap);
  Take(DefaultItem, description.item);
  Solid = Solid || Clips;
  OnContentChanged();
}

void List::OnDispose() {
  Panel::OnDispose();
  // Pooled items have no parent to dispose them, so the list does it. One that has found a parent
  // is left to it.
  for (const Handle<Widget> kept : std::exchange(_pool, {})) {
    if (kept && !kept->Parent()) kept->Dispose();
  }
}

void List::OnContentChanged() {
  Vec2 cursor;
  float rowHeight = 0;
  for (const Handle<Widget> child : Children()) {
    if (!child->IsShown()) continue;
    // In a flow 100 wide with a gap of 10, items 40 wide start at 0 and 50; a third would end at
    // 140 and wraps.
    const bool overflows = _layout == ListLayout::Flow && cursor.x + child->Width() > Width();
    // The test of cursor.x keeps an item wider than the list from wrapping off a row that is still
    // empty.
    if (cursor.x > 0 && (_layout == ListLayout::Column || overflows)) {
      cursor = {0, cursor.y + std::exchange(rowHeight, 0) + _gap};
    }
    // Shifts the child so that its top left, which may differ from its position, lands on the
    // cursor.
    child->SetPosition(cursor + child->Position() - child->TopLeft());
    cursor.x += child->Width() + _gap;
    rowHeight = std::max(rowHeight, child->Height());
  }
  // The content may have shrunk, so the old offset is brought into the new range.
  SetScrollOffset(_scroll);
}

bool List::OnDragged(Vec2 from, Vec2 to) {
  const Vec2 hidden = ExtentOf(ChildCount()) - Size();
  if (!Clips || (hidden.x <= 0 && hidden.y <= 0)) return false;
  SetScrollOffset(_scroll + GlobalToLocal(from) - GlobalToLocal(to));
  // The drag counts as used even at the end of the range, so an outer list does not take over.
  return true;
}

// Only shown children count. In a column of items 50 high with a gap of 10, two items reach 110,
// without a gap after the last.
Vec2 List::ExtentOf(int itemCount) const {
  Vec2 extent;
  for (const Handle<Widget> child : Children()) {
    if (child->IsShown() && itemCount-- > 0) extent = glm::max(extent, child->TopLeft() + child->Size());
  }
  return extent;
}

}  // namespace darbi::gui
