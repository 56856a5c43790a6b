#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/base/fields.h"
#include "engine/widgets/widgets.h"

/// A binding class is what the toolkit builds a package's component as. It has a field for each child, controller and
/// transition that code handles, named "m_" and that thing's name; the one list of fields serves the construction, the
/// lookup by name and the scripts. The class is named "FUI_" and the component's name.
///
///     struct FUI_Alarm : Binding<FUI_Alarm, gui::Panel> {
///       DARBI_BINDING(FUI_Alarm, kFightPackage, "ui://nqnu1a5exftc33d");
///       DARBI_FIELD(Handle<gui::Loader>, m_n34);
///     };
#define DARBI_BINDING(Name, package, url)               \
  static constexpr std::string_view kPackage = package; \
  static constexpr std::string_view URL = url;          \
  DARBI_RECORD_EXTENDS(Name, InheritedFields)

/// A whole binding class that has no fields of its own.
#define DARBI_BARE_BINDING(Name, Kind, package, url) \
  struct Name : Binding<Name, Kind> {                \
    DARBI_BINDING(Name, package, url);               \
  }

namespace darbi {

inline constexpr std::string_view kCommonPackage = "Common";
inline constexpr std::string_view kCommonBothPackage = "CommonBoth";
inline constexpr std::string_view kFightPackage = "Fight";

/// For a field that is not named after what it holds. "n122/t0" is "t0" inside the child "n122".
struct FieldSource {
  std::string_view field;
  std::string_view path;
};

/// What all binding classes share.
class BoundComponent {
 public:
  /// The widget in the field of that name; none when there is no such field or it holds something else.
  virtual Handle<gui::Widget> FieldNamed(std::string_view name) = 0;

 protected:
  ~BoundComponent() = default;

  struct Place {
    gui::Panel& panel;
    std::string_view name;
  };

  static Place PlaceOf(gui::Panel& component, std::string_view field, std::span<const FieldSource> sources);

  // What is missing leaves its field empty, and a child of another class raises.
  template <std::derived_from<gui::Widget> T>
  static void Fill(Handle<T>& field, Place place) {
    field = gui::Cast<T>(place.panel.GetChild(place.name));
  }
  static void Fill(Handle<gui::Controller>& field, Place place) { field = place.panel.GetController(place.name); }
  static void Fill(Handle<gui::Transition>& field, Place place) { field = place.panel.GetTransition(place.name); }

  /// Raises, and disposes the widget, when it is not of the class that was asked for.
  static Handle<gui::Widget> Create(std::string_view package, std::string_view className,
                                    bool (*isOfClass)(Handle<gui::Widget>));
};

template <class Self, class Kind>
class Binding : public Kind, public BoundComponent {
 public:
  using WidgetKind = Kind;
  using InheritedFields = std::conditional_t<Record<Kind>, Kind, void>;
  static constexpr std::array<FieldSource, 0> kSources{};

  /// None when the package is not loaded or lacks the component. Raises when its binder has not run.
  static Handle<Self> CreateInstance() {
    const auto isOfClass = [](Handle<gui::Widget> widget) { return static_cast<bool>(widget.As<Self>()); };
    return Create(Self::kPackage, RecordName<Self>(), isOfClass).template As<Self>();
  }

  Handle<gui::Widget> FieldNamed(std::string_view wanted) override {
    Handle<gui::Widget> found;
    ForEachField(static_cast<Self&>(*this), [&]<class T>(std::string_view name, const T& field) {
      if constexpr (std::convertible_to<T, Handle<gui::Widget>>) found = name == wanted ? field : found;
    });
    return found;
  }

 protected:
  void OnConstruct() override {
    Kind::OnConstruct();
    ForEachField(static_cast<Self&>(*this), [&]<class T>(std::string_view name, T& field) {
      if constexpr (!std::is_arithmetic_v<T>) Fill(field, PlaceOf(*this, name, Self::kSources));
    });
  }
};

/// The kind of nearly every bound button.
struct BoundButton : gui::Button {
  DARBI_RECORD(BoundButton);
  DARBI_FIELD(Handle<gui::Controller>, m_button);
};

template <class... Classes>
struct BindingList {
  /// Has the toolkit build each class for its item. Of two with one identifier, the later holds.
  static void Register() { (gui::Packages::SetFactory(Classes::URL, Make<Classes>), ...); }

 private:
  template <class T>
  static std::unique_ptr<gui::Widget> Make() {
    return std::make_unique<T>();
  }
};

}  // namespace darbi
