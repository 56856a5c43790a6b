#pragma once

#include "engine/base/containers.h"
#include "foundation/binxml/bin_xml_doc.h"

namespace darbi {

struct BinXmlDocInfo {
  std::string Name;
  /// In bytes, from the start of the file.
  int32_t Offset = 0;
  int32_t Size = 0;
};

/// A package of binary XML documents, held whole in memory.
class BinXmlFile {
 public:
  /// Once for each object. A package that is refused gives no documents.
  bool Load(const std::filesystem::path& fileName);
  /// Parses the document anew; null when it is absent or damaged.
  std::unique_ptr<BinXmlDoc> LoadDoc(const std::string& name);
  /// Whether every document of the directory lies inside the file. A package cut short still loads, since its
  /// documents are read one by one when asked for, but those past its end can never be read.
  bool IsWhole() const;
  /// Adds the names that are not there yet, each with the value 1.
  void GetAllNames(OrderedMap<std::string, int>& names) const;

 private:
  bool ReadDirectory();

  EncryptBuffer _buffer{0};
  /// Set once the whole package has been accepted.
  std::shared_ptr<const BinXmlString> _xmlString;
  OrderedMap<std::string, BinXmlDocInfo> _xmlDocInfo;
};

}  // namespace darbi
