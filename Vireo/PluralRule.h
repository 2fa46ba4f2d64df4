#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vireo {

// Which plural form a count takes in a language, as a translation catalogue's header says it:
// "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);". The expression is the C subset that
// catalogues use: n, whole numbers, ( ), ! * / % + - < > <= >= == != && || and ? :. A rule that
// does not read is refused, and the caller keeps the English one: one thing, many things.
class PluralRule {
public:
    // English: form 0 for one, form 1 for any other count.
    PluralRule();

    // Reads the Plural-Forms value of a catalogue header. False, with the rule unchanged and the
    // reason in reason, when it does not read or names no forms.
    bool Parse(const std::string& header, std::string& reason);

    // The form for count, always below Forms(): a rule that picks a form the language does not
    // have gets the last one, and division by zero the first.
    int FormFor(std::uint64_t count) const;
    int Forms() const { return forms; }

    // One step of the expression, in the order a stack machine runs it.
    struct Step {
        enum Kind : std::uint8_t {
            NUMBER,
            COUNT,
            NOT,
            NEGATE,
            BINARY,
            // Jumps over the steps of a branch: when the value on the stack is false (popping
            // it), or always.
            JUMP_IF_FALSE,
            JUMP,
        };
        Kind kind;
        char op = 0;
        std::uint64_t value = 0;
    };

private:
    int forms = 2;
    std::vector<Step> steps;
};

}  // namespace Vireo
