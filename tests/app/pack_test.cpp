/*
 * Runs the program's `pack` command in process on a small game and on the sample content, and
 * checks the package, the exit code and the one-line complaint. The fixture writes the small game
 * into a temporary folder, and its `Run` keeps the last complaint for the checks that follow. One
 * test restarts the engine on the new package and loads from it, while others read whole folders
 * into maps and compare them. Mistakes are tried one at a time and undone, so that each refusal
 * belongs to a single change and the earlier package can be shown to be unchanged.
 */
#include <map>
#include <span>
#include <sstream>

#include "app/command_line.h"
#include "engine/bundles/package.h"
#include "engine/media/audio/audio_clip.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "foundation/config/records/skills.h"
#include "foundation/util/md5_util.h"
#include "sample_paths.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/init_loader.h"
#include "startup/assets/res_mgr.h"
#include "startup/config_loading.h"
#include "startup/startup_config.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Folder = std::map<std::string, Bytes>;

// Later tests lean on these names: `scripts/outer/lobby.lua` and the template `Crate` are what two
// of the mistakes clash with. `README.md` may lie at the root, although a stray name there is
// refused. The main script begins with a UTF-8 byte order mark, which packing has to accept.
// Tables may lie directly in `tables` or in a folder below it.
const Folder kSmallGame = {
    {"version.txt", "2.0.1\n"},
    {"startup.txt", "name=small\n"},
    {"README.md", "Not packed."},
    {"tables/SkillConfig.json", R"([{"Id": 4, "SkillCost": 30}])"},
    {"tables/units/HeroConfig.json", R"([{"KeyID": 8}])"},
    {"tables/CommonTextConfig0.json", R"([{"CommonTextID": 1, "Text": "Play"}])"},
    {"scripts/main.lua", "\xEF\xBB\xBFrequire 'lobby'"},
    {"scripts/outer/lobby.lua", "return 1"},
    {"scenes/Beach.json", R"({"objects": [{"name": "Sand"}]})"},
    {"assets/templates/props/Crate.json", R"({"name": "Crate"})"},
    {"assets/clips/Chime.json", R"({"Length": 0.25, "Tone": [880, 660]})"},
    {"assets/clips/Hush.json", R"({"Length": 0.5})"},
    {"assets/navigation/BeachMesh.json", R"({"ground": [{"corners": [[-5, -5], [5, 5]]}]})"},
    {"builtin/texts/Notes/Hello.txt", "hello"},
    {"ui/StartLoading.json", R"({"id": "startldg"})"},
    {"ui/Shop/shop.json", R"({"id": "shopshop"})"},
    {"server/cdn/note.txt", "served"},
};

// Maps each regular file's path below `root` to its bytes. Folders have no entry, so two results
// are equal even when one root has an extra empty folder. A `root` that does not exist makes the
// iterator throw.
Folder ReadFolder(const fs::path& root) {
  Folder files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // Keys relative to `root` let packages in different places compare equal. The path turns into
    // a `std::string` by itself, which works where the native path type is a narrow string.
    if (entry.is_regular_file()) files.emplace(entry.path().lexically_relative(root), Files::Read(entry));
  }
  return files;
}

// Each test gets its own content folder and package folder. A test packs first and calls `Restart`
// only if it needs an engine that reads the result.
class PackTest : public EngineTest {
 protected:
  PackTest() {
    // The program runs an engine of its own.
    engine.reset();
    // `source` is already set here although it is declared further down, because the members'
    // initializers run before the constructor's body.
    for (const auto& [name, content] : kSmallGame) Files::Write(source / name, content);
  }

  // Gives the program its arguments without a program name, and catches both streams instead of
  // letting them reach the console. The output is dropped; only the errors are kept.
  int Run(const std::vector<std::string>& arguments) {
    std::ostringstream out, errors;
    const int exitCode = RunProgram(arguments, out, errors);
    complaint = errors.str();
    // A failure has to be told in exactly one line, and a success in none, so every test that
    // calls `Run` checks this too. It is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_EQ(std::ranges::count(complaint, '\n'), exitCode == 0 ? 0 : 1) << complaint;
    return exitCode;
  }
  int Pack() { return Run({"pack", source, package}); }

