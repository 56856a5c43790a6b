/*
 * Builds widgets from the items of packages. Build makes the widget for an item, Construct
 * configures it, and Populate adds the children of a panel. Each child goes through BuildChild,
 * which either makes a built-in kind in place or returns to Build for another item, so the calls
 * recurse down the tree. A widget whose set-up raises is disposed of before the error goes on. The
 * nesting depth is the one state that builds share.
 */
#include "engine/widgets/packages/builder.h"

#include "engine/base/global.h"
#include "engine/base/scope_exit.h"
#include "engine/json/json.h"
#include "engine/widgets/packages/description.h"
#include "engine/widgets/resources.h"

namespace darbi::gui {
namespace {

/// Items nested deeper than this are taken to contain themselves.
constexpr int kMaxNesting = 24;

// Kept as a global so that the count carries over from one Build to the builds it starts for its
// children.
struct Nesting {
  int depth = 0;
};

template <class T>
std::unique_ptr<Widget> Make() {
  return std::make_unique<T>();
}

// A derived class matches too, so an item's own class may extend the kind that its description
// names.
template <class T>
bool Is(const Widget& widget) {
  return dynamic_cast<const T*>(&widget) != nullptr;
}

struct Kind {
  std::string_view name;
  Packages::Factory make;
  bool (*matches)(const Widget&);
};

template <class T>
constexpr Kind KindOf(std::string_view name) {
  return {name, Make<T>, Is<T>};
}

constexpr Kind kKinds[] = {
    KindOf<Panel>("panel"),          KindOf<Label>("label"),   KindOf<Button>("button"), KindOf<List>("list"),
    KindOf<ProgressBar>("progress"), KindOf<Image>("image"),   KindOf<Graph>("graph"),   KindOf<Loader>("loader"),
    KindOf<TextField>("text"),       KindOf<RichText>("rich"), KindOf<Group>("group"),
};

const Kind* FindKind(std::string_view name) {
  const auto found = std::ranges::find(kKinds, name, &Kind::name);
  return found == std::end(kKinds) ? nullptr : found;
}

// The kind is looked up even when the item has a factory, since the factory's widget is checked
// against it: the description was written for that kind, and a widget of another could not take
// it.
std::unique_ptr<Widget> MakeFor(const PackageItem& item) {
  if (item.type == ItemType::Image) return Make<Image>();
  const Kind* kind = FindKind(item.description->type);
  if (!kind) Fail("\"{}\" is no kind of component", item.description->type);
  const Packages::Factory factory = FactoryOf(item);
  std::unique_ptr<Widget> widget = factory ? factory() : kind->make();
  if (const Widget& made = *widget; !kind->matches(made)) {
    Fail("its class {} is no {}", TypeName(typeid(made)), kind->name);
  }
  return widget;
}

/// "Name" is an item of the same package, and "Package/Name" one of another.
std::shared_ptr<PackageItem> ItemFor(const std::string& type, const PackageItem& user) {
  const std::string url = Text::Contains(type, "/") ? "ui://" + type : "ui://" + user.packageName + "/" + type;
  const std::shared_ptr<PackageItem> item = Packages::FindItem(url);
  if (!item) Fail("nothing is at {}", url);
  const std::shared_ptr<PackageItem> patch = Packages::FindItem(Redirected(item->Url()));
  // A redirection that leads to no item is ignored, and the original is used.
  return patch ? patch : item;
}

template <class SetUp>
Handle<Widget> SetUpOrDispose(Handle<Widget> widget, const SetUp& setUp) {
  try {
    setUp(*widget);
  } catch (...) {
    Dispose(widget);
    throw;
  }
  return widget;
}

std::vector<std::string> Words(std::string_view text) { return Text::Split(text, " ", Text::EmptyPieces::Drop); }

/// The description's text, or its translation.
const std::string& TextFor(const WidgetDescription& description, const PackageItem& item) {
  // The text of item "Shop" in package "Main" has the key "Main/Shop", and its child "title" has
  // "Main/Shop/title". Panels in between add nothing to the key, so equal names at different
  // depths share a translation. The description must have a text, which both callers check.
  std::string name = item.packageName + "/" + item.name;
  if (&description != item.description.get()) name += "/" + description.name;
  const std::string* translation = Strings::Find(name);
  return translation ? *translation : *description.text;
}

/// A group without a size of its own is as large as its members together.
void FitToMembers(Group& group, const Panel& panel) {
  std::vector<Handle<Widget>> members;
  std::ranges::copy_if(panel.Children(), std::back_inserter(members),
                       [&](Handle<Widget> child) { return child->MemberOf == &group; });
  if (members.empty() || group.Size() != Vec2()) return;
  // Members at (10, 20) sized (30, 40) and at (50, 10) sized (10, 10) give low (10, 10) and high
  // (60, 60), so the group is placed at (10, 10) with size (50, 50).
  Vec2 low = members.front()->TopLeft();
  Vec2 high = low;
  for (const Handle<Widget> member : members) {
    low = glm::min(low, member->TopLeft());
    high = glm::max(high, member->TopLeft() + member->Size());
    // Membership is lifted until the group has its place and size, so that moving and sizing it
    // cannot carry the members along.
    member->MemberOf = nullptr;
  }
  group.SetPosition(low);
  group.SetSize(high - low);
  for (const Handle<Widget> member : members) member->MemberOf = group;
}

std::unique_ptr<Transition> MakeTransition(Panel& panel, const std::string& name,
                                           const std::vector<StepDescription>& descriptions) {
  std::vector<Transition::Step> steps;
  for (const StepDescription& step : descriptions) {
    // A step without a target acts on the panel itself. The step's address is kept, so the
    // description has to outlive the transition.
    steps.push_back({step.target.empty() ? &panel : &panel.Child(step.target), &step});
  }
  return std::make_unique<Transition>(name, std::move(steps));
}

}  // namespace

Handle<Widget> Builder::Build(const std::shared_ptr<PackageItem>& item) {
  int& depth = Global<Nesting>().depth;
  if (depth >= kMaxNesting) Fail("{} contains itself", item->name);
  ++depth;
  // Runs on an error as well, so a failed build does not leave the depth raised for later ones.
  const ScopeExit leave([&depth] { --depth; });

  return ReadAt(item->packageName + "/" + item->name, [&] {
    return SetUpOrDispose(Adopt(MakeFor(*item)), [&](Widget& widget) {
      widget._item = item;
      if (auto* figure = dynamic_cast<Figure*>(&widget)) figure->Picture = item->picture;
      Construct(widget, *item->description, *item);
    });
  });
}

Handle<Widget> Builder::BuildChild(const WidgetDescription& description, const PackageItem& item) {
  // A built-in kind wins over an item of the same name: an item called "button" can only be
  // reached with its package in front.
  if (const Kind* kind = FindKind(description.type)) {
    return SetUpOrDispose(Adopt(kind->make()), [&](Widget& child) {
      child._source = item.description;
      Construct(child, description, item);
    });
  }
  return SetUpOrDispose(Build(ItemFor(description.type, item)), [&](Widget& child) {
    // Build has already applied the item's own description. The one for this use comes second, so
    // its size and text replace the item's, but OnConstruct has run before it.
    child.Configure(description);
    child._initialSize = child.Size();
    if (description.text) child.SetText(TextFor(description, item));
  });
}

void Builder::Construct(Widget& widget, const WidgetDescription& description, const PackageItem& item) {
  widget.Configure(description);
  widget._initialSize = widget.Size();
  if (auto* panel = dynamic_cast<Panel*>(&widget)) {
    Populate(*panel, description, item);
  } else if (!description.children.list.empty()) {
    Fail("a widget of this kind has no children");
  }
  if (description.text) widget.SetText(TextFor(description, item));
  // Comes last, so that the widget finds its children, controllers and text in place.
  widget.OnConstruct();
}

void Builder::Populate(Panel& panel, const WidgetDescription& description, const PackageItem& item) {
  // A button always has a controller named "button"; a description that brings its own replaces
  // these two pages.
  if (Is<Button>(panel) && !description.controllers.Contains("button")) {
    panel._controllers.push_back(std::make_unique<Controller>("button", Words("up down")));
  }
  for (const auto& [name, pages] : description.controllers) {
    if (pages.empty()) Fail("the controller {} has no pages", name);
    panel._controllers.push_back(std::make_unique<Controller>(name, pages));
  }

  const std::vector<WidgetDescription>& children = description.children.list;
  for (const WidgetDescription& child : children) {
    const Handle<Widget> built = ReadAt(child.name, [&] { return BuildChild(child, item); });
    built->Name = child.name;
    panel.AddChild(*built);
  }
  // Linking waits until all children are added, because a group or a followed sibling may stand
  // later in the list. Fitting the groups then relies on the memberships that Link sets, and
  // transitions look up their targets among the finished children.
  for (const WidgetDescription& child : children) {
    ReadAt(child.name, [&] { Link(panel, panel.Child(child.name), child); });
  }
  for (const Handle<Widget> child : panel.Children()) {
    if (const Handle<Group> group = child.As<Group>()) FitToMembers(*group, panel);
  }
  if (!description.fit.empty()) panel.AddRelation(panel.Child(description.fit), Relation::Height);

  for (const auto& transition : description.transitions) {
    panel._transitions.push_back(
        ReadAt(transition.first, [&] { return MakeTransition(panel, transition.first, transition.second); }));
  }
}

void Builder::Link(Panel& panel, Widget& child, const WidgetDescription& description) {
  if (!description.group.empty()) {
    Group& group = panel.Child<Group>(description.group);
    // Walks outwards from the group. If group A is already in B, putting B into A meets B on the
    // way and raises; otherwise the chain of MemberOf would never end.
    for (Handle<Widget> outer = group; outer; outer = outer->MemberOf) {
      if (outer == &child) Fail("the group is a member of itself");
    }
    child.MemberOf = group;
  }
  // "bottom" follows the parent, and "list.bottom" a sibling.
  for (const std::string& word : Words(description.follow)) {
    const std::vector<std::string> parts = Text::Split(word, ".");
    child.AddRelation(parts.size() == 1 ? panel : panel.Child(parts.front()), ReadRelation(parts.back()));
  }
  // The controller's name, and then its pages.
  if (std::vector<std::string> words = Words(description.when); !words.empty()) {
    const Handle<Controller> controller = panel.GetController(words.front());
    if (!controller) Fail("there is no controller {}", words.front());
    // For "tab one two" this leaves the pages "one" and "two" for the controller "tab".
    words.erase(words.begin());
    controller->Govern(child, words);
  }
}

}  // namespace darbi::gui
