#pragma once

#include <optional>

#include "engine/bundles/zip_archive.h"

namespace darbi {

/// One bundle inside the expansion archive, for reading only.
class BundleStream final : public ByteStream {
 public:
  BundleStream(std::unique_ptr<ByteStream> zipStream, std::string name)
      : _zipStream(std::move(zipStream)), _name(std::move(name)) {}

  /// A failure is logged and reads as the end.
  size_t Read(std::span<char> buffer) override;
  /// A seek to the very end, which is how readers ask for the length, does not unpack the entry.
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Position() const override { return _seekEnd ? Length() : Entry().Position(); }
  void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }
  int64_t Length() const override { return Entry().Length(); }

  bool CanRead() const { return _zipStream != nullptr; }
  bool CanSeek() const { return CanRead(); }
  bool CanWrite() const { return false; }
  /// A stream for reading has nothing to flush.
  void Flush() {}
  /// Refused, as on every stream that cannot write.
  void SetLength(int64_t length);
  void Write(std::span<const char> buffer);

  void Close() { _zipStream.reset(); }

 private:
  ByteStream& Entry() const;

  std::unique_ptr<ByteStream> _zipStream;
  std::string _name;
  bool _seekEnd = false;
};

/// The expansion archive as a source of bundles. It gives nothing until `Open` has succeeded.
class ZipBundleLoader {
 public:
  static ZipBundleLoader& Instance();

  /// Takes the place of an archive that is already open. A failure is logged and leaves none open.
  bool Open(const std::string& zipFileName);
  void Close();

  /// `name` is the bundle's with its extension. Null when the archive lacks it, or its stream is already handed out.
  std::shared_ptr<BundleStream> OpenBundleStream(const std::string& name);
  void CloseBundleStream(const std::string& name);
  void CloseAllStreams();

 private:
  void IndexEntries();

  std::optional<ZipArchive> _zipFile;
  OrderedMap<std::string, int> _zipEntryIndexes;
  OrderedMap<std::string, std::shared_ptr<BundleStream>> _zipEntryStreams;
};

}  // namespace darbi
