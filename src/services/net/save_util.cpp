/*
 * One global table holds the stored texts by key, just as they were handed in, and SetStoredText
 * also passes them to DBSaveHandler.
 */
#include "services/net/save_util.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "services/net/db_save_handler.h"

namespace darbi::SaveUtil {
namespace {

struct Cache {
  OrderedMap<std::string, std::string> saveDatas;
};

}  // namespace

void SetStoredText(const std::string& key, std::string stored) {
  // The cache takes a copy first, because the next line moves the text away.
  SetValue2(key, stored);
  DBSaveHandler::Add(key, std::move(stored));
}

void SetValue2(const std::string& key, std::string stored) { Global<Cache>().saveDatas.Set(key, std::move(stored)); }

// The pointer leads into the cache, so read it before the next SetValue2 or OnClear.
const std::string* FindStoredText(const std::string& key) { return Global<Cache>().saveDatas.Find(key); }

void OnClear() { Global<Cache>().saveDatas.Clear(); }

void LogDamagedValue(const std::string& key, const Error& error) {
  Log::Error("The saved value {} cannot be read, and its default is used: {}", key, error.what());
}

}  // namespace darbi::SaveUtil
