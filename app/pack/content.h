#pragma once

#include "app/pack/package_builder.h"

namespace darbi {

/// Turns a content folder (see docs/content.md) into a package; the same folder gives the same bytes. The first
/// mistake raises with its file, its place and the reason. The game must be installed in a running engine, whose
/// generator this seeds anew.
PackageFiles PackContent(const std::filesystem::path& source);

}  // namespace darbi
