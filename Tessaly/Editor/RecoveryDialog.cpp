/*
 * Maps the question panel's answer index to a Choice each tick.
 */
#include "Tessaly/Editor/RecoveryDialog.h"

namespace Tessaly {

RecoveryDialog::RecoveryDialog() {
    panel.question = Vireo::Tr(QUESTION);
}

RecoveryDialog::Choice RecoveryDialog::Update(Vireo::Engine& engine) {
    const std::optional<std::size_t> answer = panel.Update(engine);
    if (!answer) {
        return Choice::NONE;
    }
    // Follows the caption order in panel's initializer: 0 restores, anything else discards.
    return *answer == 0 ? Choice::RESTORE : Choice::DISCARD;
}

}  // namespace Tessaly
