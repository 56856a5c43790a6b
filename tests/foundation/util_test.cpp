/*
 * Checks the random generators, the notifying dictionary, digests, encodings and number formats
 * against fixed expected results. The generators are compared draw by draw, so an additional draw
 * or a different rounding shows up as a changed sequence. Files for the digests are written to the
 * test's own folder.
 */
#include "foundation/toolkits/compression.h"
#include "foundation/toolkits/texts.h"
#include "foundation/util/base64.h"
#include "foundation/util/l_random.h"
#include "foundation/util/md5_util.h"
#include "foundation/util/qv_random.h"
#include "foundation/util/s_dictionary.h"
#include "foundation/util/text_digit_changer.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using UtilTest = EngineTest;

TEST_F(UtilTest, TheFightGeneratorGivesTheAgreedSequence) {
  // A range with one possible value uses no draw, so Next still returns the first number of the
  // sequence.
  EXPECT_EQ(LRandom::Range(5, 6), 5);
  EXPECT_EQ(LRandom::Next(), 56230);
  // The upper bound is excluded: 100 + 42727 % 10 = 107.
  EXPECT_EQ(LRandom::Range(100, 110), 107);  // 42727
  LRandom::randSeed() = -1;
  EXPECT_EQ(LRandom::Next(), -49460);
  EXPECT_LE(LRandom::Range(0, 10), 0);
}

TEST_F(UtilTest, TheSeparateGeneratorKeepsItsOwnState) {
  QVRandom random(1);
  EXPECT_EQ(random.Rnd(), 40 * QVRandom::Mask15Bit_1);
  EXPECT_EQ(random.Seed, 2745024);
  EXPECT_EQ(random.Range(100), 56);  // 18466 / 32767 of 100
  EXPECT_EQ(random.Range(10.0f, 20.0f), 10 + 6333 * QVRandom::Mask15Bit_1 * 10);
  // Putting the seed back replays the first draw, 40 / 32767, which lands just above -5. Rounding
  // down would give -5.
  random.Seed = 1;
  EXPECT_EQ(random.Range(-5, 5), -4);  // -4.99, cut towards zero
  // In single precision all through: exactly, (3 * 1103515245 + 36153) % 65536 would be 30848.
  EXPECT_EQ(QVRandom::Random(3), 30976 / 65536.0f);
  // Floats of this size are 256 apart, so the exact remainder 10771 comes out as 42 * 256 = 10752.
  EXPECT_EQ(QVRandom::Random(2), 10752 / 65536.0f);
}

TEST_F(UtilTest, TheNotifyingDictionaryTellsChangesFirst) {
  SDictionary<int, std::string> dictionary;
  std::vector<std::string> told;
  dictionary.OnChangeEvent = [&](int key) { told.push_back(fmt::format("change {}", key)); };
  dictionary.OnAddEvent = [&](int key) { told.push_back(fmt::format("add {}", key)); };
  // The size in the message shows whether the handler runs before or after the entries go.
  dictionary.OnRemoveEvent = [&](int key) { told.push_back(fmt::format("remove {} of {}", key, dictionary.size())); };
  dictionary.OnClearEvent = [&] { told.push_back(fmt::format("clear of {}", dictionary.size())); };
  dictionary.Add(1, "a");
  // The key is taken: both events are still told, then the error is logged and the value stays
  // "a".
  dictionary.Add(1, "b");
  dictionary.Add(2, "c");
  EXPECT_TRUE(dictionary.Remove(2));
  EXPECT_FALSE(dictionary.Remove(2));
  EXPECT_EQ(*dictionary.Find(1), "a");
  dictionary.Clear();
  dictionary.Dispose();
  dictionary.Add(3, "d");
  // Removal is told while both entries are there, clearing once the dictionary is empty. The
  // failed second Remove tells nothing, nor does the Add after Dispose.
  EXPECT_THAT(told, ::testing::ElementsAre("change 1", "add 1", "change 1", "add 1", "change 2", "add 2", "change 2",
                                           "remove 2 of 2", "clear of 0"));
  EXPECT_THAT(Logged(LogType::Error), ::testing::ElementsAre("The dictionary holds the key 1 already"));
}

