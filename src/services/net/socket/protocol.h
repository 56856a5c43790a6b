/*
 * The socket connection's command numbers stand here, next to the record of its login request.
 * Where a request has an answer listed, the two share their last four digits, as 10005 and 20005
 * do for chat.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/base/fields.h"

namespace darbi {

/// The command numbers of the socket connection: requests are 1xxxx, answers 2xxxx.
namespace Protocol {
inline constexpr int C2GSDKUrl = 10002;
inline constexpr int G2CSDKUrl = 20002;
inline constexpr int C2GSDKLogin = 10003;
inline constexpr int G2CSDKLogin = 20003;
// No 20004 is listed, so this request has no answer to register a handler for.
inline constexpr int C2GClientLog = 10004;
inline constexpr int C2GChat = 10005;
inline constexpr int G2CChat = 20005;
inline constexpr int C2GGameTime = 10006;
inline constexpr int G2CGameTime = 20006;
// This number has no request beside it, and neither has G2CClientVersion.
inline constexpr int G2CRepeatLogin = 20007;
inline constexpr int C2GPay = 10008;
inline constexpr int G2CPay = 20008;
inline constexpr int C2GRealName = 10009;
inline constexpr int C2GSaveData = 10010;
inline constexpr int G2CClientVersion = 20011;
}  // namespace Protocol

/// The login request of the socket connection.
struct LoginData {
  // The text members are optional, so an unset one can be told from an empty one, while gameId and
  // isReconnect have no unset state.
  DARBI_RECORD(LoginData);
  DARBI_FIELD(std::optional<std::string>, Name);
  DARBI_FIELD(std::optional<std::string>, Password);
  DARBI_FIELD(int, gameId);
  DARBI_FIELD(std::optional<std::string>, channel);
  DARBI_FIELD(std::optional<std::string>, userId);
  DARBI_FIELD(std::optional<std::string>, sid);
  DARBI_FIELD(std::optional<std::string>, ext);
  DARBI_FIELD(std::optional<std::string>, version);
  DARBI_FIELD(std::optional<std::string>, appKey);
  DARBI_FIELD(std::optional<std::string>, sign);
  DARBI_FIELD(std::optional<std::string>, realNameType);
  DARBI_FIELD(bool, isReconnect);
};

}  // namespace darbi
