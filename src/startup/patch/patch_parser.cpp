/*
 * Turns list text into entries keyed by file name and weighs them against the package's list, the
 * committed list and the files on disk. Parsing raises on a bad entry, but ReadList, which serves
 * the two local lists, logs the error and goes on with an empty list, so a damaged one costs extra
 * digest checks or downloads instead of ending the run. GetNeedDownloadData may delete patch files
 * while it compares; GetDamagedData changes nothing on disk.
 */
#include "startup/patch/patch_parser.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "services/log/log_x_manager.h"
#include "startup/patch/patch_folder.h"

namespace darbi::PatchParser {
namespace {

PatchList ReadList(std::string_view fileName) {
  if (!Files::Exists(PatchFolder::PathOf(fileName))) return {};
  try {
    return ParsePatchData(PatchFolder::ReadText(fileName));
  } catch (const Error& error) {
    Log::Error("{}: {}", fileName, error.what());
    return {};
  }
}

// Size and No are not compared, so an entry that merely moved to another version's folder still
// counts as the same file.
bool ListsSameFile(const PatchList& list, const PatchData& entry) {
  const PatchData* listed = list.Find(entry.Name);
  return listed && listed->Md5 == entry.Md5;
}

bool HasDigest(const std::string& path, const std::string& wanted) {
  const std::string digest = PatchFolder::DigestOf(path);
  LogXManager::Log(LogLevel::LogLevelInfo, fmt::format("Check Md5:{},md5:{},{}", path, digest, wanted));
  return digest == wanted;
}

}  // namespace

std::optional<PatchData> String2PatchData(std::string_view line) {
  const std::vector<std::string> fields = Text::Split(line, ",");
  // "a.bytes,ab12" has two fields and is skipped, while "a.bytes,ab12,x" gets past this test and
  // raises over its size.
  if (fields.size() < 3) return std::nullopt;
  const std::string& name = fields[0];
  // The name is later joined to the patch folder and the file there may be deleted, so one that
  // leads outside stops the whole list.
  if (!Files::IsSafeRelativeName(name)) {
    Fail("the patch list names {}, which is not inside the patch folder", Text::Quote(name));
  }
  const std::optional<int> size = Text::ParseInt(fields[2]);
  if (!size) Fail("the patch list gives {} as the size of {}", Text::Quote(fields[2]), Text::Quote(name));

  PatchData data{name, fields[1], *size, std::nullopt};
  if (fields.size() > 3 && !fields[3].empty()) data.No = fields[3];
  return data;
}

PatchList ParsePatchData(std::string_view text) {
  PatchList list;
  for (const std::string& line : Text::Lines(Text::WithoutByteOrderMark(text))) {
    const std::optional<PatchData> data = String2PatchData(line);
    if (data && !list.TryAdd(data->Name, *data)) Fail("the patch list names {} twice", Text::Quote(data->Name));
  }
  return list;
}

PatchList GetLocalPatchData() { return ReadList(PatchFolder::kListFile); }
PatchList GetPackageResData() { return ReadList(PatchFolder::kPackageListFile); }

std::vector<PatchData> GetNeedDownloadData(std::string_view listText) {
  return GetNeedDownloadData(ParsePatchData(listText));
}

std::vector<PatchData> GetNeedDownloadData(const PatchList& wanted, const std::vector<std::string>& failed) {
  const PatchList inPackage = GetPackageResData();
  PatchList committed = GetLocalPatchData();
  // With the failed names gone from this copy, ListsSameFile answers false for them below, and an
  // existing file has to prove itself by its digest.
  for (const std::string& name : failed) committed.Remove(name);

  std::vector<PatchData> needed;
  for (const auto& [name, entry] : wanted) {
    const std::string path = PatchFolder::PathOf(name);
    const bool exists = Files::Exists(path);
    LogXManager::Log(LogLevel::LogLevelInfo,
                     fmt::format("Patch Check LocalPath:{},Exits:{}", path, Text::From(exists)));
    // The package holds this very file, so the patch copy goes, and with it the temporary copy
    // that was unpacked from it.
    if (ListsSameFile(inPackage, entry)) {
      if (exists) {
        PatchFolder::DeleteTempCopyOf(name);
        Files::Remove(path);
      }
      LogXManager::Log(LogLevel::LogLevelDebug, "Patch File:" + name + " Is In Package");
    } else if (!exists || !(ListsSameFile(committed, entry) || HasDigest(path, entry.Md5))) {
      needed.push_back(entry);
    }
  }
  return needed;
}

std::vector<PatchData> GetDamagedData(const std::vector<std::string>& failed) {
  // An unreadable list comes back empty, and then the first failed name raises below.
  const PatchList committed = GetLocalPatchData();
  std::vector<PatchData> damaged;
  for (const std::string& name : failed) {
    const PatchData* listed = committed.Find(name);
    if (!listed) Fail("the patch file {} does not load, and the installed patch's list does not name it", name);
    const std::string digest = PatchFolder::DigestOf(PatchFolder::PathOf(name));
    if (digest == listed->Md5)
      Fail("the patch file {} does not load, though its digest is the one its list gives", name);
    Log::Warning("the patch file {} is damaged (its digest is {}, its list's {}), and is fetched again", name, digest,
                 listed->Md5);
    damaged.push_back(*listed);
  }
  return damaged;
}

}  // namespace darbi::PatchParser
