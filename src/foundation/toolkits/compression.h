#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/files.h"

namespace darbi::ToolKits {

/// One gzip stream.
Bytes Compress(std::string_view bytes);
/// Raises when the stream is damaged or cut short.
Bytes Depress(std::string_view bytes);

/// Appends a line to the text file, creating it when it is missing.
void RecodeMsg(std::string_view msg, const std::filesystem::path& fileName);
/// Creates the file when it is missing. One that exists keeps its content, whatever the name says.
void CleanMsg(const std::filesystem::path& fileName);

}  // namespace darbi::ToolKits
