// The sample game with its tables spoilt on purpose, in ways that a hand or a tool may spoil a game team's own: rows
// dropped, lists cut short, numbers set to 0, below 0 or far too large. A fight may fail or be lost, but the program
// never crashes or runs on for ever, and what it reports names what was wrong.
#include <cctype>
#include <cstdlib>
#include <random>
#include <regex>
#include <span>
#include <thread>

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/json/json.h"
#include "sample_paths.h"
#include "tests/app/child_process.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// How many variants `make test` plays; `make soak` asks for more through the environment.
constexpr int kQuickVariants = 5;
/// Far more than any healthy chapter takes, even with a stalled one's own limit of game time.
constexpr auto kPlayLimit = 120s;
constexpr auto kPackLimit = 60s;

/// A count of things to make or repeat stays small even when "huge", so that a variant tests the rules rather than
/// the machine's memory.
constexpr int64_t kLargeCount = 40;

/// One table of the content folder, as it was read.
struct Table {
  std::string name;
  fs::path file;
  Json rows;
};

/// The files of a folder, by name: the order in which a folder lists them differs from one file system to another,
/// and a variant's number has to draw the same mistake on every machine.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files(fs::directory_iterator(folder), {});
  std::ranges::sort(files);
  return files;
}

std::vector<Table> ReadTables(const fs::path& content) {
  std::vector<Table> tables;
  for (const auto& entry : fs::recursive_directory_iterator(content / "tables")) {
    if (entry.path().extension() != ".json") continue;
    tables.push_back(
        {entry.path().stem().string(), fs::relative(entry.path(), content), Json::Parse(Files::Read(entry.path()))});
  }
  std::ranges::sort(tables, {}, &Table::name);
  return tables;
}

/// A place in a document: the index of an element or of a member, from the top down.
using JsonPath = std::vector<size_t>;

Json Replaced(const Json& node, std::span<const size_t> path, const Json& replacement) {
  if (path.empty()) return replacement;
  if (node.IsArray()) {
    Json::Array elements = node.AsArray();
    elements[path[0]] = Replaced(elements[path[0]], path.subspan(1), replacement);
    return elements;
  }
  Json::Object members = node.AsObject();
  members[path[0]].second = Replaced(members[path[0]].second, path.subspan(1), replacement);
  return members;
}

const Json& At(const Json& node, std::span<const size_t> path) {
  if (path.empty()) return node;
  return At(node.IsArray() ? node.AsArray()[path[0]] : node.AsObject()[path[0]].second, path.subspan(1));
}

/// Every number and every list under a row, with the name of the row's field that holds it.
void CollectPlaces(const Json& node, JsonPath& path, const std::string& field,
                   std::vector<std::pair<JsonPath, std::string>>& numbers,
                   std::vector<std::pair<JsonPath, std::string>>& lists) {
  if (node.IsNumber()) numbers.emplace_back(path, field);
  if (node.IsArray()) {
    if (!node.AsArray().empty()) lists.emplace_back(path, field);
    for (size_t i = 0; i < node.AsArray().size(); ++i) {
      path.push_back(i);
      CollectPlaces(node.AsArray()[i], path, field, numbers, lists);
      path.pop_back();
    }
  }
  if (node.IsObject()) {
    for (size_t i = 0; i < node.AsObject().size(); ++i) {
      path.push_back(i);
      CollectPlaces(node.AsObject()[i].second, path, field, numbers, lists);
      path.pop_back();
    }
  }
}

bool CountsThings(std::string_view field) {
  static const std::regex counts("count|num|times|max|limit|random|param|function|need|overlay",
                                 std::regex::icase | std::regex::optimize);
  return std::regex_search(field.begin(), field.end(), counts);
}

/// One spoilt copy of the content: which file changed, to what, and in words. A script is changed as text.
struct Spoilt {
  fs::path file;
  Json rows;
  std::string what;
  std::optional<std::string> text;
};

