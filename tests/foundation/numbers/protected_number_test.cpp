/*
 * Checks the masked number types against the arithmetic, key, text and JSON rules their callers
 * depend on. Values are compared through `Is`, which also pins the result's type, while `kGives`
 * settles operator result types during compilation, so a changed operator table stops the build.
 * Many expected numbers sit at the edges of the types: 2^31, 2^32, and 2^24, past which a float no
 * longer holds every whole number.
 */
#include "foundation/numbers/protected_number.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "engine/json/json.h"
#include "engine/math/random.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
// Adding 5 gives a number whose low 32 bits are just 5, which tells wrapping apart from clamping
// to the maximum.
constexpr int64_t kTwoTo32 = int64_t{1} << 32;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using ProtectedNumberTest = EngineTest;

/// Holds when the result is of exactly that kind and has that value.
template <class Kind, class Result>
bool Is(Result result, typename Kind::Plain expected) {
  // A NaN result would fail here even if NaN were expected, since NaN equals nothing.
  return std::same_as<Kind, Result> && result.GetRawValue() == expected;
}

TEST_F(ProtectedNumberTest, HidesItsBitsWithoutTouchingTheFightsDraws) {
  Random::FixSeed(5);
  const int undisturbed = Random::Range(0, kIntMax);
  // Seeding again rewinds the generator, so the draw at the end matches `undisturbed` unless the
  // 50 numbers used up a draw.
  Random::FixSeed(5);
  std::set<int32_t> stored;
  for (int i = 0; i < 50; ++i) {
    const XInt32 number = 1234;
    int32_t bits = 0;
    // Copies the bytes as they lie in memory, past the conversion that would unmask them.
    std::memcpy(&bits, &number, sizeof bits);
    stored.insert(bits);
    EXPECT_EQ(number, 1234);
  }
  EXPECT_GT(stored.size(), 10u);
  EXPECT_FALSE(stored.contains(1234));
  EXPECT_EQ(Random::Range(0, kIntMax), undisturbed);

  const XDouble survivor = 2.5;
  Restart();
  EXPECT_EQ(survivor, 2.5);
  EXPECT_THAT([] { XMask(3).MaskInt(3); }, RaisesError("mask table"));
}

TEST_F(ProtectedNumberTest, IntegersWrapAndNeverFailToDivide) {
  EXPECT_TRUE(Is<XInt32>(XInt32(kTwoTo32 + 5), 5));
  EXPECT_TRUE(Is<XInt32>(XInt32(kIntMax) + 1, kIntMin));
  EXPECT_TRUE(Is<XInt32>(XInt32(7) / XInt32(), 0));
  // The true quotient 2^31 does not fit, and with plain integers this division is undefined in
  // C++; here it wraps back to the minimum.
  EXPECT_TRUE(Is<XInt32>(XInt32(kIntMin) / -1, kIntMin));
  EXPECT_TRUE(Is<XInt32>(XInt32(-7) / 2, -3));
  EXPECT_TRUE(Is<XInt32>(10 - XInt32(3), 7));
  // The division runs in 64 bits and is narrowed afterwards: 4294967304 / 4 = 1073741826.
  // Narrowing first would give 8 / 4 = 2.
  EXPECT_TRUE(Is<XInt32>((kTwoTo32 + 8) / XInt32(4), (1 << 30) + 2));
  EXPECT_TRUE(Is<XInt64>(XInt64(kLongMin) / -1, kLongMin));
  EXPECT_TRUE(Is<XInt64>(XInt64(kIntMax) * 2, kTwoTo32 - 2));
}

TEST_F(ProtectedNumberTest, MixedOperandsDecideThePrecisionAndTheKind) {
  EXPECT_TRUE(Is<XInt32>(XInt32(1) + 2.9f, 3));
  EXPECT_TRUE(Is<XInt32>(XInt32(-1) - 0.5f, -1));
  // A float result out of range stops at the limit, unlike the integer sum above that wraps.
  EXPECT_TRUE(Is<XInt32>(1e10f + XInt32(1), kIntMax));
  EXPECT_TRUE(Is<XInt32>(XInt32((1 << 24) + 1) + 0.0f, 1 << 24));
  EXPECT_TRUE(Is<XFloat>(XInt32(3) * 0.5f, 1.5f));
  EXPECT_TRUE(Is<XFloat>(1.0f / XInt32(4), 0.25f));
  EXPECT_TRUE(Is<XDouble>(XInt32(3) + 0.5, 3.5));
  EXPECT_TRUE(Is<XInt64>(XInt64(3) * 0.5f, 1));
  EXPECT_TRUE(Is<XInt64>(XInt64(1) * kNaN, 0));
  EXPECT_TRUE(Is<XFloat>(XFloat(1) / XFloat(0), INFINITY));
  // The int operand becomes a float, where 16777217 rounds to 16777216, so nothing is left. The
  // double in the next check keeps it exact and gives -1.
  EXPECT_TRUE(Is<XFloat>(XFloat(1 << 24) - ((1 << 24) + 1), 0));
  EXPECT_TRUE(Is<XFloat>(XFloat(1 << 24) - 16777217.0, -1));
  EXPECT_TRUE(Is<XDouble>(XDouble(1) * 0.1f, static_cast<double>(0.1f)));

  XInt32 count;
  count += 5;
  // 5 - 1.5 = 3.5 is stored as 3, which the increment makes 4.
  count -= 1.5f;
  EXPECT_EQ(++count, 4);
}

