#pragma once

#include <vector>

#include "foundation/config/record.h"
#include "foundation/numbers/protected_number.h"

/// Random picks among table rows that carry a weight in one column. Rows without a positive weight take no part. The
/// first row whose running sum reaches the draw wins, so the first row is one chance up and the last one down; the drop
/// rates are tuned to that. Without any weight the pick logs an error.
namespace darbi::ToolKits {

/// The chosen row within the list, or null. `isUseLrandom` draws from the seeded fight generator.
const std::vector<XInt32>* GetRandomID(const Rows<XInt32>& randomInfoList, int weightIdx, bool isUseLrandom = false);
const std::vector<int>* GetRandomID(const Rows<int>& randomInfoList, int weightIdx, bool isUseLrandom = false);
/// Weights count with their whole part. Rows without a positive weight are removed from the list itself.
const std::vector<float>* GetRandomID(Rows<float>& randomInfoList, int weightIdx, bool isUseLrandom = false);

/// Picks by column 1 and answers column 0, or -1. The chosen row and the weightless ones leave the list.
int GetRandomIDAndRemove(Rows<XInt32>& randomInfoList);
int GetRandomIDAndRemove(Rows<int>& randomInfoList);

struct ExtAtt {
  int AttType = 0;
  int CalType = 0;
  int Value = 0;
};

/// Draws that many times from rows of [attType, calType, min, max, weight]; a row may come more than once.
std::vector<ExtAtt> GetRandomList(const Rows<XInt32>& randomList, int randomNum);

}  // namespace darbi::ToolKits