std::string RowName(const Table& table, size_t row) {
  const Json& first = table.rows.AsArray()[row];
  const std::string id = first.IsObject() && !first.AsObject().empty() ? first.AsObject().front().second.Dump() : "?";
  return fmt::format("{} {}", table.name, id);
}

Spoilt DropRows(const Table& table, std::mt19937& random) {
  Json::Array rows = table.rows.AsArray();
  const size_t count = std::uniform_int_distribution<size_t>(1, std::max<size_t>(1, rows.size() / 3))(random);
  std::vector<std::string> dropped;
  for (size_t i = 0; i < count && !rows.empty(); ++i) {
    const size_t row = std::uniform_int_distribution<size_t>(0, rows.size() - 1)(random);
    const Json& first = rows[row];
    dropped.push_back(first.IsObject() && !first.AsObject().empty() ? first.AsObject().front().second.Dump() : "?");
    rows.erase(rows.begin() + static_cast<ptrdiff_t>(row));
  }
  return {table.file, rows, fmt::format("{}: rows {} dropped", table.name, fmt::join(dropped, ", "))};
}

/// Spoils a number or cuts a list in one row; none when the row has neither.
std::optional<Spoilt> SpoilRow(const Table& table, std::mt19937& random) {
  const Json::Array& rows = table.rows.AsArray();
  const size_t row = std::uniform_int_distribution<size_t>(0, rows.size() - 1)(random);
  if (!rows[row].IsObject()) return std::nullopt;
  std::vector<std::pair<JsonPath, std::string>> numbers, lists;
  const Json::Object& fields = rows[row].AsObject();
  // The first field is the row's id, which dropping rows covers.
  for (size_t i = 1; i < fields.size(); ++i) {
    JsonPath path{row, i};
    CollectPlaces(fields[i].second, path, fields[i].first, numbers, lists);
  }
  const bool cut = !lists.empty() && (numbers.empty() || std::bernoulli_distribution(0.3)(random));
  if (cut) {
    const auto& [path, field] = lists[std::uniform_int_distribution<size_t>(0, lists.size() - 1)(random)];
    const Json::Array& list = At(table.rows, path).AsArray();
    const size_t length = std::uniform_int_distribution<size_t>(0, list.size() - 1)(random);
    return Spoilt{table.file,
                  Replaced(table.rows, path, Json::Array(list.begin(), list.begin() + static_cast<ptrdiff_t>(length))),
                  fmt::format("{}: {} cut to {} of {}", RowName(table, row), field, length, list.size())};
  }
  if (numbers.empty()) return std::nullopt;
  const auto& [path, field] = numbers[std::uniform_int_distribution<size_t>(0, numbers.size() - 1)(random)];
  const bool isInteger = At(table.rows, path).IsInteger();
  const Json huge = CountsThings(field) ? Json(kLargeCount) : isInteger ? Json(2147483647) : Json(3.0e38);
  const Json choices[] = {Json(0), Json(-1), isInteger ? Json(-2147483647) : Json(-3.0e38), huge};
  const Json& value = choices[std::uniform_int_distribution<size_t>(0, std::size(choices) - 1)(random)];
  return Spoilt{
      table.file, Replaced(table.rows, path, value),
      fmt::format("{}: {} {} set to {}", RowName(table, row), field, At(table.rows, path).Dump(), value.Dump())};
}

const Table* FindTable(const std::vector<Table>& tables, std::string_view name) {
  const auto table = std::ranges::find(tables, name, &Table::name);
  return table == tables.end() ? nullptr : &*table;
}

int64_t RowId(const Json& row) { return row.AsObject().front().second.AsInteger(); }

/// The integers that a field holds, at any depth; of a list of pairs such as a dungeon's maps, the first of each.
void CollectIds(const Json& value, std::vector<int64_t>& ids) {
  if (value.IsInteger()) ids.push_back(value.AsInteger());
  if (!value.IsArray()) return;
  for (const Json& element : value.AsArray()) {
    if (element.IsArray() && !element.AsArray().empty()) {
      CollectIds(element.AsArray().front(), ids);
    } else {
      CollectIds(element, ids);
    }
  }
}

