/*
 * Checks the binary format of the config tables from both sides: DataLoader reads it and
 * ConfigFile writes it. Small helpers assemble files from bytes, so that a test can state layouts
 * and damage of its own, and ReadBack turns one such record into a typed one. Loading judges the
 * header and the directory of tables; a failure logs one error and leaves no table behind. Records
 * are decoded only on lookup, where damage gives no record and no log line. One more test drives
 * ByteBuffer by itself.
 */
#include <cstring>

#include "engine/json/json.h"
#include "foundation/config/file/config_file.h"
#include "foundation/config/file/data_loader.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/texts.h"
#include "foundation/config/table_json.h"
#include "tests/game_support/tables.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::string_literals;

// Copies the number as it lies in memory. The file written out by hand below is little-endian, so
// the tests expect a machine of that byte order.
template <class Number>
Bytes Raw(Number number) {
  return {reinterpret_cast<const char*>(&number), sizeof number};
}

// A length in two bytes, then the bytes themselves.
Bytes Block(const Bytes& bytes) { return Raw(static_cast<int16_t>(bytes.size())) + bytes; }
// Values carry their type code as well, here 3 for an int.
Bytes Int(int value) { return "\x03" + Raw(value); }

/// A record's descriptor, from its fields' names and descriptors.
Bytes Descriptor(const std::string& type, const std::vector<std::pair<std::string, Bytes>>& fields) {
  // The two empty blocks follow the type's name; the second is the table's suffix, such as "2" for
  // a language. The number of fields has a single byte.
  Bytes bytes = "\x0A" + Block(type) + Block("") + Block("") + static_cast<char>(fields.size());
  for (const auto& [name, descriptor] : fields) bytes += Block(name) + descriptor;
  return bytes;
}

// A directory entry: the id, where its values start within the value section, and their length.
// The loader accepts -1 for the length.
Bytes Entry(int id, int offset = 0) { return Raw(id) + Raw(offset) + Raw(-1); }

// The header has 12 bytes: the magic, the position where the values start and their length. The
// directory begins after two more bytes and the masks of 12 bytes each, so at 14 when there are
// none.
Bytes File(const std::vector<Bytes>& tables, const Bytes& values = "", char maskCount = 0) {
  Bytes front = "\x01"s + maskCount + Bytes(12 * maskCount, 'm') + Raw(static_cast<int16_t>(tables.size()));
  for (const Bytes& table : tables) front += table;
  return "\x6A\x43\x20\x7B" + Raw(12 + CountOf(front)) + Raw(CountOf(values)) + front + values;
}

/// A value of that type in which nothing is at its default, and no two numbers are the same.
Json Sample(const DObject& type, int& counter) {
  // The counter runs on through nested values and from one call to the next. Booleans are the
  // exception, as true is their only value that is not the default.
  switch (type.code) {
    case ValueType::Array:
      return Json::Array{Sample(type.parts[0], counter), Sample(type.parts[0], counter)};
    case ValueType::Dictionary:
      return Json::Object{{"7", Sample(type.parts[1], counter)}};
    case ValueType::Boolean:
      return true;
    case ValueType::String:
      return fmt::format("文{}", ++counter);
    case ValueType::Long:
      // Shifted past 32 bits, so that a reader which keeps only the low half is noticed.
      return int64_t{++counter} << 33;
    case ValueType::Float:
    case ValueType::XFloat:
      return static_cast<float>(++counter) + 0.1f;
    case ValueType::Double:
    case ValueType::XDouble:
      return ++counter + 0.1;
    default:
      // Negative, so that the sign has to survive too.
      return -++counter;
  }
}

class TableFileTest : public EngineTest {
 protected:
  /// Loads a file whose one table has the one record 1.
  template <class T>
  ConfigRef<T> ReadBack(const std::vector<std::pair<std::string, Bytes>>& fields, const Bytes& values, int offset = 0) {
    // The fields are described independently of T, so a test can name unknown fields or give a
    // known one another type. Only the load is expected to succeed; the record itself may be null.
    const Bytes table = Descriptor(std::string(RecordName<T>()), fields) + Raw(1) + Entry(1, offset);
    EXPECT_TRUE(loader.LoadBytes(File({table}, values)));
    return loader.LoadConfig<T>(1);
  }

  DataLoader loader;
};

