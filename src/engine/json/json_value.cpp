/*
 * Reads JSON text into a tree of `Json` values and writes such a tree back as text. Both parse
 * calls hand the text to nlohmann's event reader, whose events drive a stack of open containers: a
 * finished value goes into the innermost one, and the outermost becomes the result. Dumping walks
 * the tree recursively and appends to one string.
 */
#include "engine/json/json_value.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace darbi {
namespace {

/// Builds a `Json` from the parser's events.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Builder(std::string_view text, bool mayEndEarly) : _text(text), _mayEndEarly(mayEndEarly) {}

  Json TakeResult() { return std::move(_result); }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override {
    // The reader reports a whole number without a minus sign as unsigned, so 7 comes this way too.
    // Above 9223372036854775807 it does not fit and becomes a double.
    return std::in_range<int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
  }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_array(size_t) override { return Open(); }
  bool start_object(size_t) override { return Open(); }
  // `Close` pops the container before `Put` runs, so the finished list lands in its parent, or in
  // the result when it was the outermost.
  bool end_array() override { return Put(Close().elements); }
  bool end_object() override { return Put(Close().members); }
  bool key(string_t& name) override {
    // The null holds the place until `Put` overwrites it with the value that follows. Non-empty
    // `members` also tell `Put` that it is inside an object and not a list.
    _open.back().members.emplace_back(std::move(name), Json());
    return true;
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    // The position counts bytes from 1, the end included: for the five bytes `{"a":` it is 6,
    // which gives offset 5, the text's size. The `max` keeps position 0 from wrapping.
    const size_t at = std::max<size_t>(position, 1) - 1;
    // The reader also takes a NUL byte for the end, but the text goes on after one.
    if (_mayEndEarly && at >= _text.size() && Text::Contains(error.what(), " - unexpected end of input")) return false;
    FailAt(at);
  }

  /// Names the line and column of the byte at that offset.
  [[noreturn]] void FailAt(size_t offset) const {
    const std::string_view before = _text.substr(0, offset);
    // Without an earlier newline `rfind` gives npos, and the unsigned subtraction wraps to size +
    // 1: offset 3 is column 4. With a newline at index 1, offset 4 is column 3. Columns count
    // bytes, not characters.
    Fail("malformed JSON at line {}, column {}", std::ranges::count(before, '\n') + 1,
         before.size() - before.rfind('\n'));
  }

 private:
  struct Container {
    Json::Array elements;
    Json::Object members;
  };

  bool Open() {
    // The 128th open container still passes and the 129th raises. That also bounds the recursion
    // when a parsed value is dumped.
    if (std::ssize(_open) >= Json::kMaxDepth) Fail("JSON is nested more than {} deep", Json::kMaxDepth);
    _open.emplace_back();
    return true;
  }

  Container Close() {
    Container closed = std::move(_open.back());
    _open.pop_back();
    return closed;
  }

  bool Put(Json value) {
    if (_open.empty()) {
      _result = std::move(value);
    } else if (_open.back().members.empty()) {
      _open.back().elements.push_back(std::move(value));
    } else {
      _open.back().members.back().second = std::move(value);
    }
    return true;
  }

  std::string_view _text;
  bool _mayEndEarly;
  std::vector<Container> _open;
  Json _result;
};

void DumpText(std::string_view text, std::string& out) {
  // Bytes that are not valid UTF-8 come out as U+FFFD instead of raising, so such a text does not
  // read back the same.
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DumpReal(std::floating_point auto value, std::string& out) {
  // JSON has no such numbers; as texts they at least read back.
  if (!std::isfinite(value)) return DumpText(Text::From(value), out);
  // Formatting in the value's own type keeps it short: 0.1f gives "0.1", where the same value as a
  // double would give "0.10000000149011612".
  const std::string digits = fmt::format("{}", value);
  out += digits;
  // A bare "3" would parse back as an integer, so 3.0 is written "3.0". "1e+20" already reads as a
  // fraction and stays.
  if (digits.find_first_of(".e") == std::string::npos) out += ".0";
}

}  // namespace

Json Json::Parse(std::string_view text) {
  Builder builder(text, false);
  nlohmann::json::sax_parse(text, &builder);
  // The reader stops at a NUL byte outside a text as if the text ended there; it goes on, so the value is not all.
  if (const size_t nul = text.find('\0'); nul != text.npos) builder.FailAt(nul);
  return builder.TakeResult();
}

