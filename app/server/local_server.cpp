#include "app/server/local_server.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "app/folders.h"
#include "app/server/game_server.h"
#include "app/server/http_server.h"
#include "engine/base/log.h"
#include "foundation/toolkits/compression.h"

namespace darbi {
namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr size_t kWorkers = 4;
constexpr size_t kMaxBodyBytes = 16 << 20;
constexpr int kHttpBadRequest = 400;
constexpr int kHttpServerError = 500;

/// Reads the body as it is. Left to itself the library would take one without a content type for a small form.
Bytes ReadBody(const httplib::Request& request, const httplib::ContentReader& reader) {
  Bytes body;
  if (request.is_multipart_form_data()) return body;
  reader([&](const char* data, size_t size) {
    body.append(data, size);
    return true;
  });
  return body;
}

/// The value of "name:value" among the details of a client log record.
std::optional<std::string> FindDetail(std::string_view record, std::string_view name) {
  for (const std::string& detail : Text::Split(record, "|#")) {
    if (detail.starts_with(name)) return detail.substr(name.size());
  }
  return std::nullopt;
}

}  // namespace

class LocalServer::Service {
 public:
  explicit Service(const Options& options)
      : _rolesLock(options.dataFolder),
        _contentFolder(options.contentFolder),
        _game(server::GameRules::Load(ContentPath("game.json")), options.dataFolder / "roles.json", options.seed) {
    Configure();
    AddRoutes();
    Listen(options.port);
  }

  ~Service() {
    _http.stop();
    _listener.join();
  }

  int Port() const { return _port; }
  std::string Url() const { return fmt::format("http://{}:{}", kHost, _port); }
  std::string GameUrl() const { return Url() + "/game/"; }

  std::vector<Step> Steps() const {
    const std::scoped_lock lock(_mutex);
    return _steps;
  }

 private:
  using Request = httplib::Request;
  using Response = httplib::Response;

  std::filesystem::path ContentPath(const char* name) const {
    return _contentFolder.empty() ? _contentFolder : _contentFolder / name;
  }

  void Configure() {
    _http.set_tcp_nodelay(true);
    _http.set_payload_max_length(kMaxBodyBytes);
    // In place of the library's default, which lets a second server share the port unnoticed.
    _http.set_socket_options([](socket_t socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
  }

  void AddRoutes() {
    _http.set_mount_point("/cdn/", ContentPath("cdn").string());
    _http.Get(R"(.*/config\.txt)",
              [this](const Request&, Response& response) { response.set_content(ConfigText(), "text/plain"); });
    _http.Post(R"(/game/(\w+))",
               [this](const Request& request, Response& response, const httplib::ContentReader& reader) {
                 AnswerGame(request.matches[1].str(), ReadBody(request, reader), response);
               });
    _http.Post("/", [this](const Request& request, Response& response, const httplib::ContentReader& reader) {
      TakeClientLog(ReadBody(request, reader), response);
    });
  }

  void Listen(int port) {
    _port = port == 0 ? _http.bind_to_any_port(kHost) : _http.bind_to_port(kHost, port) ? port : -1;
    if (_port < 0) Fail("cannot listen on {}:{}", kHost, port);
    _listener = std::thread([this] {
      try {
        _http.listen_after_bind();
      } catch (const std::exception& error) {
        // Refused from now on, the game's requests fail at once instead of waiting for an answer.
        _http.stop();
        LogQuietly("the local server stopped serving: {}", ExceptionText(error));
      }
      _hasEnded = true;
    });
    // A stop that comes before it runs would be lost.
    while (!_http.is_running() && !_hasEnded) std::this_thread::yield();
  }

  /// The file's items come first, since a key's first value is the one that counts.
  std::string ConfigText() const {
    const std::filesystem::path file = ContentPath("config.txt");
    std::string text = Files::Exists(file) ? Text::Replace(Files::Read(file), "{server}", Url()) : "";
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    return text + fmt::format("game_server={}\nlog_server={}/\ncdn={}/cdn", GameUrl(), Url(), Url());
  }

  void AnswerGame(std::string_view protocol, std::string_view body, Response& response) {
    server::GameServer::Reply reply;
    try {
      const std::scoped_lock lock(_mutex);
      reply = _game.Handle(protocol, body);
    } catch (const std::exception& error) {
      // The roles stay as they were: they change only once the answer is made and saved.
      LogQuietly("the local server could not answer {}: {}", protocol, ExceptionText(error));
      reply = {kHttpServerError, Json::Object{{"error", ExceptionText(error)}}};
    }
    response.status = reply.httpStatus;
    response.set_content(reply.body.Dump(), "application/json");
  }

  void TakeClientLog(std::string_view body, Response& response) {
    try {
      const Json envelopes = Json::Parse(ToolKits::Depress(body));
      for (const Json& envelope : envelopes.AsArray()) NoteStep(server::MemberOr<std::string>(envelope, "body"));
    } catch (const Error& error) {
      response.status = kHttpBadRequest;
      response.set_content(error.what(), "text/plain");
    }
  }

  void NoteStep(std::string_view record) {
    const auto code = FindDetail(record, "step_code:");
    const auto sequence = Text::ParseInt(FindDetail(record, "sequence:").value_or(""));
    if (!code || !sequence) return;
    const std::scoped_lock lock(_mutex);
    _steps.push_back({*code, *sequence});
  }

  /// The roles are this server's alone.
  FolderLock _rolesLock;
  std::filesystem::path _contentFolder;
  /// Guards the game and the steps.
  mutable std::mutex _mutex;
  server::GameServer _game;
  std::vector<Step> _steps;

  HttpServer _http{kWorkers};
  int _port = 0;
  std::atomic<bool> _hasEnded = false;
  std::thread _listener;
};

LocalServer::LocalServer(const Options& options) : _service(std::make_unique<Service>(options)) {}

LocalServer::~LocalServer() = default;

int LocalServer::Port() const { return _service->Port(); }

std::string LocalServer::Url() const { return _service->Url(); }

std::string LocalServer::GameUrl() const { return _service->GameUrl(); }

std::vector<LocalServer::Step> LocalServer::Steps() const { return _service->Steps(); }

}  // namespace darbi
