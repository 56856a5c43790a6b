#pragma once

#include <functional>

#include "engine/base/containers.h"
#include "engine/base/log.h"

namespace darbi {

/// A map that tells whoever listens what happens to it. A change is told before the addition or removal that it
/// belongs to, and the listeners are told of an addition even when the key was there already.
template <class TKey, class TValue>
class SDictionary {
 public:
  using KeyEvent = std::function<void(const TKey& key)>;

  KeyEvent OnChangeEvent;
  KeyEvent OnAddEvent;
  KeyEvent OnRemoveEvent;
  std::function<void()> OnClearEvent;

  /// A key that is there already keeps its value, and the error is logged.
  void Add(const TKey& key, TValue value) {
    if (!_entries.TryAdd(key, std::move(value))) {
      if constexpr (fmt::is_formattable<TKey>::value) {
        Log::Error("The dictionary holds the key {} already", key);
      } else {
        Log::Error("The dictionary holds that key already");
      }
    }
    Notify(OnChangeEvent, key);
    Notify(OnAddEvent, key);
  }

  /// Answers whether the key was there. Its listeners are told while it still is.
  bool Remove(const TKey& key) {
    if (!_entries.Contains(key)) return false;
    Notify(OnChangeEvent, key);
    Notify(OnRemoveEvent, key);
    _entries.Remove(key);
    return true;
  }

  void Clear() {
    _entries.Clear();
    if (OnClearEvent) OnClearEvent();
  }

  /// Forgets every listener.
  void Dispose() {
    OnChangeEvent = nullptr;
    OnAddEvent = nullptr;
    OnRemoveEvent = nullptr;
    OnClearEvent = nullptr;
  }

  /// The value, or null.
  const TValue* Find(const TKey& key) const { return _entries.Find(key); }
  size_t size() const { return _entries.size(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  static void Notify(const KeyEvent& event, const TKey& key) {
    if (event) event(key);
  }

  OrderedMap<TKey, TValue> _entries;
};

}  // namespace darbi
