#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace darbi {

/// Owns the plain pooled objects of one class. It frees none before it goes itself, so an object may go on working
/// after it has been put back. Its lists grow in large steps; a class whose objects come from the blocks
/// (`FromBlocks`) has them grow by whole slabs too.
template <class T>
class ObjectStack {
 public:
  /// The object that was put back last, or else a new one made from the arguments.
  template <class... Args>
  T& Take(Args&&... args) {
    if (_idle.empty()) {
      if (_all.size() == _all.capacity()) {
        const size_t room = std::max(kFewest, 2 * _all.capacity());
        _all.reserve(room);
        _idle.reserve(room);
      }
      return *_all.emplace_back(std::make_unique<T>(std::forward<Args>(args)...));
    }
    T& object = *_idle.back();
    _idle.pop_back();
    return object;
  }

  void PutBack(T& object) { _idle.push_back(&object); }
  int MadeCount() const { return static_cast<int>(_all.size()); }

 private:
  static constexpr size_t kFewest = 16;

  std::vector<std::unique_ptr<T>> _all;
  std::vector<T*> _idle;
};

}  // namespace darbi
