#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

/// MD5 digests as 32 upper-case hexadecimal digits. Files are read piece by piece. Any thread may call these.
namespace darbi::MD5Util {

/// Of a text's UTF-8, or of raw bytes.
std::string GetMD5(std::string_view bytes);

/// From `offset` to the end, whatever the length or count says: the scripts rely on that.
std::string GetMd5FromStream(std::istream& stream, int64_t offset, int64_t count);
/// None when the file cannot be read.
std::optional<std::string> GetMd5(const std::filesystem::path& fileName, int64_t offset, int64_t length);

/// Raises when the file is missing.
std::string GetMD5HashFromFile(const std::filesystem::path& path);

}  // namespace darbi::MD5Util
