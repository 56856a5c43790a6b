/*
 * Keeps one global store of agent vocabularies by class name and of enumerator values by enum type
 * and name. Register puts a fresh class in the store and returns the same object for filling, so
 * Find sees methods and properties as they are added. The signatures condense the names into
 * checksums.
 */
#include "engine/trees/agent_class.h"

#include <map>
#include <typeindex>

#include <zlib.h>

#include "engine/base/global.h"
#include "engine/base/log.h"

namespace darbi {
namespace {

struct Vocabularies {
  OrderedMap<std::string, std::shared_ptr<const AgentClass>> classes;
  std::map<std::pair<std::type_index, std::string>, int> enumerators{
      {{typeid(TreeStatus), "Invalid"}, static_cast<int>(TreeStatus::Invalid)},
      {{typeid(TreeStatus), "Success"}, static_cast<int>(TreeStatus::Success)},
      {{typeid(TreeStatus), "Failure"}, static_cast<int>(TreeStatus::Failure)},
      {{typeid(TreeStatus), "Running"}, static_cast<int>(TreeStatus::Running)}};
};

uint32_t Digest(uint32_t before, std::string_view text) {
  return static_cast<uint32_t>(crc32_z(before, reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

TreeValue LogMessage(TreeAgent&, const TreeValue* arguments) {
  // The std::get holds because Register declares exactly one text parameter for this method.
  Log::Info(std::get<std::string>(arguments[0]));
  return {};
}

}  // namespace

std::shared_ptr<AgentClass> AgentClass::Register(const std::string& name, bool (*matches)(const TreeAgent&)) {
  auto agentClass = std::make_shared<AgentClass>(AgentClass{name, matches});
  agentClass->methods.Set("LogMessage", {{}, {{TreeType::Kind::Text}}, LogMessage});
  Global<Vocabularies>().classes.Set(name, agentClass);
  return agentClass;
}

std::shared_ptr<const AgentClass> AgentClass::Find(const std::string& name) {
  return Global<Vocabularies>().classes.GetOr(name);
}

uint32_t AgentClass::Signature() const {
  uint32_t digest = Digest(0, name);
  // Each CRC continues from the one before, so the order of the names counts as well as their
  // spelling; types are left out.
  for (const auto& method : methods) digest = Digest(digest, method.first);
  for (const auto& property : properties) digest = Digest(digest, property.first);
  return digest;
}

uint32_t AgentClass::SignatureOfAll() {
  uint32_t digest = 0;
  // XOR makes the total independent of the order of the classes.
  for (const auto& entry : Global<Vocabularies>().classes) digest ^= entry.second->Signature();
  return digest;
}

void detail::AddTreeEnumerator(const std::type_info& enumeration, std::string_view name, int value) {
  // A name given twice for the same enum keeps the later value.
  Global<Vocabularies>().enumerators.insert_or_assign({enumeration, std::string(name)}, value);
}

std::optional<int> detail::FindTreeEnumerator(const std::type_info& enumeration, std::string_view name) {
  const auto& enumerators = Global<Vocabularies>().enumerators;
  const auto found = enumerators.find({enumeration, std::string(name)});
  return found == enumerators.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace darbi
