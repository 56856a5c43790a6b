/*
 * Runs the main thread's HTTP requests over one pump and hands each result to its call.
 * `Http::Send` queues a call; off the virtual clock its transfer starts at once, on it only when
 * its turn comes. Once a frame `Update` advances the transfers, and for those that are over it
 * moves the outcome into the call, finishes it and runs its handler. A package file takes the same
 * queue with its outcome already set, so callers see it end as a fetch does.
 */
#include "engine/network/http.h"

#include <list>

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/loop/application.h"
#include "engine/network/http_transfer.h"

namespace darbi {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirstErrorStatus = 400;
constexpr std::string_view kFileScheme = "file://";
/// How long quitting waits for the requests under way, such as a farewell to the server.
constexpr std::chrono::milliseconds kLastChance(500);

class HttpClient : public Tracked {
 public:
  HttpClient() { Application::OnStage(Stage::Network).Add(*this, &HttpClient::Update); }

  ~HttpClient() override {
    // One deadline serves all requests, so quitting waits about half a second in total, not for
    // each. Handlers are not run here.
    const auto deadline = Clock::now() + kLastChance;
    for (Pending& pending : _pending) Complete(pending, deadline);
  }

  void UseRules(const HttpRules& rules) { _pump.rules = rules; }

  /// A call that has its outcome already only waits for its frame.
  void Add(std::shared_ptr<HttpCall> call) {
    Pending& pending = _pending.emplace_back(Pending{std::move(call)});
    // On the virtual clock requests go out one after another, so that the server too sees the same order each run.
    if (_isVirtual) return;
    Start(pending);
    _pump.Advance();
  }

 private:
  struct Pending {
    std::shared_ptr<HttpCall> call;
    std::unique_ptr<HttpTransfer> transfer;
    int64_t frame = Time::FrameCount();
    Clock::time_point start = Clock::now();

    bool IsRunning() const { return transfer && !transfer->IsOver(); }
  };

  void Start(Pending& pending) {
    if (pending.transfer || pending.call->response || !pending.call->error.empty()) return;
    pending.transfer = std::make_unique<HttpTransfer>(_pump, pending.call->request);
  }

  void Complete(Pending& pending, Clock::time_point deadline) {
    Start(pending);
    while (pending.IsRunning() && Clock::now() < deadline) {
      _pump.Advance();
      if (pending.IsRunning()) _pump.Wait();
    }
  }

  void Update() {
    if (_pending.empty()) return;
    _pump.Advance();
    // What the handlers send is appended, and left for a later frame.
    for (auto next = _pending.begin(); next != _pending.end() && next->frame < Time::FrameCount();) {
      // Stepping on before the erase keeps `next` valid, and a list lets handlers append
      // meanwhile.
      const auto pending = next++;
      // There is no deadline here: the frame blocks until this transfer is over, by an answer, an
      // error or a timeout.
      if (_isVirtual) Complete(*pending, Clock::time_point::max());
      if (pending->IsRunning()) continue;
      Finish(*pending);
      _pending.erase(pending);
    }
  }

  static void Finish(Pending& pending) {
    HttpCall& call = *pending.call;
    if (pending.transfer) {
      call.response = std::move(pending.transfer->response);
      call.error = std::move(pending.transfer->error);
      call.timing = std::move(pending.transfer->timing);
    }
    // The response stays beside the error, so a handler can still read the body of a 404.
    if (call.response && call.response->status >= kFirstErrorStatus) {
      call.error = fmt::format("HTTP {} {}", call.response->status, call.response->reason);
    }
    call.timing.push_back({"Finished in", std::chrono::duration<double>(Clock::now() - pending.start).count()});
    call.Finish();
    if (call.handler) Guarded([&] { call.handler(call); });
  }

  const bool _isVirtual = Application::Settings().virtualClock;
  // Declared ahead of `_pending` so that it is destroyed after it: a transfer still takes itself
  // off the pump in its destructor.
  HttpPump _pump{HttpRules::Current()};
  std::list<Pending> _pending;
};

Bytes ReadInsidePackage(std::string_view address) {
  if (address.starts_with(kFileScheme)) address.remove_prefix(kFileScheme.size());
  const auto folder = std::filesystem::absolute(Application::Settings().packageFolder / ".").lexically_normal();
  const auto name = (std::filesystem::current_path() / address).lexically_normal().lexically_relative(folder);
  if (!Files::IsSafeRelativeName(name.string())) Fail("{} is not in the package", address);
  return Files::Read(folder / name);
}

}  // namespace

std::shared_ptr<HttpCall> Http::Send(HttpRequest request, HttpCall::Handler handler) {
  const auto call = std::make_shared<HttpCall>();
  call->request = std::move(request);
  call->handler = std::move(handler);
  Global<HttpClient>().Add(call);
  return call;
}

std::shared_ptr<HttpCall> Http::ReadPackageFile(std::string_view address) {
  const auto call = std::make_shared<HttpCall>();
  try {
    call->response = HttpResponse{.status = kHttpOk, .body = ReadInsidePackage(address)};
  } catch (const Error& error) {
    call->error = error.what();
  }
  Global<HttpClient>().Add(call);
  return call;
}

void Http::Route(std::string_view hostName, std::string origin) {
  HttpRules::Current().routes.Set(Text::ToLower(hostName), std::move(origin));
  // The pump holds a copy of the rules. A request under way meets the new route at its next
  // redirection or retry.
  Global<HttpClient>().UseRules(HttpRules::Current());
}

}  // namespace darbi
