#pragma once

#include <string>
#include <string_view>

/// For the game's tests. Documents take the game's own way, through the package in the data folder, so the pre-loader
/// finds them too. A tree that has already been loaded under the name stays as it was.
namespace darbi::test {

/// Adds or replaces a whole document, given as XML.
void OfferDocument(const std::string& name, std::string_view xml);

/// The same for a tree, given as the XML of its root node.
void OfferTree(const std::string& name, std::string_view agentType, std::string_view rootNode);

/// Pieces of such XML: `TreeNode("Sequence", TreeAction("DoSkill()") + TreeAction("DoSound(3,0)"))`.
std::string TreeNode(std::string_view nodeClass, std::string_view content);
std::string TreeSetting(std::string_view name, std::string_view value);
/// `call` is what follows "Self::".
std::string TreeAction(std::string_view call);
std::string TreeCondition(std::string_view test);

}  // namespace darbi::test
