#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/containers.h"
#include "engine/base/files.h"
#include "engine/scene/component.h"

namespace darbi {

struct C2GClientData;

/// Posts analytics records to the log service, which is apart from the game server: the steps of the start-up, the
/// first start of the installation, and the scripts' own records. The records are built in "client_log_records.h".
class ClientLogMgr : public Component {
 public:
  /// Made on first use, on an object of its own that outlives scenes. That is when the service's address is read.
  static ClientLogMgr& Instance();

  static const std::string& LogServer();
  static void SetLogServer(std::string url);

  /// Reports one step of the start-up.
  void SendClientClickLog(std::string_view stepCode, int sequence, std::string_view previousStepCode,
                          std::string_view nextStepCode);
  /// A step as one text, "step|sequence|previous|next", optionally followed by "|main code" and then "|log name".
  /// Any other number of parts sends nothing.
  void SendClientLog(std::string_view paramsStr);

  /// Sends the device's profile, once per installation.
  void SendFirstOpenLog();
  static bool IsFirstOpen();

  /// Sends a finished record, if there is one.
  void SendCommonLog(const std::optional<std::string>& info);
  /// Sends a finished record, even an absent one.
  void SendLogData(const std::optional<std::string>& logData);
  /// Posts a finished body, trying at most `maxNum` times.
  void SendLogMessage(Bytes log, int maxNum);
  Routine PostToServer(std::string url, Bytes data, int maxNum);

  /// Notes when a tutorial step was reached. The notes are never sent.
  void InitClientData(int id);

 private:
  OrderedMap<std::string, std::shared_ptr<C2GClientData>> _dicC2GClientData;
};

}  // namespace darbi