  /// One change of the sample's text, and the end of the complaint that it brings, or "" when it packs.
  struct Slip {
    // `was` is searched as plain text, and `becomes` takes its place. With `complaint` set, the
    // program must exit with 1 and name the file and that text; with "" it must exit with 0.
    std::string file, was, becomes, complaint;
  };
  /// Packs a copy of the sample with each slip alone, each in the first place where the sample has its text. A refused
  /// package leaves the earlier one as it was.
  void PackSlips(std::span<const Slip> slips) {
    // The slips edit this copy, so the sample content itself, which other tests read, stays as it
    // is.
    const fs::path sample = folder / "sample";
    fs::copy(kSampleContent, sample, fs::copy_options::recursive);
    ASSERT_EQ(Run({"pack", sample, package}), 0) << complaint;
    // The good package made just above is the yardstick for the end: no refused slip may change a
    // byte of it.
    const Folder before = ReadFolder(package);
    for (const Slip& slip : slips) {
      SCOPED_TRACE(slip.becomes);
      const fs::path file = sample / slip.file;
      const std::string original = Files::Read(file);
      // The first match decides which row is hit, and with it the row number that the complaint
      // must give. The match knows nothing of JSON: `"findTarget": 2` would also be found in
      // `"findTarget": 20`, so some slips take the comma or brace after the number along.
      const size_t at = original.find(slip.was);
      // A slip whose text has gone from the sample fails here by name. Without this check
      // `replace` would throw on the position `npos`.
      ASSERT_NE(at, original.npos);
      // `replace` changes the string that it is called on, so it works on a copy and `original`
      // stays whole for the restore below.
      Files::Write(file, std::string(original).replace(at, slip.was.size(), slip.becomes));
      if (slip.complaint.empty()) {
        // A slip that packs goes to a folder of its own, since in `package` it would replace the
        // package that the last check compares. The next slip that packs replaces this one in
        // turn.
        EXPECT_EQ(Run({"pack", sample, folder / "other"}), 0) << complaint;
      } else {
        EXPECT_EQ(Run({"pack", sample, package}), 1);
        // The complaint begins its place with the file's full path. For the first slip of the ids
        // that is the path of `EmitterConfig.json`, then ": row 1: BulletID: BulletConfig has no
        // row 9999".
        EXPECT_THAT(complaint, HasSubstr(fmt::format("{}: {}", (sample / slip.file).string(), slip.complaint)));
      }
      // Without the restore the slips would pile up, and a later one could be refused for an
      // earlier one's fault.
      Files::Write(file, original);
    }
    // EXPECT_TRUE on the comparison, unlike EXPECT_EQ, does not print both packages with all their
    // bytes when they differ.
    EXPECT_TRUE(ReadFolder(package) == before);
  }

  const fs::path source = folder / "content";
  // This is the folder that the engine's settings name, so that after `Restart` the engine reads
  // what `Pack` has just written.
  const fs::path package = settings.packageFolder;
  // Holds the errors of the latest `Run` only. Streaming it after an assertion on `Run` or `Pack`
  // shows the right text, because the message is built after the call.
  std::string complaint;
};

