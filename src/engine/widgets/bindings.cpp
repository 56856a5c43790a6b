/*
 * Registers the widget toolkit with the script module, under names that start with "Gui".
 * BindWidgets runs one function for each family of types, and each of them chains its
 * registrations on the object that Class or Statics returns. The quoted names are what scripts
 * see, so changing one breaks the scripts that use it, while a C++ member can be renamed together
 * with its pointer here. Lambdas stand in where a plain member pointer does not give the wanted
 * signature.
 */
#include "engine/widgets/bindings.h"

#include "engine/media/render/texture.h"
#include "engine/script/module.h"
#include "engine/widgets/widgets.h"

namespace darbi::gui {
namespace {

using script::Module;
using TouchEvent = Event<const EventContext&>;

void BindEnumerations(Module& module) {
  // Numbers the names from 0 by their place in the list: "Left" becomes 0 and "Size" 8 in
  // Gui.Relation. Nothing ties a name to its C++ enumerator, so a list has to keep the
  // enumeration's order, and a name put in the middle shifts all that follow it.
  const auto bind = [&](std::string_view path, std::initializer_list<std::string_view> names) {
    auto table = module.Statics(path);
    for (int value = 0; const std::string_view name : names) table.Constant(name, value++);
  };
  bind("Gui.Relation", {"Left", "Center", "Right", "Top", "Middle", "Bottom", "Width", "Height", "Size"});
  bind("Gui.Align", {"Start", "Center", "End"});
  bind("Gui.Shape", {"Rect", "Ellipse", "Triangle", "Diamond"});
  bind("Gui.FillMethod", {"None", "Horizontal", "Vertical", "Radial"});
}

void BindWidget(Module& module) {
  // Where a getter and a setter are given, as for Visible or Width, a script's write goes through
  // the setter instead of straight into a field. The event lambdas spell out their return type
  // because a lambda would otherwise return by value, and a script has to reach the widget's own
  // event to listen to it. SetOnClick hands the widget to Set along with the callback, so the
  // script passes only the function.
  module.Class<Widget>("Gui.Widget")
      .Property("Name", &Widget::Name)
      .Property("CustomName", &Widget::CustomName)
      .Property("UserData", &Widget::UserData)
      .Property("handlerNoScale", &Widget::handlerNoScale)
      .Property("Alpha", &Widget::Alpha)
      .Property("Rotation", &Widget::Rotation)
      .Property("Scale", &Widget::Scale)
      .Property("Grayed", &Widget::Grayed)
      .Property("Touchable", &Widget::Touchable)
      .Property("Solid", &Widget::Solid)
      .Property("Visible", &Widget::IsVisible, &Widget::SetVisible)
      .Property("IsOnScreen", &Widget::IsOnScreen)
      .Property("Enabled", &Widget::IsEnabled, &Widget::SetEnabled)
      .Property("Text", &Widget::Text, &Widget::SetText)
      .Property("X", &Widget::X, &Widget::SetX)
      .Property("Y", &Widget::Y, &Widget::SetY)
      .Property("Position", &Widget::Position, &Widget::SetPosition)
      .Property("Width", &Widget::Width, &Widget::SetWidth)
      .Property("Height", &Widget::Height, &Widget::SetHeight)
      .Property("Size", &Widget::Size, &Widget::SetSize)
      .Property("Pivot", &Widget::Pivot)
      .Property("SortingOrder", &Widget::SortingOrder, &Widget::SetSortingOrder)
      .Property("Parent", &Widget::Parent)
      .Property("Item", [](Widget& widget) { return widget.Item(); })
      .Property("ResourceUrl", &Widget::ResourceUrl)
      .Property("OnClick", [](Widget& widget) -> TouchEvent& { return widget.OnClick; })
      .Property("OnTouchBegin", [](Widget& widget) -> TouchEvent& { return widget.OnTouchBegin; })
      .Property("OnTouchEnd", [](Widget& widget) -> TouchEvent& { return widget.OnTouchEnd; })
      .Method("SetOnClick", [](Widget& widget, TouchEvent::Callback call) { widget.OnClick.Set(widget, call); })
      .Method("FireClick", &Widget::FireClick)
      .Method("SetPivot", &Widget::SetPivot, false)
      .Method("AddRelation", &Widget::AddRelation)
      .Method("MakeFullScreen", &Widget::MakeFullScreen)
      .Method("Center", &Widget::Center)
      .Method("LocalToGlobal", &Widget::LocalToGlobal)
      .Method("GlobalToLocal", &Widget::GlobalToLocal)
      .Method("LocalToRoot", &Widget::LocalToRoot)
      .Method("UserDataHas", &Widget::UserDataHas)
      .Method("Clone", &Widget::Clone)
      .Method("RemoveFromParent", &Widget::RemoveFromParent)
      .Method("Dispose", &Widget::Dispose);
}

void BindPanel(Module& module) {
  // Widget as the second type argument names the base class, so the members registered for
  // Gui.Widget are not listed again here. The same holds for the other classes that are given a
  // base.
  module.Class<Panel, Widget>("Gui.Panel")
      .Static("New", Create<Panel>)
      .Property("Clips", &Panel::Clips)
      .Property("ChildCount", &Panel::ChildCount)
      .Property("baseUserData", &Panel::baseUserData)
      .Method("GetChild", &Panel::GetChild)
      .Method("GetChildAt", &Panel::GetChildAt)
      .Method("GetChildEx", &Panel::GetChildEx)
      .Method("GetChildIndex", &Panel::GetChildIndex)
      .Method("AddChild", &Panel::AddChild)
      .Method("AddChildAt", &Panel::AddChildAt)
      .Method("SetChildIndex", &Panel::SetChildIndex)
      .Method("RemoveChild", &Panel::RemoveChild)
      .Method("DisposeChildren", &Panel::DisposeChildren)
      .Method("GetController", &Panel::GetController)
      .Method("GetTransition", &Panel::GetTransition)
      .Method("GetTransitionAt", &Panel::GetTransitionAt)
      .Method("NumOfTransactions", &Panel::NumOfTransactions);

  // A controller is not a widget and has no base here. The lambdas for Name and SelectedPage have
  // no return type of their own, so they drop any reference that the accessor returns.
  // SelectedIndex and SelectedPage are two ways to the same choice, by number and by page name,
  // and each has its own setter.
  module.Class<Controller>("Gui.Controller")
      .Property("Name", [](Controller& controller) { return controller.Name(); })
      .Property("PageCount", &Controller::PageCount)
      .Property("SelectedIndex", &Controller::SelectedIndex, &Controller::SetSelectedIndex)
      .Property(
          "SelectedPage", [](Controller& controller) { return controller.SelectedPage(); },
          &Controller::SetSelectedPage);

  // Play wants the transition itself as its first argument. The lambda fills that in, which leaves
  // the script only the function to pass.
  module.Class<Transition>("Gui.Transition")
      .Property("Length", &Transition::Length)
      .Property("IsPlaying", &Transition::IsPlaying)
      .Method("Play", [](Transition& transition, std::function<void()> done) { transition.Play(transition, done); })
      .Method("Stop", &Transition::Stop)
      .Method("Complete", &Transition::Complete);
}

// Group, Label, Button, ProgressBar and List are registered without a "New" of their own, unlike
// Window. Scripts can ask Gui.Packages for widgets that come from a package.
void BindControls(Module& module) {
  module.Class<Group, Widget>("Gui.Group");
  module.Class<Label, Panel>("Gui.Label");
  module.Class<Button, Label>("Gui.Button");
  module.Class<ProgressBar, Panel>("Gui.ProgressBar").Property("Value", &ProgressBar::Value, &ProgressBar::SetValue);
  module.Class<List, Panel>("Gui.List")
      .Property("DefaultItem", &List::DefaultItem)
      .Property("LineGap", &List::LineGap)
      .Property("ScrollOffset", &List::ScrollOffset, &List::SetScrollOffset)
      .Method("AddItemFromPool", &List::AddItemFromPool, std::string())
      .Method("RemoveChildrenToPool", &List::RemoveChildrenToPool)
      .Method("ResizeToFit", &List::ResizeToFit);
  module.Class<Window, Panel>("Gui.Window")
      .Static("New", Create<Window>)
      .Property("ContentPane", &Window::ContentPane, &Window::SetContentPane)
      .Property("Frame", &Window::Frame)
      .Property("IsShowing", &Window::IsShowing)
      .Method("Show", &Window::Show)
      .Method("Hide", &Window::Hide);
}

void BindLeaves(Module& module) {
  // Figure holds what Image, Graph and Loader share, so it is registered first and they name it as
  // their base. SetTexture changes only the texture of the picture and leaves its shape and
  // colour.
  module.Class<Figure, Widget>("Gui.Figure")
      .Property("Tint", &Figure::Tint)
      .Property("Fill", &Figure::Fill)
      .Property("FillAmount", &Figure::FillAmount, &Figure::SetFillAmount)
      .Method("SetTexture", [](Figure& figure, std::shared_ptr<Texture> texture) { figure.Picture.texture = texture; })
      .Method(
          "SetShape",
          [](Figure& figure, Shape shape, Color color, float cornerRadius) {
            // Assigns a whole new picture, so every field not named here goes back to its default,
            // the texture among them. A script that wants both has to call SetShape first and
            // SetTexture after it.
            figure.Picture = {.shape = shape, .color = color, .cornerRadius = cornerRadius};
          },
          0.0f);
  module.Class<Image, Figure>("Gui.Image").Static("New", Create<Image>);
  module.Class<Graph, Figure>("Gui.Graph").Static("New", Create<Graph>);
  // The Url setter takes an optional, so that a script can pass no url at all; SetUrl receives a
  // string either way.
  module.Class<Loader, Figure>("Gui.Loader")
      .Static("New", Create<Loader>)
      .Property("Content", &Loader::Content)
      .Property(
          "Url", [](Loader& loader) { return loader.Url(); },
          [](Loader& loader, std::optional<std::string> url) { loader.SetUrl(url.value_or("")); });

  module.Class<TextField, Widget>("Gui.TextField")
      .Static("New", Create<TextField>)
      .Property("FontSize", &TextField::FontSize)
      .Property("TextColor", &TextField::TextColor)
      .Property("OutlineColor", &TextField::OutlineColor)
      .Property("HorizontalAlign", &TextField::HorizontalAlign)
      .Property("VerticalAlign", &TextField::VerticalAlign)
      .Property("Bold", &TextField::Bold)
      .Property("MarkupEnabled", &TextField::MarkupEnabled)
      .Property("ShownText", &TextField::ShownText);
  module.Class<RichText, TextField>("Gui.RichText")
      .Static("New", Create<RichText>)
      .Property("OnClickLink", [](RichText& text) -> TouchEvent& { return text.OnClickLink; });
}

void BindPackages(Module& module) {
  // The name and the package name are read-only because urls and translation keys are made from
  // them: a script that changed them would break later lookups.
  module.Class<PackageItem>("Gui.PackageItem")
      .ReadOnly("type", &PackageItem::type)
      .ReadOnly("name", &PackageItem::name)
      .ReadOnly("packageName", &PackageItem::packageName)
      .Property("patchedUrl", &PackageItem::patchedUrl)
      .Property("Url", &PackageItem::Url);
  module.Statics("Gui.Packages")
      .Static("Has", Packages::Has)
      .Static("FindItem", Packages::FindItem)
      .Static("Create", Packages::Create)
      .Static("CreateFromUrl", Packages::CreateFromUrl);
  // Root is given as a function, so the root widget is looked up when a script asks for it and not
  // while the bindings are made. The script gets a handle to it.
  module.Statics("Gui")
      .StaticProperty("Root", [] { return Handle(Root()); })
      .StaticProperty("TouchTarget", TouchTarget);
}

}  // namespace

// Goes from bases to derived classes: Widget comes before Panel and Figure, and Panel before the
// controls built on it. A new family belongs after the one that holds its base.
void BindWidgets(Module& module) {
  BindEnumerations(module);
  BindWidget(module);
  BindPanel(module);
  BindControls(module);
  BindLeaves(module);
  BindPackages(module);
}

}  // namespace darbi::gui
