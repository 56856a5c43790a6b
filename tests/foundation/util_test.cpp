#include "foundation/toolkits/compression.h"
#include "foundation/toolkits/texts.h"
#include "foundation/util/base64.h"
#include "foundation/util/l_random.h"
#include "foundation/util/md5_util.h"
#include "foundation/util/text_digit_changer.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using UtilTest = EngineTest;

TEST_F(UtilTest, TheFightGeneratorGivesTheAgreedSequence) {
  EXPECT_EQ(LRandom::Range(5, 6), 5);
  EXPECT_EQ(LRandom::Next(), 56230);
  EXPECT_EQ(LRandom::Range(100, 110), 107);  // 42727
  LRandom::randSeed() = -1;
  EXPECT_EQ(LRandom::Next(), -49460);
  EXPECT_LE(LRandom::Range(0, 10), 0);
}

TEST_F(UtilTest, DigestsAreUpperCaseAndRunFromTheOffsetToTheEnd) {
  EXPECT_EQ(MD5Util::GetMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  Files::Write(folder / "file", "xxabc");
  EXPECT_EQ(MD5Util::GetMd5(folder / "file", 2, 1), "900150983CD24FB0D6963F7D28E17F72");
  const Bytes large((1 << 20) + 5, 'x');
  Files::Write(folder / "large", large);
  EXPECT_EQ(MD5Util::GetMD5HashFromFile(folder / "large"), MD5Util::GetMD5(large));
  EXPECT_EQ(MD5Util::GetMd5(folder / "missing", 0, 0), std::nullopt);
  EXPECT_THAT([] { MD5Util::GetMD5HashFromFile("missing"); }, RaisesError("<missing>, 不存在"));
}

TEST_F(UtilTest, Base64AndGzipComeBackWholeAndRefuseDamage) {
  const std::pair<std::string, std::string> vectors[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(plain), encoded);
    EXPECT_EQ(Base64::Decode(encoded + "\n"), plain);
  }
  for (const char* text : {"Zg", "Z===", "Z=g=", "Zg!="}) EXPECT_THROW(Base64::Decode(text), Error) << text;

  const Bytes plain(20000, 'a'), packed = ToolKits::Compress(plain);
  EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
  EXPECT_EQ(ToolKits::Depress(packed), plain);
  EXPECT_THAT([&] { ToolKits::Depress(packed.substr(0, packed.size() - 3)); }, RaisesError("gzip"));
}

TEST_F(UtilTest, TimesAndNumbers) {
  EXPECT_EQ(ToolKits::ToTimeStr(3725), "01:02:05");
  EXPECT_EQ(ToolKits::ToTimeStr(360000), "100:00:00");
  EXPECT_EQ(ToolKits::GetMinutsAndSeconds(3700), "01:40");
  EXPECT_EQ(ToolKits::ChangeNum(-1.239f), -1.23f);
  const std::pair<double, std::string> shortForms[] = {{99999, "99999"},  {12.9, "12"},     {123456, "123.46K"},
                                                       {1e6, "1000.00K"}, {1.5e6, "1.50M"}, {2e25, "20000.00BT"}};
  for (const auto& [number, text] : shortForms) EXPECT_EQ(TextDigitChanger::Double2String(number), text);
  Time::SetClock(ClockTime(std::chrono::milliseconds(1500)), std::chrono::hours(8));
  EXPECT_EQ(ToolKits::GetTimeStamp(), 8 * 3600 + 1.5);
}

}  // namespace
}  // namespace darbi::test
