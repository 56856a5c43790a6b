/*
 * Computes MD5 through OpenSSL, for bytes in memory and for streams. A Digest is built, fed by Add
 * and closed by one Finish. Both file functions open a stream and leave the reading to
 * GetMd5FromStream; GetMd5 turns its Error into an empty optional, while GetMD5HashFromFile lets
 * it through.
 */
#include "foundation/util/md5_util.h"

#include <fstream>
#include <memory>

#include <openssl/evp.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace darbi::MD5Util {
namespace {

constexpr size_t kChunkSize = 1 << 20;

class Digest {
 public:
  Digest() {
    // The member's initialiser has run before this body, so a context that could not be allocated
    // shows up here as null.
    if (!_context || EVP_DigestInit_ex(_context.get(), EVP_md5(), nullptr) != 1) Fail("MD5 is not available");
  }

  void Add(std::string_view bytes) { EVP_DigestUpdate(_context.get(), bytes.data(), bytes.size()); }

  std::string Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    // This closes the digest, so nothing may be added after it.
    EVP_DigestFinal_ex(_context.get(), digest, &size);
    return fmt::format("{:02X}", fmt::join(digest, digest + size, ""));
  }

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> _context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

}  // namespace

std::string GetMD5(std::string_view bytes) {
  Digest digest;
  digest.Add(bytes);
  return digest.Finish();
}

std::string GetMd5FromStream(std::istream& stream, int64_t offset, int64_t /*count*/) {
  // With an offset of 0 or less, reading starts wherever the stream stands.
  if (offset > 0) stream.seekg(offset);
  Digest digest;
  const auto chunk = std::make_unique_for_overwrite<char[]>(kChunkSize);
  while (stream) {
    stream.read(chunk.get(), kChunkSize);
    // The last read usually comes up short and puts the stream in a failed state, yet its bytes
    // count. They are added before the loop tests the stream again.
    digest.Add({chunk.get(), static_cast<size_t>(stream.gcount())});
  }
  // A file that did not open has failed without reaching its end, so it skips the loop and raises
  // here. That is how GetMd5 comes to answer none for it.
  if (!stream.eof()) Fail("the bytes to digest could not be read to their end");
  return digest.Finish();
}

std::optional<std::string> GetMd5(const std::filesystem::path& fileName, int64_t offset, int64_t length) {
  try {
    std::ifstream file(fileName, std::ios::binary);
    return GetMd5FromStream(file, offset, length);
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::string GetMD5HashFromFile(const std::filesystem::path& path) {
  if (!Files::Exists(path)) Fail("<{0}>, 不存在", path.string());
  std::ifstream file(path, std::ios::binary);
  return GetMd5FromStream(file, 0, 0);
}

}  // namespace darbi::MD5Util