/// The ids that the skills' trees name in one of their actions. Plain searches: the workers would otherwise compile
/// patterns at once.
std::vector<int64_t> IdsInSkillTrees(std::string_view action) {
  std::vector<int64_t> ids;
  const std::string call = fmt::format("Self::{}(", action);
  for (const fs::path& file : FilesIn(fs::path(kSampleContent) / "trees/skills")) {
    const std::string text = Files::Read(file);
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      const size_t digits = at + call.size();
      size_t end = digits;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      if (end > digits) ids.push_back(std::stoll(text.substr(digits, end - digits)));
    }
  }
  return ids;
}

/// A row that another row, a tree or a dungeon names, dropped; none when nothing names a row of that table.
std::optional<Spoilt> DropNamedRow(const std::vector<Table>& tables, std::mt19937& random) {
  // Where ids are named ("trees" for the skills' trees), and which table they name.
  static const std::array<std::array<std::string_view, 3>, 12> kReferences{{
      {"EmitterConfig", "BulletID", "BulletConfig"},
      {"BulletConfig", "countID", "CountConfig"},
      {"MonsterConfig", "Skills", "SkillConfig"},
      {"HeroConfig", "Skill", "SkillConfig"},
      {"MonsterSpawnConfig", "MonsterID", "MonsterConfig"},
      {"DungeonConfig", "MapID", "SceneConfig"},
      {"DungeonInfo", "Needdungeon", "DungeonConfig"},
      {"DungeonConfig", "RandomTips", "CommonTextConfig0"},
      {"MonsterConfig", "BornBuff", "BuffConfig"},
      {"trees", "DoEmitter", "EmitterConfig"},
      {"trees", "AddBuff", "BuffConfig"},
      {"trees", "CallMonster", "MonsterConfig"},
  }};
  const auto& [from, field, to] = kReferences[std::uniform_int_distribution<size_t>(0, kReferences.size() - 1)(random)];
  const Table* target = FindTable(tables, to);
  if (!target) return std::nullopt;
  std::vector<int64_t> named;
  if (from == "trees") {
    named = IdsInSkillTrees(field);
  } else if (const Table* source = FindTable(tables, from)) {
    for (const Json& row : source->rows.AsArray()) {
      if (const Json* value = row.Find(std::string(field))) CollectIds(*value, named);
    }
  }
  const Json::Array& rows = target->rows.AsArray();
  std::erase_if(
      named, [&](int64_t id) { return std::ranges::none_of(rows, [&](const Json& row) { return RowId(row) == id; }); });
  if (named.empty()) return std::nullopt;
  const int64_t id = named[std::uniform_int_distribution<size_t>(0, named.size() - 1)(random)];
  Json::Array kept;
  for (const Json& row : rows) {
    if (RowId(row) != id) kept.push_back(row);
  }
  return Spoilt{target->file, kept, fmt::format("{}: row {}, which {} {} names, dropped", to, id, from, field)};
}

/// A count row whose damage has neither a general entry nor one for any kind of unit that the fight has.
std::optional<Spoilt> CountRowWithoutItsKeys(const std::vector<Table>& tables, std::mt19937& random) {
  const Table* counts = FindTable(tables, "CountConfig");
  if (!counts) return std::nullopt;
  Json::Array rows = counts->rows.AsArray();
  const size_t row = std::uniform_int_distribution<size_t>(0, rows.size() - 1)(random);
  Json::Object fields = rows[row].AsObject();
  for (auto& [name, value] : fields) {
    if (name != "Damage" || !value.IsObject() || value.AsObject().empty()) continue;
    value = Json::Object{{"99", value.AsObject().front().second}};
    rows[row] = fields;
    return Spoilt{counts->file, rows, fmt::format("CountConfig {}: Damage has only the key 99", RowId(rows[row]))};
  }
  return std::nullopt;
}