TEST_F(TableFileTest, LoadsAFileWrittenOutByHand) {
  // The values start at 0x4F, byte 79, and take 10 bytes: 5 for the int 7 and 5 for "OK" with its
  // code and length. That makes 89.
  const Bytes file = "\x6A\x43\x20\x7B\x4F\0\0\0\x0A\0\0\0\x01\0\x01\0"s +
                     "\x0A\x10\0CommonTextConfig\0\0\x01\0\x32\x02"s + "\x0C\0CommonTextID\x03\x04\0Text\x07"s +
                     "\x01\0\0\0\x07\0\0\0\0\0\0\0\x0A\0\0\0"s + "\x03\x07\0\0\0\x07\x02\0OK"s;
  ASSERT_EQ(file.size(), 89u);
  // The bytes after the values must not disturb the load.
  Files::Write(folder / "Config.bytes", file + "ignored");
  ASSERT_TRUE(loader.Load(folder / "Config.bytes"));

  const auto text = loader.LoadConfig<CommonTextConfig>(7, "2");
  ASSERT_TRUE(text);
  EXPECT_EQ(ToJsonText(*text), R"({"CommonTextID":7,"Text":"OK"})");
  EXPECT_FALSE(loader.LoadConfig<CommonTextConfig>(8, "2"));
  // The table has the suffix "2" and is not found without it.
  EXPECT_FALSE(loader.LoadConfig<CommonTextConfig>(7));

  // The writer's file differs only by its sixteen masks.
  const Bytes written = Tables().Add("CommonTextConfig2", R"([{"CommonTextID": 7, "Text": "OK"}])").ToBytes();
  // Compared from the number of tables on. The writer's 16 masks of 12 bytes stand before it, and
  // they also shift the position in the header, which is left out here.
  EXPECT_EQ(written.substr(14 + 16 * 12), file.substr(14));
}

TEST_F(TableFileTest, EveryRecordTypeSurvivesWritingAndReading) {
  ConfigFile file;
  std::vector<Json> rows;
  int counter = 0;
  for (const RecordType& type : AllRecordTypes()) {
    // The first field is the row's id. Sample makes it negative, so it cannot clash with the id 0
    // of the empty row added below.
    ASSERT_EQ(type.fields.front().type->describe().code, ValueType::Int) << type.name;
    Json& row = rows.emplace_back();
    for (const RecordField& field : type.fields) row.Set(field.name, Sample(field.type->describe(), counter));
    // The second row names no field, and must come back as a newly created record.
    file.AddObject(type, TableFromJson(type, Json::Array{row, Json::Object()}));
  }
  ASSERT_TRUE(file.Serialize(folder / "Config.bytes"));
  ASSERT_TRUE(loader.Load(folder / "Config.bytes"));

  for (const RecordType& type : AllRecordTypes()) {
    const ConfigTable<void> records = loader.LoadConfigAll(type).value();
    ASSERT_EQ(records.size(), 2u) << type.name;
    // The sample row was added first, so it is the first record. Looking up rows by type.index
    // relies on the types being listed in the order of their index.
    EXPECT_EQ(RecordToJson(type, records.begin()->second.get()).Dump(), rows[type.index].Dump());
    EXPECT_EQ(RecordToJson(type, records.At(0).get()), RecordToJson(type, type.create().get())) << type.name;
  }
}

TEST_F(TableFileTest, ReadsWhatOnlyOtherWritersProduce) {
  // The fields Newer and Nested are unknown to the record and have to be skipped by their
  // descriptors alone, or the fields after them would be read from the wrong place. The byte 2
  // counts as true, and the float's block may be longer than 4 bytes. The code 0x0B stands for an
  // absent value, which leaves Name at 0, and the count -4 gives an empty list.
  const auto monster = ReadBack<MonsterConfig>({{"IsCount", "\x0C"},
                                                {"Newer", "\x09\x02\x08\x07"},
                                                {"Nested", Descriptor("Shake", {{"Speed", "\x01"}})},
                                                {"Blood", "\x05"},
                                                {"Name", "\x03"},
                                                {"Skills", "\x08\x03"},
                                                {"Info", "\x07"},
                                                {"Model", "\x07"}},
                                               "\x01\x02" + (Raw(1) + "\x02zz" + Raw(1) + "\x07" + Block("skipped")) +
                                                   "\x01z" + ("\x05" + Block(Raw(1.5f) + "extra")) + "\x0B" + Raw(-4) +
                                                   "\x0B" + "\x07" + Block(""));
  ASSERT_TRUE(monster);
  EXPECT_TRUE(monster->IsCount);
  EXPECT_EQ(monster->Blood, 1.5f);
  EXPECT_EQ(monster->Name, 0);
  EXPECT_TRUE(monster->Skills.empty());
  EXPECT_TRUE(monster->Info.IsAbsent());
  // An empty string is there, in contrast to an absent one.
  EXPECT_FALSE(monster->Model.IsAbsent());

  EXPECT_TRUE(ReadBack<MonsterConfig>({}, ""));
  // A negative number of records counts as none, an unknown type without fields is accepted, and
  // 63 masks are still allowed.
  EXPECT_TRUE(loader.LoadBytes(File({Descriptor("Unheard", {}) + Raw(-1)}, "", 63)));
}

