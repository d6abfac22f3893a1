/*
 * Asks the player for an app review when the rate tracker allows it, and passes the answer back to
 * the tracker. The popup answers later through a continuation, so ExecuteWithoutSignal does not
 * itself yield the outcome.
 */
#include "game/command/AppReviewCommand.hpp"

#include "core/view/OpenPopupSignal.hpp"
#include "engine/base/Log.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/view/popup/popupconfig/AppReviewPopupConfig.hpp"
#include "game/view/popup/popupconfig/AppReviewPopupResult.hpp"

namespace zem::quellar::command {

void AppReviewCommand::ExecuteWithoutSignal() {
    engine::Log::Error("AppReviewRequest");
    if (!_rateTracker.Check()) return;
    // The continuation keeps this plain pointer, so the tracker must still exist when the popup is
    // answered.
    manager::RateTracker* tracker = &_rateTracker;
    zem::core::view::OpenPopupSignal::ShowPopup(
        Signals, view::popup::popupconfig::AppReviewPopupConfig::GetAppReviewPopupConfig(Title, Question, true))
        .Then([tracker](const zem::core::view::PopupResultPtr& result) {
            const auto answer = view::popup::popupresult::AppReviewPopupResult::From(result);
            if (answer && answer->Yes()) {
                engine::Log::Info("Yes Button Clicked.");
                tracker->SendToRating();
            } else if (answer && answer->Later()) {
                engine::Log::Info("Later Button Clicked.");
                tracker->AskLater();
            } else {
                // Reached for each result that is neither yes nor later, a missing answer
                // included.
                engine::Log::Info("Never Button Clicked.");
                tracker->DisableRate();
            }
        })
        .Catch([](const engine::ErrorPtr& error) { engine::Log::Error(error->FullText()); });
}

} // namespace zem::quellar::command
