/*
 * Opens zip archives as bundles, indexes their entries by asset name and loads assets on demand.
 * The constructor splits the entry names, `LoadAsset` reads an entry when it is first wanted and
 * keeps the asset, and `ForgetUnused` or `Unload` lets go of it. The opening functions also
 * register the bundle as a source of scenes. Asynchronous requests wait in one global
 * `BundleService`, which opens them in the loading stage and also carries the event that reaches
 * the open bundles in `ReleaseUnusedAssets`.
 */
#include "engine/bundles/bundle.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/bundles/package.h"
#include "engine/loop/application.h"
#include "engine/scene/scenes.h"

namespace darbi {
namespace {

constexpr char kKindSeparator = '/';

class BundleService : public Tracked {
 public:
  using Opener = std::function<std::shared_ptr<Bundle>()>;

  BundleService() { Application::OnStage(Stage::Loading).Add(*this, &BundleService::FinishRequests); }

  std::shared_ptr<BundleRequest> Request(Opener open) {
    return _pending.emplace_back(std::make_shared<BundleRequest>(), std::move(open)).first;
  }

  Event<> OnReleaseUnused;

 private:
  void FinishRequests() {
    // The queue is emptied before the loop, so a request made by an opener or by `Finish` lands in
    // the new queue and waits for the next pass instead of changing the vector being walked.
    for (const auto& [request, open] : std::exchange(_pending, {})) {
      try {
        request->Result = open();
      } catch (const Error& error) {
        Log::Error(error.what());
      }
      // Reached after a failure too: `Result` is then still null, but whoever waits for the
      // request is released.
      request->Finish();
    }
  }

  std::vector<std::pair<std::shared_ptr<BundleRequest>, Opener>> _pending;
};

std::shared_ptr<Bundle> OpenWithScenes(std::string name, ZipArchive archive) {
  const auto bundle = std::make_shared<Bundle>(std::move(name), std::move(archive));
  // The lambda borrows the bundle instead of sharing it, so it does not keep the bundle alive.
  Scenes::AddSource(*bundle, [&opened = *bundle](std::string_view scene) { return opened.ReadScene(scene); });
  return bundle;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::string& path) {
  const std::filesystem::path file = Package::Resolve(path);
  return Files::Exists(file) ? OpenWithScenes(path, ZipArchive::OpenFile(file)) : nullptr;
}

std::shared_ptr<Bundle> Bundle::Open(std::string name, ByteStream& stream) {
  ZipArchive archive = ZipArchive::OpenStream(name, stream);
  return OpenWithScenes(std::move(name), std::move(archive));
}

std::shared_ptr<BundleRequest> Bundle::OpenAsync(const std::string& path) {
  // Checked again when the opener runs: a file that disappears in between gives a finished request
  // without a bundle.
  if (!Files::Exists(Package::Resolve(path))) return nullptr;
  return Global<BundleService>().Request([path] { return Open(path); });
}

std::shared_ptr<BundleRequest> Bundle::OpenAsync(std::string name, std::shared_ptr<ByteStream> stream) {
  if (!stream) return nullptr;
  return Global<BundleService>().Request([name = std::move(name), stream] { return Open(name, *stream); });
}

void Bundle::ReleaseUnusedAssets() { Global<BundleService>().OnReleaseUnused.Raise(); }

Bundle::Bundle(std::string name, ZipArchive archive) : _name(std::move(name)), _archive(std::move(archive)) {
  const std::vector<std::string> entryNames = _archive->EntryNames();
  for (int index = 0; index < CountOf(entryNames); ++index) {
    const std::string& entryName = entryNames[index];
    // Only the first separator counts: "text/ui/title" has the kind "text" and the name
    // "ui/title".
    const size_t cut = entryName.find(kKindSeparator);
    if (cut == std::string::npos) Fail("{} is not a bundle: the entry \"{}\" has no kind", _name, entryName);
    const std::string kind = entryName.substr(0, cut);
    // Entries that share a name stay in archive order, which decides what `FindEntry` finds first.
    // `index` is the position that `ReadEntry` expects.
    _entries.GetOrAdd(entryName.substr(cut + 1)).push_back({kind, index, nullptr});
  }
  Global<BundleService>().OnReleaseUnused.Add(*this, &Bundle::ForgetUnused);
}

std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view name, std::string_view kind) {
  if (!_archive) Fail("the bundle {} has been unloaded", _name);
  Entry* entry = FindEntry(name, kind);
  if (!entry) return nullptr;
  // A destroyed asset is replaced by a new one, read from the archive again.
  if (!entry->loaded || entry->loaded->IsDestroyed()) {
    entry->loaded = std::make_shared<Asset>(std::string(name), entry->kind, _archive->ReadEntry(entry->index));
  }
  return entry->loaded;
}

// Assets that others hold live on unless `destroyAssets` is set; their content was read whole, so
// they do not need the archive. A second call finds no entries left to destroy.
void Bundle::Unload(bool destroyAssets) {
  for (const auto& [name, entries] : _entries) {
    for (const Entry& entry : entries) {
      if (destroyAssets && entry.loaded) entry.loaded->Destroy();
    }
  }
  _entries.Clear();
  _archive.reset();
  Retire();
}

// The pointer leads into `_entries` and is good only until that changes, as in `Unload`.
Bundle::Entry* Bundle::FindEntry(std::string_view name, std::string_view kind) {
  std::vector<Entry>* entries = _entries.Find(std::string(name));
  if (!entries) return nullptr;
  const auto found = std::ranges::find_if(*entries, [&](const Entry& entry) {
    return kind.empty() ? entry.kind != kSceneKind : IsKindOf(entry.kind, kind);
  });
  return found == entries->end() ? nullptr : &*found;
}

std::optional<std::string> Bundle::ReadScene(std::string_view name) {
  const Entry* entry = FindEntry(name, kSceneKind);
  // After `Unload` there are no entries, so the missing archive is not touched here.
  return entry ? std::optional(_archive->ReadEntry(entry->index)) : std::nullopt;
}

void Bundle::ForgetUnused() {
  for (auto& [name, entries] : _entries) {
    for (Entry& entry : entries) {
      // A count of 1 means that only this entry holds the asset, and its value may still be in use
      // separately. An entry that is not loaded has the count 0 and is skipped before the pointer
      // is followed.
      if (entry.loaded.use_count() == 1 && !entry.loaded->IsValueHeld()) entry.loaded.reset();
    }
  }
}

void BundleWriter::Add(std::string_view kind, std::string_view name, Bytes content) {
  // A separator in the kind would make the reader cut the entry name too early; in the name it
  // does no harm.
  if (name.empty() || kind.empty() || kind.find(kKindSeparator) != std::string_view::npos) {
    Fail("\"{}\" of the kind \"{}\" cannot be an asset", name, kind);
  }
  if (!_entries.TryAdd(fmt::format("{}{}{}", kind, kKindSeparator, name), std::move(content))) {
    Fail("the bundle already has the {} \"{}\"", kind, name);
  }
}

Bytes BundleWriter::Pack() const {
  // Sorting a copy makes the result independent of the order of adding. The names are unique, so
  // the contents never decide the order.
  std::vector<std::pair<std::string, Bytes>> sorted(_entries.begin(), _entries.end());
  std::ranges::sort(sorted);
  OrderedMap<std::string, Bytes> entries;
  for (auto& [name, content] : sorted) entries.Set(std::move(name), std::move(content));
  return ZipArchive::Pack(entries);
}

}  // namespace darbi
