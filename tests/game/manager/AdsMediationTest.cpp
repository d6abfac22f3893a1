// AdsMediation over the local ads service: when interstitials may show, the rewarded payout, the
// retries, consent, the banner height and the game paused under a full-screen ad.
#include "tests/game/GameTestSupport.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/LocalAdsService.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/signal/AppReviewSignal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace zem::quellar;
using engine::LogLevel;
using engine::services::AdOverlay;
using engine::services::LocalAdsService;
using Kind = LocalAdsService::AdKind;

// One running game with its mediation and the local ads service behind it. Tests drive it by
// advancing frames and tapping the overlay, then read the service's request list, the log and the
// mediation's state.
class Ads {
public:
    // A test passes a store to start the game with values already saved, as the consent test does
    // to stand for a later start.
    explicit Ads(std::unique_ptr<engine::device::IPreferenceStore> store = nullptr)
        : game({}, std::move(store)),
          mediation(game.Resolve<manager::AdsMediation>()),
          service(dynamic_cast<LocalAdsService&>(game.Resolve<engine::services::IAdsService>())) {}

    // Frames of 0.5 s (exact binary steps, here and in Tap, so sums of real time are exact).
    void Seconds(double seconds) { game.runtime.RunFrames(std::llround(seconds / 0.5), 0.5); }
    double Now() const { return engine::Time::RealtimeSinceStartup(); }

    // A tap on a button of the overlay, through the input and the UI event system.
    void Tap(engine::ui::Button& button) {
        // Corners 0 and 2 lie diagonally opposite each other, so their mean is the centre of the
        // button.
        glm::vec3 corners[4];
        button.GameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        engine::ui::ScriptedPointer pointer(engine::Input::For(game.runtime));
        pointer.Tap(0, centre);
        // These two frames move the clock on by 0.5 s, which the tests have to count in. A tap
        // that closes an ad in the first frame leaves the close 0.25 s in the past.
        game.runtime.RunFrames(2, 0.25);
    }

    // Keeps the order of the service's request list, so neighbouring entries can be subtracted to
    // get the gap between two attempts.
    std::vector<double> RequestTimes(Kind kind) const {
        std::vector<double> times;
        for (const auto& request : service.Requests())
            if (request.Kind == kind) times.push_back(request.RealTime);
        return times;
    }

    // Declared ahead of the two references because members are initialised in declaration order
    // and both references are resolved from it.
    gametest::GameProject game;
    manager::AdsMediation& mediation;
    LocalAdsService& service;
};

TEST(AdsMediationTest, TheFirstRequestOfARunIsSkippedAndTheCooldownGrowsInRealTime) {
    Ads ads;
    ads.Seconds(3); // the service is up, an interstitial is loaded, remote values applied
    ASSERT_TRUE(ads.mediation.IsInterstitialAvailable());
    // Each interstitial shown adds this to the cool-down: 30 becomes 40 at the first and 50 at the
    // second. Rejected requests leave it as it is.
    ads.mediation.adIntervalChange = 10.0f; // the worked example: ad_interval_change = 10
    EXPECT_FLOAT_EQ(ads.mediation.interstitialCooldown, 30.0f);

    engine::LogCapture log;
    ads.mediation.ShowInterstitial();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rejecting ShowInterstitial: FirstTime"));
    EXPECT_EQ(ads.service.Overlay(), nullptr) << "the first request of a run never shows an ad";

    ads.mediation.ShowInterstitial(); // the first eligible request: shown, cool-down 40 s
    ASSERT_NE(ads.service.Overlay(), nullptr);
    EXPECT_FLOAT_EQ(ads.mediation.interstitialCooldown, 40.0f);
    ads.Seconds(5); // the countdown before the close button
    ads.Tap(ads.service.Overlay()->CloseButton());
    ASSERT_EQ(ads.service.Overlay(), nullptr);
    // The cool-down is measured from the close, not from the moment the ad appeared.
    const double closed = ads.mediation.LastInterstitialTime();
    EXPECT_DOUBLE_EQ(closed, ads.Now() - 0.25) << "closed in the first frame of the tap";

    // With the 0.25 s left over from the tap this makes 35.25 s since the close, still short of
    // 40.
    ads.Seconds(35);
    log.Clear();
    ads.mediation.ShowInterstitial();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rejecting ShowInterstitial: Cool Down Time."));
    EXPECT_EQ(ads.service.Overlay(), nullptr);

    // Steps over what remains: 40 - 35.25 is 4.75 s, or 19 frames of 0.25 s. Quarter seconds are
    // exact in binary, which allows the plain equality check that follows.
    ads.game.runtime.RunFrames(std::llround((closed + 40.0 - ads.Now()) / 0.25), 0.25);
    ASSERT_EQ(ads.Now() - closed, 40.0) << "exactly 40 s after the close";
    ads.mediation.ShowInterstitial();
    EXPECT_NE(ads.service.Overlay(), nullptr) << "an elapsed time equal to the cool-down passes";
    EXPECT_FLOAT_EQ(ads.mediation.interstitialCooldown, 50.0f);
}

