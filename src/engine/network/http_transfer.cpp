/*
 * Carries requests through libcurl's multi interface. `HttpPump::Advance` moves the running
 * transfers on, gives each finished one its result through `End`, and ends those that have been
 * silent too long. A transfer may take several attempts: `Begin` resolves the address and sets up
 * a fresh handle, callbacks gather head and body into `_attempt`, and `End` either begins again
 * for a redirection or retry or leaves a response or an error. The pump must outlive its
 * transfers, since they take themselves off it when destroyed.
 */
#include "engine/network/http_transfer.h"

#include "engine/base/numeric.h"
#include "engine/base/text.h"

namespace darbi {
namespace {

constexpr int kMostRedirections = 10;
/// How soon a silence is noticed.
constexpr int kLongestSleepMilliseconds = 10;
// libcurl ends a transfer when a callback takes fewer bytes than it was given.
constexpr size_t kAbortTaking = 0;
constexpr const char* kNotSentAgain = "the connection closed before the answer came, and a POST is not sent again";

CURLM* MakeMulti() {
  [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
  return curl_multi_init();
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// From "HTTP/1.1 404 Not Found".
std::string ReasonOf(std::string_view statusLine) {
  // The reason follows the second space; "HTTP/2 404" has only one and gives an empty reason.
  const size_t start = statusLine.find(' ', statusLine.find(' ') + 1);
  return start == std::string_view::npos ? "" : std::string(statusLine.substr(start + 1));
}

}  // namespace

HttpPump::HttpPump(HttpRules startingRules)
    : rules(std::move(startingRules)), _multi(MakeMulti(), curl_multi_cleanup) {}

void HttpPump::Advance() {
  int count = 0;
  curl_multi_perform(_multi.get(), &count);
  while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
    (*std::ranges::find(_running, message->easy_handle, &HttpTransfer::_easy))->End(message->data.result);
  }
  // A copy, because `End` takes transfers out of `_running` and a retry puts them back.
  for (HttpTransfer* transfer : std::vector(_running)) transfer->CheckSilence();
}

void HttpPump::Wait() { curl_multi_poll(_multi.get(), nullptr, 0, kLongestSleepMilliseconds, nullptr); }

void HttpPump::Cancel() {
  _isCancelled = true;
  curl_multi_wakeup(_multi.get());
}

HttpTransfer::HttpTransfer(HttpPump& pump, const HttpRequest& request, HttpStreams streams)
    : _pump(pump), _request(request), _streams(std::move(streams)), _url(request.url), _retriesLeft(request.retries) {
  Begin();
}

HttpTransfer::~HttpTransfer() { Detach(); }

template <class T>
T HttpTransfer::Info(CURLINFO what) const {
  T value{};
  curl_easy_getinfo(_easy, what, &value);
  return value;
}

void HttpTransfer::Begin() {
  _attempt = {};
  try {
    // Resolved for each attempt, so a redirection has to pass the same rules as the first address.
    Configure(_pump.rules.Resolve(_url));
    if (curl_multi_add_handle(_pump._multi.get(), _easy) != CURLM_OK) Fail("the request cannot be started");
    _pump._running.push_back(this);
  } catch (const Error& refusal) {
    error = refusal.what();
    Detach();
  }
}

void HttpTransfer::Configure(const HttpDestination& destination) {
  const float connectSeconds = std::min(_request.connectSeconds, _pump.rules.longestWaitSeconds);
  _easy = curl_easy_init();
  curl_easy_setopt(_easy, CURLOPT_URL, destination.url.c_str());
  curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
  // Otherwise a proxy's reply to CONNECT would reach `TakeHeadLine` as if the server had sent it.
  curl_easy_setopt(_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, Truncate<long>(connectSeconds * 1000));
  // An empty name turns off proxies, also those named in the environment; a proxy elsewhere would
  // take loopback for itself.
  if (destination.isLoopback) curl_easy_setopt(_easy, CURLOPT_PROXY, "");
  if (_request.method == HttpMethod::Post) {
    const curl_off_t size = _streams.upload ? _streams.uploadSize : std::ssize(_request.body);
    curl_easy_setopt(_easy, CURLOPT_POST, 1L);
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
    // libcurl does not copy this body, so it must stay in place until the handle is gone. With an
    // upload stream the body comes through `GiveData` instead.
    if (!_streams.upload) curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _request.body.data());
  }
  SetHeaders(destination);
  SetCallbacks();
}

void HttpTransfer::SetHeaders(const HttpDestination& destination) {
  const auto add = [this](const std::string& line) { _headers = curl_slist_append(_headers, line.c_str()); };
  for (const auto& [name, value] : _request.headers) add(fmt::format("{}: {}", name, value));
  if (!destination.hostHeader.empty()) add("Host: " + destination.hostHeader);
  // Without a value these only keep the library from adding its own.
  add("Content-Type:");
  add("Expect:");
  curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
}

/// No exception may pass through the library.
template <size_t (HttpTransfer::*Step)(std::span<char>), size_t Abort>
size_t HttpTransfer::Callback(char* data, size_t size, size_t count, void* transfer) {
  HttpTransfer& self = *static_cast<HttpTransfer*>(transfer);
  try {
    const size_t result = (self.*Step)({data, size * count});
    self._attempt.lastSign = Clock::now();
    return result;
  } catch (const std::exception& error) {
    self._attempt.failure = ExceptionText(error);
    return Abort;
  }
}

void HttpTransfer::SetCallbacks() {
  // Called each time the request is about to go out on a connection. When a kept-alive connection closes before the
  // answer, libcurl would send the request again at once on a new one; the first may have been carried out, so a POST
  // goes out only once and ends without an answer instead.
  const curl_prereq_callback onConnected = [](void* transfer, char*, char*, int, int) {
    HttpTransfer& self = *static_cast<HttpTransfer*>(transfer);
    self._attempt.lastSign = Clock::now();
    if (self._request.method != HttpMethod::Post) return CURL_PREREQFUNC_OK;
    // Up to here a POST may be retried, since it has not gone out; from here on it may not.
    self._retriesLeft = 0;
    if (!std::exchange(self._attempt.isSent, true)) return CURL_PREREQFUNC_OK;
    self._attempt.failure = kNotSentAgain;
    return CURL_PREREQFUNC_ABORT;
  };
  curl_easy_setopt(_easy, CURLOPT_PREREQFUNCTION, onConnected);
  curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, (&Callback<&HttpTransfer::TakeHeadLine, kAbortTaking>));
  curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, (&Callback<&HttpTransfer::TakeData, kAbortTaking>));
  curl_easy_setopt(_easy, CURLOPT_READFUNCTION, (&Callback<&HttpTransfer::GiveData, CURL_READFUNC_ABORT>));
  for (const CURLoption data : {CURLOPT_PREREQDATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_READDATA}) {
    curl_easy_setopt(_easy, data, this);
  }
}

