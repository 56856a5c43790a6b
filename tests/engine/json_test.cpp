/*
 * Checks how records declared with field macros are turned into JSON text and back, and how faulty
 * text is reported. Report covers the harder kinds of field: inherited, optional, keyed by number,
 * shared and renamed. Lenient reading is the default, kStrictJson refuses what it lets through,
 * and Json::Parse and Json::ParseFirst differ in what may follow the first value.
 */
#include "engine/json/json.h"

#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

struct Reward {
  DARBI_RECORD(Reward);
  DARBI_FIELD(int, item);
  DARBI_FIELD_INIT(int, count) = 1;
};

struct Envelope {
  DARBI_RECORD(Envelope);
  DARBI_FIELD(int64_t, role);
};

// Inherited fields come first in the written text, so role stands before note. The last field is
// named by hand because its JSON name is a C++ keyword.
struct Report : Envelope {
  DARBI_RECORD_EXTENDS(Report, Envelope);
  DARBI_FIELD(std::optional<std::string>, note);
  DARBI_FIELD(OrderedMap<int, std::vector<float>>, times);
  DARBI_FIELD(std::shared_ptr<Reward>, reward);
  DARBI_FIELD_NAMED("double", isDouble, bool){};
};

TEST(Json, WritesFieldsInDeclaredOrderWithNullsAndExactNumbers) {
  Report report;
  // This is 2^53 + 1, which a double cannot hold, so the number must stay an integer all the way.
  report.role = 9007199254740993;
  report.times = {{7, {0.1f, 5}}, {-2, {}}};
  const std::string text = R"({"role":9007199254740993,"note":null,"times":{"7":[0.1,5.0],"-2":[]},"reward":null,)"
                           R"("double":false})";
  EXPECT_EQ(ToJsonText(report), text);
  EXPECT_EQ(ToJsonText(FromJsonText<Report>(text)), text);
  // A float is written with the fewest digits that give back that float, 0.1; widened to a double,
  // the same value needs many more.
  EXPECT_EQ(ToJsonText(double{0.1f}), "0.10000000149011612");
  EXPECT_EQ(ToJsonText(std::string("a\"\n\x01中")), R"("a\"\n\u0001中")");
}

TEST(Json, ReadingIgnoresUnknownMembersKeepsDefaultsAndTellsNullFromEmpty) {
  // Lenient reading matches Role to role in spite of its case, takes the text "12" as a number, an
  // empty list as an empty map, and 3e2 as the whole number 300.
  const auto report = FromJsonText<Report>(R"({"x":[{}],"note":"","Role":"12","times":[],"reward":{"item":3e2}})");
  EXPECT_EQ(report.note, "");
  EXPECT_EQ(report.role, 12);
  EXPECT_EQ(report.reward->item, 300);
  EXPECT_EQ(report.reward->count, 1);
  EXPECT_EQ(FromJsonText<Report>(R"({"note":null})").note, std::nullopt);
}

TEST(Json, AMistakeIsNamedWithItsPlace) {
  // The path names each member, key and list index from the outside in: times, then key 7, then
  // index 1 for the second element.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"times":{"7":[1,true]}})", "times: 7: 1: expected a number, found true or false"},
      {R"({"reward":{"item":3000000000}})", "reward: item: 3000000000 is not between"},
      {R"({"reward":{"item":1.5}})", "expected a whole number"},
      {R"({"times":{"x":[]}})", "times: x: expected a whole number"},
      {"{\n \"role\": }", "line 2, column 10"},
      {"", "line 1, column 1"},
      {std::string(100000, '['), "nested more than"},
  };
  for (const auto& each : cases) EXPECT_THAT([&] { FromJsonText<Report>(each.first); }, RaisesError(each.second));
  // The length is given because a plain literal would end at the NUL. The first object fills
  // columns 1 to 10, so the NUL is in column 11.
  EXPECT_THAT([] { FromJsonText<Report>(std::string("{\"role\":1}\0{\"role\":2}", 21)); },
              RaisesError("line 1, column 11"));
  EXPECT_THAT([] { FromJsonText<Reward>(R"({"Item":1})", kStrictJson); },
              RaisesError("Item: Reward has no such field"));
  EXPECT_THAT([] { FromJsonText<Reward>(R"({"item":"1"})", kStrictJson); }, RaisesError("found a text"));
}

TEST(Json, AValueIsWholeOnlyWhenNothingFollowsItNotEvenANul) {
  const std::pair<std::string_view, std::string> malformed[] = {
      {std::string_view("[1]\0garbage", 11), "line 1, column 4"},
      {std::string_view("{\"status\":0}\0\x1f\x8b", 15), "line 1, column 13"},
      {std::string_view("[1]\n \0", 6), "line 2, column 2"},
      {std::string_view("[1,\0 2]", 7), "line 1, column 4"},
      {std::string_view("[\"a\0\"]", 6), "line 1, column 4"},
      {"[1] 2", "line 1, column 5"},
  };
  for (const auto& [text, place] : malformed) EXPECT_THAT([&] { Json::Parse(text); }, RaisesError(place)) << text;
  EXPECT_EQ(Json::Parse("[1] \n").Dump(), "[1]");

  // Where the first value is all that is wanted, anything may follow it; but a NUL inside it is no end of the text.
  EXPECT_EQ(Json::ParseFirst(std::string_view("[1]\0garbage", 11)).Dump(), "[1]");
  // Text that breaks off inside the first value gives null, while a wrong character inside it
  // raises.
  EXPECT_TRUE(Json::ParseFirst("[1,").IsNull());
  EXPECT_THAT([] { Json::ParseFirst(std::string_view("[1,\0 2]", 7)); }, RaisesError("line 1, column 4"));
}

}  // namespace
}  // namespace darbi::test
