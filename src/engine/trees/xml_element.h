#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace darbi {

/// An element of a tree document or an agent description, whatever it was stored as.
struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  /// For messages; 0 when it was not read from text.
  int line = 0;

  /// The value of the first attribute with that key.
  std::optional<std::string> Attribute(std::string_view key) const {
    for (const auto& [each, value] : attributes) {
      if (each == key) return value;
    }
    return std::nullopt;
  }
};

/// A document's top-level elements.
using XmlDocument = std::vector<XmlElement>;

}  // namespace darbi
