/*
 * Makes a patch for other tests by editing a copy of the sample content and packing it with the
 * program's own command.
 */
#include "tests/app/patch_offer.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "sample_paths.h"

namespace darbi::test {

namespace fs = std::filesystem;

fs::path PackPatch(const fs::path& folder, const std::function<void(const fs::path& source)>& change) {
  const fs::path source = folder / "source", packed = folder / "patched";
  fs::copy(kSampleContent, source, fs::copy_options::recursive);
  const fs::path texts = source / "tables/texts/CommonTextConfig0.json", entry = source / "scripts/main.lua";
  Files::Write(texts, Text::Replace(Files::Read(texts), "\"Loading\"", "\"Patched\""));
  // `kPatchProbe` only asks whether this function exists, so its body can stay empty.
  Files::Write(entry, Files::Read(entry) + "\nfunction IsPatched() end\n");
  // Runs after both edits, so it sees them and can override them.
  if (change) change(source);
  std::ostringstream output, errors;
  EXPECT_EQ(RunProgram({"pack", source.string(), packed.string()}, output, errors), 0) << errors.str();
  return packed / "assets/Pack/android";
}

}  // namespace darbi::test
