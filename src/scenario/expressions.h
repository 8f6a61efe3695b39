#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "scenario/tag_tokenizer.h"

namespace pelmora {

// The text of [eval] or [if] split into its parts; the views point into `tokens`.
struct ExpressionTag {
  std::string_view target;              // [eval] only
  std::vector<std::string_view> terms;  // operand, operator, operand, ...
};

// Reads `[eval NAME="TARGET = EXPR"]` (tag text without its `]`).
ExpressionTag ReadEvalTag(TagTokenizer& tokens);
// Reads `[if NAME="EXPR CMP EXPR"]` (tag text without its `]`).
ExpressionTag ReadIfTag(TagTokenizer& tokens);

enum class OperandKind { kLiteral, kVariable, kRandom, kBadLetter, kBadIndex, kBadFunction };

// What one operand token is: `e.N` / `s.N`, `intrandom(A,B)` where functions are
// allowed, or a literal (a token without digits reads as 0).
struct Operand {
  OperandKind kind = OperandKind::kLiteral;
  int32_t* variable = nullptr;
  int32_t value = 0;  // the literal
  int32_t low = 0, high = 0;
};
Operand ClassifyOperand(std::string_view token, bool functionsAllowed);

// + - * / are 0..3, > < >= <= == are 4..8; anything else is -1.
int OperatorCode(std::string_view token);
inline constexpr int kFirstComparison = 4;

// A random integer from `low` to `high` - 1 (rarely `high`), one draw of GameRandom.
int32_t IntRandom(int32_t low, int32_t high);

// Runs [eval]: false when the tag had no effect (a bad target or operand).
bool RunEval(const ExpressionTag& tag);
// The condition of [if]; false also when there is no comparison. `valid` is
// false when an operand cannot be read; the tag then has no effect.
struct Condition {
  bool valid = true;
  bool holds = false;
};
Condition EvaluateCondition(const ExpressionTag& tag);

}  // namespace pelmora
