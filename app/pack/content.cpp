/*
 * Builds a whole package from a content folder. PackContent first rejects entries that no section
 * knows, then runs the sections in the order of kSections, all writing into one PackageBuilder.
 * Some also record what they read in its Content, which CheckValues and CheckReferences examine
 * once every section has run. Only then does Finish give the files, so an error at any step leaves
 * no result.
 */
#include "app/pack/content.h"

#include <algorithm>

#include "app/folders.h"
#include "app/pack/asset_sources.h"
#include "app/pack/references.h"
#include "app/pack/source_files.h"
#include "app/pack/tree_package.h"
#include "app/pack/values.h"
#include "engine/math/random.h"
#include "engine/script/vm.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/file/config_file.h"
#include "foundation/config/table_json.h"
#include "startup/assets/lua_file_writer.h"

namespace darbi {
namespace {

namespace fs = std::filesystem;

constexpr int kMaskSeed = 1;
constexpr char kFirstVersion[] = "1.0.0";

// Only a missing file gives the fallback; one that exists but is empty gives an empty text.
std::string TextOr(const fs::path& file, std::string_view fallback) {
  return fs::exists(file) ? TextAsset{Files::Read(file)}.Text() : std::string(fallback);
}

void PackVersion(const fs::path& file, PackageBuilder& package) {
  // Trimming lets the file end with a line break, which would otherwise become part of the last
  // number.
  const std::string version(Text::Trim(TextOr(file, kFirstVersion)));
  const std::vector<std::string> parts = Text::Split(version, ".");
  // A part that is no number gives an empty optional, which compares as less than 0, so "1.x.0"
  // fails just as "1.-2.0" does. "1.2" fails for having two parts.
  if (parts.size() != 3 || !std::ranges::all_of(parts, [](auto& part) { return Text::ParseInt(part) >= 0; })) {
    Fail("{}: a version is three numbers, like {}", file.string(), kFirstVersion);
  }
  package.AddBundleFolderFile("version.txt", version);
}

void PackVersionData(const fs::path& file, PackageBuilder& package) {
  package.AddBundleFolderFile("Config/v.bytes", TextOr(file, ""));
}

void PackStartupConfig(const fs::path& file, PackageBuilder& package) {
  package.NamedBundle("Config/StartupConfig").Add(TextAsset::kTextKind, "config", TextOr(file, ""));
}

/// A table whose key the game never asks for would be lost without a word.
void CheckPostfix(const TableKey& key) {
  const std::optional<int> language = Text::ParseInt(key.postfix);
  if (!ConfigDataMgr::GetConfigPostFix(*key.type)) {
    if (!key.postfix.empty()) Fail("{} is the same in every language, so no number follows its name", key.type->name);
  } else if (!language || std::to_string(*language) != key.postfix) {
    Fail("a text table's name ends with the number of its language, as in {}0", key.type->name);
  }
}

// All the tables go into one ConfigFile, which becomes a single asset. Its bytes are made only
// after the last table is in and the seed is fixed.
void PackTables(const fs::path& folder, PackageBuilder& package) {
  ConfigFile tables;
  SourceNames names;
  ForEachSource(folder, ".json", [&](const fs::path& file, const Bytes& content) {
    const TableKey key = TableKey::Parse(names.Take(file));
    CheckPostfix(key);
    ConfigTable<void> rows = TableFromJson(*key.type, Json::Parse(content));
    package.Content().tables.TryAdd(std::string(key.type->name), {file.string(), rows});
    // This moves the rows away, so they must be entered in the builder's Content before it.
    tables.AddObject(*key.type, std::move(rows), key.postfix);
  });
  // The masks are random draws, which must not depend on what has been drawn before.
  Random::FixSeed(kMaskSeed);
  const Bytes bytes = ReadAt(folder.string(), [&] { return tables.ToBytes(); });
  package.NamedBundle("Config/Config").Add(TextAsset::kBytesKind, "Config", bytes);
}

void PackTreeFolder(const fs::path& folder, PackageBuilder& package) {
  package.NamedBundle("Config/b").Add(TextAsset::kBytesKind, "b", PackTrees(folder, package.Content()));
}

// Compiles the text without running it, so that a syntax error stops the packing. The "@" tells
// Lua that the chunk's name is a file name, which it then shows as such in its messages.
void CheckSyntax(script::Vm& vm, const fs::path& file, std::string_view text) {
  try {
    vm.Compile(text, "@" + file.filename().string());
  } catch (const Error& error) {
    // Nothing has run, so the traceback below the first line says nothing.
    const std::string_view message = error.what();
    // A message of a single line has no line break to find, and substr then keeps all of it.
    Fail("{}: {}", file.string(), message.substr(0, message.find('\n')));
  }
}

void PackScripts(const fs::path& folder, PackageBuilder& package) {
  const std::vector<fs::path> files = SourceFiles(folder, ".lua");
  // Without scripts no bundle is made at all.
  if (files.empty()) return;
  // One machine serves all the files: they are only compiled, so no script can leave anything
  // behind that affects the next.
  script::Vm vm;
  LuaFileWriter scripts;
  for (const fs::path& file : files) {
    // Lua takes a byte-order mark for a syntax error.
    const std::string text = TextAsset{Files::Read(file)}.Text();
    CheckSyntax(vm, file, text);
    scripts.Add(file.string(), text);
  }
  const Bytes bytes = ReadAt(folder.string(), [&] { return scripts.Pack(); });
  package.NamedBundle("Lua/Lua").Add(TextAsset::kBytesKind, "lua", bytes);
}

void CopyServerFiles(const fs::path& folder, PackageBuilder& package) {
  // The files keep their folders and bytes: "data/a.txt" in the source becomes "data/a.txt" below
  // the server folder of the package.
  ForEachSource(folder, {}, [&](const fs::path& file, const Bytes& content) {
    package.AddFile(kServerFolder / file.lexically_relative(folder), content);
  });
}

/// One file or folder at the top of the content. It is packed even when it is missing, as an empty one.
struct Section {
  std::string_view name;
  // The path may not exist, so each function must cope with a missing source, as TextOr does for
  // the single files.
  void (*pack)(const fs::path& source, PackageBuilder& package);
};

// The names are also the full list of what a content folder may hold, so a new section needs only
// a row here and its function.
constexpr Section kSections[] = {
    {"version.txt", &PackVersion},
    {"version_data.txt", &PackVersionData},
    {"startup.txt", &PackStartupConfig},
    {"tables", &PackTables},
    {"trees", &PackTreeFolder},
    {"scripts", &PackScripts},
    {"scenes", &PackScenes},
    {"assets", &PackAssets},
    {"builtin", &PackBuiltInAssets},
    {"ui", &PackInterface},
    {"languages", &PackLanguages},
    {"fonts", &PackFonts},
    {"shaders", &PackShaders},
    {kServerFolder, &CopyServerFiles},
};

}  // namespace

PackageFiles PackContent(const fs::path& source) {
  std::vector<std::string_view> known;
  for (const Section& section : kSections) known.push_back(section.name);
  for (const fs::path& entry : SourceEntries(source)) {
    // Because a missing section is packed as empty, a misspelt folder such as "table" would
    // otherwise drop its content without a word.
    if (Contains(known, entry.filename().string())) continue;
    Fail("{}: a content folder holds only {}", entry.string(), fmt::join(known, ", "));
  }

  PackageBuilder package;
  for (const Section& section : kSections) section.pack(source / section.name, package);
  // The checks need the records of every section, so they must follow the loop, and they come
  // before Finish so that faulty content yields no package.
  CheckValues(package.Content());
  CheckReferences(package.Content());
  return package.Finish();
}

}  // namespace darbi
