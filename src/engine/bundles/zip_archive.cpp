/*
 * Reads and writes zip archives with libzip. An open archive is a `Source`, shared by the
 * `ZipArchive` and its entry streams, so it stays open until the last of them is gone. Whole
 * entries are read through the same `EntryStream` that `OpenEntry` hands out. Packing goes the
 * other way: it builds an archive over a memory source, closes it and copies the finished bytes
 * out.
 */
#include "engine/bundles/zip_archive.h"

#include <array>

#include <zip.h>

namespace darbi {

using OwnedZip = std::unique_ptr<zip_t, void (*)(zip_t*)>;

struct ZipArchive::Source {
  [[noreturn]] void FailWith(const char* reason) const { Fail("cannot read the archive {}: {}", name, reason); }

  std::string name;
  /// The archive itself, when it is in memory.
  Bytes bytes;
  // Declared after `bytes` so that it is destroyed first: the handle may still refer to them.
  // `zip_discard` closes without writing anything back.
  OwnedZip zip{nullptr, zip_discard};
};

namespace {

using OwnedZipSource = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

constexpr size_t kChunkSize = 16 * 1024;
/// 1 January 1980, the first day that the format knows, stands in for every entry's date.
constexpr zip_uint16_t kFixedDate = 1 << 5 | 1;

// Reads until `Read` answers 0. For an entry this matters beyond its length, as libzip compares
// the checksum when it reaches the end.
Bytes ReadToEnd(ByteStream& stream) {
  // Grown by what really arrives: the length that a damaged archive announces may be anything.
  Bytes bytes;
  std::array<char, kChunkSize> chunk;
  while (const size_t count = stream.Read(chunk)) bytes.append(chunk.data(), count);
  return bytes;
}

/// Opens `data`, of which the archive takes a share.
OwnedZip OpenZip(const OwnedZipSource& data, int flags, std::string_view name) {
  if (!data) Fail("cannot open the archive {}", name);
  zip_error_t error;
  zip_error_init(&error);
  OwnedZip zip(zip_open_from_source(data.get(), flags, &error), zip_discard);
  // Copied before `zip_error_fini`, which frees the text.
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (!zip) Fail("cannot open the archive {}: {}", name, reason);
  // On success the archive has taken over the caller's reference, so another is added for `data`
  // to release. After a failed opening nothing was taken over, which is why this comes after the
  // check.
  zip_source_keep(data.get());
  return zip;
}

// The 0 tells libzip not to free the bytes. It does not copy them either, so they must outlive the
// source.
OwnedZipSource InMemory(std::string_view bytes) {
  return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

/// A compressed entry can only be read forwards, so a seek skips ahead, from the start if it has to.
class EntryStream final : public ByteStream {
 public:
  EntryStream(std::shared_ptr<ZipArchive::Source> source, int index) : _source(std::move(source)), _index(index) {
    zip_stat_t facts;
    if (zip_stat_index(_source->zip.get(), _index, 0, &facts) != 0) FailOnArchive();
    _length = static_cast<int64_t>(facts.size);
    Rewind();
  }

  size_t Read(std::span<char> buffer) override {
    const zip_int64_t count = zip_fread(_file.get(), buffer.data(), buffer.size());
    if (count < 0) _source->FailWith(zip_file_strerror(_file.get()));
    _position += count;
    // The announced length comes from the archive itself, so the stream stops as soon as the
    // content exceeds it.
    if (_position > _length) _source->FailWith("an entry is longer than announced");
    return static_cast<size_t>(count);
  }

  int64_t Seek(int64_t offset, SeekOrigin origin) override {
    const int64_t target = SeekTarget(offset, origin);
    if (target < 0 || target > _length) _source->FailWith("a seek leaves the entry");
    // From position 100, a seek to 40 reopens the entry and reads 40 bytes; a seek to 150 just
    // reads the next 50.
    if (target < _position) Rewind();
    std::array<char, kChunkSize> skipped;
    while (_position < target) {
      const size_t count = std::min(skipped.size(), static_cast<size_t>(target - _position));
      // Without this check, an entry that ends early would keep the loop running forever.
      if (Read({skipped.data(), count}) == 0) _source->FailWith("an entry is shorter than announced");
    }
    return _position;
  }

  int64_t Position() const override { return _position; }
  int64_t Length() const override { return _length; }

 private:
  [[noreturn]] void FailOnArchive() const { _source->FailWith(zip_strerror(_source->zip.get())); }

  void Rewind() {
    zip_file_t* file = zip_fopen_index(_source->zip.get(), _index, 0);
    if (!file) FailOnArchive();
    // The old handle is closed only once the new one is open, so a failed rewind leaves the stream
    // as it was.
    _file.reset(file);
    _position = 0;
  }

  std::shared_ptr<ZipArchive::Source> _source;
  zip_uint64_t _index;
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> _file{nullptr, zip_fclose};
  int64_t _length = 0;
  int64_t _position = 0;
};

// libzip reads `content` only when the archive is closed, so it must stay in place until then.
void AddEntry(zip_t* zip, const std::string& name, const Bytes& content) {
  OwnedZipSource data = InMemory(content);
  const zip_int64_t index = zip_file_add(zip, name.c_str(), data.get(), ZIP_FL_ENC_UTF_8);
  // A failed call has not taken the source, and `data` still frees it.
  if (index < 0) Fail("cannot pack \"{}\": {}", name, zip_strerror(zip));
  std::ignore = data.release();  // The archive has taken it over.
  // Otherwise the time of packing would get into the archive, and the same entries would give
  // different bytes.
  zip_file_set_dostime(zip, index, 0, kFixedDate, 0);
}

}  // namespace

ZipArchive ZipArchive::OpenFile(const std::filesystem::path& path) {
  const auto source = std::make_shared<Source>();
  source->name = path.string();
  source->zip =
      OpenZip({zip_source_file_create(path.c_str(), 0, -1, nullptr), zip_source_free}, ZIP_RDONLY, source->name);
  return ZipArchive(source);
}

ZipArchive ZipArchive::OpenStream(std::string name, ByteStream& stream) {
  const auto source = std::make_shared<Source>();
  source->name = std::move(name);
  // The caller may already have read from the stream.
  stream.Seek(0, SeekOrigin::Begin);
  source->bytes = ReadToEnd(stream);
  // The library would take no bytes at all for an archive without entries.
  if (source->bytes.empty()) source->FailWith("it is empty");
  // The handle reads from the bytes stored in `source`, not from a copy, so they must not change
  // while it is open.
  source->zip = OpenZip(InMemory(source->bytes), ZIP_RDONLY, source->name);
  return ZipArchive(source);
}

Bytes ZipArchive::Pack(const OrderedMap<std::string, Bytes>& entries) {
  // The library writes nothing for an archive without entries; this is the end record that makes it one.
  if (entries.empty()) return fmt::format("PK\5\6{}", Bytes(18, '\0'));

  const OwnedZipSource output = InMemory({});
  OwnedZip zip = OpenZip(output, ZIP_TRUNCATE, "in memory");
  for (const auto& [name, content] : entries) AddEntry(zip.get(), name, content);
  // This is where the entries are really written. If it fails, the handle is still owned here and
  // gets discarded.
  if (zip_close(zip.get()) != 0) Fail("cannot pack an archive: {}", zip_strerror(zip.get()));
  std::ignore = zip.release();  // Closing has freed it.

  zip_stat_t facts;
  // `output` is still valid after closing because `OpenZip` added a reference. Its size is known
  // only now that the archive is written.
  if (zip_source_stat(output.get(), &facts) != 0 || zip_source_open(output.get()) != 0) Fail("cannot pack an archive");
  Bytes bytes(facts.size, '\0');
  zip_source_read(output.get(), bytes.data(), bytes.size());
  zip_source_close(output.get());
  return bytes;
}

std::vector<std::string> ZipArchive::EntryNames() const {
  zip_t* zip = _source->zip.get();
  std::vector<std::string> names;
  // A name's place in the result is its entry's index, as `ReadEntry` and `OpenEntry` take it.
  for (zip_int64_t index = 0; index < zip_get_num_entries(zip, 0); ++index) {
    const char* name = zip_get_name(zip, index, 0);
    if (!name) _source->FailWith(zip_strerror(zip));
    names.emplace_back(name);
  }
  return names;
}

Bytes ZipArchive::ReadEntry(int index) const { return ReadToEnd(*OpenEntry(index)); }

std::unique_ptr<ByteStream> ZipArchive::OpenEntry(int index) const {
  return std::make_unique<EntryStream>(_source, index);
}

}  // namespace darbi
