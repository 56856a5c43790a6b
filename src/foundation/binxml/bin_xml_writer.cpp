/*
 * Packs documents into bytes by filling two buffers. The bodies are written first, because only
 * that yields the string table and the length of each document; the head with table and directory
 * follows and is put in front. Both buffers use the same mask, since the reader takes it from the
 * head and applies it to the bodies too.
 */
#include "foundation/binxml/bin_xml_writer.h"

#include "foundation/binxml/bin_xml_format.h"
#include "foundation/binxml/encrypt_buffer.h"

namespace darbi {
namespace {

/// Fixed, so that packing the same source twice gives no patch.
constexpr int32_t kMask = 0x2D6B41C7;

int16_t Narrow(size_t number, std::string_view what) {
  if (!std::in_range<int16_t>(number)) Fail("too many {} for binary XML", what);
  return static_cast<int16_t>(number);
}

/// Writes documents one after the other, and collects their strings.
struct DocumentWriter {
  EncryptBuffer buffer{kMask};
  OrderedMap<std::string, int16_t> strings;

  int16_t Intern(const std::string& text) {
    // A new text gets the number of texts before it as its index: the first 0, the second 1. Its
    // length is checked here, while the document is being written, so that the error can name that
    // document.
    if (const int16_t* index = strings.Find(text)) return *index;
    Narrow(text.size(), "bytes in one text");
    return strings.Set(text, Narrow(strings.size(), "different texts"));
  }

  void Write(const XmlDocument& document) {
    buffer.WriteShortValue(BinXmlFormat::kDocumentMarker);
    buffer.WriteShortValue(Narrow(document.size(), "top-level elements"));
    for (const XmlElement& element : document) Write(element, 1);
  }

  void Write(const XmlElement& element, int depth) {
    if (depth > BinXmlFormat::kDeepestNesting) Fail("the elements are nested too deeply");
    buffer.WriteShortValue(BinXmlFormat::kNodeMarker);
    buffer.WriteShort(Intern(element.name));
    buffer.WriteShortValue(Narrow(element.attributes.size(), "attributes"));
    buffer.WriteShortValue(Narrow(element.children.size(), "children"));
    for (const auto& [key, value] : element.attributes) {
      // The key is interned in a statement of its own, because C++ does not fix which side of `|`
      // runs first and the indexes would then depend on the compiler. Key 3 and value 7 give 3 *
      // 65536 + 7 = 196615.
      const int32_t highHalf = Intern(key) << 16;
      buffer.WriteInt(highHalf | Intern(value));
    }
    for (const XmlElement& child : element.children) Write(child, depth + 1);
  }
};

}  // namespace

Bytes WriteBinXml(const XmlDocuments& documents) {
  DocumentWriter body;
  // Holds each start and also the last end, relative to the first body. Documents of 40 and 60
  // bytes give 0, 40, 100, so neighbours differ by a size.
  std::vector<int> starts{0};
  int directorySize = 0;
  for (const auto& [name, document] : documents) {
    try {
      body.Write(document);
    } catch (const Error& error) {
      Fail("{}: {}", name, error.what());
    }
    starts.push_back(body.buffer.Pos());
    // Has to match what the directory loop below writes: a name of 5 bytes takes 2 + 5 + 4 + 4 =
    // 15 bytes.
    directorySize += static_cast<int>(sizeof(int16_t) + name.size() + 2 * sizeof(int32_t));
  }

  EncryptBuffer head(kMask);
  head.WriteIntValue(BinXmlFormat::kMagic);
  head.WriteMask();
  head.WriteShortValue(BinXmlFormat::kStringTableMarker);
  head.WriteInt(CountOf(body.strings));
  for (const auto& entry : body.strings) head.WriteString(entry.first);
  // The position is taken before this word is written, so it is the table's end as the reader
  // compares it.
  head.WriteIntValue(head.Pos());

  head.WriteIntValue(CountOf(documents));
  // The directory's count is already written here, so only its entries still lie between this
  // position and the first body.
  const int bodyOffset = head.Pos() + directorySize;
  for (size_t i = 0; const auto& entry : documents) {
    head.WriteStringValue(entry.first);
    head.WriteIntValue(bodyOffset + starts[i]);
    head.WriteIntValue(starts[i + 1] - starts[i]);
    ++i;
  }
  return Bytes(head.Written()).append(body.buffer.Written());
}

}  // namespace darbi