/// A question of the back key, dropped or left without its buttons.
std::optional<Spoilt> SpoilTip(const std::vector<Table>& tables, std::mt19937& random) {
  const Table* tips = FindTable(tables, "SystemTipConfig0");
  if (!tips) return std::nullopt;
  const int64_t id = std::bernoulli_distribution(0.5)(random) ? 29 : 33;
  const bool drops = std::bernoulli_distribution(0.5)(random);
  Json::Array rows;
  for (const Json& row : tips->rows.AsArray()) {
    if (RowId(row) != id) {
      rows.push_back(row);
    } else if (!drops) {
      Json::Object fields;
      for (const auto& member : row.AsObject()) {
        if (member.first != "ConfirmName" && member.first != "CancelName") fields.push_back(member);
      }
      rows.push_back(fields);
    }
  }
  return Spoilt{tips->file, rows,
                fmt::format("SystemTipConfig {}: {}", id, drops ? "dropped" : "ConfirmName and CancelName dropped")};
}

/// A function that the scripts define, renamed, so that its table lacks it.
Spoilt DropScriptFunction(std::mt19937& random) {
  constexpr std::string_view kDefinition = "\nfunction ";
  std::vector<std::pair<fs::path, std::string>> found;
  for (const fs::path& file : FilesIn(fs::path(kSampleContent) / "scripts/outer")) {
    const std::string text = Files::Read(file);
    for (size_t at = text.find(kDefinition); at != std::string::npos; at = text.find(kDefinition, at + 1)) {
      const size_t name = at + kDefinition.size(), end = text.find('(', name);
      // Only the functions of tables, which the library looks up by name.
      if (end != std::string::npos && text.substr(name, end - name).find('.') != std::string::npos) {
        found.emplace_back(fs::relative(file, kSampleContent), text.substr(name, end - name));
      }
    }
  }
  const auto& [file, name] = found[std::uniform_int_distribution<size_t>(0, found.size() - 1)(random)];
  const std::string text = Files::Read(fs::path(kSampleContent) / file);
  return {file, Json(), fmt::format("{}: {} removed", file.filename().string(), name),
          Text::Replace(text, fmt::format("\nfunction {}(", name), fmt::format("\nfunction {}_removed(", name))};
}

/// A mistake of the kinds that a content team makes in its first week; none when the kind drawn finds nothing.
std::optional<Spoilt> NamedMistake(const std::vector<Table>& tables, std::mt19937& random) {
  switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0:
      return CountRowWithoutItsKeys(tables, random);
    case 1:
      return SpoilTip(tables, random);
    case 2:
      return DropScriptFunction(random);
    default:
      return DropNamedRow(tables, random);
  }
}

Spoilt Spoil(const std::vector<Table>& tables, std::mt19937& random) {
  while (true) {
    if (std::bernoulli_distribution(0.4)(random)) {
      if (std::optional<Spoilt> spoilt = NamedMistake(tables, random)) return *std::move(spoilt);
      continue;
    }
    const Table& table = tables[std::uniform_int_distribution<size_t>(0, tables.size() - 1)(random)];
    if (!table.rows.IsArray() || table.rows.AsArray().empty()) continue;
    if (std::bernoulli_distribution(0.25)(random)) return DropRows(table, random);
    if (std::optional<Spoilt> spoilt = SpoilRow(table, random)) return *std::move(spoilt);
  }
}

/// The chapters of the sample, from its own table, so that new ones are played too.
std::vector<int> Chapters(const std::vector<Table>& tables) {
  std::vector<int> chapters;
  for (const Table& table : tables) {
    if (table.name != "DungeonInfo") continue;
    for (const Json& row : table.rows.AsArray()) chapters.push_back(static_cast<int>(row.At("ID").AsInteger()));
  }
  return chapters;
}

