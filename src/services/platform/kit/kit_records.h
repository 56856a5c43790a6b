#pragma once

#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace darbi {

/// The Java class of the account, payment and data-report kit.
inline constexpr std::string_view kKitClass = "com.quorvel.pelmo.QuorvelSDK";
/// The object and the message that the kit sends its answers to.
inline constexpr std::string_view kKitObject = "QuorvelAndroidSDK";
inline constexpr std::string_view kKitMessage = "CallBackFunc";

/// What an answer of the kit is about.
enum class NSQVActionType {
  ActionInit = 1,
  ActionLogin = 2,
  ActionLogout = 3,
  ActionPay = 4,
  ActionVipInfo = 5,
  ActionAccountSwitch = 6,
  ActionQuit = 7,
  ActionRealNameAuthentication = 8,
  ActionSubmitRealName = 9,
  ActionAntiAddictRet = 10,
  ActionSetAntiAddiction = 11,
};

/// Every answer of the kit.
struct SDKResult {
  DARBI_RECORD(SDKResult);

  static constexpr int kSuccess = 0;
  /// The one code of a quit answer that makes the game quit.
  static constexpr int kQuitConfirmed = 50;

  DARBI_FIELD(NSQVActionType, type);
  DARBI_FIELD(int, code);
  /// The login ticket: a secret.
  DARBI_FIELD(std::string, sid);
  DARBI_FIELD(std::string, uid);
  /// For some actions this is JSON text itself.
  DARBI_FIELD(std::string, ext);
  DARBI_FIELD(std::string, result);
};

/// The player's role. The order of the fields is that of the arguments of the kit's call.
struct NSRoleInfo {
  DARBI_RECORD(NSRoleInfo);
  DARBI_FIELD(std::string, roleId);
  DARBI_FIELD(std::string, uid);
  DARBI_FIELD(std::string, roleName);
  DARBI_FIELD(std::string, roleCtime);
  DARBI_FIELD(std::string, roleLevel);
  DARBI_FIELD(std::string, roleLevelMtime);
  DARBI_FIELD(std::string, zoneId);
  DARBI_FIELD(std::string, zoneName);
  DARBI_FIELD(std::string, dataType);
  DARBI_FIELD(std::string, ext);
};

/// An anti-addiction instruction, as the scripts read it. The library hands its text on unparsed.
struct NSAntiAddictRet {
  DARBI_RECORD(NSAntiAddictRet);
  DARBI_FIELD(int, type);
  DARBI_FIELD(std::string, title);
  DARBI_FIELD(std::string, content);
  DARBI_FIELD(std::string, url);
  DARBI_FIELD(std::string, modal);
  DARBI_FIELD(std::string, ruleFamily);
  DARBI_FIELD(int, timing);
};

}  // namespace darbi
