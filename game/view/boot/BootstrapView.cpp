/*
 * Switches the loading screen by activating its own object, and passes progress to the bar
 * unscaled, if one is assigned.
 */
#include "game/view/boot/BootstrapView.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/ui/Slider.hpp"

namespace zem::quellar::view {

void BootstrapView::Show() {
    GameObject().SetActive(true);
}

void BootstrapView::Hide() {
    GameObject().SetActive(false);
}

void BootstrapView::SetProgress(float progress) {
    if (ProgressBar != nullptr) ProgressBar->SetValue(progress);
}

} // namespace zem::quellar::view
