/*
 * Pins down the engine's base layer: handles and events, the ordered map, number and text
 * conversion, log lines, globals and files. Tests of plain values and objects stand alone with
 * TEST, while those that need the captured log, a restart or a scratch folder use the engine
 * fixture under the name BaseTest. Thing is the shared subject of the handle, life and event
 * tests, and its methods append a letter to a string so that the order of calls can be read off.
 */
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "engine/base/containers.h"
#include "engine/base/event.h"
#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/log_repeats.h"
#include "engine/base/numeric.h"
#include "engine/base/reusable.h"
#include "engine/base/text.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using BaseTest = EngineTest;

// Being Tracked lets handles notice its end, and being Reusable gives it lives that begin and end
// without destroying it. A and B write through log without a check, so they may only run on a
// Thing that was given one.
struct Thing : Tracked, Reusable {
  explicit Thing(std::string* log = nullptr) : log(log) {}
  void A() { *log += 'a'; }
  void B() { *log += 'b'; }
  std::string* log;
};

TEST(Handle, StaysFalseWhenItsSlotGetsAnotherTenant) {
  auto first = std::make_unique<Thing>();
  const Handle<Thing> handle = *first;
  first.reset();
  // Made after the first one is gone, so that it can take over the freed slot. The old handle must
  // still neither turn true nor equal a handle to the newcomer.
  Thing second;
  EXPECT_FALSE(handle);
  EXPECT_NE(handle, Handle(second));
  // A handle whose object has gone and a handle that never had one raise different messages.
  // Neither call reaches A, which has no log here.
  EXPECT_THAT([&] { handle->A(); }, RaisesError("destroyed"));
  EXPECT_THAT([] { Handle<Thing>()->A(); }, RaisesError("there is none"));
}

TEST(OneLife, DoesNotFollowAThingIntoItsNextLife) {
  Thing thing;
  thing.BeginLife();
  // Taken while the first life runs, and bound to that life, not to the object, which exists to
  // the end of the test.
  const OneLife<Thing> life = &thing;
  EXPECT_TRUE(life);
  EXPECT_TRUE(thing.EndLife());
  // Ending a life that is already over reports false and changes nothing.
  EXPECT_FALSE(thing.EndLife());
  thing.BeginLife();
  EXPECT_FALSE(life);
}

// A listener is an object together with a method: removing B of other matches nothing, and the
// first Raise writes "aba". Removing A of thing takes the later of its two entries, so the second
// Raise writes "ab".
TEST(Event, KeepsDuplicatesAndRemovesTheLast) {
  std::string log;
  Thing thing(&log), other(&log);
  Event<> event;
  for (const auto operation : {&Thing::A, &Thing::B, &Thing::A}) event.Add(thing, operation);
  event.Remove(other, &Thing::B);
  event.Raise();
  event.Remove(thing, &Thing::A);
  event.Raise();
  EXPECT_EQ(log, "abaab");
}

TEST(Event, WalksASnapshotButSkipsWhoIsDestroyedMeanwhile) {
  std::string log;
  Thing first(&log), removed(&log);
  auto doomed = std::make_unique<Thing>(&log);
  auto event = std::make_unique<Event<>>();
  // This listener runs first and changes everything behind it. The doomed one is skipped because
  // its object is dead. The removed one is still called, since it stood in the snapshot, and gives
  // the "b". The A added here is not called in this round.
  event->Add(first, [&] {
    doomed.reset();
    event->Remove(removed, &Thing::B);
    event->Add(first, &Thing::A);
    // The event goes in the middle of its own Raise, so the rest of the walk must not depend on
    // it.
    event.reset();
  });
  event->Add(*doomed, &Thing::A);
  event->Add(removed, &Thing::B);
  event->Raise();
  EXPECT_EQ(log, "b");
}

// Setting an existing key keeps its place, so 9 stays in front. A key that was removed and set
// again goes to the end, as 2 does.
TEST(OrderedMap, KeepsInsertionOrderThroughChanges) {
  OrderedMap<int, std::string> map{{9, "a"}, {2, "b"}, {5, "c"}};
  map.Set(9, "A");
  map.Remove(2);
  EXPECT_FALSE(map.TryAdd(5, "x"));
  EXPECT_EQ(map.Find(7), nullptr);
  map.Set(2, "B");
  EXPECT_THAT(map, ElementsAre(Pair(9, "A"), Pair(5, "c"), Pair(2, "B")));
  // The caller's label becomes part of the message, so an error tells which collection lacked the
  // key.
  EXPECT_THAT([&] { map.At(7, "Heros"); }, RaisesError("Heros has no key 7"));
  EXPECT_THAT([] { At(std::vector{1}, -1, "Param"); }, RaisesError("Param has no index -1"));
}