TEST_F(PackTest, TheGameLoadsWhatWasPacked) {
  ASSERT_EQ(Pack(), 0) << complaint;
  // The fixture threw its engine away, so a new one has to be started before anything can be
  // loaded, and only after the package is there.
  Restart();
  ASSERT_TRUE(StartupConfig::Instance().Init());
  EXPECT_EQ(StartupConfig::Instance().ConfigName(), "small");

  ConfigDataMgr::InitLoad();
  InitLoader::Init();
  ConfigDataMgr::AddConfigToLoad();
  // Nothing is in the tables before the loading runs, which shows that row 8 below comes from it.
  EXPECT_TRUE(ConfigDataMgr::HeroConfigDatas().empty());
  // No frame loop drives the routine here, so the test steps it until `Step` answers false. The
  // callback takes the progress and ignores it.
  for (Routine loading = InitLoader::DoLoad([](float) {}); loading.Step();) continue;
  EXPECT_TRUE(ConfigDataMgr::HeroConfigDatas().Contains(8));
  EXPECT_EQ(ConfigDataMgr::RequireConfigData<SkillConfig>(4)->SkillCost, 30);
  EXPECT_EQ(ConfigDataMgr::GetTextById(1), "Play");
  EXPECT_TRUE(Files::Exists(PathMgr::LuaTempFilePath()));
  EXPECT_FALSE(Files::Exists(PathMgr::ArborPatchTempFilePath()));

  Scenes::Load("Beach");
  // The asset is asked for by its bare name, though its file lies in `assets/templates/props`.
  // That is why the packer has to refuse a second asset of the same name.
  EXPECT_TRUE(ResMgr::Load<Template>("Crate"));
  // The ground reaches from -5 to 5 on both axes, so a search with a reach of 1 around the origin
  // lands on it.
  EXPECT_TRUE(Require(ResMgr::Load<NavMesh>("BeachMesh"), "the mesh").Nearest({}, 1, kAllNavAreas));
  // A built-in resource keeps its folder in its name, unlike the assets above, but loses `texts`
  // and the extension.
  EXPECT_TRUE(Package::LoadResource("Notes/Hello"));
  // A tone is heard from its start, loudest there, and fades out.
  const AudioClip& chime = Require(ResMgr::Load<AudioClip>("Chime"), "the tone");
  EXPECT_NEAR(chime.Length, 0.25f, 0.001f);
  // Answers the highest absolute sample between two byte offsets. `from` has to be the first byte
  // of a sample and the range an even number of bytes, since every step reads two.
  const auto loudest = [&](size_t from, size_t to) {
    int peak = 0;
    for (size_t at = from; at < to; at += 2) {
      // Joins two bytes, the low one first, into a signed 16-bit sample. The bytes F0 D8 give
      // 0xD8F0, which is -10000, so the peak becomes 10000. Without the casts to `uint8_t`, a low
      // byte from 0x80 up could be extended with its sign and overwrite the high byte. `std::abs`
      // works on an `int`, so even -32768 has an absolute value.
      peak = std::max(peak, std::abs(static_cast<int16_t>(static_cast<uint8_t>(chime.Wave[at]) |
                                                          static_cast<uint8_t>(chime.Wave[at + 1]) << 8)));
    }
    return peak;
  };
  // The samples start after the 44 bytes of the WAV header. Dividing by 8 and doubling gives a
  // quarter in whole samples: 100 bytes of samples make 24, where a plain division by 4 would make
  // 25 and split a sample in two.
  const size_t end = chime.Wave.size(), quarter = (end - 44) / 8 * 2;
  EXPECT_GT(loudest(44, 44 + quarter), 12000);
  // If the first quarter peaks at 16000, the last one has to stay below 2000.
  EXPECT_LT(loudest(end - quarter, end), loudest(44, 44 + quarter) / 8);
  // A clip without `Tone` has a length but no wave at all, not even a header.
  EXPECT_TRUE(Require(ResMgr::Load<AudioClip>("Hush"), "the silent clip").Wave.empty());
  AssetBundleLoader& bundles = AssetBundleLoader::Instance();
  EXPECT_TRUE(Require(bundles.LoadNow("VIZO/ui"), "the descriptions").LoadAsset("Shop_fui"));
  // The loading screen's description is fetched from a bundle apart from that of the shop's.
  EXPECT_TRUE(Require(bundles.LoadNow("VIZO/startloading"), "the loading screen").LoadAsset("StartLoading_fui"));
  EXPECT_EQ(Files::Read(package / "server/cdn/note.txt"), "served");
  // This check comes last so that it covers all the loading above, including errors that no single
  // expectation would notice.
  EXPECT_THAT(Logged(LogType::Error), ::testing::IsEmpty());
}

TEST_F(PackTest, ThePatchListDescribesEveryBundle) {
  ASSERT_EQ(Pack(), 0) << complaint;
  const Folder files = ReadFolder(package / "assets/Pack/android");
  // The expected list is worked out from the packed bytes themselves. The map walks its names in
  // ascending order, so `md5.txt` must keep that order too.
  std::string list;
  for (const auto& [name, content] : files) {
    // The text files, `md5.txt` and `version.txt` among them, are not listed. A list could not
    // hold its own checksum.
    if (name.ends_with(".txt")) continue;
    // One line is the name, the MD5 in lower case and the size in bytes. The lowering makes the
    // comparison independent of the case in which `GetMD5` answers.
    list += fmt::format("{},{},{}\n", name, Text::ToLower(MD5Util::GetMD5(content)), content.size());
  }
  EXPECT_EQ(files.at("md5.txt"), list);
  // The content's `version.txt` ends with a line break, and the packed one must not.
  EXPECT_EQ(files.at("version.txt"), "2.0.1");
}

// Packs small, sample and small again into the same folder. The middle pack must match the package
// made in the build byte for byte, and the last must match the first, so no file of the larger
// game may stay behind.
TEST_F(PackTest, TheSampleGivesTheSameBytesAsInTheBuildAndReplacesAnEarlierPackage) {
  ASSERT_EQ(Pack(), 0) << complaint;
  const Folder small = ReadFolder(package);
  // The slash at the end of the destination is deliberate: it must name the same folder as the
  // path without it.
  ASSERT_EQ(Run({"pack", kSampleContent, package.string() + "/"}), 0) << complaint;
  EXPECT_TRUE(ReadFolder(package) == ReadFolder(kSamplePackage));
  ASSERT_EQ(Pack(), 0) << complaint;
  EXPECT_TRUE(ReadFolder(package) == small);
}

