// The rating dialog in the running game: raised by an interstitial request when the tracker wants
// to ask, answered with the stars, the buttons and the feedback mail, all through taps.
#include "MenuTestSupport.hpp"

#include "engine/services/IAnalyticsService.hpp"
#include "engine/services/LocalAnalyticsService.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/view/popup/PopupView.hpp"
#include "game/view/popup/RateMeDialogView.hpp"

#include <fmt/format.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zem::quellar {
namespace {

using menutest::GameRun;
using menutest::TempDataFolder;
using view::popup::RateMeDialogView;

// Each test gets its own game on its own data folder, so stored ratings, opened links and logged
// events never carry over from one test to the next.
class RateMe : public ::testing::Test {
protected:
    void SetUp() override {
        run.Frames(150); // boot to the main hub, the services up
        dialog = run.InScene<view::popup::PopupView>("popup").RateMeDialogView;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // dialog without checking for null.
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(dialog->IsShown()) << "hidden when the popup scene starts";
        // A player whose rating time has come.
        auto& tracker = run.Resolve<manager::RateTracker>();
        // Together with a first date that lies an hour back, this makes the tracker want to ask.
        // "Later" works on the date, which is why the last fixture test finds it moved ahead.
        tracker.minCount = 1;
        tracker.SetFirstDate(manager::RateTracker::Clock::now() - std::chrono::hours(1));
    }
    // The next interstitial request raises the dialog (the first of a run is skipped).
    void AskThroughAnInterstitialRequest() {
        auto& ads = run.Resolve<manager::AdsMediation>();
        ads.FirstTime = false;
        ads.ShowInterstitial();
        run.Frames(2);
    }
    // A button of the panel ("SubmitButton") or of its feedback panel ("FeedBack/SendButton").
    engine::ui::Button& ButtonNamed(const std::string& path) {
        // Find follows the slashes down the hierarchy, so "FeedBack/SendButton" is looked up as
        // "Panel/FeedBack/SendButton".
        engine::Transform* found = dialog->Transform().Find("Panel/" + path);
        // Throws because a function that returns a reference can't use a fatal assertion, and the
        // message names the path that wasn't found.
        if (found == nullptr) throw std::runtime_error(fmt::format("no {0} in the rating dialog", path));
        return *found->GameObject().GetComponent<engine::ui::Button>();
    }
    std::vector<std::string> EventNames() {
        auto& service =
            dynamic_cast<engine::services::LocalAnalyticsService&>(run.Resolve<engine::services::IAnalyticsService>());
        std::vector<std::string> names;
        // Every log line is one JSON object. It becomes the name, a space and the parameters in
        // compact form, for example: RateMeSubmitClicked {"Stars":3}.
        for (const auto& line : service.EventLog().LinesWritten())
            names.push_back(nlohmann::json::parse(line)["name"].get<std::string>() + " " +
                            nlohmann::json::parse(line)["parameters"].dump());
        return names;
    }

    // Must stay above the run: members are built in this order and destroyed in reverse, so the
    // folder exists before the game opens it and outlives it.
    TempDataFolder folder;
    GameRun run{folder.path};
    RateMeDialogView* dialog = nullptr;
};

TEST_F(RateMe, ThreeStarsOpenTheFeedbackPanelAndTheMailCarriesTheTextWithSpacesAsPercentTwenty) {
    AskThroughAnInterstitialRequest();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->SubmitButton->IsInteractable()) << "no star yet";
    for (auto* star : dialog->Toggles) EXPECT_FALSE(star->IsOn());

    // Index 2 is the third star. Tapping it also lights the ones before it, so indices 0 to 2 are
    // on and the rest stay off.
    run.TapOn(*dialog->Toggles[2]);
    EXPECT_EQ(dialog->StarsSelected(), 3);
    EXPECT_TRUE(dialog->SubmitButton->IsInteractable());
    for (std::size_t i = 0; i < dialog->Toggles.size(); ++i) EXPECT_EQ(dialog->Toggles[i]->IsOn(), i < 3) << i;

    run.TapOn(*dialog->SubmitButton);
    EXPECT_TRUE(dialog->FeedBack->ActiveSelf()) << "fewer than four stars ask what to improve";
    EXPECT_TRUE(dialog->IsShown());
    // Checked before the mail is sent, so it must be the submit that stores it.
    EXPECT_EQ(run.store->GetString("ratetracker.disabled"), "true") << "asking is off even if the mail is cancelled";