TEST(AdsMediationTest, WhenTheRatingTrackerWantsToAskTheRequestRaisesTheRatingInsteadOfAnAd) {
    Ads ads;
    ads.Seconds(3);
    auto& rating = ads.game.Resolve<manager::RateTracker>();
    rating.minCount = 1;
    // With a minimum count of 1 and a first date one hour back, the tracker is due to ask for a
    // rating.
    rating.SetFirstDate(manager::RateTracker::Clock::now() - std::chrono::hours(1));
    int reviews = 0;
    auto subscription = ads.game.Signals().Subscribe<installer::AppReviewSignal>([&](const auto&) { ++reviews; });
    // Takes the skip of a run's first request out of the way, so that the rejection seen here
    // comes from the rating.
    ads.mediation.FirstTime = false;

    engine::LogCapture log;
    ads.mediation.ShowInterstitial();
    ads.game.runtime.RunFrame(0.02); // the signal is delivered at the bus's tick
    EXPECT_TRUE(log.Contains(LogLevel::Error, "App Reviewing."));
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(ads.service.Overlay(), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "SHOW ADS")) << "the rating takes the slot whatever the cool-down";
}

TEST(AdsMediationTest, OfflineLoadsAreRetriedEveryThreeSecondsForInterstitialsAndEverySecondForRewarded) {
    Ads ads;
    // Switched off before the first frame runs, so not even the initial loads can reach the
    // network.
    ads.game.reachability->SetReachable(false);
    ads.Seconds(10); // up at 0.5 s + the first frame; every attempt since finds no network
    EXPECT_TRUE(ads.RequestTimes(Kind::Interstitial).empty());
    EXPECT_TRUE(ads.RequestTimes(Kind::Rewarded).empty());

    ads.game.reachability->SetReachable(true);
    const double online = ads.Now();
    // Four seconds cover a full period of either retry. Exactly one request of each kind also
    // shows that the retries end once a request gets through; at one per second the rewarded kind
    // would otherwise reach several.
    ads.Seconds(4);
    const auto interstitial = ads.RequestTimes(Kind::Interstitial);
    const auto rewarded = ads.RequestTimes(Kind::Rewarded);
    ASSERT_EQ(interstitial.size(), 1u);
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_GT(interstitial[0], online);
    EXPECT_LE(interstitial[0] - online, 3.0) << "the next 3 s retry";
    EXPECT_LE(rewarded[0] - online, 1.0) << "the next 1 s retry";
    // This bound fits the moment chosen here: the 3 s cycle keeps running while offline, so the
    // wait after coming online depends on how far the cycle has got.
    EXPECT_GT(interstitial[0] - online, 1.0) << "not sooner than the rewarded one: its period is longer";
}

TEST(AdsMediationTest, AFailedLoadIsRequestedAgainFiveSecondsLaterAndAShowMeanwhileSaysNotReady) {
    Ads ads;
    // Set before the first frame, so that the very first loads fail too.
    ads.service.Settings().FillRate = 0.0f; // no network fills
    // Long enough for at least two requests of each kind at about 6 s apart, which the gap check
    // needs.
    ads.Seconds(14);
    for (const Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        const auto times = ads.RequestTimes(kind);
        ASSERT_GE(times.size(), 2u);
        // The tolerance of 0.51 is just over one 0.5 s frame, since a timer that runs out between
        // two frames is noticed at the next one.
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 1.0 + 5.0, 0.51) << "1 s to fail, then 5 s of waiting";
    }
    EXPECT_FALSE(ads.mediation.IsInterstitialAvailable());
    EXPECT_FALSE(ads.mediation.IsRewardedReady());
    ads.mediation.FirstTime = false;
    engine::LogCapture log;
    ads.mediation.ShowInterstitial();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "*******************INTERSTITIAL NOT READY*******************"));
    // The callback fails the test if it is called at all, now or in a later frame.
    ads.mediation.ShowRewarded([] { ADD_FAILURE() << "nothing was watched"; });
    EXPECT_TRUE(log.Contains(LogLevel::Info, "************ REWARDED NOT LOADED*************"));
    EXPECT_EQ(ads.service.Overlay(), nullptr);
}

