#include "services/log/bindings.h"

#include "engine/base/text.h"
#include "engine/script/convert.h"
#include "engine/script/module.h"
#include "services/log/client_log_mgr.h"
#include "services/log/client_log_records.h"
#include "services/log/log_x_manager.h"

namespace darbi {
namespace {

std::string TextOf(const Json& value) {
  if (value.IsText()) return value.AsText();
  if (value.IsBool()) return Text::From(value.AsBool());
  return value.IsNumber() ? Text::From(value.AsNumber()) : value.Dump();
}

/// One value is a line of its own, and so is one table of parts, where `cjson.null` stands for a part that is none.
/// More values are a line of many parts, where nil is written "null".
void LogFromScript(int level, const script::RestOfArguments& arguments) {
  const Json::Array& values = arguments.values;
  if (values.size() == 1 && !values.front().IsArray()) return LogXManager::Log(level, TextOf(values.front()));
  std::vector<std::string> parts;
  for (const Json& part : values.size() == 1 ? values.front().AsArray() : values) parts.push_back(TextOf(part));
  LogXManager::Log(level, parts);
}

void BindLevelledLog(script::Module& module) {
  module.Statics("Assets.Script.ClientLog.LogXManager")
      .StaticProperty("LogLevel", &LogXManager::LogLevel, &LogXManager::SetLogLevel)
      .Static("Log", &LogFromScript)
      .Static("Init", &LogXManager::Init)
      .Static("UnInit", &LogXManager::UnInit)
      .Static("HandleLog", &LogXManager::HandleLog)
      .Static("LogException", &LogXManager::LogException);
}

/// A plain function as a method of the manager, which is how the scripts call them all.
template <class Result, class... Parameters>
auto AsMethod(Result (*function)(Parameters...)) {
  return [function](ClientLogMgr&, Parameters... arguments) { return function(arguments...); };
}

void BindClientLog(script::Module& module) {
  auto log = module.Class<ClientLogMgr, Component>("Assets.Script.ClientLog.ClientLogMgr");
  log.StaticProperty("Instance", &ClientLogMgr::Instance)
      .StaticProperty("LogServer", &ClientLogMgr::LogServer, &ClientLogMgr::SetLogServer)
      .Method("SendClientClickLog", &ClientLogMgr::SendClientClickLog)
      .Method("SendClientLog", &ClientLogMgr::SendClientLog)
      .Method("SendFirstOpenLog", &ClientLogMgr::SendFirstOpenLog)
      .Method("IsFirstOpen", AsMethod(&ClientLogMgr::IsFirstOpen))
      .Method("SendOpenClientLog", &ClientLogMgr::SendCommonLog)
      .Method("SendCommonLog", &ClientLogMgr::SendCommonLog)
      .Method("SendLogData", &ClientLogMgr::SendLogData)
      .Method("SendLogMessage", &ClientLogMgr::SendLogMessage)
      .Method("PostToServer", &ClientLogMgr::PostToServer)
      .Method("InitClientData", &ClientLogMgr::InitClientData)
      .Method("GetAccountLoginLog", AsMethod(&ClientLog::GetAccountLoginLog))
      .Method("GetFirstOpenLog", AsMethod(&ClientLog::GetFirstOpenLog))
      .Method("GetClientInstallLog", AsMethod(&ClientLog::GetClientInstallLog))
      .Method("GetPatchLog", AsMethod(&ClientLog::GetPatchLog))
      .Method("GetTimeStamp", AsMethod(&ClientLog::GetTimeStamp))
      .Method("CreateAccountTimeStamp", AsMethod(&ClientLog::CreateAccountTimeStamp));
  for (const auto& [name, fact] : ClientLog::Facts()) log.Method(name, AsMethod(fact));

  // The service no longer takes these, but scripts may still call them.
  using Any = const script::Value&;
  log.Method("SendClientData", [](ClientLogMgr&, Any /*key*/) {})
      .Method("SendPatchLog", [](ClientLogMgr&, Any /*operationCode*/, Any /*statisticalField*/) {})
      .Method("SendPatchFinishLog", [](ClientLogMgr&, Any /*version*/, Any /*start*/, Any /*end*/, Any /*size*/) {})
      .Method("SendPatchExceptionLog", [](ClientLogMgr&, Any /*version*/, Any /*exception*/, Any /*size*/) {});
}

}  // namespace

void RegisterLogServices() {
  script::AddBinder(BindLevelledLog);
  script::AddBinder(BindClientLog);
}

}  // namespace darbi
