#pragma once

#include <filesystem>

#include "engine/base/files.h"
#include "foundation/config/record_type.h"

namespace darbi {

/// The writer of the table file, for the packer. Its masks are drawn from the engine's generator, so the same seed
/// and the same tables give the same bytes.
class ConfigFile {
 public:
  /// Adds one table, whose records are all of that type. The postfix is the language's number for a text table.
  void AddObject(const RecordType& type, ConfigTable<void> records, std::string postfix = {});

  /// Raises with the table, the id and the field of whatever the format cannot hold.
  Bytes ToBytes() const;
  /// Creates or replaces the file. A failure is logged, and leaves an earlier file as it was.
  bool Serialize(const std::filesystem::path& path) const;

  struct ConfigObject {
    const RecordType* type;
    ConfigTable<void> records;
    std::string postfix;
  };

 private:
  std::vector<ConfigObject> _configObjects;
};

}  // namespace darbi
