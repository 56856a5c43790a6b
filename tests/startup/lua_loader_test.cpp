/*
 * The tests give the loader a binary script file, laid out by HandMade or packed by LuaFileWriter,
 * and then ask for scripts by name. HandMade::Decode() puts its file at the temp path and calls
 * Init(), which uses a file it finds there and otherwise extracts one from the package's bundle.
 * Script() reads through the one shared loader, so a test sees what its latest decode left.
 */
#include "startup/assets/lua_loader.h"

#include "startup/assets/lua_file_writer.h"
#include "startup/path_mgr.h"
#include "tests/startup/test_package.h"
#include "tests/support/allocations.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Big-endian, four bytes: Int(-7) gives ff ff ff f9, and any bits of the value above the lowest 32
// are dropped.
Bytes Int(int64_t value) { return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)}; }

// The key repeats over the field. An empty key leaves the field as it is, and testing for it in
// the loop also keeps the modulo from dividing by zero.
Bytes Xor(Bytes field, std::string_view key) {
  for (size_t i = 0; i < field.size() && !key.empty(); ++i) field[i] ^= key[i % key.size()];
  return field;
}

/// A file laid out by hand, so that the reader is not judged by its own writer. Table t adds t + 1 to every byte.
struct HandMade {
  struct Entry {
    std::string name;
    int keyIndex = 0;
    // Added to the true offset of the data, to point an entry further into the file or outside it.
    // An unset size means the whole of data.
    int offsetShift = 0;
    std::optional<int> size;
  };

  int32_t magic = ZBufferUtil::ZfileMagicData;
  std::vector<Bytes> keys{"k1"};
  int tableCount = 3;
  // "ab" hashes to 97 * 31 + 98 = 3105, which picks table 0 of 3; "b" picks table 2.
  std::vector<Entry> entries{{"ab"}, {"b"}};
  Bytes data = "def";

  bool Decode() const {
    Files::Write(PathMgr::LuaTempFilePath(), File());
    return LuaLoader::Init();
  }

  // The order is a 12-byte header, the keys and tables, the data, then the entries. The header's
  // third number says where the entries begin: with the default fields the body takes 798 bytes,
  // so the data starts at 810 and the entries at 813. Counts and lengths after the header stay
  // plain, and data goes in as given, already in its encoded form.
  Bytes File() const {
    Bytes body = Int(-7) + Int(CountOf(keys));
    for (const Bytes& key : keys) body += Int(CountOf(key)) + Xor(key, ZBufferUtil::GetEncodeKey1());
    body += Int(tableCount);
    for (int t = 0; t < tableCount; ++t) {
      Bytes table;
      // A table is indexed by the plain byte and holds the encoded one, so the reader has to look
      // it up backwards: table 0 turns "c" into "d", and "def" comes out as "cde". The sum wraps,
      // so 255 becomes 0 there.
      for (int plain = 0; plain < 256; ++plain) table += char(plain + t + 1);
      body += Int(0) + Xor(table, keys[0]);
    }
    const int dataOffset = 12 + CountOf(body);
    Bytes file =
        Xor(Int(magic) + Int(CountOf(entries)) + Int(dataOffset + CountOf(data)), ZBufferUtil::GetEncodeKey2());
    file += body + data;
    for (const Entry& each : entries) {
      // An entry's length counts itself: five numbers of four bytes make 20, and the name follows.
      // The name is encoded with the first key whatever keyIndex says.
      file += Int(20 + CountOf(each.name)) + Int(each.keyIndex) + Int(dataOffset + each.offsetShift) + Int(0) +
              Int(each.size.value_or(CountOf(data))) + Xor(each.name, keys[0]);
    }
    return file;
  }
};

std::optional<std::string> Script(std::string_view name) {
  const auto text = LuaLoader::Instance().DecodeData(name);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

using LuaLoaderTest = EngineTest;

TEST_F(LuaLoaderTest, ScriptsAreFoundByBareNameAndDecodedThroughTheirTable) {
  // The third entry repeats "ab" but covers only the byte "e", which would read as "d". That "ab"
  // still gives "cde" shows that the first entry wins and the repeat costs no more than an error.
  ASSERT_TRUE((HandMade{.entries = {{"ab"}, {"b"}, {"ab", 0, 1, 1}}}.Decode()));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("FileName:ab Already Exists"));
  EXPECT_EQ(Script("ab"), "cde");
  // The folder and the extension are cut off, and the dot in "v1.0" does not count as one. What is
  // left has to match exactly, case included.
  EXPECT_EQ(Script("ui/v1.0/b.lua"), "abc");
  for (const char* name : {"AB", "ab/", "", "ab.x.lua"}) EXPECT_EQ(Script(name), std::nullopt) << name;

  // A byte outside ASCII reads as "?", which hashes to 63 and so picks table 0.
  ASSERT_TRUE((HandMade{.entries = {{"x\xe9"}}}.Decode()));
  EXPECT_EQ(Script("x?"), "cde");

  LuaLoader::Destroy();
  EXPECT_FALSE(LuaLoader::Instance().Decoded());
  EXPECT_EQ(Script("ab"), std::nullopt);
}

