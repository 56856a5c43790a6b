/*
 * Puts XML documents into the binary package that the game reads, and has the game load them from
 * there. Every offer writes all documents so far, then runs the loader and the tree manager. The
 * remaining functions compose the XML of nodes and settings as plain text.
 */
#include "tests/support/trees.h"

#include "app/pack/tree_package.h"
#include "engine/base/global.h"
#include "engine/base/text.h"
#include "startup/assets/bin_xml_loader.h"
#include "startup/path_mgr.h"
#include "units/ai/bt_mgr.h"

namespace darbi::test {
namespace {

// Kept between calls, because each offer writes the file anew from this set; earlier documents
// would otherwise drop out of it.
struct Offered {
  XmlDocuments documents;
};

}  // namespace

void OfferDocument(const std::string& name, std::string_view xml) {
  XmlDocuments& documents = Global<Offered>().documents;
  documents.Set(name, ParseXml(xml));
  Files::Write(PathMgr::ArborTempFilePath(), WriteBinXml(documents));
  BinXmlLoader::Instance().Load();
  BTMgr::InitArbos();
}

void OfferTree(const std::string& name, std::string_view agentType, std::string_view rootNode) {
  OfferDocument(
      name, fmt::format(R"(<behavior name="{}" agenttype="{}" version="5">{}</behavior>)", name, agentType, rootNode));
}

std::string TreeNode(std::string_view nodeClass, std::string_view content) {
  return fmt::format(R"(<node class="{}">{}</node>)", nodeClass, content);
}

std::string TreeSetting(std::string_view name, std::string_view value) {
  // Escaped for an attribute in double quotes: `a<"b"` becomes `a&lt;&quot;b&quot;`.
  return fmt::format(R"(<property {}="{}"/>)", name, Text::Replace(Text::Replace(value, "<", "&lt;"), "\"", "&quot;"));
}

std::string TreeAction(std::string_view call) {
  return TreeNode("Action", TreeSetting("Method", fmt::format("Self::{}", call)));
}

std::string TreeCondition(std::string_view test) { return TreeNode("Condition", TreeSetting("Test", test)); }

}  // namespace darbi::test