TEST_F(PackTest, AMistakeNamesItsPlaceAndLeavesTheEarlierPackage) {
  struct Mistake {
    // `file` is added to the small game, and `reason` is a part of the complaint. An empty
    // `reason` matches any text, so for `Bang.wav` only the file's name is checked.
    std::string file, content, reason;
  };
  // Each file must be one that the small game lacks, because the loop deletes it afterwards. Rows
  // of a table count from 1, but places within a list from 0: in `[1, "2"]` the bad value is at 1.
  // The number 2147483648 is the first that is too large for a signed 32-bit field. A clash of
  // names is reported with the other file as well, as `scripts/shop/lobby.lua` shows with
  // `scripts/outer/lobby.lua`.
  const Mistake mistakes[] = {
      {"tables/Shake.json", R"([{}, {"ShakeId": 2, "speed": 1}])", "row 2: speed: Shake has no such field"},
      {"tables/Shake.json", R"([{"MoveExtents": [1, "2"]}])", "row 1: MoveExtents: 1: expected a number"},
      {"tables/Shake.json", R"([{"ShakeId": 3}, {"ShakeId": 3}])", "row 2: ShakeId: the id 3 is repeated"},
      {"tables/Shake.json", R"([{"ShakeType": 2147483648}])",
       "row 1: ShakeType: 2147483648 is not between -2147483648 and 2147483647"},
      {"tables/Shake.json", "[\n{,}]", "line 2"},
      {"tables/Quake.json", "[]", "no record type \"Quake\""},
      {"tables/Shake1.json", "[]", "the same in every language"},
      {"tables/SystemTipConfig.json", "[]", "the number of its language"},
      {"tables/Shake.csv", "", "only .json files"},
      {"scripts/shop/lobby.lua", "", "scripts/outer/lobby.lua"},
      {"scripts/shop.lua", "local a = 1\nif a then", "shop.lua:2:"},
      {"trees/walk.xml", "<behavior>\n<node></behavior>", "line 2"},
      {"trees/fly.xml",
       "<behavior name=\"fly\" agenttype=\"AiController\">\n"
       "<node class=\"Action\"><property Method=\"Self::Fly()\"/></node></behavior>",
       "line 2: node (Action): AiController has no method \"Fly\""},
      {"scenes/Cave.json", R"({"objects": [{"components": [{"class": "Bat"}]}]})", "Bat"},
      {"assets/texts/Crate.txt", "", "is taken by"},
      {"assets/texts/a,b.txt", "", "comma"},
      {"assets/clips/Bang.wav", "noise", ""},
      {"assets/clips/Hum.json", R"({"Length": 0.5, "Tone": []})", "at least one pitch"},
      {"assets/clips/Hum.json", R"({"Length": 60, "Tone": [440]})", "at most 10 seconds"},
      {"assets/clips/Hum.json", R"({"Length": 0.5, "Tone": [440, 5]})", "5 is not a pitch"},
      {"ui/Mail.json", R"({"colour": 1})", "colour"},
      {"tabels", "", "holds only"},
  };
  ASSERT_EQ(Pack(), 0) << complaint;
  const Folder before = ReadFolder(package);
  for (const Mistake& mistake : mistakes) {
    Files::Write(source / mistake.file, mistake.content);
    // An EXPECT, so that one mistake that packs does not keep the remaining ones from being tried.
    EXPECT_EQ(Pack(), 1) << mistake.file;
    EXPECT_THAT(complaint, ::testing::AllOf(HasSubstr(mistake.file), HasSubstr(mistake.reason)));
    // Only the file goes. A folder that was made for it, such as `trees`, stays empty in the
    // content while the next mistakes are packed.
    fs::remove(source / mistake.file);
  }
  // One comparison after the loop is enough, since any refused pack that wrote to the package
  // would still show here.
  EXPECT_TRUE(ReadFolder(package) == before);
}

