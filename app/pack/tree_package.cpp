/*
 * Turns a folder of XML files into one binary package. Each file is parsed into a tree of elements
 * that keep their line numbers, and all of them are gathered by name before the first tree is
 * checked, because the workspace looks documents up in that set. Only when every check has passed
 * are the trees noted in the content and the documents written out. Errors gain their line while
 * parsing and their file on the way out.
 */
#include "app/pack/tree_package.h"

#include <pugixml.hpp>

#include "engine/trees/tree_workspace.h"
#include "foundation/binxml/bin_xml_format.h"
#include "units/ai/bt_mgr.h"

namespace darbi {
namespace {

namespace fs = std::filesystem;

/// Tells the lines of offsets that are asked for in rising order.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : _text(text) {}

  int LineAt(ptrdiff_t offset) {
    for (; _offset < std::min(offset, std::ssize(_text)); ++_offset) _line += _text[_offset] == '\n';
    return _line;
  }

 private:
  std::string_view _text;
  ptrdiff_t _offset = 0;
  int _line = 1;
};

std::vector<XmlElement> ElementsOf(const pugi::xml_node& parent, LineCounter& lines, int depth) {
  std::vector<XmlElement> elements;
  for (const pugi::xml_node& node : parent.children()) {
    if (node.type() != pugi::node_element) continue;
    // The line is taken before the children are visited: parents precede their children in the
    // text, which keeps the offsets rising.
    XmlElement element{.name = node.name(), .line = lines.LineAt(node.offset_debug())};
    if (depth > BinXmlFormat::kDeepestNesting) Fail("line {}: the elements are nested too deeply", element.line);
    for (const pugi::xml_attribute& each : node.attributes())
      element.attributes.emplace_back(each.name(), each.value());
    element.children = ElementsOf(node, lines, depth + 1);
    elements.push_back(std::move(element));
  }
  return elements;
}

std::vector<fs::path> XmlFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting makes the first error reported the same on each
  // run.
  std::ranges::sort(files);
  return files;
}

template <class Step>
void InFile(const fs::path& file, const Step& step) {
  try {
    step();
  } catch (const Error& error) {
    Fail("{}: {}", file.string(), error.what());
  }
}

void CheckTrees(const fs::path& folder, const std::vector<fs::path>& files, const XmlDocuments& documents) {
  TreeWorkspace workspace(TreeWorkspace::Strictness::Strict);
  workspace.SetSource({[&](const std::string& name) {
    return documents.Contains(name) ? std::optional(documents.At(name)) : std::nullopt;
  }});
  BTMgr::AddMetaFiles(workspace);
  InFile(folder, [&] { workspace.ReadDescriptions(); });
  for (const fs::path& file : files) {
    // For "a.b.xml" the stem is "a.b", and ".b" is what gets compared.
    if (file.stem().extension() == TreeWorkspace::kDescriptionExtension) continue;
    InFile(file, [&] { workspace.Check(file.string()); });
  }
}

}  // namespace

XmlDocument ParseXml(std::string_view text) {
  LineCounter lines(text);
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) Fail("line {}: {}", lines.LineAt(result.offset), result.description());
  return ElementsOf(document, lines, 1);
}

Bytes PackTrees(const fs::path& folder, PackedContent& content) {
  const std::vector<fs::path> files = XmlFilesIn(folder);
  XmlDocuments documents;
  for (const fs::path& file : files) {
    InFile(file, [&] {
      // The stem drops the folder, so "x/a.xml" and "y/a.xml" collide.
      if (!documents.TryAdd(file.stem(), ParseXml(Files::Read(file)))) Fail("another folder has a file of this name");
    });
  }
  CheckTrees(folder, files, documents);
  for (const fs::path& file : files) {
    if (file.stem().extension() == TreeWorkspace::kDescriptionExtension) continue;
    content.trees.Set(file.stem(), {file.string(), documents.At(file.stem())});
  }
  // Descriptions are packed too, though not noted as trees.
  return WriteBinXml(documents);
}

}  // namespace darbi
