#include "devtools/console/debug_frames.h"

#include <bit>

#include <fmt/format.h>

#include "engine/base/text.h"

namespace darbi {
namespace {

constexpr size_t kDigits = 6;
constexpr size_t kLongestText = 999999;

/// How many of the bytes are whole characters.
size_t WholeLength(std::string_view bytes) {
  for (size_t tail = 1; tail < 4 && tail <= bytes.size(); ++tail) {
    const size_t announced = std::countl_one(static_cast<unsigned char>(bytes[bytes.size() - tail]));
    const bool isContinuation = announced == 1;
    if (!isContinuation) return announced > tail ? bytes.size() - tail : bytes.size();
  }
  return bytes.size();
}

std::optional<size_t> ReadLength(std::u16string_view digits) {
  size_t length = 0;
  for (const char16_t digit : digits) {
    if (digit < u'0' || digit > u'9') return std::nullopt;
    length = length * 10 + (digit - u'0');
  }
  return length;
}

}  // namespace

std::optional<std::string> FrameDebugMessage(std::string_view json) {
  const size_t length = Text::ToUtf16(json).size();
  return length <= kLongestText ? std::optional(fmt::format("{:06}{}", length, json)) : std::nullopt;
}

bool DebugFrameCutter::OnData(std::string_view bytes, std::vector<std::string>& texts) {
  _unfinished += bytes;
  const size_t whole = WholeLength(_unfinished);
  _cacheData += Text::ToUtf16(std::string_view(_unfinished).substr(0, whole));
  _unfinished.erase(0, whole);

  std::u16string_view rest = _cacheData;
  while (rest.size() >= kDigits) {
    const std::optional<size_t> length = ReadLength(rest.substr(0, kDigits));
    if (!length) return false;
    if (rest.size() < kDigits + *length) break;
    texts.push_back(Text::FromUtf16(rest.substr(kDigits, *length)));
    rest.remove_prefix(kDigits + *length);
  }
  _cacheData.erase(0, _cacheData.size() - rest.size());
  return true;
}

}  // namespace darbi
