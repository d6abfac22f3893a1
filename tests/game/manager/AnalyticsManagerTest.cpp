// AnalyticsManager before its service is ready: built-in defaults, and how they steer advertising
// and the rating delay.
#include "../GameTestSupport.hpp"

#include "engine/base/Error.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/RateTracker.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zem::quellar::manager;

TEST(AnalyticsManagerTest, ReadsAnswerTheBuiltInDefaultsUntilTheServiceIsReady) {
    AnalyticsManager analytics;
    EXPECT_FALSE(analytics.IsReady());
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::interstitial_cooldown), "30");
    EXPECT_EQ(analytics.GetValue("reset_interstitial_cooldown_at_max"), "true");
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::Test), "None");
    EXPECT_FLOAT_EQ(analytics.GetFloatValue(ERemoteConfigKey::rewarded_no_thanks_delay), 3.0f);
    EXPECT_THROW(analytics.GetFloatValue(ERemoteConfigKey::controller_type), engine::Error) << "\"Both\" is no number";
    EXPECT_THROW(analytics.GetValue("no_such_key"), engine::Error);
}

TEST(AnalyticsManagerTest, RemoteValuesRestartTheCooldownAndSetTheRatingDelay) {
    zem::quellar::gametest::GameProject game;
    auto& ads = game.Resolve<AdsMediation>();
    auto& rating = game.Resolve<RateTracker>();
    ads.interstitialCooldown = 55.0f; // grown during the run
    ads.maxCooldown = 0.0f;
    rating.minMinutess = 3.0;
    game.Resolve<AnalyticsManager>().SetRemoteValues();
    EXPECT_FLOAT_EQ(ads.defaultAdInterval, 30.0f);
    EXPECT_FLOAT_EQ(ads.interstitialCooldown, 30.0f);
    EXPECT_FLOAT_EQ(ads.adIntervalChange, 0.0f);
    EXPECT_FLOAT_EQ(ads.maxCooldown, 60.0f);
    EXPECT_TRUE(ads.resetCooldown);
    EXPECT_DOUBLE_EQ(rating.minMinutess, 15.0);
}

} // namespace
