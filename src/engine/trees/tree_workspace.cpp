/*
 * Keeps loaded trees by path and turns agent descriptions into typed properties. ReadDescriptions
 * settles which documents to read; RootOf takes the agents element from each, and ReadAgent files
 * its properties in _described by agent type and name. The source has to be set before that. A
 * tree that leaves _trees is flagged isUnloaded, so that code still sharing it can tell.
 */
#include "engine/trees/tree_workspace.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/trees/node.h"

namespace darbi {
namespace {

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
std::string LastComponent(std::string_view path) { return std::string(path.substr(path.find_last_of("/\\") + 1)); }

// Text is taken as it stands, ahead of the test for emptiness, because any string is a valid text.
// For other types only a non-empty default is parsed, and a malformed one raises.
TreeValue DefaultValueOf(const XmlElement& property, const TreeType& type) {
  const std::string text = property.Attribute("defaultvalue").value_or("");
  if (type.kind == TreeType::Kind::Text) return text;
  if (text.empty()) return type.Default();
  const std::optional<TreeValue> value = type.Parse(text);
  if (!value) Fail("\"{}\" is not {}", text, type.Name());
  return *value;
}

TreeProperty DescribeProperty(const XmlElement& element, const std::string& key) {
  const TreeType type = TreeType::Named(Text::Replace(element.Attribute("type").value_or(""), "::", "."));
  const auto value = std::make_shared<TreeValue>(DefaultValueOf(element, type));
  const bool isShared = element.Attribute("static") == "true";
  // Both copies of this closure hold the same value pointer, so a static property is one variable
  // that every agent reads and writes. For any other property the value is only the default handed
  // to the agent along with the key.
  const auto place = [=](TreeAgent& agent) -> TreeValue& {
    return isShared ? *value : agent.TreeVariable(key, *value);
  };
  return {type, place, [place](TreeAgent& agent, const TreeValue& next) { place(agent) = next; }};
}

}  // namespace

TreeWorkspace& TreeWorkspace::Instance() { return Global<TreeWorkspace>(); }

// "trees/boss.v2.xml" gives "boss.v2": only the last extension goes, and a name without a dot
// stays whole.
std::string TreeWorkspace::DocumentName(std::string_view path) {
  const std::string file = LastComponent(path);
  return file.substr(0, file.rfind('.'));
}

void TreeWorkspace::AddMetaFile(std::string fileName) { _metaFiles.push_back(std::move(fileName)); }

std::shared_ptr<const trees::Tree> TreeWorkspace::Load(const std::string& path, bool forceReload) {
  if (const std::shared_ptr<trees::Tree> kept = _trees.GetOr(path)) {
    if (!forceReload) return kept;
    kept->isUnloaded = true;
    // The old tree goes before the new one is read, so after a failed reload the path has no tree
    // and the next Load reads it again.
    _trees.Remove(path);
  }
  try {
    return _trees.Set(path, Read(path));
  } catch (const Error& error) {
    Log::Error("tree \"{}\" does not load: {}", path, error.what());
    return nullptr;
  }
}

void TreeWorkspace::Check(const std::string& path) { Read(path); }

void TreeWorkspace::UnloadAll() {
  for (const auto& entry : _trees) entry.second->isUnloaded = true;
  _trees.Clear();
}

XmlElement TreeWorkspace::RootOf(const std::string& documentName, std::string_view rootName) const {
  std::optional<XmlDocument> document = _source.load(documentName);
  if (!document) Fail("there is no document \"{}\"", documentName);
  const auto root = std::ranges::find(*document, rootName, &XmlElement::name);
  if (root == document->end()) Fail("\"{}\" has no <{}>", documentName, rootName);
  if (root->children.size() != 1) Fail("the <{}> of \"{}\" must have exactly one child", rootName, documentName);
  return std::move(*root);
}

void TreeWorkspace::ReadDescriptions() {
  if (!_source.load) Fail("the tree workspace has not been given its source");
  // The flag is set before the reading starts, so a later call does nothing even if this one
  // raises. A call that fails for want of a source leaves it unset and can be repeated.
  if (std::exchange(_hasReadDescriptions, true)) return;
  std::vector<std::string> names;
  for (const std::string& file : _metaFiles) names.push_back(LastComponent(file).append(kDescriptionExtension));
  if (names.empty()) names = _source.namesWithExtension(kDescriptionExtension);

  for (const std::string& name : names) {
    try {
      ReadDescription(name);
    } catch (const Error& error) {
      const std::string message = fmt::format("agent description \"{}\": {}", name, error.what());
      if (_strictness == Strictness::Strict) throw Error(message);
      Log::Warning(message);
      return;
    }
  }
}

void TreeWorkspace::ReadDescription(const std::string& documentName) {
  XmlElement agents;
  try {
    agents = RootOf(documentName, "agents");
  } catch (const Error&) {
    // RootOf raises alike for a missing document and a malformed one. Loading again tells them
    // apart: a missing one is passed over even when strict.
    if (_strictness == Strictness::Strict && _source.load(documentName)) throw;
    return;
  }
  if (_strictness == Strictness::Lenient) {
    const std::string signature = agents.Attribute("signature").value_or("");
    if (!signature.empty() && signature != std::to_string(AgentClass::SignatureOfAll())) {
      Log::Warning("agent description \"{}\" was written for other agent classes", documentName);
    }
    // At the error level on purpose: it has to show in the logs of release builds.
    Log::Error("Signature is:{}", signature);
  }
  for (const XmlElement& agent : agents.children) {
    if (agent.name == "agent") ReadAgent(agent);
  }
}

void TreeWorkspace::ReadAgent(const XmlElement& agent) {
  const std::string type = Text::Replace(Require(agent.Attribute("type"), "the agent's type"), "::", ".");
  const std::shared_ptr<const AgentClass> agentClass = AgentClass::Find(type);
  // Properties are read only for an unknown class or one whose signature differs; a description
  // without a signature counts as differing.
  if (agentClass && agent.Attribute("signature") == std::to_string(agentClass->Signature())) return;
  for (const XmlElement& list : agent.children) {
    if (list.name != "properties") continue;
    for (const XmlElement& property : list.children) {
      if (property.name != "property" || property.Attribute("member") == "true") continue;
      const std::string name = Require(property.Attribute("name"), "a property's name");
      _described.GetOrAdd(type).Set(name, DescribeProperty(property, type + "::" + name));
    }
  }
}

}  // namespace darbi
