/*
 * Publishes the platform services to the scripts under fixed names. Each binder function describes
 * one group of services to the `script::Module` it is given, pairing a name with a C++ function or
 * property. `RegisterPlatformServices` registers the web view component and hands the binders over
 * with `script::AddBinder`; it binds nothing itself. The functions hold no state, so a new group
 * needs a binder here and an entry in that list.
 */
#include "engine/media/render/texture.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"
#include "services/platform/customer_service/customer_service.h"
#include "services/platform/device/phone_tool_kit.h"
#include "services/platform/kit/l_call_adapter.h"
#include "services/platform/kit/quorvel_nsdk.h"
#include "services/platform/kit/qv_data_sdk_mgr.h"
#include "services/platform/kit/sdk_events.h"
#include "services/platform/kit/sdk_mgr.h"
#include "services/platform/register.h"
#include "services/platform/sharing/share_utils.h"
#include "services/platform/sharing/web_view.h"

namespace darbi {
namespace {

// Binds the account services in two forms. `SdkMgr` is a set of statics that needs no object,
// whereas `QuorvelNSDK` is a component class whose methods are called on an instance.
void BindAccountKit(script::Module& module) {
  // The string is the name on the script side and the pointer is the C++ side. Nothing ties the
  // two together, so renaming a C++ function leaves the scripts' name as it is, while changing a
  // string breaks the scripts that use the old one.
  module.Statics("Assets.Script.SdkScript.SdkMgr")
      .Static("GetSdkType", &SdkMgr::GetSdkType)
      .Static("SetSdkCallBackFunc", &SdkMgr::SetSdkCallBackFunc)
      .Static("OpenUrl", &SdkMgr::OpenUrl)
      .StaticProperty("Uid", &SdkMgr::Uid)
      .StaticProperty("ChannelId", &SdkMgr::ChannelId)
      .StaticProperty("SubChannelId", &SdkMgr::SubChannelId)
      .StaticProperty("GameId", &SdkMgr::GameId)
      .StaticProperty("SdkVersion", &SdkMgr::SdkVersion)
      .StaticProperty("DeviceName", &SdkMgr::DeviceName)
      .StaticProperty("DeviceModel", &SdkMgr::DeviceModel);

  // `Component` is given as the base class. Scripts can get at an object through the static
  // property `Instance`, and the methods below then act on that object. Names are kept exactly as
  // spelled, `GetAntiddictionState` included, since a corrected spelling would be a different name
  // to a script. `SDKVersion`, `ChannelID`, `SubChannelID` and `GameID` are methods here, while
  // `SdkMgr` offers its similar values as static properties, so the two are read differently from
  // a script.
  module.Class<QuorvelNSDK, Component>("Assets.Script.SdkScript.NSQV.QuorvelNSDK")
      .StaticProperty("Instance", &QuorvelNSDK::Instance)
      .Static("Init", &QuorvelNSDK::Init)
      .Property("RealNameType", &QuorvelNSDK::RealNameType)
      .Method("InitSdk", &QuorvelNSDK::InitSdk)
      .Method("GetAppKey", &QuorvelNSDK::GetAppKey)
      .Method("GetPid", &QuorvelNSDK::GetPid)
      .Method("GetAdLink", &QuorvelNSDK::GetAdLink)
      .Method("SDKVersion", &QuorvelNSDK::SDKVersion)
      .Method("GetExt", &QuorvelNSDK::GetExt)
      .Method("GetChannel", &QuorvelNSDK::GetChannel)
      .Method("ChannelID", &QuorvelNSDK::ChannelID)
      .Method("SubChannelID", &QuorvelNSDK::SubChannelID)
      .Method("GameID", &QuorvelNSDK::GameID)
      .Method("SDKLogin", &QuorvelNSDK::SDKLogin)
      .Method("SDKLogout", &QuorvelNSDK::SDKLogout)
      .Method("GetUid", &QuorvelNSDK::GetUid)
      .Method("SetUid", &QuorvelNSDK::SetUid)
      .Method("GetToken", &QuorvelNSDK::GetToken)
      .Method("SetToken", &QuorvelNSDK::SetToken)
      .Method("GetVipInfo", &QuorvelNSDK::GetVipInfo)
      .Method("SetPlayerInfo", &QuorvelNSDK::SetPlayerInfo)
      .Method("Pay", &QuorvelNSDK::Pay)
      .Method("ExitGame", &QuorvelNSDK::ExitGame)
      .Method("HideToolBar", &QuorvelNSDK::HideToolBar)
      .Method("ShowToolBar", &QuorvelNSDK::ShowToolBar)
      .Method("SetAntiAddictionListener", &QuorvelNSDK::SetAntiAddictionListener)
      .Method("SetAntiAddiction", &QuorvelNSDK::SetAntiAddiction)
      .Method("SetAntiAddictGameStart", &QuorvelNSDK::SetAntiAddictGameStart)
      .Method("SetAntiAddictGameEnd", &QuorvelNSDK::SetAntiAddictGameEnd)
      .Method("GetAntiddictionState", &QuorvelNSDK::GetAntiddictionState)
      .Method("RealNameAuthentication", &QuorvelNSDK::RealNameAuthentication)
      .Method("CallBackFunc", &QuorvelNSDK::CallBackFunc)
      .Method("ActionRealNameAuthenticationResult", &QuorvelNSDK::ActionRealNameAuthenticationResult);
}

// Binds three independent groups of statics in one binder. They share nothing but this function,
// and each `Statics` call starts a new script class.
void BindNativeCalls(script::Module& module) {
  module.Statics("Assets.Script.SdkScript.Common.LCallAdapter")
      .Static("CallI", &LCallAdapter::CallI)
      .Static("CallS", &LCallAdapter::CallS)
      .Static("CallV", &LCallAdapter::CallV);
  // The two functions are a pair: one adds a registration and the other is its counterpart, so
  // they should stay bound together.
  module.Statics("Assets.Script.SdkScript.Common.SdkEventDispatcher")
      .Static("RegisterFunction", &SdkEventDispatcher::RegisterFunction)
      .Static("UnRegisterFunction", &SdkEventDispatcher::UnRegisterFunction);
  module.Statics("Assets.Script.SdkScript.QVData.QvDataSdkMgr")
      .Static("InitDataSdk", &QvDataSdkMgr::InitDataSdk)
      .Static("UpdateUserInfo", &QvDataSdkMgr::UpdateUserInfo)
      .Static("ModelRegister", &QvDataSdkMgr::ModelRegister)
      .Static("ClientPatch", &QvDataSdkMgr::ClientPatch)
      .Static("UploadOtherLogs", &QvDataSdkMgr::UploadOtherLogs);
}

// The script name has no namespace in front, unlike those of the other groups, and has to stay
// that way for the scripts to find it. The last three entries are static properties, which a
// script reads without a call.
void BindPhoneToolKit(script::Module& module) {
  module.Statics("PhoneToolKit")
      .Static("RequestNotchInfo", &PhoneToolKit::RequestNotchInfo)
      .Static("GetStartupValue", &PhoneToolKit::GetStartupValue)
      .Static("SetVibrate", &PhoneToolKit::SetVibrate)
      .Static("StartVibrate", &PhoneToolKit::StartVibrate)
      .Static("CancelVibrate", &PhoneToolKit::CancelVibrate)
      .Static("Is2019", &PhoneToolKit::Is2019)
      .Static("GetApkSrcDir", &PhoneToolKit::GetApkSrcDir)
      .Static("GetPid", &PhoneToolKit::GetPid)
      .Static("GetPackageAssetFiles", &PhoneToolKit::GetPackageAssetFiles)
      .Static("DecodeBqData", &PhoneToolKit::DecodeBqData)
      .StaticProperty("IsNotchScreen", &PhoneToolKit::IsNotchScreen)
      .StaticProperty("SafeInsetTop", &PhoneToolKit::SafeInsetTop)
      .StaticProperty("NotchType", &PhoneToolKit::NotchType);
}

// `OnUpdate` is an ordinary entry here, called by name like its neighbours; this binding does not
// subscribe it to any frame event.
void BindSharing(script::Module& module) {
  module.Statics("Assets.Script.SdkScript.Share.ShareUtils")
      .Static("DownloadFile", &ShareUtils::DownloadFile)
      .Static("OnUpdate", &ShareUtils::OnUpdate)
      .Static("CaptureSaveFile", &ShareUtils::CaptureSaveFile)
      .Static("InitShareSdk", &ShareUtils::InitShareSdk)
      .Static("InitShare", &ShareUtils::InitShare)
      .Static("ShareNeedUsePanel", &ShareUtils::ShareNeedUsePanel);
}

// `CustomerService` is a C++ namespace and not a class. That works because `Statics` takes just a
// script name, and the entries are plain function pointers. `SelectPhoto` is bound although it
// answers false for every id, so a script that calls it gets an answer instead of a missing
// function.
void BindCustomerService(script::Module& module) {
  module.Statics("Assets.Script.SdkScript.CustomerService.CustomerService")
      .Static("Init", &CustomerService::Init)
      .Static("SetLuaFunction", &CustomerService::SetLuaFunction)
      .Static("Access", &CustomerService::Access)
      .Static("StatusQuery", &CustomerService::StatusQuery)
      .Static("FeedbackQuery", &CustomerService::FeedbackQuery)
      .Static("RobotAnswer", &CustomerService::RobotAnswer)
      .Static("FeedbackAdd", &CustomerService::FeedbackAdd)
      .Static("CreateTexture", &CustomerService::CreateTexture)
      .Static("SelectPhoto", &CustomerService::SelectPhoto);
}

}  // namespace

void RegisterPlatformServices() {
  RegisterComponent<WebView>("WebView");
  // The braced list must hold functions of the one signature that `script::Binder` accepts. They
  // are added in the order written here.
  for (const script::Binder binder :
       {BindAccountKit, BindNativeCalls, BindPhoneToolKit, BindSharing, BindCustomerService}) {
    script::AddBinder(binder);
  }
}

}  // namespace darbi
