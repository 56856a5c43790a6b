#pragma once

#include "foundation/binxml/bin_xml_file.h"

namespace darbi {

/// The behaviour-tree package and its patch package, whose documents come first.
class BinXmlLoader {
 public:
  static BinXmlLoader& Instance();

  /// Opens the temporary copies of both, in place of those that were open.
  bool Load();
  /// Parsed anew at every call; null when neither package gives it.
  std::unique_ptr<BinXmlDoc> LoadDoc(const std::string& name);
  std::vector<std::string> GetAllNamesWithExt(std::string_view ext) const;
  /// Whether both packages hold every document that their directories name. One that was cut short loads, and
  /// serves what it still holds.
  bool AreWhole() const { return _packageFile.IsWhole() && _patchFile.IsWhole(); }

 private:
  BinXmlFile _packageFile;
  /// Empty when there is no patch.
  BinXmlFile _patchFile;
};

}  // namespace darbi