// Sees one head line at a time. The empty line closes a head, and `hasHead` keeps trailers after
// the body from being taken for a second one.
size_t HttpTransfer::TakeHeadLine(std::span<char> bytes) {
  const std::string_view line = Text::Trim({bytes.data(), bytes.size()});
  if (line.starts_with("HTTP/")) _attempt.response.reason = ReasonOf(line);
  // Answers below 200 only announce the real one.
  if (line.empty() && !_attempt.hasHead && Info<long>(CURLINFO_RESPONSE_CODE) >= kHttpOk) TakeHead();
  return _attempt.isBodyDeclined ? kAbortTaking : bytes.size();
}

void HttpTransfer::TakeHead() {
  const int status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
  _attempt.hasHead = true;
  _attempt.headSeconds = SecondsSince(_attempt.start);
  _attempt.response.status = status;

  curl_header* location = nullptr;
  if (_request.method == HttpMethod::Get && status / 100 == 3 &&
      curl_easy_header(_easy, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK) {
    // The count runs over the whole transfer: the tenth redirection is followed, the eleventh
    // raises, and `Callback` turns that into the attempt's failure.
    if (++_redirections > kMostRedirections) Fail("the request was redirected too often");
    // Joined to the address before routing, so a relative location keeps the named host and is
    // routed anew.
    _attempt.redirection = JoinUrl(_url, location->value);
    _attempt.isBodyDeclined = true;
  } else if (_streams.onHead) {
    _retriesLeft = 0;
    // The length is -1 when the server gives none.
    _attempt.isBodyDeclined = !_streams.onHead(status, Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T));
  }
}

