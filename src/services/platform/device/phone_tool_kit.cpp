#include "services/platform/device/phone_tool_kit.h"

#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "engine/base/text.h"
#include "engine/bundles/package.h"
#include "engine/device/java_bridge.h"
#include "engine/device/screen.h"
#include "foundation/util/base64.h"
#include "foundation/util/design_screen.h"

namespace darbi {
namespace {

constexpr float kDesignDpi = 300;

/// The bytes at the start of a scrambled text.
enum ScrambleHeader : size_t { kMagicAt, kInnerLengthAt, kPaddingAt, kPayloadLengthAt, kKeyLengthAt, kHeaderSize };
constexpr size_t kScrambleMagic = 23;

struct Notch {
  bool isPresent = false;
  int insetTop = 0;
  std::string type;
};

/// Devices answer with texts or with numbers, as they like.
std::optional<std::string> MemberText(const Json& object, std::string_view name) {
  const Json* value = object.Find(name);
  if (!value || value->IsNull()) return std::nullopt;
  if (value->IsText()) return value->AsText();
  if (value->IsBool()) return Text::From(value->AsBool());
  return value->IsNumber() ? Text::From(value->AsNumber()) : value->Dump();
}

void ReadNotchAnswer(const Json& answer) {
  if (!answer.IsObject()) answer.FailKind("an object about the notch");
  Notch& notch = Global<Notch>();
  if (const auto text = MemberText(answer, "notch")) {
    notch.isPresent = *text == "1";
    Log::Info("IsNotchScreen:{}", Text::From(notch.isPresent));
  }
  if (const auto text = MemberText(answer, "type")) {
    notch.type = *text;
    Log::Info("NotchType:{}", notch.type);
  }
  if (const auto text = MemberText(answer, "inset")) {
    const auto pixels = Text::ParseInt(*text);
    if (!pixels) Fail("the notch's inset \"{}\" is not a whole number", *text);
    notch.insetTop = *pixels;
    Log::Info("SafeInsetTop:{}", notch.insetTop);
  }
}

void CallTool(std::string_view method, const Java::Arguments& arguments = {}) {
  try {
    Java::Call(PhoneToolKit::kToolClass, method, arguments);
  } catch (const Error& error) {
    Log::Error(error.what());
  }
}

/// One byte a UTF-16 unit, with "?" for what ASCII lacks.
Bytes AsciiBytes(std::string_view text) {
  Bytes bytes;
  for (const char16_t unit : Text::ToUtf16(text)) bytes += unit < 0x80 ? static_cast<char>(unit) : '?';
  return bytes;
}

Bytes XorRepeating(Bytes bytes, std::string_view key) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
  return bytes;
}

}  // namespace

bool& PhoneToolKit::IsNotchScreen() { return Global<Notch>().isPresent; }
int& PhoneToolKit::SafeInsetTop() { return Global<Notch>().insetTop; }
std::string& PhoneToolKit::NotchType() { return Global<Notch>().type; }

void PhoneToolKit::RequestNotchInfo() {
  Log::Info("Now RequestNotchInfo");
  const std::string answer = Java::CallText(kNotchClass, "requestNotchInfo").value_or("");
  Log::Info("NotchInfo is:{}", answer);
  ReadNotchAnswer(Json::Parse(answer));

  const float scale = Screen::Dpi() / kDesignDpi * static_cast<float>(Screen::Height()) / DesignScreen::Y;
  Log::Info("PhoneData Scale:{}", Text::From(scale));
  // After an answer without an inset this divides the earlier value once more.
  if (scale != 0) SafeInsetTop() = Truncate(static_cast<float>(SafeInsetTop()) / scale);
  Log::Info("PhoneData SafeInsetTop:{}", SafeInsetTop());
}

std::optional<std::string> PhoneToolKit::GetStartupValue(std::string_view key) {
  try {
    return Java::CallText(kToolClass, "getStartupValue", {key});
  } catch (const Error& error) {
    Log::Error(error.what());
    return "";
  }
}

void PhoneToolKit::SetVibrate(std::string_view pattern, int repeat) { CallTool("vibrate", {pattern, repeat}); }
void PhoneToolKit::StartVibrate() { CallTool("startVibrate"); }
void PhoneToolKit::CancelVibrate() { CallTool("cancelVibrate"); }

std::string PhoneToolKit::GetApkSrcDir() { return Package::Path(); }
int PhoneToolKit::GetPid() { return getpid(); }

bool PhoneToolKit::GetPackageAssetFiles(std::string_view path) {
  return Files::IsSafeRelativeName(path) && Files::Exists(std::filesystem::path(Package::Path()) / "assets" / path);
}

std::optional<std::string> PhoneToolKit::DecodeBqData(std::string_view data, std::string_view key) {
  const Bytes outerKey = AsciiBytes(key);
  const Bytes bytes = Base64::Decode(data);
  const auto header = [&](ScrambleHeader at) -> size_t { return static_cast<unsigned char>(bytes[at]); };
  if (bytes.size() < kHeaderSize || header(kMagicAt) != kScrambleMagic) return std::nullopt;
  if (outerKey.empty() || header(kKeyLengthAt) != outerKey.size()) return std::nullopt;

  const size_t innerStart = kHeaderSize + header(kPaddingAt);
  const size_t payloadStart = innerStart + header(kInnerLengthAt);
  if (bytes.size() != payloadStart + header(kPayloadLengthAt)) return std::nullopt;
  const Bytes innerKey = XorRepeating(bytes.substr(innerStart, header(kInnerLengthAt)), outerKey);
  const Bytes payload = bytes.substr(payloadStart);
  if (innerKey.empty() && !payload.empty()) return std::nullopt;
  return Text::ValidUtf8(XorRepeating(payload, innerKey));
}

}  // namespace darbi
