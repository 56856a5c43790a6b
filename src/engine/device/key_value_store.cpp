/*
 * Holds the values in memory as an ordered map of JSON values and writes the whole map to one
 * file. The store comes into being at the first call, when it reads the data folder from the
 * settings, so the engine must have set those by then. Edits only raise a flag, which decides
 * whether a later save writes anything.
 */
#include "engine/device/key_value_store.h"

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/loop/application.h"

namespace darbi {
namespace {

constexpr std::string_view kFileName = "key_values.json";

class Store : public Tracked {
 public:
  using Values = OrderedMap<std::string, Json>;

  Store() {
    const std::filesystem::path& folder = Application::Settings().dataFolder;
    if (!folder.empty()) _path = folder / kFileName;
    if (Files::Exists(_path)) Load();
    // Runs on going to the background and on coming back; without changes it costs nothing.
    Application::OnPause().Add(*this, [this](bool) { Save(); });
  }

  /// Saving this late also keeps what quit and destroy hooks have written.
  ~Store() override { Save(); }

  const Json* Find(std::string_view key) const { return _values.Find(std::string(key)); }

  // Writing the value that is already there does not count as a change, and so causes no write.
  void Set(std::string_view key, Json value) {
    const Json* present = Find(key);
    if (!present || *present != value) Edit().Set(std::string(key), std::move(value));
  }

  // Changes to `_values` after loading have to come through here, or `Save` would skip them.
  Values& Edit() {
    _isChanged = true;
    return _values;
  }

  void Save() {
    if (!_isChanged || _path.empty()) return;
    try {
      Files::Write(_path, ToJsonText(_values));
      // Cleared only after the write has succeeded, so a failed save is tried again next time.
      _isChanged = false;
    } catch (const Error& error) {
      Log::Error("the key-value store was not saved: {}", error.what());
    }
  }

 private:
  void Load() {
    try {
      _values = FromJsonText<Values>(Files::Read(_path), kStrictJson);
    } catch (const Error& error) {
      // Moved aside because the next save would otherwise write over the damaged file.
      const std::string aside = _path.string() + ".damaged";
      std::error_code ignored;
      std::filesystem::rename(_path, aside, ignored);
      Log::Error("the key-value store starts empty, and its file is kept as {}: {}", aside, error.what());
    }
  }

  /// Empty for an engine without a data folder, whose values last for the run.
  std::filesystem::path _path;
  Values _values;
  bool _isChanged = false;
};

}  // namespace

bool KeyValueStore::Has(std::string_view key) { return Global<Store>().Find(key) != nullptr; }

int KeyValueStore::GetInt(std::string_view key, int fallback) {
  const Json* value = Global<Store>().Find(key);
  return value && value->IsInteger() ? static_cast<int>(value->AsInteger()) : fallback;
}

std::string KeyValueStore::GetText(std::string_view key, std::string_view fallback) {
  const Json* value = Global<Store>().Find(key);
  return value && value->IsText() ? value->AsText() : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Global<Store>().Set(key, value); }
void KeyValueStore::SetText(std::string_view key, std::string_view value) { Global<Store>().Set(key, value); }

void KeyValueStore::Remove(std::string_view key) {
  // Removing an absent key leaves the flag alone.
  if (Has(key)) Global<Store>().Edit().Remove(std::string(key));
}

void KeyValueStore::Clear() { Global<Store>().Edit().Clear(); }
void KeyValueStore::Save() { Global<Store>().Save(); }

}  // namespace darbi