TEST(Numeric, TruncationSaturates) {
  EXPECT_EQ(Truncate(-2.9f), -2);
  // This is 2 to the power of 31, one more than an int32_t holds, and gives the largest value
  // instead of wrapping round. NaN has no nearest value and becomes 0.
  EXPECT_EQ(Truncate(2147483648.0f), INT32_MAX);
  EXPECT_EQ(Truncate(-1e12), INT32_MIN);
  EXPECT_EQ(Truncate<int64_t>(INFINITY), INT64_MAX);
  EXPECT_EQ(Truncate(NAN), 0);
}

TEST(Text, WritesNumbers) {
  // Floats are written with 7 significant digits and doubles with 15. Fixed rounds at that
  // precision with halves going away from zero, so 2.675 gives 2.68 although the stored double
  // lies slightly below it. A result that is all zeros loses its minus sign.
  const std::pair<std::string, std::string> cases[] = {
      {Text::From(true), "True"},
      {Text::From(0.1f), "0.1"},
      {Text::From(1234567.0f), "1234567"},
      {Text::From(12345678.0f), "1.234568E+07"},
      {Text::From(0.00001f), "1E-05"},
      {Text::From(-0.0), "0"},
      {Text::From(1.0 / 3), "0.333333333333333"},
      {Text::Fixed(2.675, 2), "2.68"},
      {Text::Fixed(999.995f, 2), "1000.00"},
      {Text::Fixed(-0.004, 2), "0.00"},
      {Text::Fixed(0.005, 2), "0.01"},
      {Text::Fixed(-0.5, 0), "-1"},
      {Text::Format("{1:D2}:{0:D2} {{{2}}} {3:0.00} {0:F1}", -5, 100, "x", 1.5f), "100:-05 {x} 1.50 -5.0"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
  // An index without an argument, an unclosed brace, a lone brace and an excessive width must all
  // raise an error.
  for (const char* pattern : {"{1}", "{0", "}", "{0:D999999999}"}) EXPECT_THROW(Text::Format(pattern, 1), Error);
  EXPECT_THROW(Text::Fixed(1.5, -1), Error);
}

// Writes a number the long way: every digit through the formatting library, padded by it too.
std::string FixedTheLongWay(double value, int significant, int decimals) {
  // Only NaN differs from itself.
  if (!std::isfinite(value)) return value != value ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
  // One digit before the point and significant - 1 behind it, so 2.675 with 15 digits becomes
  // 2.67500000000000e+00.
  const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significant - 1);
  const size_t exponentAt = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, exponentAt - 2);
  // The number of digits that survive, counted from the first: 2.675 with two decimals keeps 0 + 1
  // + 2 = 3. It is 0 or negative when the first digit lies behind the last decimal.
  const int kept = std::stoi(scientific.substr(exponentAt + 1)) + 1 + decimals;
  // With kept at 0 the first digit alone decides: 0.005 with two decimals has kept -3 + 1 + 2 = 0
  // and digit 5, so it rounds up to 0.01.
  const bool roundsUp = kept >= 0 && kept < significant && digits[kept] >= '5';
  digits.resize(std::max(kept, 0), '0');
  if (roundsUp) {
    // Carries through the nines. 999.995f keeps 99999 and rounds up: all five turn to 0, a 1 goes
    // in front, and 100000 becomes 1000.00. An empty string takes the same way and becomes "1".
    auto digit = digits.rbegin();
    for (; digit != digits.rend() && *digit == '9'; ++digit) *digit = '0';
    if (digit == digits.rend())
      digits.insert(0, "1");
    else
      ++*digit;
  }
  const bool isNegative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  // Pads on the left so that at least one digit stands before the point: "1" with two decimals
  // becomes "001" and then "0.01".
  digits = fmt::format("{:0>{}}", digits, decimals + 1);
  if (decimals > 0) digits.insert(digits.size() - decimals, ".");
  return isNegative ? "-" + digits : digits;
}

TEST(Text, FixedWritesWhatTheLongWayWrites) {
  // Halves, numbers at the edge of 15 digits, and the smallest and largest doubles.
  std::vector<double> values{0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             1e15 + 5,
                             1e16 + 2,
                             123456789012345.5,
                             9.999999999999995,
                             999999999999999.9,
                             5e-324,
                             1.7976931348623157e308,
                             1e-5,
                             99999.995,
                             100000.005};
  // The fixed seed makes a failure come back in the next run.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Any bit pattern, hit points in the range the bars show, and halves at the last digit kept.
    values.push_back(std::bit_cast<double>(random()));
    values.push_back(static_cast<double>(random() % 100000000000) / 1000);
    values.push_back(static_cast<double>(random() % 1000000000000000) + 0.5);
  }
  for (const double value : values) {
    for (const int decimals : {0, 1, 2, 5}) {
      ASSERT_EQ(Text::Fixed(value, decimals), FixedTheLongWay(value, 15, decimals)) << value << " " << decimals;
      const auto single = static_cast<float>(value);
      ASSERT_EQ(Text::Fixed(single, decimals), FixedTheLongWay(single, 7, decimals)) << single << " " << decimals;
    }
  }
}

