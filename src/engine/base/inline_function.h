#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace darbi {

template <class Signature, size_t Capacity>
class InlineFunction;

/// A callable kept inside the object itself, never on the heap: one that does not fit `Capacity` bytes does not
/// compile. It can be moved but not copied, and calling an empty one is an error of the caller.
template <class Result, class... Args, size_t Capacity>
class InlineFunction<Result(Args...), Capacity> {
 public:
  InlineFunction() = default;

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<Result, F&, Args...>)
  InlineFunction(F&& callable) {  // NOLINT(google-explicit-constructor): stands for the callable, as std::function.
    using Stored = std::remove_cvref_t<F>;
    static_assert(sizeof(Stored) <= Capacity, "the callable does not fit");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "the callable is aligned more strictly than a buffer");
    new (_storage) Stored(std::forward<F>(callable));
    _call = [](void* stored, Args... args) -> Result {
      return (*static_cast<Stored*>(stored))(std::forward<Args>(args)...);
    };
    _manage = [](void* stored, void* to) {
      if (to) new (to) Stored(std::move(*static_cast<Stored*>(stored)));
      static_cast<Stored*>(stored)->~Stored();
    };
  }

  InlineFunction(InlineFunction&& other) { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return _call != nullptr; }

  Result operator()(Args... args) { return _call(_storage, std::forward<Args>(args)...); }

 private:
  void Reset() {
    if (_manage) _manage(_storage, nullptr);
    _call = nullptr;
    _manage = nullptr;
  }

  void TakeFrom(InlineFunction& other) {
    if (!other._manage) return;
    other._manage(other._storage, _storage);
    _call = std::exchange(other._call, nullptr);
    _manage = std::exchange(other._manage, nullptr);
  }

  alignas(std::max_align_t) std::byte _storage[Capacity];
  Result (*_call)(void*, Args...) = nullptr;
  /// Moves the callable to `to` and destroys it where it was, or only destroys it when `to` is null.
  void (*_manage)(void*, void*) = nullptr;
};

}  // namespace darbi
