/*
 * Writes numbers as text and reads them back, fills patterns, cuts and replaces text, and converts
 * between UTF-8 and UTF-16. A pattern runs from FormatList through FormatOne and FormatNumber down
 * to Fixed or std::to_string, while the number parsers share ParseWhole, which accepts a text only
 * if it is used up to its last character. Parsers answer none for bad input, but a bad pattern or
 * style ends in Fail. Nothing is kept between calls, so they can come in any order.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include <utf8.h>

#include "engine/base/error.h"

namespace darbi::Text {
namespace {

// Floats are widened to double before they are written, and 7 digits hide what the widening adds:
// 0.1f is about 0.10000000149 but comes out as "0.1".
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kMostPadding = 99;
constexpr char32_t kReplacement = 0xFFFD;

// Bytes from 0x80 up are left alone, so changing the case byte by byte cannot damage a UTF-8
// character.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void AppendGeneral(std::string& text, double value, int digits) {
  if (std::isnan(value)) {
    text += "NaN";
  } else if (std::isinf(value)) {
    text += value > 0 ? "Infinity" : "-Infinity";
  } else if (value == 0) {
    // Negative zero also compares equal to 0 and so loses its sign here; the formatter would write
    // "-0".
    text += '0';
  } else {
    fmt::format_to(std::back_inserter(text), "{:.{}G}", value, digits);
  }
}

std::string General(double value, int digits) {
  std::string text;
  AppendGeneral(text, value, digits);
  return text;
}

/// Adds one to a row of decimal digits.
void Increment(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  // Reached only when every digit was 9, or when there were none: "99" becomes "100", and an empty
  // row becomes "1".
  digits.insert(0, "1");
}

// Works on decimal digits rather than on the binary value. 2.675 with 15 digits and 2 decimals
// gives the digits "267500000000000" and exponent 0, so 0 + 1 + 2 = 3 digits are kept; the next
// one is 5, "267" becomes "268", and the point goes in as "2.68".
std::string FixedFromDigits(double value, int significant, int decimals) {
  if (decimals < 0) Fail("a number cannot be written with {} decimals", decimals);
  if (!std::isfinite(value)) return General(value, significant);
  // The exact value rounded to that many digits, as "d.ddde+xx"; the hero bars write their numbers each frame.
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific, significant - 1);
  if (error != std::errc()) Fail("a number cannot be written with {} digits", significant);
  const std::string_view scientific(buffer, end);
  const size_t exponentAt = scientific.find('e');
  std::string digits = std::string(scientific.substr(0, 1)).append(scientific.substr(2, exponentAt - 2));

  // How many leading digits survive. It is negative when the number lies far below the last
  // decimal, and above `significant` when zeros must fill up the end, so both ends are checked
  // before `digits[kept]` is read.
  const int kept = *ParseInt(scientific.substr(exponentAt + 1)) + 1 + decimals;
  // With kept at 0 the first digit still decides: 0.05 with 1 decimal keeps nothing, rounds up to
  // "1", and is padded to "01", which gives "0.1".
  const bool roundsUp = kept >= 0 && kept < significant && digits[kept] >= '5';
  digits.resize(std::max(kept, 0), '0');
  if (roundsUp) Increment(digits);

  // A number that rounds to nothing carries no minus sign: -0.001 with 2 decimals is "0.00".
  const bool isNegative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  // One digit more than the decimals, so that there is always a digit in front of the point.
  const size_t width = static_cast<size_t>(decimals) + 1;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - decimals, ".");
  return isNegative ? "-" + digits : digits;
}

/// Pads the whole part of a number's text with zeros.
std::string PadWholePart(std::string number, size_t width) {
  // Zeros go in after the minus sign, so "-5" at width 2 becomes "-05".
  const size_t start = number.starts_with('-') ? 1 : 0;
  const size_t length = std::min(number.find('.'), number.size()) - start;
  if (length < width) number.insert(start, width - length, '0');
  return number;
}

template <class Number>
std::string WithDecimals(Number value, int decimals) {
  // Whole numbers never pass through a double, so a long int64_t keeps all its digits; the
  // decimals are just zeros, as in "5.00".
  if constexpr (std::integral<Number>) {
    return std::to_string(value) + (decimals > 0 ? "." + std::string(decimals, '0') : "");
  } else {
    return Fixed(value, decimals);
  }
}

// Takes a style such as "0.00", or a letter with an optional count. FormatOne handles the empty
// style itself, which is why `style[0]` can be read below.
template <class Number>
std::string FormatNumber(Number value, std::string_view style) {
  if (style.find_first_not_of("0.") == std::string_view::npos) {
    // For "0.00" the point is at 1, which is the least width of the whole part, and 4 - 2 = 2
    // decimals follow. "000" has no point, so the width is 3 and there are no decimals.
    const size_t point = std::min(style.find('.'), style.size());
    const size_t decimals = style.size() - std::min(point + 1, style.size());
    return PadWholePart(WithDecimals(value, static_cast<int>(decimals)), point);
  }
  const char letter = Upper(style[0]);
  // "F" alone means 2 decimals and "D" alone no padding. A count that is not a number becomes -1
  // and so reaches Fail.
  const int count = style.size() > 1 ? ParseInt(style.substr(1)).value_or(-1) : letter == 'F' ? 2 : 0;
  if (count >= 0 && count <= kMostPadding) {
    if (letter == 'F') return WithDecimals(value, count);
    if (letter == 'D' && std::integral<Number>) return PadWholePart(WithDecimals(value, 0), count);
  }
  Fail("the number {} cannot be written as \"{}\"", value, style);
}

// Text and bools ignore the style; numbers without one take their shortest usual form.
std::string FormatOne(const FormatArgument& argument, std::string_view style) {
  return std::visit(
      [&]<class T>(const T& value) -> std::string {
        if constexpr (std::same_as<T, std::string_view>) {
          return std::string(value);
        } else if constexpr (std::same_as<T, bool>) {
          return From(value);
        } else if constexpr (std::integral<T>) {
          return style.empty() ? std::to_string(value) : FormatNumber(value, style);
        } else {
          return style.empty() ? From(value) : FormatNumber(value, style);
        }
      },
      argument);
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  // std::from_chars takes no leading plus, so one is removed here. "+-5" keeps its plus and is
  // refused, as it would otherwise read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
  text = Trim(text);
  if (text == "NaN") return std::numeric_limits<Real>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<Real>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<Real>::infinity();
  // The filter keeps out spellings that std::from_chars would accept by itself, such as "inf" and
  // "nan" in any case.
  if (text.starts_with(',') || text.find_first_not_of("0123456789+-.,eE") != text.npos) return std::nullopt;

  const size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
  // Commas are dropped only ahead of the point or exponent: "1,234.5" reads as 1234.5, while
  // "1.2,3" keeps its comma and fails to parse.
  const std::string plain = Replace(text.substr(0, wholeEnd), ",", "").append(text.substr(wholeEnd));
  if (const auto value = ParseWhole<Real>(plain)) return value;
  // Too small to hold is zero; too large is a failure.
  const auto wide = ParseWhole<long double>(plain);
  // Out of range covers both ends, and the size of the wider value tells them apart: as a float,
  // "1e-60" gives 0 and "1e60" gives none.
  return wide && std::abs(*wide) < 1 ? std::optional(static_cast<Real>(*wide)) : std::nullopt;
}

}  // namespace

std::string From(float value) { return General(value, kFloatDigits); }
std::string From(double value) { return General(value, kDoubleDigits); }
void AppendFrom(std::string& text, double value) { AppendGeneral(text, value, kDoubleDigits); }

std::string Fixed(float value, int decimals) { return FixedFromDigits(value, kFloatDigits, decimals); }
std::string Fixed(double value, int decimals) { return FixedFromDigits(value, kDoubleDigits, decimals); }

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
  std::string result;
  for (size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c != '{' && c != '}') {
      result += c;
    } else if (at + 1 < pattern.size() && pattern[at + 1] == c) {
      // Writes one brace and steps over its twin. So "{{{0}}}" with the value 5 gives "{5}".
      result += pattern[at++];
    } else {
      const size_t end = pattern.find('}', at);
      if (c == '}' || end == pattern.npos) Fail("the pattern \"{}\" has an unmatched brace", pattern);
      const std::string_view item = pattern.substr(at + 1, end - at - 1);
      const size_t colon = item.find(':');
      // An index that is missing or not a number becomes -1 and fails the range check below.
      const int index = ParseInt(item.substr(0, colon)).value_or(-1);
      if (index < 0 || index >= std::ssize(arguments))
        Fail("the pattern \"{}\" has no value for {{{}}}", pattern, item);
      result += FormatOne(arguments[index], colon == item.npos ? "" : item.substr(colon + 1));
      at = end;
    }
  }
  return result;
}

std::optional<int32_t> ParseInt(std::string_view text) { return ParseWhole<int32_t>(Trim(text)); }
std::optional<int64_t> ParseLong(std::string_view text) { return ParseWhole<int64_t>(Trim(text)); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualIgnoringCase(Trim(text), "true")) return true;
  if (EqualIgnoringCase(Trim(text), "false")) return false;
  return std::nullopt;
}

std::vector<std::string> Split(std::string_view text, std::string_view separators, EmptyPieces empty) {
  std::vector<std::string> pieces;
  // `start` may equal the size, so that a text ending in a separator yields a last empty piece,
  // and an empty text yields one too, unless empty pieces are dropped. The step past the final
  // piece ends the loop.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (end > start || empty == EmptyPieces::Keep) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::vector<std::string> Lines(std::string_view text, EmptyPieces empty) {
  return Split(Replace(text, "\r", ""), "\n", empty);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
  // The result points into the caller's text and must not outlive it. For nothing but white space,
  // npos + 1 wraps to 0 and gives an empty view.
  return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

// Goes from left to right and never searches what it has put in: replacing "aa" by "b" in "aaa"
// gives "ba". An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (size_t at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Lower);
  return result;
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Upper);
  return result;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

namespace {

/// Writes `outside` with escapes, and escapes double quotes too when `isQuoted`.
std::string Escaped(std::string_view outside, bool isQuoted) {
  std::string quoted;
  int characters = 0;
  for (size_t at = 0; at < outside.size(); ++characters) {
    // Checked only while input remains, so a text of exactly `kQuotedCharacters` characters gets
    // no "…". An escape counts as one character.
    if (characters == kQuotedCharacters) {
      quoted += "…";
      break;
    }
    const auto byte = static_cast<unsigned char>(outside[at]);
    // The first byte tells the length of the character; 0 marks a byte that cannot start one.
    const size_t length = byte < 0x80 ? 1 : byte >> 5 == 0x6 ? 2 : byte >> 4 == 0xE ? 3 : byte >> 3 == 0x1E ? 4 : 0;
    const std::string_view character = outside.substr(at, std::max<size_t>(length, 1));
    if ((byte == '"' && isQuoted) || byte == '\\') {
      quoted += '\\';
      quoted += outside[at];
    } else if (byte == '\n' || byte == '\r' || byte == '\t') {
      quoted += byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\t";
    } else if (byte < 0x20 || byte == 0x7F || length == 0 || character.size() < length ||
               (length > 1 && !utf8::is_valid(character.begin(), character.end()))) {
      quoted += fmt::format("\\x{:02x}", byte);
      // Moves on by one byte only, so that whatever follows a bad byte is still read: the bytes C3
      // 28 come out as "\xc3(".
      at += 1;
      continue;
    } else {
      quoted += character;
    }
    at += character.size();
  }
  return quoted;
}

}  // namespace

std::string Quote(std::string_view outside) { return '"' + Escaped(outside, true) + '"'; }

std::string Escape(std::string_view outside) { return Escaped(outside, false); }

std::string ValidUtf8(std::string_view bytes) {
  if (utf8::is_valid(bytes.begin(), bytes.end())) return std::string(bytes);
  // The decoder raises on a character that is cut off at the very end, so give it a last whole one.
  const std::string padded = std::string(bytes) + ' ';
  std::string text;
  utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(text), kReplacement);
  // Takes the added space off again; it is valid by itself, so it is always the last byte.
  text.pop_back();
  return text;
}

std::u16string ToUtf16(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  std::u16string units;
  // The unchecked converter does not test its input, so it must be given the repaired text.
  utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  const auto isLead = [](char32_t unit) { return (unit & 0xFC00) == 0xD800; };
  const auto isTrail = [](char32_t unit) { return (unit & 0xFC00) == 0xDC00; };
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t point = units[i];
    if (isLead(point) && i + 1 < units.size() && isTrail(units[i + 1])) {
      // Each half of a pair carries 10 bits: D83D and DE00 give 0x10000 + 0xF600 = 0x1F600. The
      // increment uses up the second half, which would otherwise be read again as a lone one.
      point = 0x10000 + ((point & 0x3FF) << 10 | (units[++i] & 0x3FF));
    } else if (isLead(point) || isTrail(point)) {
      point = kReplacement;
    }
    utf8::unchecked::append(point, std::back_inserter(text));
  }
  return text;
}

}  // namespace darbi::Text