/// Texts that only say that something went wrong in the C++ library, not what in the content did.
bool SaysNothing(std::string_view line) {
  static const std::regex nameless(
      "std::|basic_string|vector::|_M_|bad_optional|bad_variant|bad_alloc|out_of_range|invalid_argument|"
      "unordered_map|stoi|stof|map::at|nullptr|null pointer|what\\(\\)");
  return std::regex_search(line.begin(), line.end(), nameless);
}

/// The tables with one field of one row replaced.
Spoilt Pinned(const std::vector<Table>& tables, std::string_view name, int64_t id, std::string_view field,
              const Json& value) {
  const auto table = std::ranges::find(tables, name, &Table::name);
  if (table == tables.end()) throw std::runtime_error(fmt::format("there is no table {}", name));
  const Json::Array& rows = table->rows.AsArray();
  for (size_t row = 0; row < rows.size(); ++row) {
    const Json::Object& fields = rows[row].AsObject();
    if (fields.front().second.AsInteger() != id) continue;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].first == field) {
        return {table->file, Replaced(table->rows, JsonPath{row, i}, value),
                fmt::format("{} {}: {} set to {}", name, id, field, value.Dump())};
      }
    }
  }
  throw std::runtime_error(fmt::format("{} has no row {} with {}", name, id, field));
}

std::string Title(const Spoilt& spoilt, int seed, int chapter) {
  return fmt::format("variant {} ({}), chapter {}", seed, spoilt.what, chapter);
}

/// Runs one variant: packs it and plays a chapter. Answers the expectations that failed, or nothing.
/// How a variant ended, for the summary of a long run. A named error that still ran to a time limit is counted apart.
enum class Ending { Refused, Result, NamedError, NamedStall, Unsound };

std::string Check(const fs::path& work, const Spoilt& spoilt, int seed, int chapter, ChildOutcome* played = nullptr,
                  Ending* ending = nullptr) {
  Ending ignored = Ending::Unsound;
  Ending& ended = ending ? *ending : ignored;
  ended = Ending::Unsound;
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path source = work / "source";
  fs::copy(kSampleContent, source, fs::copy_options::recursive);
  Files::Write(source / spoilt.file, spoilt.text ? *spoilt.text : spoilt.rows.Dump());
  const std::string title = Title(spoilt, seed, chapter);

  // Under the sanitizers a memory fault ends the program with an ordinary exit code, and a report.
  const auto isSound = [](const ChildOutcome& outcome) {
    return outcome.Exited() && !Text::Contains(outcome.errors, "Sanitizer") &&
           !Text::Contains(outcome.errors, "runtime error:");
  };
  const ChildOutcome pack =
      RunChild(DarbiProgram(), {"pack", source.string(), (work / "package").string()}, work / "pack", kPackLimit);
  if (!isSound(pack)) return fmt::format("{}: packing failed: {}\n{}", title, pack.Describe(), pack.errors);
  // A refused table is a sound answer, as long as the refusal says which: its file, or for a row that others name, the
  // table that lacks it.
  if (pack.exitCode != 0) {
    if (!Text::Contains(pack.errors, spoilt.file.stem().string()) || SaysNothing(pack.errors)) {
      return fmt::format("{}: the packer's refusal does not name the table:\n{}", title, pack.errors);
    }
    ended = Ending::Refused;
    return {};
  }

  const ChildOutcome play =
      RunChild(DarbiProgram(),
               {"play", "--headless", "--chapter", std::to_string(chapter), "--seed", std::to_string(seed), "--stages",
                "2", "--package", (work / "package").string(), "--data", (work / "data").string()},
               work / "play", kPlayLimit);
  if (!isSound(play) || (play.exitCode != 0 && play.exitCode != 1)) {
    return fmt::format("{}: {}\n{}\n{}", title, play.Describe(), play.out, play.errors);
  }
  if (played) *played = play;
  std::vector<std::string> mute;
  for (const std::string& line : Text::Split(play.errors, "\n")) {
    if (line.starts_with("error: ") && SaysNothing(line)) mute.push_back(line);
  }
  if (std::getenv("DARBI_BAD_CONTENT_VERBOSE")) {
    fmt::print("{}: exit {}\n{}", title, play.exitCode, play.errors);
  }
  if (!mute.empty()) return fmt::format("{}: errors that name nothing:\n{}", title, fmt::join(mute, "\n"));
  // A chapter that stops on a time limit has to have said why: with an error, with the warning of a dungeon that only
  // its level script could have ended, with that of a target search that can never find a unit, of a monster that
  // hits cannot hurt or of a pick row called on another map, with a lobby that has no button for the chapter, or with a
  // widget that lies over what the player would touch.
  const bool ranOut = Text::Contains(play.errors, "made no progress") || Text::Contains(play.errors, "took too long");
  if (ranOut && !Text::Contains(play.errors, "error: ") &&
      !Text::Contains(play.errors, "warning: DungeonConfig row ") &&
      !Text::Contains(play.errors, "warning: FindTargetConfig row ") &&
      !Text::Contains(play.errors, "warning: MonsterAttConfig row ") &&
      !Text::Contains(play.errors, "warning: DropSpawnConfig row ") &&
      !Text::Contains(play.errors, "of which the lobby's page has none") &&
      !Text::Contains(play.errors, ", which lies over ")) {
    return fmt::format("{}: it ran until a time limit without saying why:\n{}", title, play.errors);
  }
  if (play.exitCode != 0 && play.errors.empty() && !Text::Contains(play.out, "Result:")) {
    return fmt::format("{}: it failed without a word:\n{}", title, play.out);
  }
  ended = Text::Contains(play.out, "Result:") ? Ending::Result : ranOut ? Ending::NamedStall : Ending::NamedError;
  return {};
}