Json Json::ParseFirst(std::string_view text) {
  Builder builder(text, true);
  // Without strict reading, whatever follows the first value is left alone. If the text ends too
  // early, the result is still null, because `Put` stores it only once the outermost value is
  // complete.
  nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/false);
  return builder.TakeResult();
}

std::string Json::Dump() const {
  std::string out;
  DumpTo(out);
  return out;
}

void Json::DumpTo(std::string& out) const {
  if (IsArray()) {
    out += '[';
    for (const Json& element : AsArray()) {
      // Elements lie in one block, so only the first has the address `data()`, and it alone gets
      // no comma.
      if (&element != AsArray().data()) out += ',';
      element.DumpTo(out);
    }
    out += ']';
  } else if (IsObject()) {
    out += '{';
    for (const auto& member : AsObject()) {
      if (&member != AsObject().data()) out += ',';
      DumpText(member.first, out);
      out += ':';
      member.second.DumpTo(out);
    }
    out += '}';
  } else if (IsText()) {
    DumpText(AsText(), out);
  } else if (IsInteger()) {
    out += std::to_string(AsInteger());
  } else if (Holds<float>()) {
    // This has to come before `IsNumber`, which also accepts a float but leads to `AsNumber`, and
    // that widens it to double.
    DumpReal(std::get<float>(_value), out);
  } else if (IsNumber()) {
    DumpReal(AsNumber(), out);
  } else {
    out += IsNull() ? "null" : AsBool() ? "true" : "false";
  }
}

template <class T>
const T& Json::As(std::string_view wanted) const {
  if (!Holds<T>()) FailKind(wanted);
  return std::get<T>(_value);
}

bool Json::AsBool() const { return As<bool>("true or false"); }
int64_t Json::AsInteger() const { return As<int64_t>("a whole number"); }
const std::string& Json::AsText() const { return As<std::string>("a text"); }
const Json::Array& Json::AsArray() const { return As<Array>("a list"); }
const Json::Object& Json::AsObject() const { return As<Object>("an object"); }

double Json::AsNumber() const {
  // Beyond 2^53 this can round: 9007199254740993 becomes 9007199254740992.
  if (IsInteger()) return static_cast<double>(AsInteger());
  return Holds<float>() ? std::get<float>(_value) : As<double>("a number");
}

const Json* Json::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  const Object& members = AsObject();
  // Parsing keeps duplicate names, and the search from the back lets the last one win:
  // `{"a":1,"a":2}` answers 2.
  const auto last =
      std::find_if(members.rbegin(), members.rend(), [&](const auto& each) { return each.first == name; });
  // This points into the member vector, so it is good only until a member is added or the object
  // is cleared.
  return last == members.rend() ? nullptr : &last->second;
}

const Json& Json::At(std::string_view name) const {
  if (const Json* member = Find(name)) return *member;
  Fail("the member \"{}\" is missing", name);
}

Json& Json::Set(std::string_view name, Json value) {
  if (IsNull()) _value = Object();
  if (!IsObject()) FailKind("an object");
  // `Find` answers a const pointer, but it leads into this object, which is not const here, so the
  // cast is valid.
  if (const Json* member = Find(name)) {
    *const_cast<Json*>(member) = std::move(value);
  } else {
    std::get<Object>(_value).emplace_back(name, std::move(value));
  }
  return *this;
}

Json& Json::Clear() {
  if (auto* members = std::get_if<Object>(&_value)) {
    members->clear();
  } else if (auto* elements = std::get_if<Array>(&_value)) {
    elements->clear();
  } else {
    _value = std::monostate();
  }
  return *this;
}

void Json::FailKind(std::string_view wanted) const {
  // Indexed by the variant's alternative, so the order must follow the declaration of `_value`;
  // float and double share a name.
  constexpr std::string_view kKinds[] = {"null",       "true or false", "a whole number", "a fraction",
                                         "a fraction", "a text",        "a list",         "an object"};
  Fail("expected {}, found {}", wanted, kKinds[_value.index()]);
}

bool Json::operator==(const Json& other) const { return _value == other._value; }

}  // namespace darbi
