#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/files.h"

namespace darbi {

using FormFields = OrderedMap<std::string, std::string>;

/// "key=value&key=value", percent-encoded.
std::string EncodeForm(const FormFields& fields);

/// A multipart body of fields and PNG files, which is read off piece by piece.
class MultipartBody {
 public:
  /// Reads the files, and raises when one cannot be read. They are sent as "<stamp>_<index>.png".
  MultipartBody(const FormFields& fields, const std::vector<std::string>& filePaths, std::string_view stamp);

  /// "*****", unless a value or a file contains that.
  const std::string& Boundary() const { return _boundary; }
  /// The parts that these fields make.
  std::string TextParts(const FormFields& fields) const;

  int64_t Size() const { return _size; }
  /// The bytes of the files alone: all of them, and those that have been read off.
  int64_t FileSize() const { return _fileSize; }
  int64_t FileBytesRead() const { return _fileBytesRead; }

  /// Fills the front of the buffer and answers how much; 0 at the end.
  size_t Read(std::span<char> buffer);

 private:
  struct Segment {
    Bytes bytes;
    bool isFile = false;
  };

  std::string PartStart(std::string_view name) const;
  void Append(Segment segment);

  std::string _boundary;
  std::vector<Segment> _segments;
  int64_t _size = 0;
  int64_t _fileSize = 0;
  int64_t _fileBytesRead = 0;
  size_t _segment = 0;
  size_t _offset = 0;
};

}  // namespace darbi
