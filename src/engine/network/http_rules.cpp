/*
 * Decides where a request may go and at which address. `Resolve` parses the address with libcurl's
 * URL functions, swaps in the origin of a route if the host has one, and only then applies the
 * loopback and ".invalid" checks, raising when one fails. `JoinUrl` uses the same parser for
 * relative addresses.
 */
#include "engine/network/http_rules.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/loop/application.h"

namespace darbi {
namespace {

class Url {
 public:
  explicit Url(const std::string& text) { Follow(text); }

  /// Takes an absolute address, or one relative to the present. The error leaves it out: it may hold a secret.
  void Follow(const std::string& text) {
    // A NUL would end the text early in `c_str()`, and libcurl refuses raw spaces, so "a b" is
    // passed as "a%20b".
    const CURLUcode code = Text::Contains(text, std::string_view("\0", 1))
                               ? CURLUE_MALFORMED_INPUT
                               : curl_url_set(_parts.get(), CURLUPART_URL, Text::Replace(text, " ", "%20").c_str(), 0);
    if (code != CURLUE_OK) Fail("the address is not valid: {}", curl_url_strerror(code));
  }

  /// Empty when the address has no such part.
  std::string Get(CURLUPart part) const {
    char* text = nullptr;
    curl_url_get(_parts.get(), part, &text, 0);
    const std::unique_ptr<char, void (*)(void*)> owner(text, curl_free);
    return text ? text : "";
  }

  void TakeOriginOf(const Url& other) {
    for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
      const std::string value = other.Get(part);
      // Null clears the part, so a port of the old address, such as 444, does not survive a route
      // to an origin without one.
      curl_url_set(_parts.get(), part, value.empty() ? nullptr : value.c_str(), 0);
    }
  }

  std::string Host() const { return Text::ToLower(Get(CURLUPART_HOST)); }

 private:
  std::unique_ptr<CURLU, void (*)(CURLU*)> _parts{curl_url(), curl_url_cleanup};
};

bool IsLoopback(const std::string& host) {
  in_addr address{};
  return host == "localhost" || host == "[::1]" ||
         (inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET);
}

}  // namespace

HttpRules& HttpRules::Current() { return Global<HttpRules>(); }

HttpRules::HttpRules()
    : loopbackOnly(Application::Settings().loopbackOnly),
      longestWaitSeconds(Application::Settings().longestNetworkWaitSeconds) {}

HttpDestination HttpRules::Resolve(const std::string& url) const {
  Url address(url);
  const std::string scheme = address.Get(CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") Fail("only http and https addresses can be requested, not {}", scheme);

  HttpDestination destination;
  if (const std::string* origin = routes.Find(address.Host())) {
    const std::string port = address.Get(CURLUPART_PORT);
    // Taken before the origin is replaced, since the server should still see the name that was
    // asked for.
    destination.hostHeader = port.empty() ? address.Host() : address.Host() + ":" + port;
    address.TakeOriginOf(Url(*origin));
  }
  // Read after routing, so a ".invalid" name that is routed to loopback passes, also with
  // `loopbackOnly` set.
  const std::string host = address.Host();
  destination.url = address.Get(CURLUPART_URL);
  destination.isLoopback = IsLoopback(host);
  if (host.ends_with(".invalid") || (loopbackOnly && !destination.isLoopback)) Fail("there is no route to {}", host);
  return destination;
}

std::string JoinUrl(const std::string& base, const std::string& relative) {
  Url address(base);
  address.Follow(relative);
  return address.Get(CURLUPART_URL);
}

}  // namespace darbi