TEST_F(LuaLoaderTest, TheTablesAndScriptsOfOrdinarySizeAreReadInOneBuffer) {
  const auto allocationsOfADecode = [](int tableCount) {
    // This decode puts the file in place, so that the counted one below has only to read it.
    HandMade{.tableCount = tableCount}.Decode();
    const int64_t before = AllocationsSoFar();
    EXPECT_TRUE(LuaLoader::Instance().Decode());
    return AllocationsSoFar() - before;
  };
  EXPECT_EQ(allocationsOfADecode(10), allocationsOfADecode(1));

  ASSERT_TRUE((HandMade{.entries = {{"a_script_with_a_long_name"}}}.Decode()));
  // Asked once before counting starts, so that what the first use allocates is left out. At 25
  // characters the name is too long for the usual short-string buffer, so a temporary std::string
  // would show up in the count.
  EXPECT_TRUE(Script("scripts/a_script_with_a_long_name.lua"));
  const int64_t before = AllocationsSoFar();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(LuaLoader::Instance().DecodeData("scripts/a_script_with_a_long_name.lua"));
  EXPECT_EQ(AllocationsSoFar(), before);
}

TEST_F(LuaLoaderTest, TheKeysAreJoinedFromTheirPiecesInOrder) {
  using namespace settings;
  EXPECT_EQ(ZBufferUtil::GetEncodeKey1(), fmt::format("{}{}{}{}{}", kScriptKeyProjectName, kScriptKeySplitString,
                                                      kScriptKeyEncType, kScriptKeySplitString, kScriptKeyEncName));
  EXPECT_EQ(ZBufferUtil::GetEncodeKey2(),
            fmt::format("{}{}{}{}{}{}", kScriptKeyProjectName, kScriptKeySplitString, kScriptKeyFirstWord,
                        kScriptKeySplitString, kScriptKeyS520, kScriptKeySecondWord));
  // Both sides of the comparisons above use the same constants, so only the lengths notice a piece
  // that has grown or shrunk.
  EXPECT_EQ(ZBufferUtil::GetEncodeKey1().size(), 30);
  EXPECT_EQ(ZBufferUtil::GetEncodeKey2().size(), 17);
}

TEST_F(LuaLoaderTest, TheFormatsLimitsAreInclusive) {
  const auto many = [](int count) {
    std::vector<HandMade::Entry> entries;
    while (CountOf(entries) < count) entries.push_back({std::to_string(entries.size())});
    return entries;
  };
  // Each row pairs a file at a limit with one just past it, so a failure points at one rule. An
  // empty key is allowed except as the first, and keyIndex must name a key that is there. The last
  // good file uses two equal keys because File() encodes names with the first one only.
  const std::pair<HandMade, HandMade> goodAndBad[] = {
      {{}, {.magic = 1}},
      {{.entries = many(10000)}, {.entries = many(10001)}},
      {{.keys = std::vector<Bytes>(10, "k")}, {.keys = std::vector<Bytes>(11, "k")}},
      {{.keys = {Bytes(64, 'k')}}, {.keys = {Bytes(65, 'k')}}},
      {{.keys = {"k", ""}}, {.keys = {""}}},
      {{.tableCount = 10}, {.tableCount = 11}},
      {{.entries = {{"a"}}}, {.entries = {{""}}}},
      {{.entries = {{Bytes(256, 'a')}}}, {.entries = {{Bytes(257, 'a')}}}},
      {{.keys = {"k", "k"}, .entries = {{"a", 1}}}, {.entries = {{"a", 1}}}},
  };
  for (int row = 0; const auto& [good, bad] : goodAndBad) {
    SCOPED_TRACE(row++);
    // The good file goes first, so the loader holds scripts when the bad one arrives and must not
    // keep them.
    EXPECT_TRUE(good.Decode());
    EXPECT_FALSE(bad.Decode());
    EXPECT_FALSE(LuaLoader::Instance().Decoded());
  }
}

