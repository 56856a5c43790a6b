#pragma once

#include <string>
#include <string_view>

/// Small values that outlast the run, in one file of the data folder. A key holds an integer or a text; read as the
/// other kind it gives the fallback. Changes reach the disk with `Save`, and otherwise at pause and at quit.
namespace darbi::KeyValueStore {

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
std::string GetText(std::string_view key, std::string_view fallback = "");

void SetInt(std::string_view key, int value);
void SetText(std::string_view key, std::string_view value);
void Remove(std::string_view key);
void Clear();

/// A crash leaves the old file or the new one. A failure is logged, and the values wait for the next save.
void Save();

}  // namespace darbi::KeyValueStore
