/*
 * Checks the cipher against known results, then its key limit, its text forms and its faults.
 * Encrypt and Decrypt work on UTF-16, the _utf8 forms on the bytes as they are, and both carry the
 * result as Base64.
 */
#include "services/net/rc4.h"

#include "foundation/util/base64.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using namespace std::string_literals;

TEST(RC4Test, MatchesThePublishedVectors) {
  EXPECT_EQ(RC4::EncryptOutput("Key", "Plaintext"), "\xBB\xF3\x16\xE8\xD9\x40\xAF\x0A\xD3");
  EXPECT_EQ(RC4::Encrypt_utf8("Key", "Plaintext"), "u/MW6NlArwrT");
  // RFC 6229: the 40-bit key's stream at the offsets 0 and 256.
  const Bytes stream = RC4::EncryptOutput("\x01\x02\x03\x04\x05", Bytes(260, '\0'));
  // RC4 combines its stream with the input by exclusive or, so enciphering zeros yields the stream
  // itself; 260 bytes reach four past offset 256.
  EXPECT_EQ(stream.substr(0, 4), "\xb2\x39\x63\x05");
  EXPECT_EQ(stream.substr(256), "\x1c\xfc\xf6\x2b");
}

TEST(RC4Test, AKeyCountsUpToItsTwoHundredAndFiftySixthByte) {
  const std::string base(256, 'k');
  const Bytes zeros(256, '\0');
  // The differing byte is the 257th and has no effect. One "k" fewer makes it the 256th, and the
  // streams differ.
  EXPECT_EQ(RC4::EncryptOutput(base + "a", zeros), RC4::EncryptOutput(base + "b", zeros));
  EXPECT_NE(RC4::EncryptOutput(base.substr(1) + "a", zeros), RC4::EncryptOutput(base.substr(1) + "b", zeros));
  EXPECT_EQ(RC4::Encrypt_utf8("key", ""), "");
  EXPECT_EQ(RC4::Decrypt("key", ""), "");
}

TEST(RC4Test, TheWideFormEnciphersUtf16) {
  // In UTF-16 with the low byte first, key and text each gain a zero byte per character. The s
  // suffix keeps those zeros in the literals.
  EXPECT_EQ(RC4::Encrypt("k", "5"), Base64::Encode(RC4::EncryptOutput("k\0"s, "5\0"s)));
  for (const std::string text : {"", "plain", "异常 😀"}) {
    EXPECT_EQ(RC4::Decrypt("钥", RC4::Encrypt("钥", text)), text);
    EXPECT_EQ(RC4::Decrypt_utf8("钥", RC4::Encrypt_utf8("钥", text)), text);
  }
}

TEST(RC4Test, BadInputRaisesOrReadsAsTheReplacementCharacter) {
  EXPECT_THROW(RC4::Encrypt("", "text"), Error);
  EXPECT_THROW(RC4::Decrypt_utf8("key", "not*base64"), Error);
  // Three bytes are one whole UTF-16 unit and a half; the half reads as U+FFFD, as does the
  // invalid UTF-8 byte below.
  EXPECT_EQ(RC4::Decrypt("k", Base64::Encode(RC4::EncryptOutput("k\0"s, "a\0b"s))), "a\uFFFD");
  EXPECT_EQ(RC4::Decrypt_utf8("k", Base64::Encode(RC4::EncryptOutput("k", "a\xFF"))), "a\uFFFD");
}

}  // namespace
}  // namespace darbi::test
