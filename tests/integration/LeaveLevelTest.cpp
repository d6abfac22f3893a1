// Leaving a level in play: Escape (Back on Android) pauses the level and asks "Leave level?";
// No, or a second Escape that presses No, resumes it, Yes opens the main hub. The question never comes over the
// death screen, nor under a dialog that stands over the level.
#include "core/view/OpenPopupSignal.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "game/view/popup/PopupButtonFacade.hpp"
#include "game/view/popup/PopupButtonRegistry.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupDialogView.hpp"
#include "game/view/popup/PopupView.hpp"
#include "game/view/popup/RateMeDialogView.hpp"
#include "game/view/popup/popupconfig/MessagePopupConfig.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "game/view/ui/common/UIButton.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;

struct LevelRun : GameRun {
    using GameRun::GameRun;
    EGamePlayState State() { return InScene<model::scene::GamePlayModel>("gameplay").GamePlayState.Value(); }
    bool Playing() {
        return Loaded("gameplay") != nullptr && Loaded("mainhub") == nullptr && State() == EGamePlayState::Playing;
    }
    void Escape(engine::KeyCode key = engine::KeyCode::Escape) {
        engine::Input::For(runtime).PushKey(key, true);
        Frames(1);
        engine::Input::For(runtime).PushKey(key, false);
        Frames(2);
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& [data, dialog] : InScene<view::popup::PopupDialogRegistry>("popup").PopupDialogs())
            if (dialog->GameObject().ActiveInHierarchy()) titles.push_back(dialog->View().Title->GetText());
        return titles;
    }
    std::string Message() {
        for (const auto& [data, dialog] : InScene<view::popup::PopupDialogRegistry>("popup").PopupDialogs())
            return dialog->View().Message->GetText();
        return {};
    }
    view::ui::common::UIButton* Button(const std::string& caption) {
        for (const auto& [data, dialog] : InScene<view::popup::PopupDialogRegistry>("popup").PopupDialogs())
            for (const auto& [button, facade] : dialog->Buttons().PopupButtons())
                if (button->Text() == caption) return &facade->View();
        return nullptr;
    }
    void Press(const std::string& caption) {
        view::ui::common::UIButton* target = Button(caption);
        ASSERT_NE(target, nullptr) << "no button " << caption;
        TapOn(*target);
    }
};

// Into a level of the pusher mode, playing.
void StartLevel(LevelRun& run) {
    run.Frames(30);
    run.TapOn(*run.InScene<view::MainHubView>("mainhub").PusherButton);
    for (int i = 0; i < 400 && !run.Playing(); ++i) run.Frames(1);
    ASSERT_TRUE(run.Playing());
}

TEST(LeaveLevelTest, EscapeUnderTheRatingDialogOrAPooledDialogAsksNothingEvenAfterTheDialogCloses) {
    TempDataFolder folder;
    model::data::UserData record;
    record.ShowTutorials = false;
    record.PusherLevel = 3;
    StoreRecord(folder.path, record);
    LevelRun run(folder.path);
    ASSERT_NO_FATAL_FAILURE(StartLevel(run));
    const float playScale = engine::Time::TimeScale();

    // The rating dialog over the level: a player whose rating time has come, and the next
    // interstitial request.
    auto& tracker = run.Resolve<manager::RateTracker>();
    tracker.minCount = 1;
    tracker.SetFirstDate(manager::RateTracker::Clock::now() - std::chrono::hours(1));
    auto& ads = run.Resolve<manager::AdsMediation>();
    ads.FirstTime = false;
    ads.ShowInterstitial();
    run.Frames(2);
    view::popup::RateMeDialogView* rating = run.InScene<view::popup::PopupView>("popup").RateMeDialogView;
    ASSERT_TRUE(rating->IsShown());
    run.Escape();
    EXPECT_TRUE(rating->IsShown());
    EXPECT_TRUE(run.Titles().empty()) << "no question hidden behind the rating dialog";
    run.TapOn(*rating->Transform().Find("Panel/LaterButton")->GameObject().GetComponent<engine::ui::Button>());
    ASSERT_FALSE(rating->IsShown());
    EXPECT_TRUE(run.Titles().empty()) << "no question waiting for the player after Later";
    EXPECT_EQ(engine::Time::TimeScale(), playScale);
    EXPECT_TRUE(run.Playing());

    // A pooled dialog with no back button over the level: the key is neither the level's nor
    // the dialog's.
    const auto note = view::popup::popupconfig::MessagePopupConfig::GetMessagePopupConfig("Note", "Read me.");
    zem::core::view::OpenPopupSignal::ShowPopup(run.InScene<engine::di::SignalBus>("gameplay"), note);
    run.Frames(2);
    ASSERT_EQ(run.Titles(), std::vector<std::string>{"Note"});
    run.Escape();
    EXPECT_EQ(run.Titles(), std::vector<std::string>{"Note"});
    run.Press("Ok");
    run.Frames(2);
    EXPECT_TRUE(run.Titles().empty());
    EXPECT_EQ(engine::Time::TimeScale(), playScale);

    // A dialog whose back button the key presses: the key closes it and asks nothing more.
    const auto question = view::popup::popupconfig::YesNoPopupConfig::GetYesNoPopupConfig("Sure?", "", false);
    auto& config = dynamic_cast<view::popup::popupconfig::PopupConfig&>(*question);
    config.SetBackButton(config.ButtonData().at(1));
    zem::core::view::OpenPopupSignal::ShowPopup(run.InScene<engine::di::SignalBus>("gameplay"), question);
    run.Frames(2);
    ASSERT_EQ(run.Titles(), std::vector<std::string>{"Sure?"});
    run.Escape();
    EXPECT_TRUE(run.Titles().empty());
    EXPECT_EQ(engine::Time::TimeScale(), playScale);

    // With every dialog gone the key asks again.
    run.Escape();
    EXPECT_EQ(run.Titles(), std::vector<std::string>{"Leave level?"});
}

