// Writes the first inputs of every fuzz target: the sample package's own files, and what the packer's writers make of
// small documents of every kind that the package lacks.
//
//     fuzz_seeds PACKAGE OUT      writes OUT/<target>/<seed>
#include <filesystem>

#include "app/pack/tree_package.h"
#include "devtools/console/debug_frames.h"
#include "engine/base/log.h"
#include "engine/bundles/bundle.h"
#include "engine/bundles/zip_archive.h"
#include "engine/json/json.h"
#include "engine/navigation/nav_geometry.h"
#include "foundation/config/file/config_file.h"
#include "fuzz/support/fuzz_engine.h"
#include "services/net/messages/answers.h"
#include "services/net/messages/script_messages.h"
#include "startup/assets/lua_file_writer.h"

namespace {

using namespace darbi;
using namespace std::string_view_literals;
namespace fs = std::filesystem;

/// The bundle entries that are also the input of another target.
constexpr std::pair<std::string_view, std::string_view> kEntryTargets[] = {
    {"bytes/Config", "table_file"}, {"bytes/lua", "script_file"}, {"bytes/b", "bin_xml"}};

// Declares the agent type and the property that kTree refers to; a name changed in one must change
// in the other.
constexpr std::string_view kTrees = R"xml(<agents>
  <agent type="AiController">
    <properties><property name="IsEnraged" type="bool" defaultvalue="false"/></properties>
  </agent>
</agents>)xml";

// Nests composites, a decorator, leaves and an attachment, so that one small tree covers many node
// forms. Weights has one entry for each child of its node, here two.
constexpr std::string_view kTree = R"xml(<behavior name="Guard" agenttype="AiController" version="5">
  <node class="Selector">
    <node class="Sequence">
      <property If="Self::HasTarget()"/>
      <node class="Condition"><property Test="not IsEnraged"/></node>
      <node class="Loop"><property Count="3"/><node class="Wait"><property Seconds="0.5"/></node></node>
      <node class="RandomChoice"><property Weights="[3,1]"/>
        <node class="Action"><property Method="Self::LogMessage('one')"/></node>
        <node class="Assignment"><property Set="IsEnraged"/><property To="true"/></node>
      </node>
    </node>
    <node class="Action"><property Method="Self::MoveToTarget()"/>
      <attachment class="Effector" flag="effector"><property Method="Self::LogMessage('done')"/></attachment>
    </node>
  </node>
</behavior>)xml";

// The client id is a number in the first, a text in the second and absent in the third, so the
// reading of arguments starts with all three cases.
constexpr std::string_view kConsoleMessages[] = {
    R"({"message_id":"gm_command","command_id":"ls","path":"Lw==","client_id":3})",
    R"({"message_id":"gm_status","status":0,"client_id":"7"})",
    R"({"message_id":"gm_command","command_id":"md5","name":"Q29uZmlnL2IuYnl0ZXM="})",
};

/// A red pixel.
constexpr std::string_view kPicture =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\xF0\x1F\x00\x05\x00\x01\xFF"
    "\x89\x99\x3D\x1D\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82"sv;

/// A tenth of a second of 8-bit mono at 8 kHz.
constexpr std::string_view kWave =
    "RIFF\x44\x03\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1F\x00\x00\x40\x1F\x00\x00\x01\x00\x08\x00"
    "data\x20\x03\x00\x00"sv;

// The wall and the water lie inside the ground. EveryKind uses this text both as it is and baked.
constexpr std::string_view kGeometry = R"({"ground": [{"corners": [[-10, -10], [10, 10]]}],
    "walls": [{"corners": [[-4, 2], [4, 3]]}], "water": [{"corners": [[6, -8], [8, -4]]}]})";

/// A bundle with an asset of every kind that the sample's bundles lack.
Bytes EveryKind() {
  // Images, clips and navigation meshes come in two forms each, so that both ways of decoding them
  // have a seed.
  BundleWriter bundle;
  bundle.Add("image", "Picture", Bytes(kPicture));
  bundle.Add("image", "Plain", R"({"Width": 2, "Height": 3})");
  // The 800 samples are the tenth of a second that the header announces, so the two must change
  // together. 0x80 is the silent level of unsigned 8-bit sound.
  bundle.Add("clip", "Wave", Bytes(kWave) + Bytes(800, '\x80'));
  bundle.Add("clip", "Silent", R"({"Length": 1.5})");
  bundle.Add("font", "Font", "font");
  bundle.Add("shader", "Unlit", "");
  // Names the shader added just above, so the reference can be met within this bundle.
  bundle.Add("material", "Glow", R"({"Shader": "Unlit", "Floats": {"_Glow": 1}, "Keywords": ["FOG"]})");
  bundle.Add("navmesh", "Geometry", Bytes(kGeometry));
  bundle.Add("navmesh", "Baked", ToJsonText(BakeNavMesh(FromJsonText<NavGeometry>(kGeometry))));
  return bundle.Pack();
}

// Writes seeds into one folder for each target below the output folder.
class Seeds {
 public:
  explicit Seeds(fs::path out) : _out(std::move(out)) {}

