#pragma once

#include <string>

#include "engine/scene/component.h"

namespace darbi {

/// Sends the saved values that have changed to the server, as one batch every second of game time. The batch is not
/// the component's own, so nothing is lost when that is replaced.
class DBSaveHandler : public Component {
 public:
  /// False until the loading sequence has added the component.
  static Handle<DBSaveHandler> Inst();

  /// A key that is queued already keeps its place.
  static void Add(std::string key, std::string stored);

  /// Sends the batch now. Before the login it is dropped. When the server does not take it, the values that are still
  /// current are queued again.
  static void Save();

 private:
  void OnCreate() override;
  void OnCheck();
};

}  // namespace darbi
