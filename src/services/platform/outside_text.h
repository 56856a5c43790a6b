#pragma once

#include <string>
#include <string_view>

#include "engine/json/json.h"

// JSON texts that come from the scripts, the kit or a server.
namespace darbi {

/// Raises unless the text is an object that reads as a T.
template <Record T>
T ParseRecord(std::string_view text) {
  return ReadAt(RecordName<T>(), [&] {
    const Json json = Json::Parse(text);
    if (!json.IsObject()) json.FailKind("an object");
    return FromJson<T>(json);
  });
}

/// The text for a log line: the value of each member of that name, in any case and at any depth, is left out. It does
/// not parse, so it also works on a text that is malformed or cut short, and on JSON that is quoted inside JSON.
std::string WithoutSecret(std::string_view text, std::string_view memberName);

}  // namespace darbi
