#pragma once

#include <utility>

namespace darbi {

namespace detail {
template <class T>
inline T* globalInstance = nullptr;

void AtShutdown(void (*tearDown)());
}  // namespace detail

/// The one T of the running engine, made on first use. Managers live here, and so does whatever a class would
/// otherwise keep in static variables, so that the next engine in the same process starts afresh. Main thread only.
template <class T>
T& Global() {
  T*& instance = detail::globalInstance<T>;
  if (!instance) [[unlikely]] {
    instance = new T();
    detail::AtShutdown([] { delete std::exchange(detail::globalInstance<T>, nullptr); });
  }
  return *instance;
}

/// The one T if it has been made and is not being torn down, else null. This is what destructors should ask.
template <class T>
T* GlobalIfMade() {
  return detail::globalInstance<T>;
}

/// Destroys every global, the latest first. The engine calls it when it shuts down.
void TearDownGlobals();

}  // namespace darbi
