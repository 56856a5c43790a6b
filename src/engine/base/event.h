#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/handle.h"

namespace darbi {

/// A list of subscribers, called in the order they were added. A subscriber is an owner and one of its operations;
/// it is dropped when its owner is destroyed. The same pair may stand in the list several times.
///
///     Battler::OnDeath().Add(*this, &FightEnd::Judge);
///     button.OnClick.Add(*this, [this] { Close(); });
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  template <class Owner, class Operation>
    requires std::is_member_function_pointer_v<Operation>
  void Add(Owner& owner, Operation operation) {
    Append({owner.Tracking(), true, KeyOf(operation),
            [&owner, operation](Args... args) { (owner.*operation)(std::forward<Args>(args)...); }});
  }
  /// A callback has no identity of its own: it ends with its owner, or by `RemoveAll`.
  void Add(const Tracked& owner, Callback callback) { Append({owner.Tracking(), true, {}, std::move(callback)}); }
  /// A plain function needs no owner.
  void Add(void (*function)(Args...)) { Append({{}, false, KeyOf(function), function}); }

  /// Removes the last subscription of that pair, if there is one.
  template <class Operation>
  void Remove(const Tracked& owner, Operation operation) {
    RemoveLast(owner.Tracking(), KeyOf(operation));
  }
  void Remove(void (*function)(Args...)) { RemoveLast({}, KeyOf(function)); }
  void RemoveAll(const Tracked& owner) {
    std::erase_if(Edit(), [&](const Subscriber& each) { return each.owner == owner.Tracking(); });
  }
  void Clear() { _subscribers.reset(); }

  bool IsEmpty() const { return !_subscribers || std::ranges::all_of(*_subscribers, &Subscriber::IsGone); }

  /// Calls those who were subscribed when the call began and whose owners still exist. An error ends the walk and
  /// goes on to the caller. A subscriber may destroy the event.
  void Raise(Args... args) const {
    Walk([&](const Callback& callback) { callback(args...); });
  }
  /// As `Raise`, but an error is reported and the later subscribers are still called.
  void RaiseGuarded(Args... args) const {
    Walk([&](const Callback& callback) { Guarded([&] { callback(args...); }); });
  }

 private:
  using Key = std::array<char, 2 * sizeof(void*)>;

  struct Subscriber {
    TrackingId owner;
    bool hasOwner;
    Key operation;
    Callback callback;

    bool IsGone() const { return hasOwner && !owner.IsAlive(); }
  };
  using List = std::vector<Subscriber>;

  template <class Operation>
  static Key KeyOf(Operation operation) {
    static_assert(sizeof(operation) <= sizeof(Key));
    Key key{};
    std::memcpy(key.data(), &operation, sizeof(operation));
    return key;
  }

  template <class Call>
  void Walk(const Call& call) const {
    const std::shared_ptr<List> snapshot = _subscribers;
    if (!snapshot) return;
    for (const Subscriber& subscriber : *snapshot) {
      if (!subscriber.IsGone()) call(subscriber.callback);
    }
  }

  /// The list to change: a copy, if a walk is reading the present one.
  List& Edit() {
    if (!_subscribers) _subscribers = std::make_shared<List>();
    if (_subscribers.use_count() > 1) _subscribers = std::make_shared<List>(*_subscribers);
    std::erase_if(*_subscribers, [](const Subscriber& each) { return each.IsGone(); });
    return *_subscribers;
  }

  void Append(Subscriber subscriber) { Edit().push_back(std::move(subscriber)); }

  void RemoveLast(TrackingId owner, const Key& operation) {
    List& list = Edit();
    const auto last = std::find_if(list.rbegin(), list.rend(), [&](const Subscriber& each) {
      return each.owner == owner && each.operation == operation;
    });
    if (last != list.rend()) list.erase(std::next(last).base());
  }

  std::shared_ptr<List> _subscribers;
};

/// Takes a one-off callback out of its slot and then calls it, if it was set. The call may fill the slot again.
template <class Result, class... Params, class... Args>
void TakeAndCall(std::function<Result(Params...)>& slot, Args&&... args) {
  if (const auto callback = std::exchange(slot, nullptr)) callback(std::forward<Args>(args)...);
}

}  // namespace darbi
