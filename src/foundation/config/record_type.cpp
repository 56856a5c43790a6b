/*
 * Describes the record types as data, so that code without their C++ types can handle their
 * fields. For each type a sample record is walked field by field, and each field's name, functions
 * and offset are noted. The list is built once, and lookups by name search it from the front.
 */
#include "foundation/config/record_type.h"

#include <algorithm>

#include "engine/json/json.h"
#include "foundation/config/all_records.h"
#include "foundation/config/file/values.h"

namespace darbi {
namespace {

// One table for each C++ type, shared by all fields of it. The functions cast blindly, so the
// pointer must be to a `T`.
template <class T>
constexpr FieldType kFieldType{
    .describe = &DescribeValue<T>,
    .read = [](ValueReader& reader, void* value) { reader.Read(*static_cast<T*>(value)); },
    .write = [](ValueWriter& writer, const void* value) { writer.Write(*static_cast<const T*>(value)); },
    .readJson = [](const Json& json, void* value) { *static_cast<T*>(value) = FromJson<T>(json, kStrictJson); },
    .writeJson = [](const void* value) { return ToJson(*static_cast<const T*>(value)); }};

/// Takes the fields' places from a sample record. One class for all records, so that it is compiled per field type.
struct FieldCollector {
  template <class T>
  void operator()(std::string_view name, const T& value) {
    // The distance from the sample's start, which is the same in every record of the type. It
    // holds only while `value` is the sample's own member and not a copy.
    const auto offset = reinterpret_cast<const std::byte*>(&value) - static_cast<const std::byte*>(sample);
    type.fields.push_back({name, &kFieldType<T>, static_cast<size_t>(offset)});
  }

  RecordType& type;
  const void* sample;
};

template <class T>
void AddType(std::vector<RecordType>& types) {
  // The size before the push is the new type's own index: 0 for the first.
  types.push_back({RecordName<T>(), types.size(), {}, []() -> std::shared_ptr<void> { return std::make_shared<T>(); }});
  const T sample{};
  ForEachField(sample, FieldCollector{types.back(), &sample});
}

template <class... Game, class... Other>
std::vector<RecordType> MakeTypes(RecordList<Game...>, RecordList<Other...>) {
  std::vector<RecordType> types;
  (AddType<Game>(types), ...);
  (AddType<Other>(types), ...);
  return types;
}

}  // namespace

const RecordField* RecordType::FindField(std::string_view fieldName) const {
  const auto found = std::ranges::find(fields, fieldName, &RecordField::name);
  return found == fields.end() ? nullptr : &*found;
}

std::span<const RecordType> AllRecordTypes() {
  // Built on the first call and never changed afterwards, so pointers to types and fields stay
  // valid.
  static const std::vector<RecordType> types = MakeTypes(GameRecords(), OtherRecords());
  return types;
}

const RecordType* FindRecordType(std::string_view name) {
  const auto types = AllRecordTypes();
  const auto found = std::ranges::find(types, name, &RecordType::name);
  return found == types.end() ? nullptr : &*found;
}

}  // namespace darbi
