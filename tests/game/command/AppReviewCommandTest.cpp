// AppReviewCommand: the plain three-button rating question and what each answer does.
#include "tests/game/GameTestSupport.hpp"

#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/IPopupButtonData.hpp"
#include "engine/base/Log.hpp"
#include "game/command/AppReviewCommand.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zem::quellar;

// Plays through the rating question once per answer, each time in a new game project so that a key
// stored by one answer cannot satisfy the check of another. The command is first run too early and
// must queue nothing; then the tracker's conditions are relaxed and the same command queues one
// popup. The test answers it by resolving the popup's promise by hand, and checks the logged line
// and the stored key.
struct Answer {
    std::size_t button; // 0 Never, 1 Later, 2 Yes
    const char* line;
    const char* storedKey;
};

TEST(AppReviewCommandTest, EachAnswerOfTheQuestionDoesItsPartAndNothingIsAskedBeforeItsTime) {
    for (const Answer answer : {Answer{2, "Yes Button Clicked.", "ratetracker.version"},
                                Answer{1, "Later Button Clicked.", "ratetracker.date"},
                                Answer{0, "Never Button Clicked.", "ratetracker.disabled"}}) {
        gametest::GameProject game;
        auto& tracker = game.Resolve<manager::RateTracker>();
        auto& queue = game.Resolve<zem::core::model::PopupSystemDataModel>().PopupsQueue;
        auto command = game.runtime.ProjectContext().Container().Instantiate<command::AppReviewCommand>();

        // One capture spans both runs of the command and the answer, so it has to exist before the
        // first Execute.
        engine::LogCapture log;
        command->Execute(); // too few requests yet: nothing is asked
        game.runtime.RunFrame(0.02);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AppReviewRequest"));
        EXPECT_EQ(queue.Count(), 0u);

        // Lowers the request threshold to one and puts the first date an hour in the past, so that
        // the question is due now.
        tracker.minCount = 1;
        tracker.SetFirstDate(manager::RateTracker::Clock::now() - std::chrono::hours(1));
        command->Execute();
        game.runtime.RunFrame(0.02);
        ASSERT_EQ(queue.Count(), 1u);
        const auto popup = queue[0];
        EXPECT_EQ(popup->PopupConfig->Title(), "Review, Please! :)");
        EXPECT_EQ(popup->PopupConfig->Description(), "Would you like to review the Game on PlayStore.");
        ASSERT_EQ(popup->PopupConfig->ButtonData().size(), 3u);

        auto config = std::dynamic_pointer_cast<view::popup::popupconfig::PopupConfig>(popup->PopupConfig);
        ASSERT_NE(config, nullptr);
        auto result = config->GetPopupResult();
        // The button is chosen before the promise is resolved, since the handlers read the choice
        // from the result.
        result->SetSelectedButton(popup->PopupConfig->ButtonData()[answer.button]);
        popup->OnPopupComplete.Resolve(result);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, answer.line)) << answer.line;
        EXPECT_TRUE(game.store->HasKey(answer.storedKey)) << answer.line;
        if (answer.button == 2) {
            EXPECT_EQ(game.store->GetString("ratetracker.version"), manager::RateTracker::GameVersion());
        }
    }
}

} // namespace