size_t HttpTransfer::TakeData(std::span<char> bytes) {
  if (_streams.onData) {
    // Data handed on cannot be taken back, whereas a body kept in `_attempt` is dropped with it on
    // a retry.
    _retriesLeft = 0;
    _streams.onData({bytes.data(), bytes.size()});
  } else {
    _attempt.response.body.append(bytes.data(), bytes.size());
  }
  return bytes.size();
}

size_t HttpTransfer::GiveData(std::span<char> buffer) {
  _retriesLeft = 0;
  return _streams.upload ? _streams.upload(buffer) : 0;
}

void HttpTransfer::CheckSilence() {
  if (!_attempt.lastSign) return;
  // A body that is sent from memory passes no callback.
  const int64_t bytesSent = Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
  if (std::exchange(_attempt.bytesSent, bytesSent) != bytesSent) _attempt.lastSign = Clock::now();
  if (SecondsSince(*_attempt.lastSign) > std::min(_request.silenceSeconds, _pump.rules.longestWaitSeconds)) {
    End(CURLE_OPERATION_TIMEDOUT);
  }
}

void HttpTransfer::End(CURLcode code) {
  // Declining the body makes libcurl report an error, yet the head was all that was wanted, so
  // this counts as answered.
  const bool isAnswered = _attempt.hasHead && (code == CURLE_OK || _attempt.isBodyDeclined);
  // Reads the handle, so it comes before `Detach`.
  if (isAnswered) NoteTiming();
  Detach();
  if (!_attempt.redirection.empty()) {
    _url = _attempt.redirection;
    Begin();
  } else if (isAnswered) {
    response = std::move(_attempt.response);
  } else if (!_attempt.failure.empty()) {
    // A failure noted by a callback, such as an exception, goes ahead of the retries and is final.
    error = _attempt.failure;
  } else if (_retriesLeft > 0) {
    --_retriesLeft;
    Begin();
  } else {
    error = curl_easy_strerror(code == CURLE_OK ? CURLE_GOT_NOTHING : code);
  }
}

void HttpTransfer::NoteTiming() {
  // A redirection was timed too; only the last answered attempt's steps stay.
  timing.clear();
  double reached = 0;
  // libcurl's times count from the start, so a step is the difference: lookup at 0.02 and
  // connection at 0.05 give 0.02 and 0.03. A time that lies before `reached` gives 0.
  const auto step = [&](const char* name, double until) {
    timing.push_back({name, std::max(until - reached, 0.0)});
    reached = std::max(reached, until);
  };
  if (Info<long>(CURLINFO_NUM_CONNECTS) > 0) {
    step("DNS Lookup", Info<double>(CURLINFO_NAMELOOKUP_TIME));
    step("TCP Connection", Info<double>(CURLINFO_CONNECT_TIME));
    if (const auto secured = Info<double>(CURLINFO_APPCONNECT_TIME); secured > 0) step("TLS Negotiation", secured);
  }
  step("Request Sent", Info<double>(CURLINFO_PRETRANSFER_TIME));
  step("Waiting (TTFB)", Info<double>(CURLINFO_STARTTRANSFER_TIME));
  step("Headers", _attempt.headSeconds);
  step("Response Received", SecondsSince(_attempt.start));
}

void HttpTransfer::Detach() {
  // The handle leaves the pump first, then it is freed, then the headers it points to. The nulls
  // left behind make a second call, as from the destructor after `End`, do nothing.
  if (RemoveFirst(_pump._running, this)) curl_multi_remove_handle(_pump._multi.get(), _easy);
  curl_easy_cleanup(std::exchange(_easy, nullptr));
  curl_slist_free_all(std::exchange(_headers, nullptr));
}

}  // namespace darbi
