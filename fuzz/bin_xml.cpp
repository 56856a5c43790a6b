// A package of binary XML, as the tree package or its patch: every document is parsed, printed and converted, and each
// is then read as a tree, with the package's own descriptions, by the game's agent classes. No tree is run.
#include "engine/trees/tree_workspace.h"
#include "fuzz/support/fuzz_engine.h"
#include "startup/assets/bin_xml_loader.h"
#include "startup/path_mgr.h"
#include "units/ai/bt_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace darbi;
  Files::Write(PathMgr::ArborTempFilePath(), fuzz::AsText(data, size));
  BinXmlLoader& package = BinXmlLoader::Instance();
  if (!package.Load()) return 0;

  const std::vector<std::string> names = package.GetAllNamesWithExt("");
  for (const std::string& name : names) {
    if (const std::unique_ptr<BinXmlDoc> doc = package.LoadDoc(name)) {
      doc->Print();
      doc->ToElements();
    }
  }

  TreeWorkspace workspace;
  workspace.SetSource({[&](const std::string& name) -> std::optional<XmlDocument> {
                         const std::unique_ptr<BinXmlDoc> doc = package.LoadDoc(name);
                         return doc ? std::optional(doc->ToElements()) : std::nullopt;
                       },
                       [&](std::string_view extension) { return package.GetAllNamesWithExt(extension); }});
  BTMgr::AddMetaFiles(workspace);
  for (const std::string& name : names) workspace.Load(name);
  return 0;
}
