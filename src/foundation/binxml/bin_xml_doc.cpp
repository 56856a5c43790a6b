/*
 * Parses the string table and the node trees of a binary XML package, answers lookups in them and
 * converts a tree to log text or to `XmlElement` copies. Nodes store string indexes, which they
 * resolve through their document and its shared table, so the table has to be complete before a
 * document is read. Each index is checked while a node is parsed, which is why the later getters
 * can resolve it directly. A read that answers false keeps what it had gathered so far, so its
 * object has to be dropped.
 */
#include "foundation/binxml/bin_xml_doc.h"

#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "foundation/binxml/bin_xml_format.h"

namespace darbi {
namespace {

constexpr size_t kIndent = 4;

// The word 0x00030007 has key index 3 and value index 7. The halves are signed, so 0xFFFF0007
// gives key -1, which `Has` refuses.
int16_t KeyOf(int32_t word) { return static_cast<int16_t>(word >> 16); }
int16_t ValueOf(int32_t word) { return static_cast<int16_t>(word); }

bool ReadMarker(EncryptBuffer& buffer, int16_t expected) {
  int16_t marker = 0;
  return buffer.ReadShortValue(marker) && marker == expected;
}

// A count is a signed 16-bit number: 32,767 is the highest, and the bits 0x8000 and above read as
// negative and are refused.
bool ReadCount(EncryptBuffer& buffer, int16_t& count) { return buffer.ReadShortValue(count) && count >= 0; }

const BinXmlNode* NodeAt(const std::vector<BinXmlNode>& nodes, int index) {
  return index >= 0 && index < CountOf(nodes) ? &nodes[index] : nullptr;
}

}  // namespace

// No count from the file sizes an allocation: every list grows only by what has really been read.

bool BinXmlString::Read(EncryptBuffer& buffer) {
  int32_t count = 0;
  if (!ReadMarker(buffer, BinXmlFormat::kStringTableMarker) || !buffer.ReadInt(count) || count < 0) return false;
  for (int i = 0; i < count; ++i) {
    if (!buffer.ReadString(_stringData.emplace_back())) return false;
  }
  // The position is taken before the check word is read, because that read moves the cursor. A
  // table that ends at byte 120 has to be followed by the number 120, which catches a wrong mask
  // or a misread length.
  const int end = buffer.Pos();
  int32_t check = 0;
  return buffer.ReadIntValue(check) && check == end;
}

const std::string& BinXmlString::Get(int16_t index) const { return At(_stringData, index, "the string table"); }

const std::string& BinXmlNode::GetName() const { return _doc->GetString(_name); }

std::optional<std::pair<std::string, std::string>> BinXmlNode::GetAttribute(int index) const {
  if (index < 0 || index >= GetAttributeCount()) return std::nullopt;
  return std::pair(_doc->GetString(KeyOf(_properties[index])), _doc->GetString(ValueOf(_properties[index])));
}

// Keys are compared in stored order, so the first of two equal keys wins.
std::optional<std::string> BinXmlNode::Attribute(std::string_view key) const {
  for (const int32_t word : _properties) {
    if (_doc->GetString(KeyOf(word)) == key) return _doc->GetString(ValueOf(word));
  }
  return std::nullopt;
}

const BinXmlNode* BinXmlNode::GetChild(int index) const { return NodeAt(_child, index); }

bool BinXmlNode::Read(EncryptBuffer& buffer, int depth) {
  const BinXmlString& strings = _doc->XmlString();
  int16_t attributeCount = 0;
  int16_t childCount = 0;
  // Top-level nodes have depth 1, so depth 256 is still accepted and 257 is refused before
  // anything is read.
  if (depth > BinXmlFormat::kDeepestNesting || !ReadMarker(buffer, BinXmlFormat::kNodeMarker)) return false;
  if (!buffer.ReadShort(_name) || !strings.Has(_name)) return false;
  if (!ReadCount(buffer, attributeCount) || !ReadCount(buffer, childCount)) return false;
  for (int i = 0; i < attributeCount; ++i) {
    int32_t& word = _properties.emplace_back();
    if (!buffer.ReadInt(word) || !strings.Has(KeyOf(word)) || !strings.Has(ValueOf(word))) return false;
  }
  for (int i = 0; i < childCount; ++i) {
    // A child is read after it has its place in the list. Nodes point to the document and not to
    // their parent, so they may move when the list grows.
    if (!_child.emplace_back(*_doc).Read(buffer, depth + 1)) return false;
  }
  return true;
}

void BinXmlNode::Print(std::string& text, size_t depth) const {
  const std::string indent(depth * kIndent, ' ');
  text += indent + "<" + GetName();
  for (const int32_t word : _properties) {
    text += fmt::format(" {}=\"{}\"", _doc->GetString(KeyOf(word)), _doc->GetString(ValueOf(word)));
  }
  text += _child.empty() ? "/>\r\n" : ">\r\n";
  for (const BinXmlNode& child : _child) child.Print(text, depth + 1);
  // Has to test the same condition as the opening tag, since an element without children has
  // already closed itself with `/>`.
  if (!_child.empty()) text += indent + "</" + GetName() + ">\r\n";
}

XmlElement BinXmlNode::ToElement() const {
  XmlElement element{GetName()};
  // The index stays below the count, so the optional holds a pair.
  for (int i = 0; i < GetAttributeCount(); ++i) element.attributes.push_back(*GetAttribute(i));
  for (const BinXmlNode& child : _child) element.children.push_back(child.ToElement());
  return element;
}

bool BinXmlDoc::Read(EncryptBuffer& buffer) {
  int16_t count = 0;
  if (!ReadMarker(buffer, BinXmlFormat::kDocumentMarker) || !ReadCount(buffer, count)) return false;
  for (int i = 0; i < count; ++i) {
    if (!_node.emplace_back(*this).Read(buffer, 1)) return false;
  }
  return true;
}

const BinXmlNode* BinXmlDoc::FindNode(std::string_view name) const {
  const auto found = std::ranges::find(_node, name, &BinXmlNode::GetName);
  // The pointer leads into the document's own list and ends with the document.
  return found == _node.end() ? nullptr : &*found;
}

const BinXmlNode* BinXmlDoc::GetNode(int index) const { return NodeAt(_node, index); }

void BinXmlDoc::Print() const {
  std::string text;
  for (const BinXmlNode& node : _node) node.Print(text, 0);
  Log::Info(text);
}

XmlDocument BinXmlDoc::ToElements() const {
  XmlDocument document;
  for (const BinXmlNode& node : _node) document.push_back(node.ToElement());
  return document;
}

}  // namespace darbi
