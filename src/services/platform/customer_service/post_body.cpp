/*
 * Encodes form fields for a POST, either as one percent-encoded string or as a multipart body with
 * files. The multipart constructor loads every file, picks a boundary that occurs in none of the
 * values or files, and lays the body out as a list of segments. `Read` then walks through that
 * list once and counts file bytes separately, so that progress can leave the surrounding text out.
 */
#include "services/platform/customer_service/post_body.h"

#include "engine/base/text.h"
#include "foundation/util/md5_util.h"

namespace darbi {
namespace {

constexpr std::string_view kUsualBoundary = "*****";
constexpr size_t kChunkSize = 4096;

std::string PercentEncode(std::string_view text) {
  constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*-._";
  std::string encoded;
  for (const char byte : text) {
    if (kUnreserved.find(byte) != std::string_view::npos) {
      encoded += byte;
    } else {
      // A space becomes "+", and a real plus becomes "%2B", so the two stay distinct. The cast
      // keeps bytes above 127 from being formatted as negative numbers: "a b/ü" in UTF-8 gives
      // "a+b%2F%C3%BC".
      encoded += byte == ' ' ? "+" : fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
  }
  return encoded;
}

/// A content that holds the boundary could forge parts. The next candidate depends on that content, so nobody can
/// plant it in advance.
std::string ChooseBoundary(const std::vector<std::string_view>& contents) {
  std::string boundary(kUsualBoundary);
  while (true) {
    const auto clash = std::ranges::find_if(contents, [&](auto content) { return Text::Contains(content, boundary); });
    if (clash == contents.end()) return boundary;
    boundary = MD5Util::GetMD5(boundary + MD5Util::GetMD5(*clash));
  }
}

}  // namespace

std::string EncodeForm(const FormFields& fields) {
  std::vector<std::string> pairs;
  for (const auto& [key, value] : fields) pairs.push_back(PercentEncode(key) + "=" + PercentEncode(value));
  return fmt::format("{}", fmt::join(pairs, "&"));
}

MultipartBody::MultipartBody(const FormFields& fields, const std::vector<std::string>& filePaths,
                             std::string_view stamp) {
  std::vector<Bytes> files;
  for (const std::string& path : filePaths) files.push_back(Files::Read(path));
  // These are views into `files` and `fields`, so the files may be moved into segments only after
  // the boundary is chosen.
  std::vector<std::string_view> contents(files.begin(), files.end());
  for (const auto& field : fields) contents.emplace_back(field.second);
  _boundary = ChooseBoundary(contents);

  Append({TextParts(fields)});
  for (size_t i = 0; i < files.size(); ++i) {
    Append({fmt::format("{}; filename=\"{}_{}.png\"\r\nContent-Type:image/png\r\n\r\n", PartStart("image"), stamp, i)});
    Append({std::move(files[i]), true});
  }
  Append({fmt::format("\r\n--{}--\r\n", _boundary)});
}

std::string MultipartBody::PartStart(std::string_view name) const {
  // The leading line break ends the part before, which is why no content adds one of its own.
  return fmt::format("\r\n--{}\r\nContent-Disposition: form-data; name=\"{}\"", _boundary, name);
}

std::string MultipartBody::TextParts(const FormFields& fields) const {
  std::string text;
  for (const auto& [key, value] : fields) text += fmt::format("{}\r\n\r\n{}", PartStart(key), value);
  return text;
}

void MultipartBody::Append(Segment segment) {
  _size += std::ssize(segment.bytes);
  if (segment.isFile) _fileSize += std::ssize(segment.bytes);
  // An empty segment is left out, because `Read` would answer 0 for it and the reader would take
  // that for the end of the body.
  if (!segment.bytes.empty()) _segments.push_back(std::move(segment));
}

// One call never crosses into the next segment. With a large buffer, a segment of 10000 bytes
// comes off as 4096, 4096 and 1808, and the next call starts on the following segment.
size_t MultipartBody::Read(std::span<char> buffer) {
  if (_segment == _segments.size()) return 0;
  const Segment& segment = _segments[_segment];
  const size_t count = segment.bytes.copy(buffer.data(), std::min(buffer.size(), kChunkSize), _offset);
  if (segment.isFile) _fileBytesRead += static_cast<int64_t>(count);
  _offset += count;
  if (_offset == segment.bytes.size()) {
    ++_segment;
    _offset = 0;
  }
  return count;
}

}  // namespace darbi
