/*
 * Turns the plural rule of a catalogue header into a flat list of steps and runs that list for a
 * count. Parse reads the number of forms, has RuleReader compile the expression into a separate
 * list, and replaces the current rule only when both have succeeded. The list is in postfix order,
 * operands before their operator, with jumps for ?:. FormFor walks it with a stack of unsigned
 * 64-bit values and brings the result into the range of forms.
 */
#include "Vireo/PluralRule.h"

#include <cctype>

namespace Vireo {

namespace {

// Deep enough for any language's rule; deeper is a damaged header, not a language.
constexpr int MAX_DEPTH = 64;
// ReadForms spells this limit out as 16 in its error text, so the two must change together.
constexpr int MAX_FORMS = 16;

// A recursive descent over the expression, writing steps as it goes: each level of
// precedence is a function, lowest first, as C has them.
class RuleReader {
public:
    // Keeps references to source and out, so both must outlive the reader.
    RuleReader(const std::string& source, std::size_t start, std::vector<PluralRule::Step>& out)
        : text(source), at(start), steps(out) {}

    // The expression ends at a ';' or at the end of the text, and what follows the ';' is not
    // read. On failure the steps written so far stay in the list, which is why Parse passes a
    // scratch one.
    bool ReadAll(std::string& reason) {
        if (!Conditional(0)) {
            reason = error.empty() ? "the plural expression does not read" : error;
            return false;
        }
        Skip();
        if (at < text.size() && text[at] != ';') {
            reason = "the plural expression has more after its end";
            return false;
        }
        return true;
    }

private:
    using Step = PluralRule::Step;

    void Skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    }
    // Consumes token if it comes next after any blanks. On a mismatch only the blanks are passed,
    // so the caller can try another token at the same place.
    bool Take(const char* token) {
        Skip();
        std::size_t length = 0;
        while (token[length] != '\0') {
            ++length;
        }
        if (text.compare(at, length, token) != 0) {
            return false;
        }
        // "<" must not take the first half of "<=", nor "!" that of "!=".
        const char next = at + length < text.size() ? text[at + length] : '\0';
        if (length == 1 && next == '=' && std::string("<>!=").find(token[0]) != std::string::npos) {
            return false;
        }
        at += length;
        return true;
    }
    void Emit(Step::Kind kind, char op = 0, std::uint64_t value = 0) {
        steps.push_back(Step{kind, op, value});
    }
    // Keeps the first reason given: the innermost level fails first, and the levels above it would
    // otherwise replace its reason with a vaguer one.
    bool Fail(const std::string& why) {
        if (error.empty()) {
            error = why;
        }
        return false;
    }

    // c ? a : b, right to left.
    bool Conditional(int depth) {
        if (depth > MAX_DEPTH) {
            return Fail("the plural expression nests too deep");
        }
        if (!Or(depth)) {
            return false;
        }
        if (!Take("?")) {
            return true;
        }
        // The targets are unknown until the branches are written, so the places of both jumps are
        // kept as indices, which stay valid when the list grows, and filled in later. "n!=1 ? 1 :
        // 0" becomes COUNT, NUMBER 1, BINARY '!', JUMP_IF_FALSE 6, NUMBER 1, JUMP 7, NUMBER 0: a
        // false condition goes on at step 6, a true one jumps from step 5 to the end.
        const std::size_t toElse = steps.size();
        Emit(Step::JUMP_IF_FALSE);
        if (!Conditional(depth + 1) || !Take(":")) {
            return Fail("a '?' without its ':' in the plural expression");
        }
        const std::size_t toEnd = steps.size();
        Emit(Step::JUMP);
        steps[toElse].value = steps.size();
        if (!Conditional(depth + 1)) {
            return false;
        }
        steps[toEnd].value = steps.size();
        return true;
    }
    // Both sides are always worked out: the expressions have no side effects, so only the
    // value matters.
    bool Or(int depth) { return Binary(depth, 0); }

    // The binary operators by precedence, lowest first.
    bool Binary(int depth, int level) {
        static const std::vector<std::vector<const char*>> LEVELS = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == static_cast<int>(LEVELS.size())) {
            return Unary(depth);
        }
        if (!Binary(depth, level + 1)) {
            return false;
        }
        // Looping here groups equal operators from the left: "10-3-2" is written as 10, 3, -, 2,
        // -, which gives 5 and not 9.
        for (;;) {
            const char* taken = nullptr;
            for (const char* op : LEVELS[level]) {
                if (Take(op)) {
                    taken = op;
                    break;
                }
            }
            if (taken == nullptr) {
                return true;
            }
            if (!Binary(depth, level + 1)) {
                return Fail(std::string("nothing after '") + taken + "' in the plural expression");
            }
            Emit(Step::BINARY, OpCode(taken));
        }
    }
    // The one-character code that Apply switches on. "<=" and ">=" get letters because their first
    // characters already stand for the strict tests. A new operator needs a place in LEVELS and a
    // case in Apply as well.
    static char OpCode(const char* op) {
        const std::string text = op;
        if (text == "||")
            return '|';
        if (text == "&&")
            return '&';
        if (text == "==")
            return '=';
        if (text == "!=")
            return '!';
        if (text == "<=")
            return 'l';
        if (text == ">=")
            return 'g';
        return op[0];
    }
    // Checks the depth itself, since a run such as "!!!!n" recurses here without passing through
    // Conditional.
    bool Unary(int depth) {
        if (depth > MAX_DEPTH) {
            return Fail("the plural expression nests too deep");
        }
        if (Take("!")) {
            if (!Unary(depth + 1)) {
                return false;
            }
            Emit(Step::NOT);
            return true;
        }
        if (Take("-")) {
            if (!Unary(depth + 1)) {
                return false;
            }
            Emit(Step::NEGATE);
            return true;
        }
        return Primary(depth);
    }
    bool Primary(int depth) {
        Skip();
        if (Take("(")) {
            if (!Conditional(depth + 1) || !Take(")")) {
                return Fail("a '(' without its ')' in the plural expression");
            }
            return true;
        }
        if (Take("n")) {
            Emit(Step::COUNT);
            return true;
        }
        if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            std::uint64_t value = 0;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                // Tested before each further digit, so a number can reach 10000000009 at most and
                // the multiplication below stays far from overflowing 64 bits.
                if (value > 1000000000ull) {
                    return Fail("a number too large in the plural expression");
                }
                value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
                ++at;
            }
            Emit(Step::NUMBER, 0, value);
            return true;
        }
        return Fail("the plural expression does not read");
    }

    const std::string& text;
    std::size_t at;
    std::vector<PluralRule::Step>& steps;
    std::string error;
};

