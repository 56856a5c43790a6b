#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/fields.h"

namespace darbi {

/// The numbers that the library and the scripts share about the kit.
namespace SdkValue {

enum SdkType { SdkTypeNone, SdkTypeByte, SdkTypeNSQV };
enum SdkState { SdkStateNone, SdkStateInit, SdkStateLogin };

/// What a call of the scripts' kit callback is about. The library sends only some of these.
enum SdkAction {
  SdkActionInit = 1,
  SdkActionLogin = 2,
  SdkActionLogout = 3,
  SdkActionAgeGate = 4,
  SdkActionBind = 5,
  SdkActionUnBind = 6,
  SdkActionGetProduct = 7,
  SdkActionPay = 8,
  SdkActionLocation = 9,
  SdkActionBulletin = 10,
  SdkActionShare = 11,
  SdkActionZoneList = 12,
  SdkActionLocalPush = 13,
  SdkActionCdKeyExchange = 14,
  SdkActionGiftExchange = 15,
  SdkActionShowWebView = 16,
  SdkActionServersAndRoleList = 17,
  SdkActionSetAntiAddiction = 18,
  SdkActionActionRealNameAuthentication = 19,
  SdkActionExecuteInstruction = 20,
};

}  // namespace SdkValue

/// A pay order. The order of the fields is that of the arguments of the kit's call.
struct PayInfo {
  DARBI_RECORD(PayInfo);
  DARBI_FIELD(std::optional<std::string>, serverName);
  DARBI_FIELD(std::optional<std::string>, gameName);
  DARBI_FIELD(std::optional<std::string>, productId);
  DARBI_FIELD(std::optional<std::string>, productName);
  DARBI_FIELD(std::optional<std::string>, productDesc);
  DARBI_FIELD(std::optional<std::string>, uid);
  DARBI_FIELD(std::optional<std::string>, roleId);
  DARBI_FIELD(std::optional<std::string>, roleName);
  DARBI_FIELD(std::optional<std::string>, giftId);
  DARBI_FIELD(std::optional<std::string>, privateField);
  DARBI_FIELD(int, price);
  DARBI_FIELD(int, ratio);
  DARBI_FIELD(int, buyNum);
  DARBI_FIELD(int, coinNum);
  DARBI_FIELD(int, serverId);
  DARBI_FIELD(int, roleLevel);
};

// The library itself neither builds nor reads the records below.

/// A product of the store.
struct PayProduct {
  DARBI_RECORD(PayProduct);
  DARBI_FIELD(std::optional<std::string>, ProductId);
  DARBI_FIELD(std::optional<std::string>, ProductPrice);
  DARBI_FIELD(std::optional<std::string>, PriceCurrencyO);
  DARBI_FIELD(int64_t, PriceAmountO);
  DARBI_FIELD(std::optional<std::string>, PriceCurrencyI);
  DARBI_FIELD(int64_t, PriceAmountI);
  DARBI_FIELD(std::optional<std::string>, ProductName);
  DARBI_FIELD(std::optional<std::string>, ActivityInfo);
  DARBI_FIELD(int, GoodsType);
  DARBI_FIELD(std::optional<std::string>, Extra);

  /// Silent on purpose.
  void DebugLog() const {}
};

/// The addresses of the payment-audit service.
struct SDKUrl {
  SDKUrl();

  std::string checkServerURL;
  std::string backUrl;
  std::string checkServerZFURL;
  std::string sidUrl;
};

/// A login answer of the kit's server.
struct SdkServerData {
  DARBI_RECORD(SdkServerData);
  DARBI_FIELD(std::optional<std::string>, status);
  DARBI_FIELD(std::optional<std::string>, msg);
  DARBI_FIELD(std::optional<std::string>, userId);
  DARBI_FIELD(int, loginType);
  DARBI_FIELD(std::optional<std::string>, loginWay);
};

}  // namespace darbi