TEST(BadContent, SpoiltTablesNeverCrashOrHangAndSayWhatWasWrong) {
  const int first = FromEnvironment("DARBI_BAD_CONTENT_FIRST", 1);
  const int count = FromEnvironment("DARBI_BAD_CONTENT_VARIANTS", kQuickVariants);
  const int jobs = std::max(1, FromEnvironment("DARBI_BAD_CONTENT_JOBS", 2));
  const std::vector<Table> tables = ReadTables(kSampleContent);
  const std::vector<int> chapters = Chapters(tables);
  ASSERT_FALSE(tables.empty());
  ASSERT_FALSE(chapters.empty());

  TempFolder folder;
  std::vector<std::string> faults(static_cast<size_t>(count));
  std::vector<Ending> endings(static_cast<size_t>(count));
  std::vector<std::string> titles(static_cast<size_t>(count));
  std::atomic<int> next = 0;
  const auto work = [&](int job) {
    for (int i = next++; i < count; i = next++) {
      const int seed = first + i;
      std::mt19937 random(static_cast<uint32_t>(seed));
      const Spoilt spoilt = Spoil(tables, random);
      const int chapter = chapters[static_cast<size_t>(seed) % chapters.size()];
      titles[static_cast<size_t>(i)] = Title(spoilt, seed, chapter);
      faults[static_cast<size_t>(i)] =
          Check(folder / fmt::format("job{}", job), spoilt, seed, chapter, nullptr, &endings[static_cast<size_t>(i)]);
    }
  };
  // Both patterns are compiled here, before the workers start: compiling one fills the standard library's shared
  // table of narrowed characters, which two threads compiling at once would write together.
  CountsThings("");
  SaysNothing("");
  std::vector<std::jthread> workers;
  for (int job = 1; job < jobs; ++job) workers.emplace_back(work, job);
  work(0);
  workers.clear();
  for (const std::string& fault : faults) EXPECT_EQ(fault, "");
  if (std::getenv("DARBI_SOAK_SUMMARY")) {
    const auto counted = [&](Ending ending) { return std::ranges::count(endings, ending); };
    fmt::print(
        "{} spoilt variants: {} refused by the packer, {} reached their result, {} stopped with a named error "
        "({} of them after running to the pilot's stall limit), {} unsound\n",
        count, counted(Ending::Refused), counted(Ending::Result),
        counted(Ending::NamedError) + counted(Ending::NamedStall), counted(Ending::NamedStall),
        counted(Ending::Unsound));
    for (size_t i = 0; i < endings.size(); ++i) {
      if (endings[i] == Ending::NamedStall) fmt::print("  ran to the stall limit: {}\n", titles[i]);
    }
  }
}

