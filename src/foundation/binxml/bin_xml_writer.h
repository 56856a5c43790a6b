#pragma once

#include "engine/base/containers.h"
#include "engine/base/files.h"
#include "engine/trees/xml_element.h"

namespace darbi {

/// Documents by name.
using XmlDocuments = OrderedMap<std::string, XmlDocument>;

/// The bytes of a package with these documents, the same at every call. Raises, naming the document, for what the
/// format cannot hold: a text, a list or a string table beyond 16 bits, or nesting that the reader would refuse.
Bytes WriteBinXml(const XmlDocuments& documents);

}  // namespace darbi
