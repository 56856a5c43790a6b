/*
 * Builds the nodes of a tree by walking its XML recursively and passing each node's children,
 * attachments and properties to the create function of its class. Read finds the agent class, then
 * one TreeReader goes through the document and the sub-trees it names, so that they share one node
 * count and one scope. That count also gives out the slots and ends as the number of states an
 * agent needs. An error takes on the place of the innermost element and ends the load; a doubt
 * does so only under strict reading.
 */
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/trees/node_classes.h"
#include "engine/trees/tree_workspace.h"

namespace darbi {

using namespace trees;

namespace {

constexpr int kSupportedVersion = 5;
/// Both count the sub-trees in.
constexpr int kDeepestNesting = 128;
constexpr int kMostNodes = 100000;

/// An error whose message already says where it is.
class PlacedError : public Error {
 public:
  using Error::Error;
};

std::string ClassOf(const XmlElement& element) { return element.Attribute("class").value_or(""); }

std::string AgentTypeOf(const XmlElement& behavior) {
  return Text::Replace(behavior.Attribute("agenttype").value_or(""), "::", ".");
}

std::optional<int> IdOf(const XmlElement& element) {
  const std::optional<std::string> text = element.Attribute("id");
  if (text && !Text::ParseInt(*text)) Fail("the id is not a whole number");
  return text ? Text::ParseInt(*text) : std::nullopt;
}

// Both may stand on one element: If then goes first, and the flag marks While as the one tested on
// every tick.
void TakePreconditions(Properties& properties, NodeParts& parts) {
  if (const auto test = properties.TakeIfSet("If")) parts.preconditions.push_back({{*test, properties.Names()}, false});
  if (const auto test = properties.TakeIfSet("While")) {
    parts.preconditions.push_back({{*test, properties.Names()}, true});
  }
}

}  // namespace

/// Turns one document, with the sub-trees that it names, into nodes.
class TreeWorkspace::TreeReader {
 public:
  // The tree's agent class must be set by now, as it is dereferenced here; Read checks it first.
  TreeReader(const TreeWorkspace& workspace, Tree& tree)
      : _workspace(workspace),
        _tree(tree),
        _scope{*tree.agentClass, workspace._described.Find(tree.agentClass->name)} {}

  std::unique_ptr<const Node> ReadBehavior(const XmlElement& behavior, int depth) {
    const std::string version = behavior.Attribute("version").value_or("0");
    // A missing version counts as 0 and unreadable text equals no number, so both are logged;
    // reading goes on regardless.
    if (Text::ParseInt(version) != kSupportedVersion) {
      Log::Error(
          "'{0}' Version({1}), while Version({2}) is supported, please update runtime or rexport data using the latest "
          "designer",
          behavior.Attribute("name").value_or(""), version, kSupportedVersion);
    }
    const XmlElement& root = behavior.children.front();
    if (root.name != "node") {
      // Without strictness, the main document then yields a tree with a null root, which ticks as
      // Invalid; ReadSubTree turns the same null into an error.
      Doubt("the tree has no root node");
      return nullptr;
    }
    if ((behavior.Attribute("fsm") == "true") != (ClassOf(root) == kStateMachineClass)) {
      Fail("fsm=\"true\" and a {} as the root go together", kStateMachineClass);
    }
    return ReadNode(root, behavior, depth);
  }

 private:
  /// Runs a step of reading, and adds the element's place to its error.
  template <class Step>
  auto Placed(const XmlElement& element, const Step& step) {
    // Taken before the step, which raises the count by the node and those below it.
    const int number = _tree.nodeCount + 1;
    try {
      return step();
    } catch (const PlacedError&) {
      // The innermost element has already given its place; those around it must not add theirs.
      throw;
    } catch (const Error& error) {
      const std::optional<std::string> id = element.Attribute("id");
      std::string place = element.line > 0 ? fmt::format("line {}: {}", element.line, element.name) : element.name;
      if (id) place += " " + *id;
      if (!id && element.line == 0) place += fmt::format(" #{}", number);
      throw PlacedError(fmt::format("{} ({}): {}", place, ClassOf(element), error.what()));
    }
  }

  /// Something that is left out while the rest loads.
  void Doubt(const std::string& what) const {
    if (_workspace._strictness == Strictness::Strict) throw Error(what);
    Log::Warning("tree \"{}\": {}", _tree.path, what);
  }

  Properties PropertiesOf(const XmlElement& element) const {
    Properties properties(_scope);
    for (const XmlElement& child : element.children) {
      if (child.name != "property") continue;
      // Where this is only a warning, a property with two attributes keeps its first, and one with
      // none is left out.
      if (child.attributes.size() != 1) Doubt("a property must have exactly one attribute");
      if (!child.attributes.empty()) properties.Set(child.attributes[0].first, child.attributes[0].second);
    }
    return properties;
  }

