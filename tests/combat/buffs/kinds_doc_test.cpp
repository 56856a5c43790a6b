// The values of each kind of buff are described where content authors read, not only beside the code.
#include <filesystem>
#include <set>

#include "combat/buffs/kinds/buff_kind.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "sample_paths.h"
#include "tests/combat/buffs/buff_test.h"

namespace darbi::test {
namespace {

using BuffKindsDocTest = BuffTest;

/// The kinds that the first column of the docs' table of `EffectData` names, as in "| 21, 46, 47 | a shield |".
std::set<int> DescribedKinds() {
  const std::string text = Files::Read(std::filesystem::path(kSampleContent).parent_path() / "docs/tables.md");
  const size_t start = text.find("`EffectData` by `EffectType`");
  EXPECT_NE(start, text.npos);
  std::set<int> kinds;
  for (const std::string& line :
       Text::Split(text.substr(start, text.find("\n\n", text.find("\n|", start)) - start), "\n")) {
    if (!line.starts_with("| ")) continue;
    for (const std::string& each : Text::Split(Text::Split(line, "|").at(1), ",")) {
      if (const std::optional<int> kind = Text::ParseInt(Text::Trim(each))) kinds.insert(*kind);
    }
  }
  return kinds;
}

TEST_F(BuffKindsDocTest, EveryKindIsInTheTableOfTheirValues) {
  std::set<int> known;
  for (int kind = 1; kind < 1000; ++kind) {
    if (FindBuffKind(static_cast<BuffEffectType>(kind))) known.insert(kind);
  }
  EXPECT_EQ(known.size(), 53u);
  EXPECT_EQ(DescribedKinds(), known);
}

TEST_F(BuffKindsDocTest, EachValueFindsTheKindOfThatValueAndNoOther) {
  for (const int value : DescribedKinds()) {
    const BuffKind* kind = FindBuffKind(static_cast<BuffEffectType>(value));
    ASSERT_NE(kind, nullptr) << value;
    EXPECT_EQ(static_cast<int>(kind->type), value);
  }
  // Below the first kind, between the last of the low ones and the energy kinds, and past those.
  for (const int value : {-1, 0, 52, 63, 64, 65, 997, 1000, 1 << 20}) {
    EXPECT_EQ(FindBuffKind(static_cast<BuffEffectType>(value)), nullptr) << value;
  }
}

}  // namespace
}  // namespace darbi::test
