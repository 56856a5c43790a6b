/*
 * Edits a private copy of the sample content before packing it, so the stage table and the
 * server's game file agree on one longer chapter and the shared sample stays as it was.
 */
#include "tests/app/endless_package.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "engine/base/files.h"
#include "engine/json/json.h"
#include "sample_paths.h"

namespace darbi::test {

namespace fs = std::filesystem;

fs::path LongEndlessPackage(const fs::path& folder, int stages, int& chapter) {
  const fs::path source = folder / "source";
  // Existing files are not overwritten but make the copy throw, so each call needs a folder
  // without an earlier source.
  fs::copy(kSampleContent, source, fs::copy_options::recursive);
  fs::path stageTable, chapterTable;
  for (const auto& entry : fs::recursive_directory_iterator(source / "tables")) {
    if (entry.path().filename() == "InfiniteFightConfig.json") stageTable = entry.path();
    if (entry.path().filename() == "DungeonInfo.json") chapterTable = entry.path();
  }
  chapter = 0;
  const Json chapterRows = Json::Parse(Files::Read(chapterTable));
  for (const Json& row : chapterRows.AsArray()) {
    const Json* type = row.Find("Type");
    // With several rows of type 8, the last one wins.
    if (type && type->AsInteger() == 8) chapter = static_cast<int>(row.At("ID").AsInteger());
  }
  const Json::Array rows = Json::Parse(Files::Read(stageTable)).AsArray();
  Json::Array longer;
  for (int index = 1; index <= stages + 1; ++index) {
    // With 3 rows in the table, index 4 takes row 0 again, under its own ID.
    Json row = rows[static_cast<size_t>(index - 1) % rows.size()];
    row.Set("ID", index);
    row.Set("Index", index);
    longer.push_back(std::move(row));
  }
  Files::Write(stageTable, Json(longer).Dump());

  const fs::path gameFile = source / "server/game.json";
  Json game = Json::Parse(Files::Read(gameFile));
  Json chapters = *game.Find("chapters");
  Json endless = *chapters.Find(std::to_string(chapter));
  endless.Set("lastStage", stages + 2);
  chapters.Set(std::to_string(chapter), endless);
  game.Set("chapters", chapters);
  Files::Write(gameFile, game.Dump());

  std::ostringstream output, errors;
  // ASSERT_EQ cannot stand in a function that returns a value, so after a failed pack the path is
  // still returned.
  EXPECT_EQ(RunProgram({"pack", source.string(), (folder / "package").string()}, output, errors), 0) << errors.str();
  return folder / "package";
}

}  // namespace darbi::test
