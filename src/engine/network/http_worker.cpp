/*
 * Runs a job on a thread of its own and turns the pump's transfers, which do not block, into calls
 * that do. Cancelling the pump is the signal between the threads: it ends the loop in `Send`,
 * which then raises inside the job.
 */
#include "engine/network/http_worker.h"

#include "engine/loop/application.h"
#include "engine/network/http_transfer.h"

namespace darbi {

HttpResponse BlockingHttp::Send(const HttpRequest& request, HttpStreams streams) {
  HttpTransfer transfer(_pump, request, std::move(streams));
  while (!IsCancelled()) {
    _pump.Advance();
    if (transfer.IsOver()) break;
    _pump.Wait();
  }
  if (!transfer.IsOver()) Fail("the request was cancelled");
  if (!transfer.response) Fail("{}", transfer.error);
  return std::move(*transfer.response);
}

bool BlockingHttp::IsCancelled() const { return _pump.IsCancelled(); }

HttpWorker::HttpWorker(std::function<void(BlockingHttp&)> job)
    : _pump(std::make_unique<HttpPump>(HttpRules::Current())), _thread([this, job = std::move(job)] {
        BlockingHttp http(*_pump);
        Guarded([&] { job(http); });
      }) {
  if (Application::Settings().virtualClock) Application::OnStage(Stage::Network).Add(*this, &HttpWorker::Join);
}

HttpWorker::~HttpWorker() {
  // Comes before the join, which would otherwise wait for the job's requests to run their course.
  _pump->Cancel();
  Join();
}

void HttpWorker::Join() {
  if (_thread.joinable()) _thread.join();
}

}  // namespace darbi
