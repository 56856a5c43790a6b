#include "services/platform/outside_text.h"

namespace darbi {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kQuotes = "\"'";

struct Span {
  size_t begin, end;
};

size_t Skip(std::string_view text, size_t at, std::string_view characters) {
  return std::min(text.find_first_not_of(characters, at), text.size());
}

bool IsAt(std::string_view text, size_t at, std::string_view characters) {
  return at < text.size() && characters.find(text[at]) != std::string_view::npos;
}

/// The value that starts here, without its quotation marks. One that is never closed takes the rest of the text.
Span ValueAt(std::string_view text, size_t at) {
  const size_t quote = Skip(text, at, "\\");
  if (!IsAt(text, quote, kQuotes)) return {at, std::min(text.find_first_of(",}&", at), text.size())};

  const std::string_view delimiter = text.substr(at, quote + 1 - at);
  size_t end = text.find(delimiter, quote + 1);
  while (end != std::string_view::npos && text[end - 1] == '\\') end = text.find(delimiter, end + 1);
  return {quote + 1, std::min(end, text.size())};
}

}  // namespace

std::string WithoutSecret(std::string_view text, std::string_view memberName) {
  const std::string lowered = Text::ToLower(text);
  const std::string name = Text::ToLower(memberName);
  std::string kept;
  size_t copied = 0;
  for (size_t at = 0; (at = lowered.find(name, at)) != std::string::npos;) {
    at = Skip(text, Skip(text, Skip(text, at + name.size(), "\\"), kQuotes), kBlanks);
    if (!IsAt(text, at, ":=")) continue;
    const Span value = ValueAt(text, Skip(text, at + 1, kBlanks));
    kept += text.substr(copied, value.begin - copied);
    copied = at = value.end;
  }
  return kept.append(text.substr(copied));
}

}  // namespace darbi
