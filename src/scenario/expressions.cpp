/*
 * Splits the text of [eval] and [if] tags into terms and works them out in 32-bit integers. The
 * terms alternate, operands at even indexes and operators at odd ones; all operands are turned
 * into values first, then Fold applies the operators from left to right. RunEval stores the result
 * in a script variable, while EvaluateCondition folds the two sides of a comparison separately.
 * The tags hold views, so the tokenizer's text has to outlive them.
 */
#include "scenario/expressions.h"

#include <cmath>
#include <limits>

#include "core/game_random.h"
#include "core/variables.h"

namespace pelmora {

namespace {

// Skips the tag's name and the attribute name before the opening quote.
void SkipToExpression(TagTokenizer& tokens) {
  tokens.Next(kDataDelimiters);
  tokens.Next(kQuoteDelimiters);
}

void ReadTerms(TagTokenizer& tokens, std::vector<std::string_view>& terms) {
  for (std::string_view t = tokens.Next(kQuoteDelimiters); !t.empty();
       t = tokens.Next(kQuoteDelimiters)) {
    terms.push_back(t);
  }
}

// Wraps around at 32 bits: 2147483647 + 1 becomes -2147483648. Callers compute in 64 bits, so the
// step itself cannot overflow.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// One arithmetic step with the running value on the left; anything that is not
// arithmetic, and a division by zero, leaves the running value as it is.
int32_t Apply(int code, int32_t left, int32_t right) {
  switch (code) {
    case 0:
      return Wrap(int64_t{left} + right);
    case 1:
      return Wrap(int64_t{left} - right);
    case 2:
      return Wrap(int64_t{left} * right);
    case 3:
      if (right == 0) return left;
      // The 64-bit division matters for -2147483648 / -1, whose quotient does not fit in 32 bits.
      return Wrap(int64_t{left} / right);
    default:
      return left;
  }
}

bool Evaluate(std::string_view token, bool functionsAllowed, int32_t& value) {
  const Operand operand = ClassifyOperand(token, functionsAllowed);
  switch (operand.kind) {
    case OperandKind::kLiteral:
      value = operand.value;
      return true;
    case OperandKind::kVariable:
      value = *operand.variable;
      return true;
    case OperandKind::kRandom:
      value = IntRandom(operand.low, operand.high);
      return true;
    default:
      return false;
  }
}

// Every operand is read first, in the order written, so each intrandom draws once.
bool EvaluateOperands(const std::vector<std::string_view>& terms, bool functionsAllowed,
                      std::vector<int32_t>& values) {
  bool valid = true;
  for (size_t i = 0; i < terms.size(); i += 2) {
    int32_t value = 0;
    // Evaluate stands left of the && so that it still runs after a bad operand. A bad operand also
    // pushes its 0, which keeps values[i] matched to terms[2 * i].
    valid = Evaluate(terms[i], functionsAllowed, value) && valid;
    values.push_back(value);
  }
  return valid;
}

// Folds operands from `firstOperand` with operators `firstOperator` .. `lastOperator`
// (exclusive). An operator without an operand after it meets the value 0.
int32_t Fold(const std::vector<std::string_view>& terms, const std::vector<int32_t>& values,
             size_t firstOperand, size_t firstOperator, size_t lastOperator) {
  int32_t result = firstOperand < values.size() ? values[firstOperand] : 0;
  for (size_t op = firstOperator; op < lastOperator; ++op) {
    const size_t operand = op + 1;
    const int32_t right = operand < values.size() ? values[operand] : 0;
    // There is no precedence: 2 + 3 * 4 gives 20. Operator number op sits at terms[2 * op + 1] and
    // its right operand at values[op + 1].
    result = Apply(OperatorCode(terms[2 * op + 1]), result, right);
  }
  return result;
}

// Five terms hold two operators; so do four, where the last operator has no operand after it.
size_t OperatorCount(const std::vector<std::string_view>& terms) { return terms.size() / 2; }

}  // namespace

ExpressionTag ReadEvalTag(TagTokenizer& tokens) {
  ExpressionTag tag;
  SkipToExpression(tokens);
  tag.target = tokens.Next(kQuoteDelimiters);
  tokens.Next(kQuoteDelimiters);  // the `=`
  ReadTerms(tokens, tag.terms);
  return tag;
}

ExpressionTag ReadIfTag(TagTokenizer& tokens) {
  ExpressionTag tag;
  SkipToExpression(tokens);
  ReadTerms(tokens, tag.terms);
  return tag;
}

Operand ClassifyOperand(std::string_view token, bool functionsAllowed) {
  Operand operand;
  // The point is looked for before the parenthesis, so any token with a point counts as a
  // variable: 1.5 and intrandom(e.1,5) both end as kBadLetter.
  if (const size_t point = token.find('.'); point != std::string_view::npos) {
    const std::string_view letter = token.substr(0, point);
    const int index = ReadInt(token.substr(point + 1));
    if (letter != "e" && letter != "s") {
      operand.kind = OperandKind::kBadLetter;
    } else if (index < 0 || index >= kVariableCount) {
      operand.kind = OperandKind::kBadIndex;
    } else {
      operand.kind = OperandKind::kVariable;
      operand.variable = &(letter == "e" ? g_eVars : g_sVars)[index];
    }
    return operand;
  }
  // Where functions are not allowed, a token with a parenthesis goes on to be read as a literal.
  if (const size_t open = token.find('('); functionsAllowed && open != std::string_view::npos) {
    const size_t comma = token.find(',', open);
    if (token.substr(0, open) != "intrandom" || comma == std::string_view::npos) {
      operand.kind = OperandKind::kBadFunction;
      return operand;
    }
    operand.kind = OperandKind::kRandom;
    operand.low = ReadInt(token.substr(open + 1));
    operand.high = ReadInt(token.substr(comma + 1));
    return operand;
  }
  operand.value = ReadInt(token);
  return operand;
}

// The position in the table is the code that Apply and EvaluateCondition switch on, so the order
// must not change.
int OperatorCode(std::string_view token) {
  static constexpr std::string_view kOperators[] = {"+", "-", "*", "/", ">", "<", ">=", "<=", "=="};
  for (int code = 0; code < 9; ++code) {
    if (token == kOperators[code]) return code;
  }
  return -1;
}

int32_t IntRandom(int32_t low, int32_t high) {
  // The rounding to single precision is what lets the very top of the range reach `high`.
  const double u = CentredGameRandom();
  const int32_t span = Wrap(int64_t{high} - low);
  // Truncates towards zero: with low 1, high 7 and a draw of 0.5, 6 * 0.5 + 1 gives 4.
  const double value = std::trunc(static_cast<double>(span) * u + static_cast<double>(low));
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Limited before the cast, because converting a double outside the integer range is undefined.
  return static_cast<int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

// The target is written only after every operand has been read, so a failing tag changes no
// variable and an expression may use its own target. An expression without terms stores 0.
bool RunEval(const ExpressionTag& tag) {
  const Operand target = ClassifyOperand(tag.target, false);
  if (target.kind != OperandKind::kVariable) return false;
  std::vector<int32_t> values;
  if (!EvaluateOperands(tag.terms, false, values)) return false;
  *target.variable = Fold(tag.terms, values, 0, 0, OperatorCount(tag.terms));
  return true;
}

Condition EvaluateCondition(const ExpressionTag& tag) {
  Condition condition;
  std::vector<int32_t> values;
  if (!EvaluateOperands(tag.terms, true, values)) {
    condition.valid = false;
    return condition;
  }
  const size_t operators = OperatorCount(tag.terms);
  size_t last = operators;
  // The last comparison splits the expression. Earlier ones stay on the left side, where Apply
  // ignores them: 3 > 1 == 3 compares 3 with 3 and holds.
  for (size_t op = 0; op < operators; ++op) {
    if (OperatorCode(tag.terms[2 * op + 1]) >= kFirstComparison) last = op;
  }
  if (last == operators) return condition;
  const int32_t left = Fold(tag.terms, values, 0, 0, last);
  // In 1 + 2 > 4 - 3 the split is operator 1: the left side folds to 3, and the right side starts
  // at operand 2 and folds to 1.
  const int32_t right = Fold(tag.terms, values, last + 1, last + 1, operators);
  switch (OperatorCode(tag.terms[2 * last + 1])) {
    case 4:
      condition.holds = left > right;
      break;
    case 5:
      condition.holds = left < right;
      break;
    case 6:
      condition.holds = left >= right;
      break;
    case 7:
      condition.holds = left <= right;
      break;
    default:
      condition.holds = left == right;
      break;
  }
  return condition;
}

}  // namespace pelmora
