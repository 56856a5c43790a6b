#pragma once

#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "services/net/rc4.h"

namespace darbi {

/// The form in which the server stores a value: its JSON, enciphered with its own save key.
namespace DBStruct {

template <class T>
std::string GetSaveString(std::string_view key, const T& value) {
  return RC4::Encrypt(key, ToJsonText(value));
}

/// Raises when the stored text is damaged or holds another type.
template <class T>
T GetSaveObj(std::string_view key, std::string_view stored) {
  return ReadAt(key, [&] { return FromJsonText<T>(RC4::Decrypt(key, stored)); });
}

}  // namespace DBStruct

/// The role's small saved values, which live on the server: a cache of their stored texts, filled at login.
namespace SaveUtil {

/// Caches the stored text and queues it for the server.
void SetStoredText(const std::string& key, std::string stored);
/// Only caches it.
void SetValue2(const std::string& key, std::string stored);
/// Null when the cache lacks the key.
const std::string* FindStoredText(const std::string& key);
void OnClear();
void LogDamagedValue(const std::string& key, const Error& error);

template <class T>
void SetValue(const std::string& key, const T& value) {
  SetStoredText(key, DBStruct::GetSaveString(key, value));
}

/// The saved value. Without one the fallback is answered and cached, but not sent.
template <class T>
T GetValue(const std::string& key, T fallback) {
  if (const std::string* stored = FindStoredText(key)) return DBStruct::GetSaveObj<T>(key, *stored);
  SetValue2(key, DBStruct::GetSaveString(key, fallback));
  return fallback;
}

/// The same, except that a damaged stored text costs only its value: it is logged with its key, and the fallback is
/// answered and cached in its place, but not sent. For values that a login reads, which the server hands back at every
/// login.
template <class T>
T GetValueOrFallback(const std::string& key, T fallback) {
  try {
    return GetValue(key, fallback);
  } catch (const Error& error) {
    LogDamagedValue(key, error);
    SetValue2(key, DBStruct::GetSaveString(key, fallback));
    return fallback;
  }
}

}  // namespace SaveUtil
}  // namespace darbi
