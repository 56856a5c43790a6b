#pragma once

#include <string>
#include <string_view>

#include "engine/base/files.h"

/// The stream cipher that the game server speaks. It hides a message from a casual look and no more. Any thread may
/// call these. An empty key raises, and so does cipher text that is not Base64.
namespace darbi::RC4 {

/// Combines the data with the key's stream, which both enciphers and deciphers.
Bytes EncryptOutput(std::string_view key, std::string_view data);

/// Between text and Base64, with the key and the text taken as UTF-16. Saved values use this form.
std::string Encrypt(std::string_view key, std::string_view data);
std::string Decrypt(std::string_view key, std::string_view data);

/// The same with UTF-8. Requests use this form.
std::string Encrypt_utf8(std::string_view key, std::string_view data);
std::string Decrypt_utf8(std::string_view key, std::string_view data);

}  // namespace darbi::RC4