TEST_F(TableFileTest, ADamagedRecordAnswersNoneInSilence) {
  // The block has 3 bytes where a float needs 4, and the "d" behind it must not be borrowed.
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Blood", "\x05"}}, "\x05" + Block("abc") + "d"));
  // A long where the file itself announced an int.
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Name", "\x03"}}, "\x04" + Raw(int64_t{1})));
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Name", "\x03"}}, Int(1), -1));
  // The value section has 5 bytes, so offset 6 lies past its end.
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Name", "\x03"}}, Int(1), 6));
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Info", "\x07"}}, "\x07\xFF\xFF"));
  // The count must be held against the bytes left before room is made for two billion elements.
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Skills", "\x08\x03"}}, Raw(0x7FFFFFFF) + Int(1)));
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Newer", "\x08" + Descriptor("Shake", {})}}, Raw(1) + "x"));
  EXPECT_FALSE(ReadBack<MonsterAttConfig>({{"MaxHp", "\x10"}}, "\x04" + Raw(int64_t{1}) + '\0'));
  // The value matches its descriptor, but a float does not fit the int field of the record.
  EXPECT_FALSE(ReadBack<MonsterConfig>({{"Name", "\x05"}}, "\x05" + Block(Raw(1.5f))));
  // Asks again for the record loaded just above, so it depends on that line. Where LoadConfig
  // gives null, RequireConfig names the field.
  EXPECT_THAT([&] { loader.RequireConfig(RecordTypeOf<MonsterConfig>(), 1); },
              RaisesError("MonsterConfig row 1: Name"));

  // The key 4 comes twice, which spoils record 1. Its values take 4 + 4 * 5 = 24 bytes, where the
  // empty dictionary of record 2 begins. Reading the whole table keeps that record alone.
  const Bytes pairs = Raw(2) + Int(4) + Int(5) + Int(4) + Int(6);
  const Bytes table = Descriptor("EffectReplaceConfig", {{"Params", "\x09\x03\x03"}}) + Raw(2);
  ASSERT_TRUE(loader.LoadBytes(File({table + Entry(1) + Entry(2, CountOf(pairs))}, pairs + Raw(0))));
  EXPECT_THAT(loader.LoadConfigAll(*FindRecordType("EffectReplaceConfig")).value(), ElementsAre(::testing::Key(2)));
  EXPECT_THAT(Logged(), ::testing::IsEmpty());
}