/// Whether `+` and `-` of an A and a B, in either order, give an E; and `*` and `/` an F.
template <class A, class B, class E, class F = E>
constexpr bool kGives = [] {
  const A a{};
  const B b{};
  return std::same_as<decltype(a + b), E> && std::same_as<decltype(b + a), E> && std::same_as<decltype(a - b), E> &&
         std::same_as<decltype(b - a), E> && std::same_as<decltype(a * b), F> && std::same_as<decltype(b * a), F> &&
         std::same_as<decltype(a / b), F> && std::same_as<decltype(b / a), F>;
}();

// Every row of the operator tables.
static_assert(kGives<XInt32, XInt32, XInt32> && kGives<XInt32, int32_t, XInt32> && kGives<XInt32, int64_t, XInt32>);
// With a float, sums stay XInt32 but products and quotients become XFloat, hence the separate
// fourth argument.
static_assert(kGives<XInt32, float, XInt32, XFloat> && kGives<XInt32, double, XDouble>);
static_assert(kGives<XInt64, XInt64, XInt64> && kGives<XInt64, int32_t, XInt64> && kGives<XInt64, int64_t, XInt64>);
static_assert(kGives<XInt64, float, XInt64> && kGives<XInt64, double, XInt64>);
static_assert(kGives<XFloat, XFloat, XFloat> && kGives<XFloat, int32_t, XFloat> && kGives<XFloat, int64_t, XFloat>);
static_assert(kGives<XFloat, float, XFloat> && kGives<XFloat, double, XFloat>);
static_assert(kGives<XDouble, XDouble, XDouble> && kGives<XDouble, int32_t, XDouble>);
static_assert(kGives<XDouble, int64_t, XDouble> && kGives<XDouble, float, XDouble> && kGives<XDouble, double, XDouble>);

TEST_F(ProtectedNumberTest, KeysGoByThePlainValue) {
  OrderedMap<XDouble, int> counts;
  // Zero in its three forms must share one key, and so must NaN of either sign, although NaN does
  // not equal itself.
  for (const XDouble key : {XDouble(), XDouble(0), XDouble(-0.0), XDouble(kNaN), XDouble(-kNaN), XDouble(2)}) {
    ++counts.GetOrAdd(key);
  }
  EXPECT_EQ(counts.At(0), 3);
  EXPECT_EQ(counts.At(kNaN), 2);
  // The two 32-bit halves are combined by exclusive or: 3 ^ 5 = 6.
  EXPECT_EQ(XInt64(3 * kTwoTo32 + 5).GetHashCode(), 6);
  EXPECT_EQ(XFloat(-0.0f).GetHashCode(), 0);
}

TEST_F(ProtectedNumberTest, ConvertsToAndFromText) {
  EXPECT_EQ(XInt32(" +12 "), 12);
  EXPECT_EQ(XInt32("2147483648"), 0);
  EXPECT_EQ(XFloat("1,000.5"), 1000.5f);
  EXPECT_TRUE(XFloat("abc").IsSet());
  EXPECT_EQ(fmt::format("{} {} {:03}", XFloat(1.0f / 3), XInt64(-7), XInt32(5)), "0.3333333 -7 005");
  EXPECT_EQ(Text::Format("{0:D2} {1}", XInt32(5), XFloat(0.1f)), "05 0.1");
}

TEST_F(ProtectedNumberTest, JsonHoldsThePlainNumber) {
  EXPECT_EQ(ToJsonText(std::vector<XFloat>{{}, 3, 0.1f}), "[0.0,3.0,0.1]");
  using Rewards = OrderedMap<XInt32, XInt32>;
  EXPECT_EQ(ToJsonText(Rewards{{1001, 5}}), R"({"1001":5})");
  // A key that is no number reads as 0, so its entry is kept under 0.
  EXPECT_EQ(FromJsonText<Rewards>(R"({"3":1,"x":2})"), (Rewards{{3, 1}, {0, 2}}));

  // Numbers with a fraction or exponent are cut and clamped, so 1e12 becomes the maximum, while
  // the whole number 4294967301 wraps to 5.
  EXPECT_THAT(FromJsonText<std::vector<XInt32>>(R"(["17","abc",null,true,2.9,-2.9,1e12,4294967301])"),
              ::testing::ElementsAre(17, 0, 0, 0, 2, -2, kIntMax, 5));
  EXPECT_EQ(FromJsonText<XInt64>("4294967301"), kTwoTo32 + 5);
  EXPECT_EQ(FromJsonText<XFloat>("16777217"), 16777216.0f);
  EXPECT_TRUE(FromJsonText<XFloat>("null").IsSet());
  EXPECT_THAT([] { FromJsonText<XInt32>("2.9", kStrictJson); }, RaisesError("a whole number"));
}

}  // namespace
}  // namespace darbi::test
