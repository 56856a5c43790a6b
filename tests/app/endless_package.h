#pragma once

#include <filesystem>

namespace darbi::test {

/// The sample with an endless chapter long enough for that many stages: its stages' rows repeat, and the server
/// finishes the chapter only after them. Packed in `folder`; `chapter` is then the endless chapter's id.
std::filesystem::path LongEndlessPackage(const std::filesystem::path& folder, int stages, int& chapter);

}  // namespace darbi::test