TEST_F(TableFileTest, AFailedLoadLogsOnceAndLeavesNothing) {
  const Bytes good = Descriptor("MonsterConfig", {}) + Raw(1) + Entry(1);
  const Bytes shake = Descriptor("Shake", {});
  // The numbers patched in lie at bytes 4 and 8 of the header. With the values at -1, the
  // directory that begins at 14 would have -1 - 14 = -15 bytes. Two masks fill the bytes 14 to 37,
  // so a cut at 30 falls within them.
  const std::pair<Bytes, std::string> cases[] = {
      {"X" + File({good}).substr(1), "no table file"},
      {File({good}, "", 64), "64 masks"},
      {File({good, good}), "MonsterConfig is there twice"},
      {File({good, shake + Raw(2) + Entry(5) + Entry(5)}), "the id 5 twice"},
      {File({good, shake + Raw(0x7FFFFFFF)}), "bytes are wanted"},
      {File({good, Descriptor("Unheard", {{"ID", "\x03"}}) + Raw(0)}), "\"Unheard\""},
      {File({good, Descriptor("Shake", {{"Speed", "\x0B"}}) + Raw(0)}), "11 is no type code"},
      {File({good, Descriptor("Shake", {{"Speed", Bytes(1'000'000, '\x08')}})}), "nested"},
      {File({good}).replace(4, 4, Raw(-1)), "gives the directory a length of -15"},
      {File({good}).replace(8, 4, Raw(0x7FFFFFFF)), "ends within the values"},
      {File({good}).replace(8, 4, Raw(1)), "ends within the values"},
      {File({good}, "", 2).substr(0, 30), "ends within the masks"},
      {File({good}).substr(0, 13), "ends within the header"},
  };
  size_t errors = 0;
  for (const auto& [file, reason] : cases) {
    // Loads a valid file first, so that the lookup below shows that a failed load also drops the
    // tables of the one before it.
    ASSERT_TRUE(loader.LoadBytes(File({good})));
    EXPECT_FALSE(loader.LoadBytes(file)) << reason;
    EXPECT_FALSE(loader.LoadConfig<MonsterConfig>(1)) << reason;
    // Exactly one more error in each round: neither the valid load nor the lookup may add another.
    ASSERT_EQ(Logged(LogType::Error).size(), ++errors) << reason;
    EXPECT_THAT(Logged(LogType::Error).back(), HasSubstr(reason));
  }
  EXPECT_FALSE(loader.Load(folder / "nothing"));
}

TEST_F(TableFileTest, AFileOnDiskIsReadUpToTheEndOfItsValuesIntoOneKeptBuffer) {
  constexpr size_t kMebibyte = 1 << 20;
  const Bytes good = Descriptor("MonsterConfig", {{"MonsterID", "\x03"}}) + Raw(1) + Entry(4);
  // Three mebibytes after the values: none of them is read.
  Files::Write(folder / "tables.bytes", File({good}, Int(4)) + Bytes(3 * kMebibyte, 'x'));
  ASSERT_TRUE(loader.Load(folder / "tables.bytes"));
  EXPECT_EQ(loader.LoadConfig<MonsterConfig>(4)->MonsterID, 4);
  EXPECT_EQ(loader.BufferCapacity(), kMebibyte);

  // Values of a mebibyte and a half need two; a smaller file after them finds the two still there.
  const Bytes padded =
      Descriptor("MonsterConfig", {{"MonsterID", "\x03"}}) + Raw(1) + Entry(4, static_cast<int>(kMebibyte));
  // The record's offset leads past a mebibyte of padding to the int 5, so the value is found only
  // if the buffer grew and kept its contents in order.
  Files::Write(folder / "large.bytes", File({padded}, Bytes(kMebibyte, 'p') + Int(5) + Bytes(kMebibyte / 2, 'q')));
  ASSERT_TRUE(loader.Load(folder / "large.bytes"));
  EXPECT_EQ(loader.LoadConfig<MonsterConfig>(4)->MonsterID, 5);
  EXPECT_EQ(loader.BufferCapacity(), 2 * kMebibyte);
  ASSERT_TRUE(loader.Load(folder / "tables.bytes"));
  EXPECT_EQ(loader.LoadConfig<MonsterConfig>(4)->MonsterID, 4);
  EXPECT_EQ(loader.BufferCapacity(), 2 * kMebibyte);
  EXPECT_THAT(Logged(), ::testing::IsEmpty());
  EXPECT_FALSE(loader.Load(folder / "nothing"));
  EXPECT_THAT(Logged(LogType::Error).back(), HasSubstr("nothing"));
}

TEST_F(TableFileTest, ADirectoryThatTheFileCutsShortIsReadAsFarAsItGoes) {
  // A table of records without fields needs no values, so the values may start past the end of the file.
  const Bytes table = Descriptor("MonsterConfig", {}) + Raw(2) + Entry(3) + Entry(9);
  // The largest step still leaves room for the file's few bytes, so the sum stays within an int.
  // The buffer stays at one mebibyte, however far away the values are said to start.
  for (const int beyond : {1, 1000, 0x7FFF0000}) {
    Bytes file = File({table});
    file.replace(4, 4, Raw(CountOf(file) + beyond));
    ASSERT_TRUE(loader.LoadBytes(file)) << beyond;
    EXPECT_TRUE(loader.LoadConfig<MonsterConfig>(9)) << beyond;
    EXPECT_EQ(loader.BufferCapacity(), size_t{1} << 20);
  }
  // With values to read, the file must still hold them.
  Bytes file = File({table}, "v");
  file.replace(4, 4, Raw(CountOf(file) + 1));
  EXPECT_FALSE(loader.LoadBytes(file));
  // A directory that the file cuts short within a table fails as before.
  EXPECT_FALSE(loader.LoadBytes(File({table}).substr(0, 30)));
}