TEST_F(UtilTest, DigestsAreUpperCaseAndRunFromTheOffsetToTheEnd) {
  EXPECT_EQ(MD5Util::GetMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  Files::Write(folder / "file", "xxabc");
  // Skipping two bytes leaves "abc", and the last argument, 1, does not shorten what is read.
  EXPECT_EQ(MD5Util::GetMd5(folder / "file", 2, 1), "900150983CD24FB0D6963F7D28E17F72");
  // Five bytes more than 1 MiB, so reading the file in blocks of a power of two would end with a
  // partial block.
  const Bytes large((1 << 20) + 5, 'x');
  Files::Write(folder / "large", large);
  EXPECT_EQ(MD5Util::GetMD5HashFromFile(folder / "large"), MD5Util::GetMD5(large));
  // A missing file gives no value here, while GetMD5HashFromFile raises an error.
  EXPECT_EQ(MD5Util::GetMd5(folder / "missing", 0, 0), std::nullopt);
  EXPECT_THAT([] { MD5Util::GetMD5HashFromFile("missing"); }, RaisesError("<missing>, 不存在"));
}

TEST_F(UtilTest, Base64AndGzipComeBackWholeAndRefuseDamage) {
  const std::pair<std::string, std::string> vectors[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(plain), encoded);
    EXPECT_EQ(Base64::Decode(encoded + "\n"), plain);
  }
  // In turn: missing padding, a single symbol with too few bits for a byte, padding in the middle,
  // and a character outside the alphabet.
  for (const char* text : {"Zg", "Z===", "Z=g=", "Zg!="}) EXPECT_THROW(Base64::Decode(text), Error) << text;

  const Bytes plain(20000, 'a'), packed = ToolKits::Compress(plain);
  EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
  EXPECT_EQ(ToolKits::Depress(packed), plain);
  // A gzip stream ends in eight bytes of checksum and length, so cutting three damages the trailer
  // and not the packed data.
  EXPECT_THAT([&] { ToolKits::Depress(packed.substr(0, packed.size() - 3)); }, RaisesError("gzip"));
}

TEST_F(UtilTest, TimesAndNumbers) {
  EXPECT_EQ(ToolKits::ToTimeStr(3725), "01:02:05");
  EXPECT_EQ(ToolKits::ToTimeStr(360000), "100:00:00");
  // 3700 s is 1 h 1 min 40 s, and the hour is dropped.
  EXPECT_EQ(ToolKits::GetMinutsAndSeconds(3700), "01:40");
  EXPECT_EQ(ToolKits::ChangeNum(-1.239f), -1.23f);
  // Past the range of a 32-bit integer of hundredths the number is still only cut.
  for (const float large : {3e7f, -3e7f, 1e12f}) EXPECT_EQ(ToolKits::ChangeNum(large), large) << large;
  // Below the first unit the fraction is cut, above it two decimals are rounded: 123456 gives
  // 123.46K. Exactly 1e6 still counts in K.
  const std::pair<double, std::string> shortForms[] = {{99999, "99999"},  {12.9, "12"},     {123456, "123.46K"},
                                                       {1e6, "1000.00K"}, {1.5e6, "1.50M"}, {2e25, "20000.00BT"}};
  for (const auto& [number, text] : shortForms) EXPECT_EQ(TextDigitChanger::Double2String(number), text);
  Time::SetClock(ClockTime(std::chrono::milliseconds(1500)), std::chrono::hours(8));
  // The offset of eight hours is part of the result, and the half second is kept.
  EXPECT_EQ(ToolKits::GetTimeStamp(), 8 * 3600 + 1.5);
}

}  // namespace
}  // namespace darbi::test