TEST_F(LuaLoaderTest, AnEntryThatLeavesTheFileCostsOnlyItself) {
  // With the data at 810, "far" starts at 10809, past the end, and "early" at -9189. For "huge",
  // offset plus size does not fit in 32 bits, so a sum in int would overflow.
  ASSERT_TRUE((HandMade{
      .entries = {{"huge", 0, 0, INT32_MAX}, {"minus", 0, 0, -1}, {"far", 0, 9999}, {"early", 0, -9999}, {"ab"}}}
                   .Decode()));
  for (const char* name : {"huge", "minus", "far", "early"}) EXPECT_EQ(Script(name), std::nullopt) << name;
  EXPECT_EQ(Script("ab"), "cde");

  // The table is picked by the hash modulo the number of tables, so with none the lookup has to
  // give up before it divides.
  ASSERT_TRUE(HandMade{.tableCount = 0}.Decode());
  EXPECT_EQ(Script("ab"), std::nullopt);
}

TEST_F(LuaLoaderTest, WhatIsPackedComesOutOfTheBundle) {
  Bytes large((1 << 20) + 2, 'x');
  large.back() = '\xff';
  LuaFileWriter writer;
  writer.Add("ui/large.lua", large);
  writer.Add("empty.lua", "");
  // Scripts are looked up by bare name, so two folders cannot both hold "large".
  EXPECT_THAT([&] { writer.Add("shop/large.lua", ""); }, RaisesError("ui/large.lua has the same"));
  EXPECT_THAT([&] { writer.Add("a.b.lua", ""); }, RaisesError("without a dot"));
  TestPackage().AddText("Lua/Lua", "lua", writer.Pack()).Install();

  ASSERT_TRUE(LuaLoader::Init());
  // Compared with == because EXPECT_EQ would print both megabytes on a failure.
  EXPECT_TRUE(Script("large") == large);
  EXPECT_EQ(Script("empty"), "");
}

TEST_F(LuaLoaderTest, AnExtractionThatFailsLeavesNoFileToTrust) {
  LuaFileWriter writer;
  writer.Add("main.lua", "return 1");
  TestPackage().AddText("Lua/Lua", "lua", writer.Pack()).Install();
  // The copy is written beside its place first; when it cannot take the place, nothing does, and nothing is left.
  const std::filesystem::path place = PathMgr::LuaTempFilePath();
  // Writing a file under the path turns the path itself into a folder, which the extracted copy
  // cannot replace.
  Files::Write(place / "in the way", "");
  EXPECT_FALSE(LuaLoader::Init());
  EXPECT_THAT(Logged(LogType::Error).back(), StartsWith("Write Lua Temp File failed:"));
  EXPECT_FALSE(Files::Exists(place));
  // The one entry left is the blocking folder, so the copy written beside it has been removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.parent_path()), {}), 1);

  std::filesystem::remove_all(place);
  ASSERT_TRUE(LuaLoader::Init());
  EXPECT_EQ(Script("main"), "return 1");
}

TEST_F(LuaLoaderTest, TheFileCanAlsoBeReadFromMemory) {
  ZMemBuffer memory("0123");
  char two[2];
  // Position 4 is the end of the four bytes and is refused; 3 is the last that can be sought.
  EXPECT_FALSE(memory.Seek(4));
  EXPECT_TRUE(memory.Seek(3));
  // Only one byte is left for a buffer of two, and a short read counts as a failure.
  EXPECT_FALSE(memory.ReadBuffer(two));
  EXPECT_TRUE(memory.Seek(2));
  EXPECT_TRUE(memory.ReadBuffer(two));
  EXPECT_EQ(std::string_view(two, 2), "23");
  // At the end of the data -1 stands for failure, so the result alone cannot be told from a stored
  // -1.
  EXPECT_EQ(memory.ReadInt(), -1);

  ASSERT_TRUE(LuaLoader::Instance().Decode(std::make_unique<ZMemBuffer>(HandMade{}.File())));
  EXPECT_EQ(Script("b"), "abc");
  EXPECT_FALSE(LuaLoader::Instance().Decode(nullptr));
}

TEST_F(LuaLoaderTest, AMissingFileSaysSo) {
  EXPECT_FALSE(LuaLoader::Init());
  EXPECT_EQ(Logged(LogType::Error).back(), "Load Lua Bundle Failed");
  // Decode() reads the temp file without trying the bundle first, so its error is about that file.
  EXPECT_FALSE(LuaLoader::Instance().Decode());
  EXPECT_THAT(Logged(LogType::Error).back(), StartsWith("Lua TempFile:"));
}

}  // namespace
}  // namespace darbi::test
