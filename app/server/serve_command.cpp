/*
 * Runs the local server as a foreground command. ServeCommand binds the command-line options to a
 * shared Arguments object, and Serve turns them into the server's options, prints the address and
 * sleeps until SIGINT or SIGTERM arrives. Leaving Serve then destroys the server.
 */
#include "app/server/serve_command.h"

#include <csignal>
#include <ostream>

#include "app/folders.h"
#include "app/server/local_server.h"
#include "engine/base/scope_exit.h"

namespace darbi {
namespace {

constexpr int kHighestPort = 65535;

struct Arguments {
  int port = 0;
  std::string package;
  std::string data;
};

int Serve(const Arguments& arguments, std::ostream& out) {
  if (arguments.port < 0 || arguments.port > kHighestPort) {
    throw UsageError(fmt::format("--port must be between 0 and {}", kHighestPort));
  }
  LocalServer::Options options = {.contentFolder = PackageFolder(arguments.package) / kServerFolder,
                                  .dataFolder = DataFolder(arguments.data) / kServerFolder,
                                  .port = arguments.port};

  // Blocked before the server's threads exist, so that they inherit it and the signal comes to the wait below.
  sigset_t endings, before;
  sigemptyset(&endings);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endings, &before);
  // Declared before the server, so it runs after the server's destructor: a second Ctrl+C during
  // shutdown stays pending until the old mask is back.
  const ScopeExit unblock([&] { pthread_sigmask(SIG_SETMASK, &before, nullptr); });

  const LocalServer server(options);
  // The flush lets a program reading through a pipe learn the chosen port while the command goes
  // on running.
  out << server.Url() << std::endl;
  int received = 0;
  sigwait(&endings, &received);
  return kExitSuccess;
}

}  // namespace

Command ServeCommand() {
  // Shared because the option table points into it and the action reads it after this function has
  // returned.
  const auto arguments = std::make_shared<Arguments>();
  return {"serve",
          "Runs the local stand-in for the game's servers, and prints its address",
          {{"--port", &arguments->port, "The port on 127.0.0.1 (default: a free one)"},
           {"--package", &arguments->package, "The packed game (default: \"package\" beside the program)"},
           {"--data", &arguments->data, "The persistent folder (default: in the user's data directory)"}},
          [arguments](std::ostream& out) { return Serve(*arguments, out); }};
}

}  // namespace darbi
