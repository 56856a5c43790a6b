#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/trees/agent_class.h"
#include "engine/trees/xml_element.h"

namespace darbi {

/// Where a workspace gets its documents.
struct TreeSource {
  /// None when there is no such document.
  std::function<std::optional<XmlDocument>(const std::string& name)> load;
  std::function<std::vector<std::string>(std::string_view extension)> namesWithExtension;
};

/// Loads trees and agent descriptions, and keeps the trees by path. docs/trees.md describes both kinds of document.
class TreeWorkspace {
 public:
  /// A running game goes on past a doubtful element as far as it can. The packer wants to hear of it.
  enum class Strictness { Lenient, Strict };

  static constexpr std::string_view kDescriptionExtension = ".meta";

  /// The one that agents load from.
  static TreeWorkspace& Instance();
  /// The path's last component without its extension.
  static std::string DocumentName(std::string_view path);

  explicit TreeWorkspace(Strictness strictness = Strictness::Lenient) : _strictness(strictness) {}

  void SetSource(TreeSource source) { _source = std::move(source); }
  /// Names a description to read before the first tree. When none is named, all that the source has are read.
  void AddMetaFile(std::string fileName);
  const std::vector<std::string>& MetaFiles() const { return _metaFiles; }

  /// Null, after logging the reason, when the tree does not load. After a forced reload its agents start the new one.
  std::shared_ptr<const trees::Tree> Load(const std::string& path, bool forceReload = false);
  /// Reads the tree without keeping or running it, and raises with node and reason where `Load` would log.
  void Check(const std::string& path);
  /// The next use of any tree loads it again.
  void UnloadAll();

  /// Done once, before the first tree at the latest.
  void ReadDescriptions();

 private:
  class TreeReader;

  std::shared_ptr<trees::Tree> Read(const std::string& path);
  /// A copy of the document's first top-level element of that name. Raises unless it has exactly one child.
  XmlElement RootOf(const std::string& documentName, std::string_view rootName) const;
  void ReadDescription(const std::string& documentName);
  void ReadAgent(const XmlElement& agent);

  Strictness _strictness;
  TreeSource _source;
  std::vector<std::string> _metaFiles;
  bool _hasReadDescriptions = false;
  /// By agent type, then by name.
  OrderedMap<std::string, OrderedMap<std::string, TreeProperty>> _described;
  OrderedMap<std::string, std::shared_ptr<trees::Tree>> _trees;
};

}  // namespace darbi
