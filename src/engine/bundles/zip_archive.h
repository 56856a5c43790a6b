#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/files.h"
#include "engine/bundles/byte_stream.h"

namespace darbi {

/// A zip archive that is open for reading. Every failure raises with the archive's name and the reason.
class ZipArchive {
 public:
  /// The file stays open, so replacing or deleting it does not disturb the archive.
  static ZipArchive OpenFile(const std::filesystem::path& path);
  /// Takes in the whole stream, which is not needed afterwards. `name` is for messages.
  static ZipArchive OpenStream(std::string name, ByteStream& stream);

  /// The bytes of an archive with these entries, in this order. They depend on nothing else.
  static Bytes Pack(const OrderedMap<std::string, Bytes>& entries);

  /// The entries' names by index. A folder's ends with "/".
  std::vector<std::string> EntryNames() const;
  /// The whole entry, checked against its checksum.
  Bytes ReadEntry(int index) const;
  /// The stream keeps the archive open.
  std::unique_ptr<ByteStream> OpenEntry(int index) const;

  struct Source;

 private:
  explicit ZipArchive(std::shared_ptr<Source> source) : _source(std::move(source)) {}

  std::shared_ptr<Source> _source;
};

}  // namespace darbi
