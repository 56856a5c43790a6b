#pragma once

#include <deque>
#include <map>
#include <typeindex>
#include <unordered_map>

#include <lua.hpp>

#include "engine/base/error.h"
#include "engine/script/detail/erased.h"
#include "engine/script/vm.h"

// The inside of a VM. Only the binding's own source files include this header, and with it Lua's.
namespace darbi::script::detail {

/// All that is bound under one name.
struct Method {
  struct Overload {
    Callable callable;
    /// The values of the last parameters, for calls that leave them out.
    std::vector<Value> defaults;
  };

  std::string name;
  std::vector<Overload> overloads;
};

/// A field, or a getter with an optional setter.
struct Property {
  std::string name;
  bool isStatic = false;
  Callable get;
  Callable set;
  const ObjectType* fieldOwner = nullptr;
  FieldType field;
};

/// A class as one VM knows it. A table of statics has no `type`.
struct ClassInfo {
  const ObjectType* type = nullptr;
  std::string name;
  const ClassInfo* base = nullptr;
  Cast toBase = nullptr;
  /// Registry slots. The members' table maps names to functions, constants and (as light userdata) properties.
  int members = LUA_NOREF;
  int metatable = LUA_NOREF;
  std::unordered_map<std::string, Method> methods;
};

/// What a script holds of an object: the content of a userdata.
struct Box {
  static constexpr char kTag = 0;

  const char* tag = &kTag;
  const ClassInfo* info = nullptr;
  Place place;
  /// The same object, when it is a tracked one.
  Tracked* tracked = nullptr;
};

/// Null for any other value.
Box* ToBox(State* state, int index);

/// The owner of one script function's subscription to an event.
struct Listener : Tracked {
  using Tracked::Retire;

  Function function;
  /// Passed first, when it was given.
  Value self;
};

class Core : public std::enable_shared_from_this<Core> {
 public:
  /// A new VM, which becomes the running one.
  static std::shared_ptr<Core> Start();
  /// Null when there is none.
  static std::shared_ptr<Core> Running();
  static Core& Of(State* state);
  ~Core();

  /// Its values read as missing from now on. The state itself goes when the last call into it has returned.
  void Close();

  /// Runs the work on an empty stack. An error of either language leaves as an `Error` with a traceback.
  void Protect(Work work);

  State* state = nullptr;
  bool isOpen = true;
  Vm::FileReader readFile;
  std::function<void(std::string_view)> print;

  std::deque<ClassInfo> classes;
  std::deque<Property> properties;
  std::unordered_map<std::type_index, ClassInfo*> classByType;
  std::unordered_map<std::string, ClassInfo*> classByPath;
  /// For tracked objects: the nearest bound class of each dynamic type met so far.
  std::unordered_map<std::type_index, const ClassInfo*> nearestClass;

  /// By event. The events own the listeners.
  std::multimap<const void*, std::weak_ptr<Listener>> listeners;
  size_t listenersAfterSweep = 0;
  std::vector<std::shared_ptr<void>> dropped;

  /// Registry slots: weak tables of the boxes of tracked objects (by slot) and of shared ones (by address), the
  /// boxes' one comparison, and the table that the script library answered.
  int trackedBoxes = LUA_NOREF;
  int sharedBoxes = LUA_NOREF;
  int boxEquality = LUA_NOREF;
  int library = LUA_NOREF;

 private:
  int _errorHandler = LUA_NOREF;
  int _runner = LUA_NOREF;
};

/// See `Interrupt` and `RunningSeconds`.
void AskInterrupt();
double RunningSeconds();

/// Pushes the message with the script's position and, unless it is empty, the member's name in front.
void PushError(State* state, std::string_view member, const std::exception& error);

/// Wraps every function that Lua calls, since no C++ exception may reach the VM.
template <int (*Body)(State*)>
int Shielded(State* state) {
  try {
    return Body(state);
  } catch (const std::exception& error) {
    PushError(state, {}, error);
  }
  return lua_error(state);
}

/// Opens the standard libraries and the binding's own.
void OpenLibrary(State* state);
/// Pushes an entry of the table that the script library answered.
void PushFromLibrary(State* state, const char* name);

/// These push the compiled chunk, or else the message and answer false. A missing file raises.
bool LoadChunk(State* state, std::string_view text, std::string_view chunkName);
bool LoadFile(State* state, std::string_view name);

/// Pushes the keys of a plain table as an array: numbers in ascending order, then strings, then the others.
void PushSortedKeys(State* state, int table);

/// The VM's class for the type, made on first use.
ClassInfo& ClassOf(State* state, const ObjectType& type);
void AddField(State* state, ClassInfo& info, const FieldType& field);
void PushMethod(State* state, const Method& method, bool ownerIsOnTop = false);

/// The metamethods that reach a class's members; their upvalue is the members' table.
int ReadMember(State* state);
int WriteMember(State* state);
int ReadStatic(State* state);
int WriteStatic(State* state);

/// For the class of a list, map or event, these complete the metatable and the members' table at those indices.
void DescribeList(State* state, int metatable, int members);
void DescribeMap(State* state, int metatable, int members);
void DescribeEvent(State* state, int members);
/// Fills the list at `view` from the plain table at `table`.
void FillList(State* state, int view, int table);
/// `pairs` and `ipairs` for a list or map.
int WalkView(State* state);

}  // namespace darbi::script::detail
