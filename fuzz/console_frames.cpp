// What the debug console's peer sends: the stream is cut into frames where the input says, each frame is read as the
// console reads a message, and the arguments of a command are taken apart. No command is run.
#include <fuzzer/FuzzedDataProvider.h>

#include "devtools/console/debug_command.h"
#include "devtools/console/debug_frames.h"
#include "engine/base/error.h"
#include "foundation/config/generic_json.h"
#include "foundation/util/base64.h"
#include "fuzz/support/fuzz_engine.h"

namespace {

using namespace darbi;

constexpr size_t kLongestPiece = 64;

void TakeApart(const DebugCommand& command) {
  command.ArgumentAsString("message_id");
  command.ArgumentAsInt("status", 0);
  command.ClientId();
  command.ArgumentAsString("command_id");
  command.Argument("data");
  if (const auto lua = command.ArgumentAsString("lua")) Base64::Decode(*lua);
  command.GetFileName();
  command.GetFolderName();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  DebugFrameCutter cutter;
  std::vector<std::string> texts;
  bool isSound = true;
  while (isSound && input.remaining_bytes() > 0) {
    const size_t length = input.ConsumeIntegralInRange<size_t>(1, kLongestPiece);
    isSound = cutter.OnData(input.ConsumeBytesAsString(length), texts);
  }
  for (const std::string& text : texts) {
    FrameDebugMessage(text);
    try {
      Json message = GenericJson::FromJson(text).ToJson();
      if (message.IsObject()) TakeApart(DebugCommand(std::move(message)));
    } catch (const Error&) {
      // The console drops a frame that is no JSON.
    }
  }
  return 0;
}
