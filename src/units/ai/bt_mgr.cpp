/*
 * Connects the tree workspace to the game's packed XML files. `InitArbos` hands it one function
 * that loads a document by name and one that lists names by extension, then registers the meta
 * files.
 */
#include "units/ai/bt_mgr.h"

#include "engine/trees/tree_workspace.h"
#include "startup/assets/bin_xml_loader.h"

namespace darbi {
namespace {

std::optional<XmlDocument> LoadDocument(const std::string& name) {
  const std::unique_ptr<BinXmlDoc> doc = BinXmlLoader::Instance().LoadDoc(name);
  // A document that is not found becomes an empty optional.
  return doc ? std::optional(doc->ToElements()) : std::nullopt;
}

std::vector<std::string> DocumentNames(std::string_view extension) {
  return BinXmlLoader::Instance().GetAllNamesWithExt(extension);
}

}  // namespace

void BTMgr::InitArbos() {
  TreeWorkspace::Instance().SetSource({LoadDocument, DocumentNames});
  AddMetaFiles(TreeWorkspace::Instance());
}

void BTMgr::AddMetaFiles(TreeWorkspace& workspace) {
  for (const char* file : {"meta/SkillTree", "meta/vornTree"}) {
    // The test makes repeated calls harmless: a file already listed is not added twice.
    if (!Contains(workspace.MetaFiles(), file)) workspace.AddMetaFile(file);
  }
}

}  // namespace darbi