// Covers references from tables and trees to table rows, trees, templates and scenes. Whether 0
// means "none" depends on the field: `BulletID` 0 packs, but a 0 in the list `associatedBullet_1`
// is looked up and refused. A reference that the game would not read in that setting is not looked
// up, so the same missing id can be refused in one row and packed in another.
TEST_F(PackTest, AnIdOrNameThatTheContentLacksIsRefusedWithItsPlace) {
  // Some slips swap an id, and others add a field by replacing the end of a record: `"countID":
  // 1001}` becomes `"countID": 1001, "CallMonster": [3, 9989]}`. There monster 3 exists, so the
  // complaint has to name 9989, which shows that every entry is checked and not just the first.
  // The invented ids must stay absent from the sample's tables. A text that spans two lines has to
  // match the sample's line break and indentation exactly.
  const Slip slips[] = {
      {"tables/skills/EmitterConfig.json", R"("BulletID": 1001)", R"("BulletID": 9999)",
       "row 1: BulletID: BulletConfig has no row 9999"},
      {"tables/skills/EmitterConfig.json", R"("effectID": 141)", R"("effectID": 9991)",
       "row 1: effectID: EffectConfig has no row 9991"},
      {"tables/units/MonsterConfig.json", R"("BornBuff": [331])", R"("BornBuff": [9998])",
       "row 4: BornBuff: BuffConfig has no row 9998"},
      {"trees/skills/Volley.xml", "AddBuff(301,", "AddBuff(9998,", "line 6: AddBuff: BuffConfig has no row 9998"},
      {"trees/skills/Wisps.xml", "DoEmitter(2008,", "DoEmitter(9997,",
       "line 5: DoEmitter: EmitterConfig has no row 9997"},
      {"tables/skills/BulletConfig.json", R"("countID": 1003)", R"("countID": 9996)",
       "row 3: countID: CountConfig has no row 9996"},
      {"tables/units/MonsterConfig.json", R"("Skills": [2001])", R"("Skills": [9995])",
       "row 1: Skills: SkillConfig has no row 9995"},
      {"tables/skills/SkillConfig.json", R"("TreeID": "Shoot")", R"("TreeID": "Nowhere")",
       R"(row 3: TreeID: there is no tree "Nowhere")"},
      {"tables/units/MonsterConfig.json", R"("Btree": "OgreBoss")", R"("Btree": "Nowhere")",
       R"(row 3: Btree: there is no tree "Nowhere")"},
      {"tables/units/MonsterConfig.json", R"("Model": "Ogre")", R"("Model": "Nobody")",
       R"(row 3: Model: there is no template "Nobody")"},
      {"tables/fight/EffectConfig.json", R"("Effect": "Beam")", R"("Effect": "Nothing")",
       R"(row 10: Effect: there is no template "Nothing")"},
      {"tables/chapters/DropConfig.json", R"("ItemCode": 51)", R"("ItemCode": 9992)",
       "row 1: ItemCode: ItemConfig has no row 9992"},
      {"tables/chapters/DropSpawnConfig.json", R"("dropID": 402)", R"("dropID": 9990)",
       "row 1: dropID: DropConfig has no row 9990"},
      {"tables/chapters/MonsterSpawnConfig.json", R"("MonsterID": 3,)", R"("MonsterID": 9993,)",
       "row 12: MonsterID: MonsterConfig has no row 9993"},
      {"tables/chapters/DungeonInfo.json", R"("Needdungeon": [901])", R"("Needdungeon": [9994])",
       "row 3: Needdungeon: DungeonConfig has no row 9994"},
      {"tables/chapters/DungeonConfig.json", R"("MapID": [[2, 1]])", R"("MapID": [[99, 1]])",
       "row 2: MapID: SceneConfig has no row 99"},
      {"tables/chapters/SceneConfig.json", R"("Resource": "MapFord")", R"("Resource": "MapNowhere")",
       R"(row 2: Resource: there is no scene "MapNowhere")"},
      {"tables/chapters/SceneConfig.json", R"("SceneAiTree": "Den")", R"("SceneAiTree": "Gone")",
       R"(row 3: SceneAiTree: there is no tree "Gone")"},
      // What a bullet starts, calls, drops and adds when it flies, hits and ends; in nested lists, the id's place.
      {"tables/skills/BulletConfig.json", R"("countID": 1001})", R"("countID": 1001, "CallMonster": [3, 9989]})",
       "row 1: CallMonster: MonsterConfig has no row 9989"},
      {"tables/skills/BulletConfig.json", R"("countID": 1001})",
       R"("countID": 1001, "associatedBullet": [[1001, 0], [9988, 0.5]]})",
       "row 1: associatedBullet: EmitterConfig has no row 9988"},
      {"tables/skills/BulletConfig.json", R"("associatedBullet_1": [1005])", R"("associatedBullet_1": [9987])",
       "row 7: associatedBullet_1: EmitterConfig has no row 9987"},
      {"tables/skills/BulletConfig.json", R"("countID": 1001})",
       R"("countID": 1001, "HitCreateEmitter": [1001, 9986]})",
       "row 1: HitCreateEmitter: EmitterConfig has no row 9986"},
      {"tables/skills/BulletConfig.json", R"("dynaAssociatedBullet": [1131, 1131, 1131])",
       R"("dynaAssociatedBullet": [1131, 9985, 1131])", "row 12: dynaAssociatedBullet: EmitterConfig has no row 9985"},
      {"tables/skills/BulletConfig.json", R"("countID": 1001})", R"("countID": 1001, "EndCreateProp": [9984]})",
       "row 1: EndCreateProp: DropRandomConfig has no row 9984"},
      {"tables/skills/BulletConfig.json", R"("countID": 1001})", R"("countID": 1001, "EndAddBuff": [[50, 9983]]})",
       "row 1: EndAddBuff: BuffConfig has no row 9983"},
      {"tables/skills/BulletConfig.json", R"("associatedBullet_1": [1005])", R"("associatedBullet_1": [1005, 0])",
       "row 7: associatedBullet_1: EmitterConfig has no row 0"},
      {"tables/skills/BulletConfig.json", R"("countID": 1001})", R"("countID": 1001, "CallMonster": [0]})",
       "row 1: CallMonster: MonsterConfig has no row 0"},
      {"tables/skills/BulletConfig.json", R"("countID": 1001})",
       R"("countID": 1001, "EndCreateWall": [9982, 2, 2, 2, 0]})",
       "row 1: EndCreateWall: EffectConfig has no row 9982"},
      {"tables/skills/EmitterConfig.json", R"("born": [2, 1, 0, 0, 0])", R"("born": [2, 9981, 0, 0, 0])",
       "row 1: born: BindPointConfig has no row 9981"},
      {"tables/skills/EmitterConfig.json", R"("born": [2, 1, 0, 0, 0])", R"("born": [2, 0, 0, 0, 0])",
       "row 1: born: BindPointConfig has no row 0"},
      {"tables/skills/EmitterConfig.json", R"("findTarget": 2,)", R"("findTarget": 9980,)",
       "row 11: findTarget: FindTargetConfig has no row 9980"},
      // A chain of links looks for its next target with its search even when that is 0.
      {"tables/skills/EmitterConfig.json", R"("findTarget": 2,)", R"("findTarget": 0,)",
       "row 11: findTarget: FindTargetConfig has no row 0"},
      {"tables/units/MonsterConfig.json", R"("Skills": [2001])", R"("Skills": [2001], "Drop": [9978])",
       "row 1: Drop: DropRandomConfig has no row 9978"},
      {"tables/units/HeroConfig.json", R"("Btree": ")", R"("Drop": [0], "Btree": ")",
       "row 1: Drop: DropRandomConfig has no row 0"},
      {"tables/skills/CountConfig.json", R"("Type": 1, "Damage")", R"("Type": 1, "HitEffect_Single": 9976, "Damage")",
       "row 1: HitEffect_Single: EffectConfig has no row 9976"},
      {"tables/skills/CountConfig.json", R"("Type": 1, "Damage")",
       R"("Type": 1, "IsCrit": 1, "CriticalEffect_Single": 9975, "Damage")",
       "row 1: CriticalEffect_Single: EffectConfig has no row 9975"},
      {"tables/skills/EmitterConfig.json", R"("endCondition": [2], "BulletID": 1002})",
       R"("endCondition": [2], "bulletBorn": [2, 9974], "BulletID": 1002})",
       "row 2: bulletBorn: BindPointConfig has no row 9974"},
      {"trees/skills/CallRunners.xml", "CallMonster(2,-2,", "CallMonster(9973,-2,",
       "line 4: CallMonster: MonsterConfig has no row 9973"},
      {"trees/skills/CallRunners.xml", "CallMonster(2,-2,0,0,0.3)", "DoEffect(9972,0,0)",
       "line 4: DoEffect: EffectConfig has no row 9972"},
      {"trees/levels/Lesson.xml", "CallMonsterGroup(1)", "CallMonsterSpawn(9971)",
       "line 4: CallMonsterSpawn: MonsterSpawnConfig has no row 9971"},
      {"trees/levels/Lesson.xml", "CallMonsterGroup(1)", "DoCameraEffect(9969,2)",
       "line 4: DoCameraEffect: EffectConfig has no row 9969"},
      {"trees/levels/FirstLesson.xml", "CallDropSpawn(71)", "CallDropSpawn(9970)",
       "line 5: CallDropSpawn: DropSpawnConfig has no row 9970"},
      // What a buff shows, binds, merges into, unites into at a stack count, and adds at its end.
      {"tables/skills/BuffConfig.json", R"({"ID": 47, )", R"({"ID": 47, "BuffLayerEffect": [141, 9968], )",
       "row 1: BuffLayerEffect: EffectConfig has no row 9968"},
      {"tables/skills/BuffConfig.json", R"({"ID": 47, )", R"({"ID": 47, "BindBuffList": [9967], )",
       "row 1: BindBuffList: BuffConfig has no row 9967"},
      {"tables/skills/BuffConfig.json", R"({"ID": 47, )", R"({"ID": 47, "EndAddBuff": [56, 9966], )",
       "row 1: EndAddBuff: BuffConfig has no row 9966"},
      {"tables/skills/BuffConfig.json", R"({"ID": 47, )", R"({"ID": 47, "BuffMerge": [[9000, 56], [301, 9965]], )",
       "row 1: BuffMerge: BuffConfig has no row 9965"},
      {"tables/skills/BuffConfig.json", R"({"ID": 47, )", R"({"ID": 47, "BuffMerge2": [[301, 9964]], )",
       "row 1: BuffMerge2: BuffConfig has no row 9964"},
      {"tables/skills/BuffConfig.json", R"({"ID": 47, )", R"({"ID": 47, "BuffUnite": {"3": [56, 9963]}, )",
       "row 1: BuffUnite: BuffConfig has no row 9963"},
      {"tables/units/MonsterConfig.json", R"("Skills": [2001])", R"("Skills": [2001], "BornEffect": [141, 9962])",
       "row 1: BornEffect: EffectConfig has no row 9962"},
      {"tables/units/MonsterConfig.json", R"("Skills": [2001])", R"("Skills": [2001], "Birth": [9961, 0, 1, 0])",
       "row 1: Birth: EffectConfig has no row 9961"},
      {"tables/chapters/DungeonConfig.json", R"("DropForMonster": {"1": [2]})",
       R"("DropForMonster": {"1": [2], "3": [9960]})", "row 1: DropForMonster: DropRandomConfig has no row 9960"},
      // What means "none" packs.
      {"tables/skills/EmitterConfig.json", R"("BulletID": 1001)", R"("BulletID": 0)", ""},
      {"tables/skills/BulletConfig.json", R"("countID": 1003)", R"("countID": 0)", ""},
      {"tables/units/MonsterConfig.json", R"("Model": "Ogre")", R"("Model": "Empty")", ""},
      {"tables/units/MonsterConfig.json", R"("BornBuff": [331])", R"("BornBuff": [])", ""},
      {"tables/chapters/SceneConfig.json", R"("SceneAiTree": "Den")", R"("SceneAiTree": "")", ""},
      // A wall of fewer than five values is none, and so is its hit effect, which is looked for only when a bullet
      // meets the wall; tethers without a search (0) take the owner's target.
      {"tables/skills/BulletConfig.json", R"("countID": 1001})", R"("countID": 1001, "EndCreateWall": [9982, 2]})", ""},
      {"tables/skills/BulletConfig.json", R"("countID": 1001})",
       R"("countID": 1001, "EndCreateWall": [141, 2, 2, 2, 9979]})", ""},
      {"tables/skills/EmitterConfig.json", R"("findTarget": 3,)", R"("findTarget": 0,)", ""},
      // An emitter searches with its rule only where its pattern does, or when it follows its target.
      {"tables/skills/EmitterConfig.json", R"("endCondition": [2], "BulletID": 1002})",
       R"("endCondition": [2], "findTarget": 9980, "BulletID": 1002})",
       "row 2: findTarget: FindTargetConfig has no row 9980"},
      {"tables/skills/EmitterConfig.json", R"("move": [3, 1, 0])", R"("move": [2, 1, 5], "findTarget": -9980)",
       "row 15: findTarget: FindTargetConfig has no row -9980"},
      {"tables/skills/EmitterConfig.json", R"("endCondition": [2], "BulletID": 1001})",
       R"("endCondition": [2], "findTarget": 9980, "BulletID": 1001})", ""},
      {"tables/skills/EmitterConfig.json", R"("endCondition": [2], "BulletID": 1130})",
       R"("endCondition": [2], "findTarget": 9980, "BulletID": 1130})", ""},
      {"tables/skills/EmitterConfig.json", R"("move": [3, 1, 0])", R"("move": [3, 1, 0], "findTarget": 9980)", ""},
      {"tables/skills/EmitterConfig.json", R"("endCondition": [2], "BulletID": 1002})",
       R"("endCondition": [2], "findTarget": 9980, "findTargetType": 2, "BulletID": 1002})", ""},
      {"tables/skills/EmitterConfig.json", R"("findTarget": 2,
   "endCondition": [1], "BulletID": 1020})",
       R"("findTarget": 9980,
   "endCondition": [1], "BulletID": 0})",
       ""},
      // A hit that never crits shows no crit effect.
      {"tables/skills/CountConfig.json", R"("Type": 1, "Damage")",
       R"("Type": 1, "CriticalEffect_Single": 9975, "Damage")", ""},
      // Bullets that start at the emitter, or of a pattern that does not read the list, need no bind point.
      {"tables/skills/EmitterConfig.json", R"("endCondition": [2], "BulletID": 1002})",
       R"("endCondition": [2], "bulletBorn": [0, 9974], "BulletID": 1002})", ""},
      {"tables/skills/EmitterConfig.json", R"("endCondition": [2], "BulletID": 1001})",
       R"("endCondition": [2], "bulletBorn": [2, 9974], "BulletID": 1001})", ""},
      // A drop spawn of `Tag` 0 is never placed.
      {"tables/chapters/DropSpawnConfig.json", R"("dropID": 402, "Tag": 1)", R"("dropID": 9990, "Tag": 0)", ""},
  };
  PackSlips(slips);
}

