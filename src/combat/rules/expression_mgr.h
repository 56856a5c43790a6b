#pragma once

#include <span>
#include <vector>

#include "engine/base/handle.h"

namespace darbi {

class Battler;

/// The operand kinds and the operators of an `ExpressionConfig` row.
namespace ExpressionDef {
enum OprType { OprTypeConst, OprTypeAttackerAttribute, OprTypeDefenderAttribute, OprTypeResult, OprTypeInput };
enum Op { OpAdd, OpSub, OpMul, OpDiv, OpMod, OpMax, OpMin };
}  // namespace ExpressionDef

/// Evaluates the designers' small programs: runs of consecutive `ExpressionConfig` rows, each one operator on two
/// operands. Nothing raises: a fault is logged and counts as 0.
class ExpressionMgr {
 public:
  static ExpressionMgr& Instance();

  /// The result of the last of `count` rows from `id` on; 0 when one of them is missing.
  double CalcExpression(int id, int count, Handle<Battler> attacker, Handle<Battler> defender,
                        std::span<const double> inputValue);
  /// The usual run, whose only input is the amount that it replaces.
  double CalcExpression(int id, int count, Handle<Battler> attacker, Handle<Battler> defender, double input) {
    return CalcExpression(id, count, attacker, defender, std::span(&input, 1));
  }

  /// One operand and one operator of the run under way. `id` is the row, for the error lines.
  double GetOpr(int id, double opr, int type, Handle<Battler> attacker, Handle<Battler> defender) const;
  static double CalcExpression(int id, double opr1, double opr2, int op);
  /// Forgets the last run's results.
  void Prepare(int count);

 private:
  struct Result {
    int id;
    double value;
  };

  std::vector<Result> _result;
  std::vector<double> _input;
};

}  // namespace darbi