bool ReadForms(const std::string& header, int& forms, std::string& reason) {
    const std::size_t named = header.find("nplurals=");
    if (named == std::string::npos) {
        reason = "no nplurals in the plural forms";
        return false;
    }
    // Steps over the 9 characters of "nplurals=". A digit must follow at once, as blanks are not
    // skipped here.
    std::size_t at = named + 9;
    int value = 0;
    bool digits = false;
    while (at < header.size() && std::isdigit(static_cast<unsigned char>(header[at]))) {
        value = value * 10 + (header[at] - '0');
        digits = true;
        // Stopping at the first value over the limit keeps a long run of digits from overflowing
        // the int: value is at most 169 here.
        if (value > MAX_FORMS) {
            break;
        }
        ++at;
    }
    if (!digits || value < 1 || value > MAX_FORMS) {
        reason = "nplurals is not a number from 1 to 16";
        return false;
    }
    forms = value;
    return true;
}

// Comparisons and logic give 1 or 0, as in C. Subtraction wraps, so 1 - 2 is the largest 64-bit
// value, not -1. A zero divisor sets the flag and yields 0, which lets the run go on to its end
// before FormFor answers with form 0.
std::uint64_t Apply(char op, std::uint64_t left, std::uint64_t right, bool& dividedByZero) {
    switch (op) {
        case '|':
            return (left != 0 || right != 0) ? 1 : 0;
        case '&':
            return (left != 0 && right != 0) ? 1 : 0;
        case '=':
            return left == right ? 1 : 0;
        case '!':
            return left != right ? 1 : 0;
        case '<':
            return left < right ? 1 : 0;
        case '>':
            return left > right ? 1 : 0;
        case 'l':
            return left <= right ? 1 : 0;
        case 'g':
            return left >= right ? 1 : 0;
        case '+':
            return left + right;
        case '-':
            return left - right;
        case '*':
            return left * right;
        case '/':
        case '%':
            if (right == 0) {
                dividedByZero = true;
                return 0;
            }
            return op == '/' ? left / right : left % right;
        default:
            return 0;
    }
}

}  // namespace

// The steps for "n != 1": a count of 1 gives 0, any other count gives 1.
PluralRule::PluralRule() {
    steps = {Step{Step::COUNT}, Step{Step::NUMBER, 0, 1}, Step{Step::BINARY, '!'}};
}

bool PluralRule::Parse(const std::string& header, std::string& reason) {
    int parsedForms = 0;
    if (!ReadForms(header, parsedForms, reason)) {
        return false;
    }
    // Starts after "nplurals=", so an expression placed before the number of forms is not found.
    const std::size_t named = header.find("plural=", header.find("nplurals=") + 9);
    if (named == std::string::npos) {
        reason = "no plural expression in the plural forms";
        return false;
    }
    std::vector<Step> parsed;
    RuleReader reader(header, named + 7, parsed);
    if (!reader.ReadAll(reason)) {
        return false;
    }
    forms = parsedForms;
    steps = std::move(parsed);
    return true;
}

int PluralRule::FormFor(std::uint64_t count) const {
    std::vector<std::uint64_t> stack;
    stack.reserve(16);
    bool dividedByZero = false;
    for (std::size_t at = 0; at < steps.size(); ++at) {
        const Step& step = steps[at];
        switch (step.kind) {
            case Step::NUMBER:
                stack.push_back(step.value);
                break;
            case Step::COUNT:
                stack.push_back(count);
                break;
            case Step::NOT:
                stack.back() = stack.back() == 0 ? 1 : 0;
                break;
            case Step::NEGATE:
                stack.back() = 0 - stack.back();
                break;
            case Step::BINARY: {
                // The right operand was written last, so it is on top; the result then takes the
                // left one's place.
                const std::uint64_t right = stack.back();
                stack.pop_back();
                stack.back() = Apply(step.op, stack.back(), right, dividedByZero);
                break;
            }
            case Step::JUMP_IF_FALSE: {
                const bool isFalse = stack.back() == 0;
                stack.pop_back();
                if (isFalse) {
                    // One less than the target, because the loop's ++at still follows. The steps
                    // of the branch not taken are never run, so a division by zero in them does
                    // not count.
                    at = step.value - 1;
                }
                break;
            }
            case Step::JUMP:
                at = step.value - 1;
                break;
        }
    }
    if (dividedByZero || stack.empty()) {
        return 0;
    }
    // Compared in 64 bits before the cast, so a huge value cannot be cut down to a small valid
    // form. With 3 forms, a result of 5 gives form 2.
    return stack.back() >= static_cast<std::uint64_t>(forms) ? forms - 1
                                                             : static_cast<int>(stack.back());
}

}  // namespace Vireo