// These values are wrong by themselves, whatever rows the other tables have.
TEST_F(PackTest, AValueThatItsFieldCanNeverHoldIsRefusedWithItsPlace) {
  // The slips stand on both sides of each limit. Kinds of unit 0 and 9 are refused, while 8 and 1
  // pack, even repeated. Chapter types 5 and 18 are refused, while 0 and 7 pack. A list with too
  // few values is refused, but one with more than it needs packs: `Goal` fails with one value and
  // passes with three. An empty `Rule` or `AreaFilter` packs, but an empty `Goal` does not.
  const Slip slips[] = {
      {"tables/skills/FindTargetConfig.json", R"("Count": 1)", R"("Count": -1)",
       "row 1: Count: -1 is below 0: it is how many units a search finds at most"},
      {"tables/skills/FindTargetConfig.json", R"("AreaFilter": [4])", R"("AreaFilter": [0])",
       "row 1: AreaFilter: 0 is no kind of unit: the kinds are 1 to 8"},
      {"tables/skills/FindTargetConfig.json", R"("AreaFilter": [4, 5])", R"("AreaFilter": [4, 9])",
       "row 3: AreaFilter: 9 is no kind of unit: the kinds are 1 to 8"},
      {"tables/skills/FindTargetConfig.json", R"("Rule": [[60, 360, 0, 0]])",
       R"("Rule": [[60, 360, 0, 0], [60, 360, 0]])",
       "row 1: Rule: entry 2 needs four values, a radius, an angle limit, a rotation and an offset, and has 3"},
      {"tables/chapters/DungeonConfig.json", R"("Goal": [4, 6])", R"("Goal": [4])",
       "row 1: Goal: needs two values, a goal type and its value, and has 1"},
      {"tables/chapters/DungeonConfig.json", R"("Goal": [4, 6])", R"("Goal": [])",
       "row 1: Goal: needs two values, a goal type and its value, and has 0"},
      {"tables/chapters/DungeonInfo.json", R"("Type": 1)", R"("Type": -2147483647)",
       "row 1: Type: -2147483647 is no kind of chapter: the kinds are 0 to 4 and 7 to 17"},
      {"tables/chapters/DungeonInfo.json", R"("Type": 1)", R"("Type": 5)",
       "row 1: Type: 5 is no kind of chapter: the kinds are 0 to 4 and 7 to 17"},
      {"tables/chapters/DungeonInfo.json", R"("Type": 1)", R"("Type": 18)",
       "row 1: Type: 18 is no kind of chapter: the kinds are 0 to 4 and 7 to 17"},
      // What a field may hold packs, however little it does.
      {"tables/skills/FindTargetConfig.json", R"("Count": 1)", R"("Count": 0)", ""},
      {"tables/skills/FindTargetConfig.json", R"("AreaFilter": [4])", R"("AreaFilter": [])", ""},
      {"tables/skills/FindTargetConfig.json", R"("Rule": [[60, 360, 0, 0]])", R"("Rule": [])", ""},
      {"tables/skills/FindTargetConfig.json", R"("Rule": [[60, 360, 0, 0]])", R"("Rule": [[60, 360, 0, 0, 9]])", ""},
      {"tables/skills/FindTargetConfig.json", R"("AreaFilter": [4])", R"("AreaFilter": [8, 1, 1])", ""},
      {"tables/chapters/DungeonConfig.json", R"("Goal": [4, 6])", R"("Goal": [5, -1])", ""},
      {"tables/chapters/DungeonConfig.json", R"("Goal": [4, 6])", R"("Goal": [4, 6, 7])", ""},
      {"tables/chapters/DungeonInfo.json", R"("Type": 1)", R"("Type": 0)", ""},
      {"tables/chapters/DungeonInfo.json", R"("Type": 1)", R"("Type": 7)", ""},
      {"tables/units/MonsterAttConfig.json", R"("SubHurt": 1)", R"("SubHurt": -1)", ""},
  };
  PackSlips(slips);
}

