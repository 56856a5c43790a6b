/*
 * Moves and resizes boxes, carries the changes to widgets tied to them, and converts points
 * between boxes and the screen. A setter stores the new value, runs the widget's own hook and then
 * hands the offset and growth to its followers, which use the same setters, so changes travel
 * along chains. Conversions climb or descend the holders one at a time.
 */
#include "engine/base/containers.h"
#include "engine/base/scope_exit.h"
#include "engine/widgets/root.h"
#include "engine/widgets/tree/widget.h"

namespace darbi::gui {
namespace {

// With y downward, a positive angle turns clockwise: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float sine = std::sin(degrees * Math::kDegToRad);
  const float cosine = std::cos(degrees * Math::kDegToRad);
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace

void Widget::SetPosition(Vec2 position) {
  if (position == _position) return;
  const Vec2 offset = position - std::exchange(_position, position);
  OnMoved(offset);
  MoveFollowers(offset, {});
}

void Widget::SetSize(Vec2 size) {
  // Written so that NaN gives 0 too.
  size = {size.x > 0 ? size.x : 0, size.y > 0 ? size.y : 0};
  if (size == _size) return;
  const Vec2 corner = TopLeft();
  const Vec2 growth = size - std::exchange(_size, size);
  OnResized(growth);
  // With the pivot as anchor, growth moves the corner too. From width 100 to 140 around 0.5 the
  // corner moves by -20, and a follower on the right edge by -20 + 40 = 20, as the edge does.
  MoveFollowers(TopLeft() - corner, growth);
  TellHolder();
}

void Widget::SetPivot(Vec2 pivot, bool asAnchor) {
  // The stored position stays the same, so making the pivot the anchor shifts the box by pivot
  // times size.
  _pivot = pivot;
  _isPivotAnchor = asAnchor;
}

void Widget::AddRelation(Widget& target, Relation relation) {
  if (relation == Relation::Size) {
    // Split in two, so no tie holds `Size` and `Follow` has nothing to do for it.
    AddRelation(target, Relation::Width);
    AddRelation(target, Relation::Height);
    return;
  }
  std::erase_if(_ties, [&](const Tie& tie) { return tie.relation == relation; });
  _ties.push_back({target, relation});
  // Drops dead followers and an earlier entry of this one, which would otherwise apply each change
  // twice.
  std::erase_if(target._followers, [&](Handle<Widget> each) { return !each || each == this; });
  target._followers.push_back(this);
}

void Widget::MakeFullScreen() {
  SetSize(Root().Size());
  AddRelation(Root(), Relation::Size);
}

void Widget::Center() {
  const Vec2 room = _holder ? _holder->Size() : Root().Size();
  // `LocalOrigin` makes the box centred, not its anchor: 100 in a room of 200, anchored at 0.5,
  // gets position 100 and spans 50 to 150.
  SetPosition((room - _size) * 0.5f + LocalOrigin());
}

void Widget::MoveFollowers(Vec2 offset, Vec2 growth) {
  if (_followers.empty()) return;
  for (const Handle<Widget> follower : Snapshot(_followers)) {
    if (follower) follower->Follow(*this, offset, growth);
  }
}

void Widget::Follow(const Widget& target, Vec2 offset, Vec2 growth) {
  // Relations may form a ring, and a group moves its members itself.
  if (_isFollowing || (MemberOf && MemberOf == target.MemberOf && MemberOf->IsMovingMembers())) return;
  _isFollowing = true;
  const ScopeExit leave([this] { _isFollowing = false; });
  // What lies inside the target already moves with it, so only growth counts.
  if (IsWithin(target)) offset = {};

  Vec2 position = _position;
  Vec2 size = _size;
  for (const Tie& tie : _ties) {
    if (tie.target != &target) continue;
    switch (tie.relation) {
      case Relation::Left:
        position.x += offset.x;
        break;
      case Relation::Center:
        position.x += offset.x + growth.x / 2;
        break;
      case Relation::Right:
        position.x += offset.x + growth.x;
        break;
      case Relation::Top:
        position.y += offset.y;
        break;
      case Relation::Middle:
        position.y += offset.y + growth.y / 2;
        break;
      case Relation::Bottom:
        position.y += offset.y + growth.y;
        break;
      case Relation::Width:
        size.x += growth.x;
        break;
      case Relation::Height:
        size.y += growth.y;
        break;
      case Relation::Size:
        break;
    }
  }
  // All ties to the target are summed first, so the setters run once each.
  SetPosition(position);
  SetSize(size);
}

Vec2 Widget::BoxToParent(Vec2 point) const {
  // Scales about the pivot, turns, then places and scrolls; `ParentToBox` undoes this in reverse
  // order and needs a scale without zeros.
  const Vec2 pivot = _pivot * _size;
  return TopLeft() + pivot + Turned((point - pivot) * Scale, Rotation) - HolderScroll();
}

Vec2 Widget::ParentToBox(Vec2 point) const {
  const Vec2 pivot = _pivot * _size;
  return Turned(point + HolderScroll() - TopLeft() - pivot, -Rotation) / Scale + pivot;
}

Vec2 Widget::LocalToGlobal(Vec2 point) const {
  point += LocalOrigin();
  for (const Widget* each = this; each; each = each->_holder.Get()) point = each->BoxToParent(point);
  return point;
}

Vec2 Widget::GlobalToLocal(Vec2 point) const {
  // The holder's answer counts from its `Position`, while `ParentToBox` expects a point from the
  // holder's top left.
  if (_holder) point = _holder->GlobalToLocal(point) + _holder->LocalOrigin();
  return ParentToBox(point) - LocalOrigin();
}

Vec2 Widget::LocalToRoot(Vec2 point) const { return Root().GlobalToLocal(LocalToGlobal(point)); }

}  // namespace darbi::gui