    // The tap gives the field the focus; without it the typed text would have nowhere to go.
    run.TapOn(*dialog->InputField);
    run.touch.Type("Too hard at level 3 + more");
    run.Frames(2);
    run.TapOn(ButtonNamed("FeedBack/SendButton"));
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_EQ(run.OpenedUrls().size(), 1u);
    const std::string& mail = run.OpenedUrls()[0];
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(mail.rfind("mailto:support@zemworks.example?subject=Quellar%203D%20Support%20Mail&body=", 0), 0u) << mail;
    // The typed plus arrives as %2B, and three line breaks, each %0A, follow the player's text.
    EXPECT_NE(mail.find("body=Too%20hard%20at%20level%203%20%2B%20more%0A%0A%0A"), std::string::npos) << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos) << "never a plus for a space: " << mail;
    EXPECT_EQ(mail.find(' '), std::string::npos) << mail;
    EXPECT_EQ(EventNames().back(), "RateMeSubmitClicked {\"Stars\":3}");
}

TEST_F(RateMe, FourStarsOpenTheStorePageAndTheDialogStartsAfreshWhenShownAgain) {
    AskThroughAnInterstitialRequest();
    // Index 3 is the fourth star, the lowest rating that skips the feedback panel.
    run.TapOn(*dialog->Toggles[3]);
    run.TapOn(*dialog->SubmitButton);
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_EQ(run.OpenedUrls().size(), 1u);
    EXPECT_EQ(run.OpenedUrls()[0], "https://play.google.com/store/apps/details?id=com.ZemWorks.Quellar3D");
    EXPECT_EQ(run.store->GetString("ratetracker.version"), manager::RateTracker::GameVersion());
    EXPECT_EQ(EventNames().back(), "RateMeSubmitClicked {\"Stars\":4}");

    // Shown directly, without asking the tracker, which has just stored this version as rated.
    dialog->Show();
    EXPECT_EQ(dialog->StarsSelected(), 0);
    EXPECT_FALSE(dialog->SubmitButton->IsInteractable());
    for (auto* star : dialog->Toggles) EXPECT_FALSE(star->IsOn());
}

TEST_F(RateMe, LaterWaitsAWeekAndNeverStopsAsking) {
    AskThroughAnInterstitialRequest();
    run.TapOn(ButtonNamed("LaterButton"));
    EXPECT_FALSE(dialog->IsShown());
    const auto date = manager::RateTracker::ParseRoundTrip(run.store->GetString("ratetracker.date"));
    // Nothing comes back for text that isn't a date, so this must hold before it is dereferenced.
    ASSERT_TRUE(date);
    // The hour less than a full week (167 instead of 168) is slack: this clock reading is later
    // than the one the button used.
    EXPECT_GT(*date, manager::RateTracker::Clock::now() + std::chrono::hours(24 * 7 - 1));
    run.Resolve<manager::AdsMediation>().interstitialCooldown = 1e6f; // no ad in the way of the next taps
    AskThroughAnInterstitialRequest();
    EXPECT_FALSE(dialog->IsShown()) << "not again within the week";

    dialog->Show();
    run.TapOn(ButtonNamed("NeverButton"));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(run.store->GetString("ratetracker.disabled"), "true");
    const auto events = EventNames();
    ASSERT_GE(events.size(), 2u);
    // "Later" and "Never" must be neighbours in the log, so the request turned down between them
    // logged nothing.
    EXPECT_EQ(events[events.size() - 2], "RateMeLaterClicked {}");
    EXPECT_EQ(events.back(), "RateMeNeverClicked {}");
}

TEST(RateMeDialogViewTest, EscapingWritesSpacesAsPercentTwentyAndEveryOtherSpecialByteAsItsCode) {
    EXPECT_EQ(RateMeDialogView::MyEscapeURL("a b+c"), "a%20b%2Bc");
    // The é is two bytes in UTF-8, C3 and A9, and each gets its own code; the line break becomes
    // %0A.
    EXPECT_EQ(RateMeDialogView::MyEscapeURL("Caf\xC3\xA9 & co?\n"), "Caf%C3%A9%20%26%20co%3F%0A");
    // Letters, digits and the four marks - _ . * pass through unchanged.
    EXPECT_EQ(RateMeDialogView::MyEscapeURL("keep-these_.*09AZaz"), "keep-these_.*09AZaz");
}

} // namespace
} // namespace zem::quellar
