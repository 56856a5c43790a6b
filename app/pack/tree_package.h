#pragma once

#include <filesystem>

#include "app/pack/package_builder.h"

namespace darbi {

/// Raises with the line and the reason for text that is not XML.
XmlDocument ParseXml(std::string_view text);

/// The behaviour-tree package made of every ".xml" file in and below the folder. A document is named as its file is,
/// less ".xml". Every tree is checked against the registered agent classes, so the game must be installed; a mistake
/// raises with file, line and reason. A folder that is not there gives an empty package. The trees are noted in
/// `content`.
Bytes PackTrees(const std::filesystem::path& folder, PackedContent& content);
inline Bytes PackTrees(const std::filesystem::path& folder) {
  PackedContent content;
  return PackTrees(folder, content);
}

}  // namespace darbi