TEST(Text, ParsesWholeTextsOnly) {
  // Blanks around the number and one sign are accepted, and everything else must be digits. The
  // last refused text is one above the largest int.
  EXPECT_EQ(Text::ParseInt(" +12 "), 12);
  for (const char* text : {"", "1.0", "12x", "+-1", "2147483648"})
    EXPECT_EQ(Text::ParseInt(text), std::nullopt) << text;
  // Commas are taken as group separators: 1000.5 times 10 is 10005. A number too small for a float
  // becomes 0, while one too large is refused.
  EXPECT_EQ(Text::ParseFloat("1,000.5e1"), 10005.0f);
  EXPECT_EQ(Text::ParseFloat("1e-60"), 0.0f);
  for (const char* text : {"inf", "1e60", "0x10", "."}) EXPECT_EQ(Text::ParseFloat(text), std::nullopt) << text;
}

TEST(Text, ConvertsBetweenEncodingsAndReplacesWhatIsMalformed) {
  EXPECT_EQ(Text::ToUtf16("a中😀"), u"a中😀");
  EXPECT_EQ(Text::FromUtf16(u"a中😀"), "a中😀");
  // The first two bytes of a three-byte character give one replacement sign. Half a surrogate pair
  // is treated likewise, and the letter after it survives.
  EXPECT_EQ(Text::ToUtf16("a\xE4\xB8"), u"a\uFFFD");
  EXPECT_EQ(Text::FromUtf16(std::u16string{0xD83D, u'a'}), "\uFFFDa");
}

TEST(Text, QuotesOutsideTextWithEscapesAndCutsItShort) {
  // The length 9 is passed because the text contains a zero byte that would end it early. The
  // malformed literal is split in two, as an 'a' directly behind \xB8 would be read as another hex
  // digit.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", R"("")"},
      {"a \"b\" \\ 中😀", R"("a \"b\" \\ 中😀")"},
      {std::string_view("\x1f\x8b\x08\0,\n\r\t\x7f", 9), R"("\x1f\x8b\x08\x00,\n\r\t\x7f")"},
      {"\xE4\xB8"
       "a\xF8",
       R"("\xe4\xb8a\xf8")"},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(Text::Quote(text), quoted);
  const std::string forty(Text::kQuotedCharacters, 'x');
  EXPECT_EQ(Text::Quote(forty), "\"" + forty + "\"");
  EXPECT_EQ(Text::Quote(forty + "中"), "\"" + forty + "…\"");
  // The limit counts characters of the input, not of the result: 40 zero bytes at four characters
  // each, two quotes and the ellipsis.
  EXPECT_EQ(Text::Quote(std::string(100, '\0')).size(), 2 + 4 * 40 + std::string_view("…").size());
  // Between a message's own words: no quotes around it, and its own are kept.
  EXPECT_EQ(Text::Escape("a \"b\" \\ 中"), R"(a "b" \\ 中)");
  EXPECT_EQ(Text::Escape(std::string_view("\0\x1b[2J\n", 6)), R"(\x00\x1b[2J\n)");
  EXPECT_EQ(Text::Escape(forty + "中"), forty + "…");
}

TEST_F(BaseTest, AListenerHearsOtherThreadsAndMayLogItself) {
  // The listener logs from inside its own call. The warning must be recorded but not heard again,
  // or it would never end.
  const LogListener echo([](const LogLine& line) { Log::Warning("heard {}", line.text); });
  std::thread([] { Log::Info("worker"); }).join();
  EXPECT_THAT(Logged(), ElementsAre("worker", "heard worker"));
}

