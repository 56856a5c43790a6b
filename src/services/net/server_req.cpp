/*
 * Seal and Open derive the same key from a fixed prefix and uid, so uid must be set before Seal
 * and stay unchanged until Open.
 */
#include "services/net/server_req.h"

#include "build_settings.h"
#include "services/net/rc4.h"

namespace darbi {
namespace {

std::string KeyFor(const std::string& uid) { return std::string(settings::kRequestKeyPrefix) + uid; }

}  // namespace

void ServerReq::Seal(std::string_view message) { data = RC4::Encrypt_utf8(KeyFor(uid), message); }

std::string ServerReq::Open() const { return RC4::Decrypt_utf8(KeyFor(uid), data); }

}  // namespace darbi
