#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/fields.h"
#include "engine/base/files.h"

namespace darbi {

/// The records of the client log: lines of fields with "|" between them. The log service reads them by position.
namespace ClientLog {

/// A fact about the account, the device or the moment. One that is not known leaves its field empty.
using Fact = std::optional<std::string>;

/// Every fact, under the name by which the scripts ask for it. Those that hold the role's creation time raise when it
/// is malformed, and so does every record.
const OrderedMap<std::string_view, Fact (*)()>& Facts();

/// What customer service knows the device by.
Fact GetIMEI();
Fact GetPhoneModel();

/// Seconds since 1970 on the device's own clock: now, and when the role was created.
int64_t GetTimeStamp();
int64_t CreateAccountTimeStamp();

/// One step of the start-up.
std::string GetAccountLoginLog(std::string_view stepCode, int sequence, std::string_view previousStepCode,
                               std::string_view nextStepCode, std::string_view mainCode, std::string_view logName);
/// The device's whole profile, with and without the game's id.
std::string GetFirstOpenLog();
std::string GetClientInstallLog();
/// `statisticalField` is (version, time, size) for "patch_finish", and otherwise (reason, version, size).
std::string GetPatchLog(std::string_view operationCode, const std::vector<std::string>& statisticalField);

}  // namespace ClientLog

struct ClientLogHeader {
  DARBI_RECORD(ClientLogHeader);
  DARBI_FIELD(std::string, project);
  DARBI_FIELD(std::string, versions);
};

/// The envelope of one record.
struct ClientLogData {
  DARBI_RECORD(ClientLogData);
  DARBI_FIELD(ClientLogHeader, headers);
  DARBI_FIELD(std::optional<std::string>, body);

  /// What is posted: a JSON array of this one envelope, compressed.
  Bytes ToGzipBytes() const;
  /// The record, without the word by which the device says that it does not know.
  std::string ToString() const;
};

struct ClientLogLevelUpData {
  /// Reached now; level 0 was reached when the role was created.
  explicit ClientLogLevelUpData(int reached);

  int level;
  int64_t lastTime;
};

/// The levels that a role has reached, in order.
class ClientLogLevelUpDatas {
 public:
  void AddData(ClientLogLevelUpData data) { _levels.push_back(data); }
  /// The details of the last step up. Raises while there are fewer than two levels.
  std::string ToLogStr() const;

 private:
  std::vector<ClientLogLevelUpData> _levels;
};

}  // namespace darbi