TEST(RepeatedLines, WritesALineOnceThenItsCountAtLongerAndLongerIntervals) {
  double now = 0;
  std::vector<std::string> written;
  {
    // The clock is handed in, so the test decides what time it is. The inner block ends the object
    // before the check, as its end writes the last count.
    RepeatedLines lines([&](const LogLine& line) { written.push_back(std::string(line.text)); }, [&] { return now; });
    const auto at = [&](double seconds, std::string_view text, LogType type = LogType::Error) {
      // The time has to be set first, because Hear looks at the clock.
      now = seconds;
      lines.Hear({type, text, {}});
    };
    // A count that is due is written before the new line is taken in. At 1.1 it covers 0.1 and
    // 0.2, and 1.1 opens the next one. That covers 1.1 and 2.5 and comes out when "b" arrives at
    // 3.5. The repeat at 3.6 is left for the end.
    at(0, "a");
    at(0.1, "a");
    at(0.2, "a");
    at(0.5, "b");
    at(0.6, "a", LogType::Warning);  // another type is another line
    at(1.1, "a");                    // the count is due after a second, and the next after two more
    at(2.0, "c");                    // "b" has been quiet for its whole second
    at(2.5, "a");
    at(3.5, "b");
    at(3.6, "a");
  }
  // The last count comes when it ends.
  EXPECT_THAT(written, ElementsAre("a", "b", "a", "a (repeated 2 times)", "c", "a (repeated 2 times)", "b",
                                   "a (repeated 1 time)"));
}

TEST(RepeatedLines, AFloodOfAFewLinesBecomesAFewCounts) {
  double now = 0;
  int written = 0;
  {
    RepeatedLines lines([&](const LogLine&) { ++written; }, [&] { return now; });
    // Three lines in turn, a thousand times a second for ten minutes.
    for (int tick = 0; tick < 600'000; ++tick) {
      now = tick / 1000.0;
      lines.Hear({LogType::Error, tick % 3 == 0 ? "x" : tick % 3 == 1 ? "y" : "z", {}});
    }
  }
  // Each once, then counted after 1, 2, 4 ... 32 and then every 60 seconds, and once at the end.
  EXPECT_LE(written, 3 * (1 + 6 + 10 + 1));
  // The six growing intervals take 63 seconds, and the other 537 hold 8 full minutes. That makes
  // at least 3 * 15 = 45 lines, and at most 3 * 18 = 54, out of 600,000.
  EXPECT_GE(written, 3 * (1 + 6 + 8));
}

TEST_F(BaseTest, GlobalsAreTornDownLatestFirst) {
  // Static, because the destructors of local types cannot reach an ordinary local variable.
  static std::string order;
  struct Early {
    ~Early() { order += "early "; }
  };
  struct Late {
    // Asks for Early while Late is still being made, so Early is finished first and has to go
    // last.
    Late() { Global<Early>(); }
    ~Late() { order += "late "; }
  };
  // The string outlives the test, so a repeated run in the same process would start with the old
  // text.
  order.clear();
  Global<Late>();
  Restart();
  EXPECT_EQ(order, "late early ");
  EXPECT_EQ(GlobalIfMade<Early>(), nullptr);
}

TEST_F(BaseTest, FilesReportFailuresAndNamesCannotLeaveTheirFolder) {
  Files::Write(folder / "a/b.txt", "one");
  // b.txt is a file, so nothing can be created below it. The failed attempt must leave its content
  // as it was.
  EXPECT_THAT([&] { Files::Write(folder / "a/b.txt/c", "two"); }, RaisesError("cannot write"));
  EXPECT_THAT([&] { Files::Read(folder / "a"); }, RaisesError("cannot read"));
  EXPECT_EQ(Files::Read(folder / "a/b.txt"), "one");
  // Backslashes count as separators too, and stepping up is refused even behind a folder. A name
  // that merely starts with two dots is fine.
  for (const char* name : {"", "/etc/x", "../x", "a/../../x", "a\\..\\x"})
    EXPECT_FALSE(Files::IsSafeRelativeName(name));
  EXPECT_TRUE(Files::IsSafeRelativeName("a/..b/c.bytes"));
}

TEST_F(BaseTest, WritersOfOneFileAtOnceNeverShareWhatTheyWriteBeside) {
  // Each writer's text is large enough that their writes overlap; each is one letter throughout.
  constexpr int kWriters = 4, kWrites = 50;
  const std::filesystem::path file = folder / "shared/shared.txt";
  std::atomic<int> failures = 0;
  std::vector<std::thread> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    // The writer's number is captured by value because the loop changes it; the rest is shared by
    // reference and outlives the threads through the joins below.
    writers.emplace_back([&, writer] {
      const std::string text(64 << 10, static_cast<char>('a' + writer));
      for (int write = 0; write < kWrites; ++write) {
        // An exception that left the thread's function would end the whole process, so failures
        // are counted instead.
        try {
          Files::Write(file, text);
        } catch (const Error&) {
          ++failures;
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failures, 0);
  const Bytes last = Files::Read(file);
  ASSERT_EQ(last.size(), size_t{64 << 10});
  // Which writer came last is open, but its text must be there whole: one letter in all 65,536
  // places.
  EXPECT_EQ(std::ranges::count(last, last.front()), std::ssize(last));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1) << "a side file was left";
}

}  // namespace
}  // namespace darbi::test
