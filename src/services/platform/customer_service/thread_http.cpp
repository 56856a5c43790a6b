/*
 * Runs one POST on a worker thread and hands its outcome to the thread that calls `Update`.
 * `DoPost` sends a plain form, or a multipart body if there are file paths, and leaves the result
 * text and a final status behind. The atomic status and the two byte counts are what both threads
 * touch while the request runs; the result is read only once the status is final.
 */
#include "services/platform/customer_service/thread_http.h"

#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/loop/time.h"

namespace darbi {
namespace {

constexpr float kTimeoutSeconds = 10;
constexpr const char* kUploadUserAgent = "Mozilla/5.0 (Windows; U; Windows NT 6.1; zh-CN; rv:1.9.2.6)";

/// Such as "NotFound"; the number when the server gave no phrase.
std::string StatusName(const HttpResponse& response) {
  return response.reason.empty() ? std::to_string(response.status) : Text::Replace(response.reason, " ", "");
}

}  // namespace

void ThreadHttp::SetFilePaths(const std::optional<std::string>& text) {
  if (text && !text->empty()) _filePaths = FromJsonText<std::vector<std::string>>(*text);
}

void ThreadHttp::Post() {
  // The time in whole milliseconds, which becomes the stamp in the file names. It has to be set
  // before the worker starts, since the worker reads it.
  _nowTime = std::to_string(Truncate(Time::Now() * 1000));
  _worker.emplace([this](BlockingHttp& http) { DoPost(http); });
}

void ThreadHttp::Update() {
  const Status status = _status;
  // The status stays final, so a further `Update` would call back again; the owner ends this by
  // dropping the request. The callback receives copies, which outlive this object if the owner
  // lets go of it in there.
  if (status == StatusSuccess || status == StatusFail) _callBack(status == StatusSuccess, _result, CacheData);
}

float ThreadHttp::GetProgress() const {
  const int64_t total = _totalSize;
  // With 500 of 2000 bytes read this gives 0.25. The total stays 0 for a form, and until the
  // worker has loaded the files.
  return total == 0 ? 0 : static_cast<float>(static_cast<double>(_currentSize) / static_cast<double>(total));
}

void ThreadHttp::DoPost(BlockingHttp& http) {
  _status = StatusRunning;
  const HttpRequest request{.method = HttpMethod::Post,
                            .url = _url,
                            .headers = {{"Accept-Charset", "UTF-8"}, {"contentType", "UTF-8"}},
                            .connectSeconds = kTimeoutSeconds,
                            .silenceSeconds = kTimeoutSeconds};
  bool success = false;
  try {
    const HttpResponse response = _filePaths.empty() ? SendForm(http, request) : SendMultipart(http, request);
    success = response.status == kHttpOk;
    // For any other status the result is its name, and the body is not passed on.
    _result = success ? response.body : StatusName(response);
  } catch (const std::exception& error) {
    _result = ExceptionText(error);
    // A cancelled request ends in an exception too, but that is expected and not logged.
    if (!http.IsCancelled()) Log::Exception(error);
  }
  // Comes last, because `Update` takes a final status as leave to read `_result`.
  _status = success ? StatusSuccess : StatusFail;
}

HttpResponse ThreadHttp::SendForm(BlockingHttp& http, HttpRequest request) {
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
  request.body = EncodeForm(_data);
  Log::Info("SendURLData:{}", EncodeForm(LoggableData()));
  return http.Send(request);
}

HttpResponse ThreadHttp::SendMultipart(BlockingHttp& http, HttpRequest request) {
  MultipartBody body(_data, _filePaths, _nowTime);
  request.headers.emplace_back("Connection", "keep-alive");
  request.headers.emplace_back("User-Agent", kUploadUserAgent);
  request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + body.Boundary());
  Log::Info("SendFromData:{}", body.TextParts(LoggableData()));

  _totalSize = body.FileSize();
  const auto upload = [&](std::span<char> buffer) {
    const size_t count = body.Read(buffer);
    // Counts what has been handed to the HTTP client, without the text between the files.
    _currentSize = body.FileBytesRead();
    return count;
  };
  return http.Send(request, {.upload = upload, .uploadSize = body.Size()});
}

FormFields ThreadHttp::LoggableData() const {
  // Blanks a copy, so the fields to be sent keep their values.
  FormFields fields = _data;
  for (const char* secret : {"token", "sign"}) {
    if (std::string* value = fields.Find(secret)) value->clear();
  }
  return fields;
}

}  // namespace darbi