TEST(AdsMediationTest, ALoadedAdThatExpiresIsDroppedAndRequestedAgainAtOnce) {
    Ads ads;
    // Set before anything has loaded, so the first ads already carry the short lifetime.
    ads.service.Settings().ExpirySeconds = 10.0f;
    ads.Seconds(3);
    ASSERT_TRUE(ads.mediation.IsInterstitialAvailable());
    ASSERT_TRUE(ads.mediation.IsRewardedReady());
    engine::LogCapture log;
    // The clock then stands at 12.5 s, past the expiry near 11.5 s. Two requests per kind are
    // expected: the initial one and the one made at the expiry.
    ads.Seconds(9.5); // loaded near 1.5 s, so gone near 11.5 s
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnInterstitialExpiredEvent: " + ads.mediation.InterstitialAdUnit()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnRewardedVideoExpiredEvent: " + ads.mediation.RewardedAdUnit()));
    EXPECT_EQ(ads.RequestTimes(Kind::Interstitial).size(), 2u) << "a new request at the expiry";
    EXPECT_EQ(ads.RequestTimes(Kind::Rewarded).size(), 2u);
    ads.Seconds(1.5);
    EXPECT_TRUE(ads.mediation.IsInterstitialAvailable()) << "the new one has loaded";
}

TEST(AdsMediationTest, ARewardedVideoPaysOutOnceAndOnlyWhenWatchedToTheEndWhileTheGamesTimeAndSoundStandStill) {
    Ads ads;
    ads.Seconds(3);
    // Differs from the 1.0 set later under the ad, so the value restored at the close shows which
    // of the two was remembered.
    engine::Time::SetTimeScale(0.75f); // a level's own time step
    int rewards = 0;
    ads.mediation.ShowRewarded([&rewards] { ++rewards; });
    // Used for this showing only. After the close Overlay() is null, and the second showing asks
    // the service again.
    AdOverlay* overlay = ads.service.Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Format(), engine::services::AdFormat::Rewarded);
    EXPECT_TRUE(ads.mediation.IsGamePausedByAd());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(ads.game.audio->Paused());
    // While the ad is up a new scale is remembered but not applied: the clock stays at 0 until the
    // close, and then 1.0 comes back, not 0.75.
    engine::Time::SetTimeScale(1.0f); // the game leaves a state that set its own scale, under the ad
    // The countdown goes on although the time scale is 0, so it follows real time: 15 s less 6 s
    // leaves the 9 s shown.
    ads.Seconds(6);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "still paused while the ad is up";
    EXPECT_EQ(overlay->CountdownText(), "Reward in 9 s");
    ads.Tap(overlay->CloseButton()); // closed early
    EXPECT_EQ(ads.service.Overlay(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the game's own (latest) scale comes back";
    EXPECT_FALSE(ads.game.audio->Paused());
    // A reward reported after the close (a vendor's late or repeated event) pays nothing.
    const std::string unit = ads.mediation.RewardedAdUnit();
    ads.service.OnRewardedVideoReceivedRewardEvent.Invoke(unit, "Reward", 1.0f);
    // The wait also gives the next rewarded video time to load, which the second showing relies
    // on.
    ads.Seconds(20);
    EXPECT_EQ(rewards, 0) << "a video closed early pays nothing, then or later";

    ads.mediation.ShowRewarded([&rewards] { ++rewards; });
    ASSERT_NE(ads.service.Overlay(), nullptr);
    // The full 15 s earn the reward while the overlay is still open; the close afterwards must not
    // pay again.
    ads.Seconds(15);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.service.Overlay()->CountdownText(), "Reward earned");
    ads.service.OnRewardedVideoReceivedRewardEvent.Invoke(unit, "Reward", 1.0f); // reported twice
    EXPECT_EQ(rewards, 1) << "paid once";
    ads.Tap(ads.service.Overlay()->CloseButton());
    EXPECT_EQ(rewards, 1);

    // Nothing loaded (the new one is still on its way): nothing shows, nothing is paid.
    ads.mediation.ShowRewarded([&rewards] { ++rewards; });
    EXPECT_EQ(ads.service.Overlay(), nullptr);
    ads.Seconds(2);
    EXPECT_EQ(rewards, 1);

    // A paid-out video holds the next interstitial back for the cool-down.
    ads.mediation.FirstTime = false;
    engine::LogCapture log;
    // Together with the 2 s above, about 7 s have passed since the close, well inside the
    // cool-down.
    ads.Seconds(5);
    ads.mediation.ShowInterstitial();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rejecting ShowInterstitial: Cool Down Time."));
}

