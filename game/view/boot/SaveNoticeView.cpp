/*
 * Turns the first non-empty save problem into a timed on-screen notice, then ignores later ones
 * because _shown is never reset.
 */
#include "game/view/boot/SaveNoticeView.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/model/SaveStatusModel.hpp"

namespace zem::quellar::view {

void SaveNoticeView::Construct(model::SaveStatusModel& status) {
    _problem = status.Problem.Subscribe([this](const std::string& problem) {
        if (!problem.empty() && !_shown) Show(problem);
    });
}

std::string SaveNoticeView::TextFor(const std::string& problem) {
    return fmt::format("Progress cannot be saved: {0}. You can play on; saving is retried.", problem);
}

void SaveNoticeView::Show(const std::string& problem) {
    _shown = true;
    const std::string text = TextFor(problem);
    engine::Log::Error("Telling the player: {0}", text);
    if (Message != nullptr) Message->SetText(text);
    // Shown at 12 s, the notice goes at the first Update from 20 s on.
    _hideAt = engine::Time::RealtimeSinceStartup() + ShowSeconds;
    GameObject().SetActive(true);
}

void SaveNoticeView::Update() {
    // Since _hideAt starts at 0, an object that is active before any problem hides itself on its
    // first Update.
    if (engine::Time::RealtimeSinceStartup() >= _hideAt) GameObject().SetActive(false);
}

} // namespace zem::quellar::view
