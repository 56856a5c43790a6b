/*
 * Converts between bytes and Base64 with OpenSSL's block functions. Both directions size a buffer,
 * let Convert fill it and trim it to the true length. Decode checks and counts the padding itself,
 * because the library decodes it as zero bytes.
 */
#include "foundation/util/base64.h"

#include <openssl/evp.h>

#include "engine/base/error.h"

namespace darbi::Base64 {
namespace {

/// Runs one of the library's two block functions into a buffer of that size; answers its length, or -1.
int Convert(int (*convert)(unsigned char*, const unsigned char*, int), std::string_view from, std::string& to) {
  return convert(reinterpret_cast<unsigned char*>(to.data()), reinterpret_cast<const unsigned char*>(from.data()),
                 static_cast<int>(from.size()));
}

}  // namespace

std::string Encode(std::string_view bytes) {
  // The 5 extra places hold a last padded group and the zero that the encoder writes after the
  // text: 4 bytes get 9 places, 8 of them text.
  std::string text(bytes.size() / 3 * 4 + 5, '\0');
  text.resize(Convert(EVP_EncodeBlock, bytes, text));
  return text;
}

Bytes Decode(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  const size_t padding = digits.size() - (digits.find_last_not_of('=') + 1);
  // An equals sign may stand only in the closing run. When there is none, find answers npos, which
  // passes the comparison.
  const bool isWellPadded = digits.size() % 4 == 0 && padding <= 2 && digits.find('=') >= digits.size() - padding;
  Bytes bytes(digits.size() / 4 * 3, '\0');
  if (!isWellPadded || Convert(EVP_DecodeBlock, digits, bytes) != std::ssize(bytes)) Fail("the text is not Base64");
  // "TQ==" decodes to 3 bytes, and its padding of 2 leaves 1.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace darbi::Base64