TEST(LeaveLevelTest, EscapeInPlayAsksToLeaveNoOrASecondEscapeResumesYesOpensTheMenuNeverOverTheDeathScreen) {
    TempDataFolder folder;
    model::data::UserData record;
    record.ShowTutorials = false;
    record.PusherLevel = 3;
    StoreRecord(folder.path, record);
    engine::LogCapture log;
    LevelRun run(folder.path);
    run.Frames(30);
    run.TapOn(*run.InScene<view::MainHubView>("mainhub").PusherButton);
    for (int i = 0; i < 400 && !run.Playing(); ++i) run.Frames(1);
    ASSERT_TRUE(run.Playing());
    const float playScale = engine::Time::TimeScale();
    ASSERT_GT(playScale, 0.0f);

    // Asked and answered No: the level goes on where it stood.
    run.Escape();
    EXPECT_EQ(run.Titles(), std::vector<std::string>{"Leave level?"});
    EXPECT_EQ(run.Message(), "Your progress in this level is lost.");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the level stands still under the question";
    ASSERT_NE(run.Button("Yes"), nullptr);
    ASSERT_NE(run.Button("No"), nullptr);
    EXPECT_GT(GameRun::CentreOf(*run.Button("No")).x, GameRun::CentreOf(*run.Button("Yes")).x)
        << "playing on, the safe answer, stands last: the highlighted place";
    run.Frames(30);
    EXPECT_TRUE(run.Playing());
    run.Press("No");
    EXPECT_TRUE(run.Titles().empty());
    EXPECT_EQ(engine::Time::TimeScale(), playScale);
    EXPECT_TRUE(run.Playing());

    // Back asks as well; a second press is the dialog's No button, pressed through its own path
    // (the click sounds), and asks nothing again in that frame.
    run.Escape(engine::KeyCode::Back);
    EXPECT_EQ(run.Titles(), std::vector<std::string>{"Leave level?"});
    const std::size_t clicks = run.ClickSounds();
    run.Escape();
    EXPECT_TRUE(run.Titles().empty());
    EXPECT_EQ(run.ClickSounds(), clicks + 1);
    EXPECT_EQ(engine::Time::TimeScale(), playScale);
    EXPECT_TRUE(run.Playing());

    // Over the death screen Escape asks nothing.
    run.InScene<model::scene::GamePlayModel>("gameplay").GamePlayState.SetValue(EGamePlayState::Death);
    run.Frames(2);
    run.Escape();
    EXPECT_TRUE(run.Titles().empty());
    run.InScene<model::scene::GamePlayModel>("gameplay").GamePlayState.SetValue(EGamePlayState::Playing);
    run.Frames(2);

    // Yes: the main hub, with the time running again.
    run.Escape();
    ASSERT_EQ(run.Titles(), std::vector<std::string>{"Leave level?"});
    run.Press("Yes");
    for (int i = 0; i < 120 && run.Loaded("mainhub") == nullptr; ++i) run.Frames(1);
    EXPECT_NE(run.Loaded("mainhub"), nullptr);
    EXPECT_EQ(run.Loaded("gameplay"), nullptr);
    EXPECT_TRUE(run.Titles().empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
}

} // namespace
