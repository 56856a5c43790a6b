/*
 * Runs config rows in order and stores each value under its row id, so that later rows can use it;
 * the last value is the answer. For each row, GetOpr resolves both operands and the static
 * CalcExpression applies the operator. Results and inputs are members of the one shared instance,
 * so a run must finish before the next begins.
 */
#include "combat/rules/expression_mgr.h"

#include "combat/attributes/attribute_util.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "units/battler.h"

namespace darbi {
namespace {

using namespace ExpressionDef;

double Remainder(double a, double b) {
  const auto dividend = Truncate<int64_t>(a);
  const auto divisor = Truncate<int64_t>(b);
  // A divisor cut to 0, such as 0.5, gives the dividend back. -1 is answered directly because the
  // smallest int64_t % -1 overflows.
  return static_cast<double>(divisor == 0 ? dividend : divisor == -1 ? 0 : dividend % divisor);
}

}  // namespace

ExpressionMgr& ExpressionMgr::Instance() { return Global<ExpressionMgr>(); }

void ExpressionMgr::Prepare(int /*count*/) { _result.clear(); }

double ExpressionMgr::CalcExpression(int id, int count, Handle<Battler> attacker, Handle<Battler> defender,
                                     std::span<const double> inputValue) {
  // Without this, an operand could find a result left under the same id by an earlier run.
  Prepare(count);
  _input.assign(inputValue.begin(), inputValue.end());
  for (int i = 0; i < count; ++i) {
    const int rowId = WrappingAdd(id, i);
    const auto row = ConfigDataMgr::GetConfigData<ExpressionConfig>(rowId);
    if (!row) {
      Log::Error("Not found Expression Config:{}", rowId);
      // A missing row ends the whole run with 0, whereas a bad operand only counts as 0 within its
      // row.
      return 0;
    }
    const double a = GetOpr(rowId, row->Opr1, row->Type1, attacker, defender);
    const double b = GetOpr(rowId, row->Opr2, row->Type2, attacker, defender);
    // With input 100, row 10 as input 0 times 1.5 stores 150, and row 11 as result 10 plus 20 then
    // gives 170.
    _result.push_back({rowId, CalcExpression(rowId, a, b, row->Op)});
  }
  return _result.empty() ? 0 : _result.back().value;
}

double ExpressionMgr::GetOpr(int id, double opr, int type, Handle<Battler> attacker, Handle<Battler> defender) const {
  const int number = Truncate(opr);
  switch (type) {
    case OprTypeConst:
      return opr;
    case OprTypeAttackerAttribute:
    case OprTypeDefenderAttribute:
      if (const Handle<Battler> unit = type == OprTypeAttackerAttribute ? attacker : defender) {
        return unit->GetAttribute(static_cast<AttributeEnum>(number));
      }
      Log::Error("CalcExpression {} has no unit to read attribute {} of", id, number);
      return 0;
    case OprTypeResult:
      // Only rows already run are here, so a row that names itself or a later one gets 0.
      for (const Result& result : _result) {
        if (result.id == number) return result.value;
      }
      Log::Error("CalcExpression {} Not found result by:{}", id, number);
      return 0;
    case OprTypeInput:
      if (number >= 0 && number < CountOf(_input)) return _input[number];
      Log::Error("CalcExpression {} has no input {}", id, number);
      return 0;
    default:
      Log::Error("CalcExpression {} Unknown opr type:{}", id, type);
      return 0;
  }
}

double ExpressionMgr::CalcExpression(int id, double opr1, double opr2, int op) {
  switch (op) {
    case OpAdd:
      return opr1 + opr2;
    case OpSub:
      return opr1 - opr2;
    case OpMul:
      return opr1 * opr2;
    case OpDiv:
      // Dividing by zero would send an infinity or NaN on into later rows.
      if (!AttributeUtil::IsDoubleZero(opr2)) return opr1 / opr2;
      Log::Error("CalcExpress {} Div by zero", id);
      return 0;
    case OpMod:
      if (!AttributeUtil::IsDoubleZero(opr2)) return Remainder(opr1, opr2);
      Log::Error("CalcExpress {} % by zero", id);
      return 0;
    case OpMax:
      return opr1 > opr2 ? opr1 : opr2;
    case OpMin:
      return opr1 < opr2 ? opr1 : opr2;
    default:
      Log::Error("CalcExpress {} Unknown op type:{}", id, op);
      return 0;
  }
}

}  // namespace darbi