  std::unique_ptr<const Node> ReadNode(const XmlElement& element, const XmlElement& parent, int depth) {
    return Placed(element, [&] {
      const NodeClass* nodeClass = NodeClass::Find(ClassOf(element));
      if (!nodeClass) Fail("there is no such node class");
      // The root has depth 0, so a node at depth 128 still loads; once 100000 nodes are counted,
      // the next one fails.
      if (depth > kDeepestNesting || _tree.nodeCount >= kMostNodes) Fail("the tree is too deep or too large");
      const bool isState = nodeClass->name == kStateClass;
      if (isState != (ClassOf(parent) == kStateMachineClass)) Fail("states, and only they, go in a state machine");

      // The slot is taken before the children are read, so theirs follow it. A root with two
      // childless children has firstSlot 0, they have 1 and 2, and its endSlot is 3, one past the
      // last.
      NodeParts parts{.id = IdOf(element), .firstSlot = _tree.nodeCount++};
      Properties properties = PropertiesOf(element);
      // Done before the children, so that the node's own conditions come ahead of those from
      // attachments.
      TakePreconditions(properties, parts);
      ReadChildren(element, parts, depth + 1);
      // Counted before the root of a sub-tree is added, so for a SubTree the limits apply to the
      // nodes written inside it.
      if (parts.children.size() < nodeClass->fewestChildren || parts.children.size() > nodeClass->mostChildren) {
        Fail("it cannot have {} child node(s)", parts.children.size());
      }
      if (!isState && !parts.transitions.empty()) Fail("only a state can have transitions");
      if (nodeClass->name == kSubTreeClass) parts.children.push_back(ReadSubTree(properties.Take("Tree"), depth + 1));
      parts.endSlot = _tree.nodeCount;

      std::unique_ptr<const Node> node = nodeClass->create(std::move(parts), properties);
      // Must follow create, which takes the properties that the class knows; a misspelt name is
      // still left here and fails even without strictness.
      properties.RequireAllTaken();
      return node;
    });
  }

  void ReadChildren(const XmlElement& element, NodeParts& parts, int depth) {
    for (const XmlElement& child : element.children) {
      if (child.name == "node") {
        parts.children.push_back(ReadNode(child, element, depth));
      } else if (child.name == "attachment") {
        ReadAttachment(child, parts);
      } else if (child.name == "custom") {
        // Tested ahead of ReadNode, which would fail the whole tree for an unknown class instead
        // of leaving out just the condition.
        const bool isKnown = !child.children.empty() && NodeClass::Find(ClassOf(child.children[0]));
        if (!isKnown) Doubt("a custom condition has no node of a known class");
        parts.customCondition = isKnown ? ReadNode(child.children[0], child, depth) : nullptr;
      }
    }
  }

  std::unique_ptr<const Node> ReadSubTree(const std::string& path, int depth) {
    const std::string name = DocumentName(path);
    // The list holds the sub-trees being read at this moment, so a loop is caught, yet one
    // sub-tree may be used twice side by side, with new slots each time.
    if (Contains(_openSubTrees, name)) Fail("\"{}\" includes itself", path);
    const XmlElement behavior = _workspace.RootOf(name, "behavior");
    if (AgentTypeOf(behavior) != _scope.agentClass.name) Fail("\"{}\" is for another agent type", path);
    _openSubTrees.push_back(name);
    std::unique_ptr<const Node> root;
    try {
      root = ReadBehavior(behavior, depth);
    } catch (const Error& error) {
      // Thrown anew as an error without a place, so that the SubTree node naming the document puts
      // its own place in front.
      Fail("in \"{}\": {}", path, error.what());
    }
    _openSubTrees.pop_back();
    if (!root) Fail("\"{}\" has no root node", path);
    return root;
  }

  void ReadAttachments(const XmlElement& element, NodeParts& parts) {
    for (const XmlElement& child : element.children) {
      if (child.name == "attachment") ReadAttachment(child, parts);
    }
  }

  void ReadAttachment(const XmlElement& element, NodeParts& parts) {
    // Without a class it is a mere wrapper, and what it holds is attached to the same node.
    if (!element.Attribute("class")) return ReadAttachments(element, parts);
    Placed(element, [&] {
      const std::string name = ClassOf(element);
      const std::string flag = element.Attribute("flag").value_or("");
      Properties properties = PropertiesOf(element);
      if (name == "Precondition" && flag == "precondition") {
        TakePreconditions(properties, parts);
      } else if (name == "Effector" && flag == "effector") {
        parts.effectors.push_back(ReadEffector(properties));
      } else if (name == "Transition" && flag == "transition") {
        parts.transitions.push_back(ReadTransition(element, properties));
      } else {
        return Doubt(fmt::format("there is no attachment of class \"{}\" with the flag \"{}\"", name, flag));
      }
      properties.RequireAllTaken();
    });
  }

  Effector ReadEffector(Properties& properties) const {
    const std::optional<TreeStatus> after = properties.TakeResult("After");
    // Method goes before Set and To; if those stand beside it, they stay untaken and the check in
    // ReadAttachment rejects them.
    if (const auto call = properties.TakeIfSet("Method")) return {Operand::ParseCall(*call, _scope), after};
    return {properties.TakeAssignment(), after};
  }

  Transition ReadTransition(const XmlElement& element, Properties& properties) {
    Transition transition{.targetId = Require(properties.TakeConstant<int>("To"), "the property To")};
    if (const auto test = properties.TakeIfSet("If")) transition.test.emplace(*test, _scope);
    // Gathered apart from the state's own parts, so that the effectors stay with this transition
    // and other attachments can be refused.
    NodeParts attached;
    ReadAttachments(element, attached);
    if (!attached.preconditions.empty() || !attached.transitions.empty()) Fail("a transition takes only effectors");
    transition.effectors = std::move(attached.effectors);
    return transition;
  }

  const TreeWorkspace& _workspace;
  Tree& _tree;
  Scope _scope;
  std::vector<std::string> _openSubTrees;
};

std::shared_ptr<Tree> TreeWorkspace::Read(const std::string& path) {
  ReadDescriptions();
  const XmlElement behavior = RootOf(DocumentName(path), "behavior");
  auto tree = std::make_shared<Tree>(Tree{path, AgentClass::Find(AgentTypeOf(behavior))});
  if (!tree->agentClass) Fail("there is no agent type \"{}\"", AgentTypeOf(behavior));
  tree->root = TreeReader(*this, *tree).ReadBehavior(behavior, 0);
  return tree;
}

}  // namespace darbi