  // Creates the target's folder on demand. The target's name is the folder's name, so a misspelt
  // one makes a new folder instead of an error.
  void Add(std::string_view target, const std::string& name, std::string_view bytes) {
    fs::create_directories(_out / target);
    Files::Write(_out / target / name, bytes);
  }

 private:
  fs::path _out;
};

// Sorts the package's files by extension: a text file seeds the patch list, and a file of bytes
// seeds the bundle target and, through its entries, other targets. An entry's seed takes the name
// of the bundle it came from, so a.bytes with an entry bytes/lua also gives script_file/a.bytes.
void AddPackage(const fs::path& package, Seeds& seeds) {
  for (const auto& file : fs::recursive_directory_iterator(package)) {
    const std::string name = file.path().filename().string();
    if (file.path().extension() == ".txt") seeds.Add("patch_list", name, Files::Read(file.path()));
    // An empty file is no archive and would make OpenFile fail.
    if (file.path().extension() != ".bytes" || fs::file_size(file.path()) == 0) continue;
    seeds.Add("bundle", name, Files::Read(file.path()));
    const ZipArchive archive = ZipArchive::OpenFile(file.path());
    const std::vector<std::string> entries = archive.EntryNames();
    // The index is needed as well as the name, because ReadEntry takes the entry's place in the
    // list.
    for (int i = 0; i < CountOf(entries); ++i) {
      for (const auto& [entry, target] : kEntryTargets) {
        if (entries[i] == entry) seeds.Add(target, name, archive.ReadEntry(i));
      }
      // Written in the form that FuzzedDataProvider's ConsumeRandomLengthString reads: a doubled
      // backslash stands for one, and a backslash before another character ends the string. So a\b
      // becomes a\\b, and the appended \; closes the configuration before the lines that follow
      // it.
      if (entries[i] == "text/config")
        seeds.Add("startup_config", name,
                  Text::Replace(archive.ReadEntry(i), "\\", "\\\\") + "\\;server_id=10002\nobb_key=x\n");
    }
  }
}

// Makes its seeds with the program's own writers, so they follow a change of format once this
// program is run again.
void AddWritten(Seeds& seeds) {
  ConfigFile tables;
  // Each type gets a table with a single fresh record under id 1, so a newly listed record type is
  // covered without a change here.
  for (const RecordType& type : AllRecordTypes()) {
    ConfigTable<void> records;
    records.Set(1, type.create());
    tables.AddObject(type, std::move(records));
  }
  seeds.Add("table_file", "every_type", tables.ToBytes());
  seeds.Add("bundle", "every_kind", EveryKind());

  // Packed as the packer packs trees, which checks them against the agents.
  const fs::path trees = fuzz::ScratchFolder() / "trees";
  // The descriptions and the tree go into the same folder, since PackTrees is given only that
  // folder.
  Files::Write(trees / "SkillTree.meta.xml", kTrees);
  Files::Write(trees / "Guard.xml", kTree);
  seeds.Add("bin_xml", "guard", PackTrees(trees));

  LuaFileWriter scripts;
  scripts.Add("main.lua", "print('main')");
  // The path in a folder is one of the names that the script target looks up.
  scripts.Add("outer/Server.lua", "return {}");
  seeds.Add("script_file", "two_scripts", scripts.Pack());

  // The frames stand end to end, followed by one length byte for each piece. For 130 bytes of
  // frames that is 130 / 64 + 1 = 3 bytes, which cut pieces of 64, 64 and 2.
  std::string frames;
  for (const std::string_view message : kConsoleMessages) frames += *FrameDebugMessage(message);
  // The piece lengths are read from the end: each byte cuts 64.
  seeds.Add("console_frames", "messages", frames + std::string(frames.size() / 64 + 1, '\x3F'));
}

// Writes one default answer of each type, with a leading byte that tells its place in the list.
template <class... Answers>
void AddAnswers(Seeds& seeds) {
  // The fold over the comma runs from left to right, so G2CDungeonEnd gets 0, G2CQuitFight 1 and
  // G2CMallInfo, the last, 19. Reordering the types changes these bytes.
  char selector = 0;
  ((seeds.Add("server_answers", std::string(RecordName<Answers>()), selector++ + ToJsonText(Answers{}))), ...);
}

}  // namespace

// Exits with 2 for wrong usage and 1 for a failure, so a calling script can tell them apart.
int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: {} PACKAGE OUT\n", argv[0]);
    return 2;
  }
  try {
    fuzz::StartEngine();
    Seeds seeds{fs::path(argv[2])};
    AddPackage(argv[1], seeds);
    AddWritten(seeds);
    // In the order of the fuzz target's table.
    AddAnswers<G2CDungeonEnd, G2CQuitFight, G2CWorldBossData, G2CDungeonStart, G2CFightStart, G2CRoleLogin,
               G2CChangeBuilder, G2CGM, G2CAdsLog, G2CFightAdReward, G2CStartupInfo, G2CClientVersion, G2CRepeatLogin,
               G2CGameTime, G2CFightRelive, G2CGetExploreDungeon, G2CChat, G2CChatList, G2CGardenInfo, G2CMallInfo>(
        seeds);
    return 0;
  } catch (const std::exception& error) {
    // Seeds written before the failure stay in the output folder.
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