TEST(ByteBufferTest, GrowsByWholeMebibytesToTheLargestReadAndNeverShrinks) {
  const Bytes source(3 << 20, 'b');
  std::string_view rest;
  // Hands out the bytes of rest in turn and fewer than wanted at its end, as a file would. It
  // works on the shared variable, so rest has to be set anew before each read.
  const ReadFunction read = [&](std::span<char> to) {
    const size_t count = std::min(to.size(), rest.size());
    std::memcpy(to.data(), rest.data(), count);
    rest.remove_prefix(count);
    return count;
  };
  ByteBuffer buffer;
  // Each pair is a byte count and the capacity expected after it. Even a read of nothing takes the
  // first mebibyte, exactly one mebibyte still fits, and one byte more takes the second.
  const std::pair<size_t, size_t> reads[] = {
      {0, 1 << 20}, {10, 1 << 20}, {1 << 20, 1 << 20}, {(1 << 20) + 1, 2 << 20}, {10, 2 << 20}, {3 << 20, 3 << 20}};
  for (const auto& [count, capacity] : reads) {
    rest = source;
    EXPECT_EQ(buffer.Read(read, count), std::string_view(source).substr(0, count)) << count;
    EXPECT_EQ(buffer.Capacity(), capacity) << count;
  }
  // A source that runs dry gives what there was, 5 of the 10 bytes.
  rest = "short";
  EXPECT_EQ(buffer.Read(read, 10), "short");
  EXPECT_EQ(buffer.Capacity(), size_t{3 << 20});
}

TEST_F(TableFileTest, SurvivesAFileCutOrDamagedAnywhere) {
  const Bytes file =
      Tables().Add("CountConfig", R"([{"ID": 1, "Info": "a", "ShakeParam": [1], "Damage": {"2": [3]}}])").ToBytes();
  for (size_t at = 0; at < file.size(); ++at) {
    // The table has values, so a file that lacks even its last byte is refused.
    EXPECT_FALSE(loader.LoadBytes(file.substr(0, at))) << at;
    for (const char damage : {'\x7F', '\xFF'}) {
      // Many changed bytes still give a readable file, so no result is expected here. The point is
      // that loading, and then decoding the whole table, ends without a crash.
      if (loader.LoadBytes(Bytes(file).replace(at, 1, 1, damage))) loader.LoadConfigAll(*FindRecordType("CountConfig"));
    }
  }
}

TEST_F(TableFileTest, TheWriterRefusesWhatTheFormatCannotHold) {
  const RecordType& type = RecordTypeOf<CommonTextConfig>();
  // The rows are always made for the real type, while layout is what the writer is told to
  // describe. The row has no id, which is why the error speaks of id 0.
  const auto serialize = [&](const RecordType& layout, size_t textLength, const std::filesystem::path& path) {
    ConfigFile file;
    file.AddObject(layout, TableFromJson(type, Json::Array{Json::Object{{"Text", std::string(textLength, 'a')}}}));
    return file.Serialize(path);
  };
  RecordType wide = type;
  // The number of fields is stored in one byte, which ends at 255.
  wide.fields.resize(256, type.fields.front());

  EXPECT_FALSE(serialize(type, 32768, folder / "out"));
  EXPECT_FALSE(serialize(wide, 1, folder / "out"));
  // Has to stand before the first successful write: a refused table must not leave a file behind.
  EXPECT_FALSE(Files::Exists(folder / "out"));
  // 32767 is the most that a signed length of two bytes can hold.
  EXPECT_TRUE(serialize(type, 32767, folder / "out"));
  // The line above has made out a file, so nothing can be written below it.
  EXPECT_FALSE(serialize(type, 1, folder / "out/below"));
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre(HasSubstr("CommonTextConfig: id 0: Text"), HasSubstr("256 fields"), HasSubstr("out/below")));
}

}  // namespace
}  // namespace darbi::test
