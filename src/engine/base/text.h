#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The text forms that files, scripts and the server rely on. Text is UTF-8, and nothing here looks at the locale.
namespace darbi::Text {

/// "True" or "False".
std::string From(std::same_as<bool> auto value) { return value ? "True" : "False"; }
/// Up to 7 significant digits: "0.1", "1234567", "1E+07", "NaN", "Infinity".
std::string From(float value);
/// Up to 15 significant digits.
std::string From(double value);
/// The same, at the end of a text that is reused, so that it costs no allocation once the text has grown.
void AppendFrom(std::string& text, double value);

/// With exactly that many decimals, as the pattern "0.00" asks for two. The number is first taken to its 7 or 15
/// digits and then rounded half away from zero, so 2.675 gives "2.68".
std::string Fixed(float value, int decimals);
std::string Fixed(double value, int decimals);

using FormatArgument = std::variant<int64_t, float, double, bool, std::string_view>;
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills a pattern that comes from a table: "{0}", "{0:D2}" (padded integer), "{0:F2}" and "{0:0.00}" (decimals),
/// "{{" and "}}". Raises on a malformed pattern or a missing argument.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  [[maybe_unused]] const auto convert = []<class T>(const T& value) -> FormatArgument {
    if constexpr (std::integral<T> && !std::same_as<T, bool>) {
      return static_cast<int64_t>(value);
    } else {
      return value;
    }
  };
  return FormatList(pattern, std::vector<FormatArgument>{convert(args)...});
}

/// The whole text as a number, with white space round it and a sign allowed; none when it is not one or does not fit.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
/// These also take an exponent, "," between thousands, "NaN" and "Infinity".
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

enum class EmptyPieces { Keep, Drop };

/// Cuts at each of the separator characters.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               EmptyPieces empty = EmptyPieces::Keep);
/// Drops every carriage return and cuts at the line feeds. After a final line feed comes an empty last line.
std::vector<std::string> Lines(std::string_view text, EmptyPieces empty = EmptyPieces::Keep);
std::string_view WithoutByteOrderMark(std::string_view text);
std::string_view Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

/// These change and compare ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

/// Malformed input gives U+FFFD in its place.
std::string ValidUtf8(std::string_view bytes);

/// How many characters of a quoted text a message shows.
inline constexpr int kQuotedCharacters = 40;
/// Text from outside, such as a server's, as a message quotes it: in double quotes, with quotes, backslashes, control
/// characters and bytes that are not UTF-8 written as escapes ("\x1f"), and cut after `kQuotedCharacters` characters
/// with "…". So a NUL or a line break in it never cuts or breaks the message.
std::string Quote(std::string_view outside);
/// The same without the double quotes around it or in it, for a message whose wording puts the text between words of
/// its own. Short text without control characters or backslashes comes out unchanged.
std::string Escape(std::string_view outside);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

}  // namespace darbi::Text