TEST(AdsMediationTest, AnInterstitialCannotBeClosedBeforeItsCountdownAndATapOnTheCardCountsAClick) {
    Ads ads;
    ads.Seconds(3);
    ads.mediation.FirstTime = false;
    ads.mediation.ShowInterstitial();
    AdOverlay* overlay = ads.service.Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->CloseButton().GameObject().ActiveSelf());
    EXPECT_EQ(overlay->CountdownText(), "Close in 5 s");
    engine::LogCapture log;
    // The tap counts as a click and leaves the ad open. It also uses up 0.5 s of the 5 s
    // countdown.
    ads.Tap(overlay->Card());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "************ INTERSTITIAL CLICKED**********"));
    // Calls Close directly, past the hidden button, to show that the overlay itself refuses with
    // about 4.5 s still to run.
    overlay->Close();
    EXPECT_EQ(ads.service.Overlay(), overlay) << "refused while the countdown runs";
    ads.Seconds(5);
    EXPECT_TRUE(overlay->CloseButton().GameObject().ActiveSelf());
    ads.Tap(overlay->CloseButton());
    EXPECT_EQ(ads.service.Overlay(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "************INTERSTITIAL CLOSED************"));
}

TEST(AdsMediationTest, ConsentOnRecordTurnsPersonalisedAdsOnAtTheNextStart) {
    // Reads the "npa" entry of the second mediated network, where "1" means non-personalised and
    // "0" personalised. It dereferences the configuration unchecked, so the service must have been
    // initialised by a frame first.
    const auto npa = [](const LocalAdsService& service) {
        return service.Configuration()->MediatedNetworks.at(1).Configuration.at("npa");
    };
    {
        // The block ends the first run completely before the next game is built.
        Ads first;
        first.Seconds(0.5); // the first frame initialises the service
        ASSERT_TRUE(first.service.Configuration());
        EXPECT_EQ(npa(first.service), "1") << "no stored consent: non-personalised";
        EXPECT_EQ(first.service.Configuration()->MediatedNetworks.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            if (i != 1) {
                EXPECT_TRUE(first.service.Configuration()->MediatedNetworks[i].Configuration.empty());
            }
        first.Seconds(2); // up: consent is granted through the partner interface
        // Consent is stored after the configuration was made with "1", so it counts from the next
        // start on.
        EXPECT_EQ(first.game.store->GetInt(manager::AdsMediation::ConsentKey), 1);
    }
    auto stored = std::make_unique<engine::device::PreferenceStore>();
    stored->SetInt(manager::AdsMediation::ConsentKey, 1);
    // A store that already holds the consent plays the part of that next start.
    Ads second(std::move(stored));
    second.Seconds(0.5);
    EXPECT_EQ(npa(second.service), "0");

    auto refused = std::make_unique<engine::device::PreferenceStore>();
    // A stored 0 is an explicit refusal and gives the same "1" as having no entry at all.
    refused->SetInt(manager::AdsMediation::ConsentKey, 0);
    Ads third(std::move(refused));
    third.Seconds(0.5);
    EXPECT_EQ(npa(third.service), "1");
}

TEST(AdsMediationTest, TheBannerTakesItsHeightWhenLoadedAndGivesItBackWhenItFails) {
    Ads ads;
    std::vector<float> heights;
    // Records each height reported. The subscription is made before any frame has run, so the list
    // begins with the 0 that applies while no banner has loaded.
    auto watch = ads.mediation.BannerHeight.Subscribe([&heights](float h) { heights.push_back(h); });
    ads.Seconds(3);
    EXPECT_FLOAT_EQ(ads.mediation.BannerHeight.Value(), 150.0f);
    ads.mediation.ShowBanner();
    EXPECT_TRUE(ads.service.IsBannerVisible());
    ads.mediation.HideBanner();
    EXPECT_FALSE(ads.service.IsBannerVisible());
    // Made visible again so that the later check proves the failed load took the banner down, not
    // the earlier HideBanner.
    ads.mediation.ShowBanner();

    ads.service.Settings().BannerFillRate = 0.0f;
    ads.mediation.RequestBottomBanner(); // a refresh that finds no fill
    ads.Seconds(1.5);
    EXPECT_FLOAT_EQ(ads.mediation.BannerHeight.Value(), 0.0f);
    EXPECT_FALSE(ads.service.IsBannerVisible());
    // Counted after the first failure, so any further request in the next second comes from the
    // mediation itself and not from the test.
    const auto before = ads.RequestTimes(Kind::Banner).size();
    ads.Seconds(1.0);
    EXPECT_GT(ads.RequestTimes(Kind::Banner).size(), before) << "created again at once after a failure";
    // With fills restored the mediation's own repeated request succeeds; the test does not ask for
    // the banner again.
    ads.service.Settings().BannerFillRate = 1.0f;
    ads.Seconds(1.5);
    EXPECT_FLOAT_EQ(ads.mediation.BannerHeight.Value(), 150.0f);
    // Hiding and showing add no entry, and neither do the repeated failures: the height changes
    // only when a load succeeds or the first failure gives the space back.
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 150.0f, 0.0f, 150.0f}));
}

} // namespace