/// Faults that the variants found, each with the text that names what was wrong.
TEST(BadContent, EachFaultFoundNamesTheTableTheRowAndTheField) {
  const std::vector<Table> tables = ReadTables(kSampleContent);
  struct Case {
    Spoilt spoilt;
    int chapter;
    std::string message;
  };
  const Case cases[] = {
      {Pinned(tables, "HeroConfig", 2, "Skill", Json::Array{}), 1, "HeroConfig 2: Skill has no skill 1: it has 0"},
      {Pinned(tables, "MonsterConfig", 1, "Skills", Json::Array{}), 1,
       "MonsterConfig 1: Skills has no skill 1: it has 0"},
      {Pinned(tables, "TeamPositionConfig", 3, "Position", Json::Array{0, -1, 2}), 1,
       "TeamPositionConfig 3: Position names seat -1, and the formation has"},
      {Pinned(tables, "TeamPositionConfig", 3, "Position", Json::Array{0, 1}), 1,
       "TeamPositionConfig 3: Position has no index 2: its length is 2"},
      {Pinned(tables, "PVPPositionConfig", 1, "FriendPos", Json::Array{0}), 10,
       "PVPPositionConfig 1: FriendPos needs 3 numbers, and has 1"},
      {Pinned(tables, "EffectConfig", 141, "Size", Json::Array{}), 1,
       "EffectConfig 141: Size needs 3 numbers, and has 0"},
      {Pinned(tables, "DungeonConfig", 201, "MapID", Json::Array{Json(Json::Array{1})}), 1,
       "DungeonConfig 201: a row of MapID needs two numbers, a scene and a weight, and has 1"},
      {Pinned(tables, "DropRandomConfig", 2, "DropConfigID", Json::Array{Json(Json::Array{})}), 1,
       "an entry of DropRandomConfig.DropConfigID has no index 0"},
  };
  TempFolder folder;
  int seed = 0;
  for (const Case& fault : cases) {
    ChildOutcome play;
    EXPECT_EQ(Check(folder / "variant", fault.spoilt, ++seed, fault.chapter, &play), "");
    EXPECT_THAT(play.errors, ::testing::HasSubstr(fault.message)) << fault.spoilt.what;
  }
}

/// A stall whose draw leaves a place empty hands the scripts a null there, which the sample's stall shows as no offer.
TEST(BadContent, AStallWithAnEmptyPlaceShowsTheOthers) {
  const std::vector<Table> tables = ReadTables(kSampleContent);
  const Spoilt twoWares =
      Pinned(tables, "DropRandomConfig", 3, "DropConfigID", Json::Array{Json::Array{72, 10}, Json::Array{73, 10}});
  TempFolder folder;
  ChildOutcome play;
  EXPECT_EQ(Check(folder / "variant", twoWares, 1, 1, &play), "");
  // The empty place is logged, as every draw from an empty pool is; the scripts raise nothing.
  EXPECT_EQ(play.errors, "error: GetRandomID fail. totalOdds <= 0.\n");
  EXPECT_THAT(play.out, ::testing::AllOf(::testing::HasSubstr("Dungeon 2 (202): bought"),
                                         ::testing::HasSubstr("Result: victory")));
}

}  // namespace
}  // namespace darbi::test