TEST_F(PackTest, MisuseExitsWithTwoAndTouchesNothing) {
  // A file that no pack has written. A destination that holds it must be refused, where an earlier
  // package would be replaced.
  Files::Write(folder / "letters/dear.txt", "precious");
  // Taken of the whole temporary folder, so a change to the content counts as much as one to the
  // destination.
  const Folder before = ReadFolder(folder.Path());
  // In order: no command, an unknown one, no destination, an unknown option, a source that does
  // not exist, a destination with foreign files, and a destination inside the source. All of them
  // exit with 2, which sets misuse apart from the 1 of faulty content.
  const std::vector<std::string> misuses[] = {
      {},
      {"unpack"},
      {"pack", source},
      {"pack", source, package, "--fast"},
      {"pack", folder / "nowhere", package},
      {"pack", source, folder / "letters"},
      {"pack", source, source / "out"},
  };
  for (const auto& arguments : misuses) EXPECT_EQ(Run(arguments), 2) << ::testing::PrintToString(arguments);
  EXPECT_EQ(ReadFolder(folder.Path()), before);
  // Asking for help is no misuse, though source and destination are missing, and `Run` checks that
  // it writes nothing to the errors.
  EXPECT_EQ(Run({"pack", "--help"}), 0);
}

}  // namespace
}  // namespace darbi::test
