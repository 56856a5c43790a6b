/*
 * Checks the two folders from the command line and, only if both pass, starts an engine and packs
 * the content into the output folder. The option list points into a struct that the handler reads
 * when it runs.
 */
#include "app/pack/pack_command.h"

#include "app/pack/content.h"
#include "engine/engine.h"
#include "game.h"

namespace darbi {
namespace {

namespace fs = std::filesystem;

struct Arguments {
  std::string source;
  std::string out;
};

// Equal folders count as within, since their relative path is "."; /a/b in /a gives "b", but /a in
// /a/b gives "..".
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  return *fs::relative(fs::absolute(inner), fs::absolute(outer)).begin() != "..";
}

int Pack(const Arguments& arguments) {
  const auto& [source, out] = arguments;
  if (!fs::is_directory(source)) throw UsageError(fmt::format("there is no content folder \"{}\"", source));
  // The package replaces the whole folder, so a slip of the hand must not cost anybody's files.
  if (out.empty() || !CanHoldPackage(out)) throw UsageError(fmt::format("\"{}\" is neither empty nor a package", out));
  if (IsWithin(source, out) || IsWithin(out, source)) throw UsageError("SOURCE and OUT cannot lie within each other");

  const Engine engine;
  InstallGame();
  WritePackage(PackContent(source), out);
  return kExitSuccess;
}

}  // namespace

Command PackCommand() {
  // The handler's copy of this pointer keeps the struct alive for the addresses in the list.
  const auto arguments = std::make_shared<Arguments>();
  return {"pack",
          "Checks a content folder and turns it into a package",
          {{"SOURCE", &arguments->source, "The content folder"},
           {"OUT", &arguments->out, "The package's folder; an earlier package there is replaced"}},
          [arguments](std::ostream&) { return Pack(*arguments); }};
}

}  // namespace darbi
