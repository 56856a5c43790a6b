#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

/// What the fuzz targets share: one engine for the whole run, with the game installed. Linking this starts it before
/// a target's first input.
namespace darbi::fuzz {

/// Starts the engine, once, with a fresh package and data folder that go when the process ends. The log goes nowhere.
void StartEngine();

/// A scratch folder of the run, inside the data folder.
const std::filesystem::path& ScratchFolder();

/// The input as text or bytes, without copying.
inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace darbi::fuzz
