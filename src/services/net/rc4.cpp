/*
 * This is RC4: a key schedule shuffles a permutation, and its stream is XORed over the data. Each
 * EncryptOutput call starts from a fresh permutation, so applying it twice with the same key
 * restores the data. The text functions add Base64 and differ in how key and text become bytes, so
 * a text must be deciphered by the partner of the function that enciphered it.
 */
#include "services/net/rc4.h"

#include <array>
#include <cstdint>
#include <numeric>

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "foundation/util/base64.h"

namespace darbi::RC4 {
namespace {

using Permutation = std::array<uint8_t, 256>;

Permutation EncryptInitalize(std::string_view key) {
  if (key.empty()) Fail("the cipher's key is empty");
  Permutation s;
  std::iota(s.begin(), s.end(), uint8_t{0});
  uint8_t j = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // The sum wraps at 256, which keeps j a valid index: 250 + 10 becomes 4. A key of 3 bytes
    // starts over at i = 3.
    j += s[i] + static_cast<uint8_t>(key[i % key.size()]);
    std::swap(s[i], s[j]);
  }
  return s;
}

/// Little-endian, without a byte-order mark.
Bytes Utf16Bytes(std::string_view text) {
  Bytes bytes;
  // The low byte comes first: U+0041 becomes 41 00.
  for (const char16_t unit : Text::ToUtf16(text)) bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
  return bytes;
}

std::string TextOfUtf16Bytes(std::string_view bytes) {
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  // An odd last byte is half a unit: 5 bytes give two units and a replacement character.
  if (bytes.size() % 2 != 0) units += u'\uFFFD';
  return Text::FromUtf16(units);
}

}  // namespace

Bytes EncryptOutput(std::string_view key, std::string_view data) {
  Permutation s = EncryptInitalize(key);
  Bytes output(data);
  uint8_t i = 0;
  uint8_t j = 0;
  for (char& byte : output) {
    j += s[++i];
    std::swap(s[i], s[j]);
    // The operands are promoted to int, so the cast must bring the index back into range: 200 +
    // 100 becomes 44.
    byte = static_cast<char>(byte ^ s[static_cast<uint8_t>(s[i] + s[j])]);
  }
  return output;
}

std::string Encrypt(std::string_view key, std::string_view data) {
  return Base64::Encode(EncryptOutput(Utf16Bytes(key), Utf16Bytes(data)));
}

std::string Decrypt(std::string_view key, std::string_view data) {
  return TextOfUtf16Bytes(EncryptOutput(Utf16Bytes(key), Base64::Decode(data)));
}

std::string Encrypt_utf8(std::string_view key, std::string_view data) {
  return Base64::Encode(EncryptOutput(key, data));
}

std::string Decrypt_utf8(std::string_view key, std::string_view data) {
  return Text::ValidUtf8(EncryptOutput(key, Base64::Decode(data)));
}

}  // namespace darbi::RC4
