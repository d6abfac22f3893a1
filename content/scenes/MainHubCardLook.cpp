/*
 * Polls the button's interactable state each frame and repaints the card only when it flips.
 */
#include "content/scenes/MainHubCardLook.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace zem::quellar::content {

void MainHubCardLook::Update() {
    if (Button == nullptr) return;
    const bool done = !Button->Interactable();
    // The flag starts false, so an initially open card must already be authored to match Open.
    if (done == _showsDone) return;
    _showsDone = done;
    Apply(done ? Done : Open);
}

void MainHubCardLook::Apply(const Look& look) {
    if (Body != nullptr) Body->SetColor(look.Body);
    if (Icon != nullptr) Icon->SetSprite(look.Icon);
    if (About != nullptr) About->SetText(look.About);
}

} // namespace zem::quellar::content
