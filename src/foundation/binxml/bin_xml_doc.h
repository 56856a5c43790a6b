#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/trees/xml_element.h"
#include "foundation/binxml/encrypt_buffer.h"

namespace darbi {

/// A package's string table.
class BinXmlString {
 public:
  bool Read(EncryptBuffer& buffer);

  bool Has(int16_t index) const { return index >= 0 && index < std::ssize(_stringData); }
  /// Raises for an index outside the table.
  const std::string& Get(int16_t index) const;

 private:
  std::vector<std::string> _stringData;
};

class BinXmlDoc;

/// An element. It belongs to its document, which has checked all its string indexes.
class BinXmlNode {
 public:
  explicit BinXmlNode(const BinXmlDoc& doc) : _doc(&doc) {}

  const std::string& GetName() const;
  const std::string& Tag() const { return GetName(); }

  int GetAttributeCount() const { return static_cast<int>(_properties.size()); }
  /// Key and value; none for an index out of range.
  std::optional<std::pair<std::string, std::string>> GetAttribute(int index) const;
  /// The value of the first attribute with that key.
  std::optional<std::string> Attribute(std::string_view key) const;

  const std::vector<BinXmlNode>& Children() const { return _child; }
  int GetChildCount() const { return static_cast<int>(_child.size()); }
  /// Null for an index out of range.
  const BinXmlNode* GetChild(int index) const;

 private:
  friend class BinXmlDoc;

  bool Read(EncryptBuffer& buffer, int depth);
  void Print(std::string& text, size_t depth) const;
  XmlElement ToElement() const;

  int16_t _name = 0;
  std::vector<int32_t> _properties;
  std::vector<BinXmlNode> _child;
  const BinXmlDoc* _doc;
};

/// One parsed document. It shares the string table, so it may outlive its package.
class BinXmlDoc {
 public:
  explicit BinXmlDoc(std::shared_ptr<const BinXmlString> strings) : _xmlString(std::move(strings)) {}
  BinXmlDoc(const BinXmlDoc&) = delete;
  BinXmlDoc& operator=(const BinXmlDoc&) = delete;

  /// Parses the document at the buffer's cursor.
  bool Read(EncryptBuffer& buffer);

  /// The first top-level node of that name, or null.
  const BinXmlNode* FindNode(std::string_view name) const;
  int GetNodeCount() const { return static_cast<int>(_node.size()); }
  /// Null for an index out of range.
  const BinXmlNode* GetNode(int index) const;

  const std::string& GetString(int16_t index) const { return _xmlString->Get(index); }
  const BinXmlString& XmlString() const { return *_xmlString; }

  /// Writes it to the log as indented text.
  void Print() const;
  /// A copy in the form that the tree workspace reads.
  XmlDocument ToElements() const;

 private:
  std::vector<BinXmlNode> _node;
  std::shared_ptr<const BinXmlString> _xmlString;
};

}  // namespace darbi
