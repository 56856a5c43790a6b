/*
 * Reads bundles straight out of an expansion archive. `Open` indexes the archive's entries by
 * bundle name, and `OpenBundleStream` turns an indexed entry into a stream. The loader shares each
 * stream with its caller and records it until it is closed by name or with all the others, so a
 * name has at most one open stream.
 */
#include "startup/assets/zip_bundle_loader.h"

#include "engine/base/global.h"
#include "engine/base/log.h"

namespace darbi {
namespace {

constexpr std::string_view kBundlePrefix = "assets/Pack/android/";
constexpr std::string_view kEnginePrefix = "assets/bin";

}  // namespace

size_t BundleStream::Read(std::span<char> buffer) {
  // After a seek to the end, the entry still stands at its old position and would deliver bytes
  // from there.
  if (_seekEnd) return 0;
  try {
    return Entry().Read(buffer);
  } catch (const Error& error) {
    Log::Error("Read Exception:{}", error.what());
    return 0;
  }
}

int64_t BundleStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t target = SeekTarget(offset, origin);
  // With a length of 100, a seek to 100 just sets the flag, and `Position` then answers 100. A
  // later seek to 0 clears it and moves the entry.
  _seekEnd = target == Length();
  // By the target rather than the offset: after a seek to the end, the entry's own position is somewhere else.
  return _seekEnd ? target : Entry().Seek(target, SeekOrigin::Begin);
}

void BundleStream::SetLength(int64_t length) {
  Fail("the stream of {} is for reading and cannot be given the length {}", _name, length);
}

void BundleStream::Write(std::span<const char> buffer) {
  Fail("the stream of {} is for reading and cannot be written {} bytes", _name, buffer.size());
}

ByteStream& BundleStream::Entry() const {
  // Reached after `Close`. `Read` catches this and reports the end, while `Seek` and `Length` let
  // it through.
  if (!_zipStream) Fail("the stream of {} has been closed", _name);
  return *_zipStream;
}

ZipBundleLoader& ZipBundleLoader::Instance() { return Global<ZipBundleLoader>(); }

bool ZipBundleLoader::Open(const std::string& zipFileName) {
  Close();
  try {
    _zipFile = ZipArchive::OpenFile(zipFileName);
    IndexEntries();
    return true;
  } catch (const Error& error) {
    Log::Exception(error);
    Close();
    return false;
  }
}

void ZipBundleLoader::IndexEntries() {
  const std::vector<std::string> names = _zipFile->EntryNames();
  // Skipped entries are counted too, because `OpenEntry` takes the position in the full list.
  for (int index = 0; index < CountOf(names); ++index) {
    std::string_view name = names[index];
    if (name.ends_with('/') || name.starts_with(kEnginePrefix)) continue;
    // "assets/Pack/android/a.ab" is filed as "a.ab"; entries elsewhere keep their whole path. Two
    // entries that end up with one name make `Open` fail.
    if (name.starts_with(kBundlePrefix)) name.remove_prefix(kBundlePrefix.size());
    if (!_zipEntryIndexes.TryAdd(std::string(name), index)) Fail("the expansion archive has {} twice", name);
  }
}

void ZipBundleLoader::Close() {
  _zipEntryIndexes.Clear();
  // The streams read from the archive, so they are closed before it goes.
  CloseAllStreams();
  _zipFile.reset();
}

std::shared_ptr<BundleStream> ZipBundleLoader::OpenBundleStream(const std::string& name) {
  if (!_zipFile) return nullptr;
  // The earlier stream must be given back through `CloseBundleStream` before the name can be
  // opened again.
  if (_zipEntryStreams.Contains(name)) {
    Log::Error("Open BundleStream,already opened:{}", name);
    return nullptr;
  }
  const int* index = _zipEntryIndexes.Find(name);
  if (!index) return nullptr;
  try {
    return _zipEntryStreams.Set(name, std::make_shared<BundleStream>(_zipFile->OpenEntry(*index), name));
  } catch (const Error& error) {
    Log::Exception(error);
    return nullptr;
  }
}

void ZipBundleLoader::CloseBundleStream(const std::string& name) {
  // Closes it for the caller as well, whose pointer stays valid but can no longer read.
  if (const auto stream = _zipEntryStreams.GetOr(name)) stream->Close();
  _zipEntryStreams.Remove(name);
}

void ZipBundleLoader::CloseAllStreams() {
  for (const auto& [name, stream] : _zipEntryStreams) stream->Close();
  _zipEntryStreams.Clear();
}

}  // namespace darbi
