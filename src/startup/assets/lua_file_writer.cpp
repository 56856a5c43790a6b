/*
 * Builds the packed script file in memory: a header, then the keys, the tables and the encoded
 * texts, then the file table. Add collects scripts under unique names; Pack derives the codecs,
 * encodes each text and notes its place. The layout, the choice of table and the scrambling must
 * match what LuaLoader reads, so a change here needs its counterpart there.
 */
#include "startup/assets/lua_file_writer.h"

#include <algorithm>
#include <numeric>
#include <random>

#include <zlib.h>

#include "engine/base/error.h"
#include "startup/assets/z_buffer.h"

namespace darbi {

using namespace ZBufferUtil;

namespace {

/// As many keys as tables: each table has a key of its own.
constexpr size_t kTableCount = 4;
constexpr size_t kKeySize = 32;

// Writes four bytes, the highest first: 258 becomes 0, 0, 1, 2.
void AppendInt(Bytes& out, uint64_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// The field is taken by value, so the caller's key or name stays plain. The reader undoes this
// with the same routine and key.
void AppendScrambled(Bytes& out, Bytes field, std::string_view key) {
  XDecoder::Decode(field, key);
  out += field;
}

/// Keys and tables that depend on the build's settings alone. Only the generator's raw output is used, since the
/// standard's distributions and shuffles differ between libraries.
struct Codecs {
  Codecs() {
    std::mt19937 generator(HashCode(GetEncodeKey1()));
    for (Bytes& key : keys) {
      while (key.size() < kKeySize) key += static_cast<char>(generator());
    }
    for (XCodecDic& table : tables) {
      std::iota(table.begin(), table.end(), uint8_t{0});
      // Swapping each place with one at or below it keeps every value exactly once, so the table
      // can be inverted.
      for (size_t i = table.size() - 1; i > 0; --i) std::swap(table[i], table[generator() % (i + 1)]);
    }
  }

  void AppendTo(Bytes& out) const {
    // The reader skips this integer, but it has to be there.
    AppendInt(out, 0);
    AppendInt(out, keys.size());
    for (const Bytes& key : keys) {
      AppendInt(out, key.size());
      AppendScrambled(out, key, GetEncodeKey1());
    }
    AppendInt(out, tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
      // Names the key that unscrambles the table: table i goes with key i.
      AppendInt(out, i);
      AppendScrambled(out, Bytes(tables[i].data(), tables[i].size()), keys[i]);
    }
  }

  std::array<Bytes, kTableCount> keys;
  std::array<XCodecDic, kTableCount> tables;
};

}  // namespace

void LuaFileWriter::Add(std::string_view path, Bytes text) {
  const std::string name(ScriptName(path));
  // `require` reads a dot as a folder, so it could never find such a name.
  const auto isAllowed = [](char each) { return static_cast<uint8_t>(each) < 0x80 && each != '.'; };
  if (name.empty() || name.size() > kMaxNameSize || !std::ranges::all_of(name, isAllowed)) {
    Fail("{}: a script's name must be 1 to {} ASCII characters without a dot", path, kMaxNameSize);
  }
  const auto [entry, isNew] = _scripts.try_emplace(name, Script{std::string(path), std::move(text)});
  if (!isNew) Fail("{}: scripts are found by file name alone, and {} has the same", path, entry->second.path);
}

Bytes LuaFileWriter::Pack() const {
  if (_scripts.empty() || _scripts.size() > kMaxFileCount) {
    Fail("the packed script file holds 1 to {} scripts, not {}", kMaxFileCount, _scripts.size());
  }
  const Codecs codecs;
  Bytes body;
  codecs.AppendTo(body);

  Bytes fileTable;
  for (const auto& [name, script] : _scripts) {
    // The reader takes the same remainder to find the table, so it must divide by the number of
    // tables stored: a hash of 10 gives 10 % 4 = 2.
    const size_t codec = HashCode(name) % kTableCount;
    AppendInt(fileTable, kEntryHeadSize + name.size());
    AppendInt(fileTable, codec);
    // Counted from the start of the file, and taken before the text is appended below.
    AppendInt(fileTable, ZfileHeaderSize + body.size());
    AppendInt(fileTable, crc32_z(0, reinterpret_cast<const Bytef*>(script.text.data()), script.text.size()));
    AppendInt(fileTable, script.text.size());
    AppendScrambled(fileTable, name, codecs.keys[codec]);

    Bytes stored = script.text;
    DDecoder::Decode(stored, codecs.tables[codec]);
    body += stored;
  }
  // Offsets are read back as int32_t. This sum is the largest of them, so one check at the end
  // covers all.
  if (!std::in_range<int32_t>(ZfileHeaderSize + body.size())) Fail("the scripts are too large for one file");

  Bytes header;
  AppendInt(header, static_cast<uint32_t>(ZfileMagicData));
  AppendInt(header, _scripts.size());
  AppendInt(header, ZfileHeaderSize + body.size());
  XDecoder::Decode(header, GetEncodeKey2());
  return header + body + fileTable;
}

}  // namespace darbi
