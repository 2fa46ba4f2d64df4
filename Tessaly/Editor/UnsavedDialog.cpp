/*
 * Looks up the Choice that belongs to the question panel's answer index.
 */
#include "Tessaly/Editor/UnsavedDialog.h"

namespace Tessaly {

UnsavedDialog::UnsavedDialog() {
    panel.question = Vireo::Tr(QUESTION);
}

UnsavedDialog::Choice UnsavedDialog::Update(Vireo::Engine& engine) {
    // Must keep the order of panel's captions: answer 1, for example, gives DISCARD.
    static constexpr Choice BY_ANSWER[] = {Choice::SAVE, Choice::DISCARD, Choice::CANCEL};
    const std::optional<std::size_t> answer = panel.Update(engine);
    return answer ? BY_ANSWER[*answer] : Choice::NONE;
}

}  // namespace Tessaly
