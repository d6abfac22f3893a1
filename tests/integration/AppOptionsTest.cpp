// Bad option values are refused with exit code 2 and a message saying what is wanted: negative
// or wrapped seeds, counts with exponents, endless seconds, empty texts that would act as if the
// option were absent. Nothing runs.
#include "app/App.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Pairs command line tails with a piece of the message each must bring out, and runs every one in
// process through App::Main with both output streams captured. A case passes when the exit code is
// 2 and the text is found. All cases and the closing run share one temporary data folder; that
// last run takes the largest seed and must return 0, so the limits are shown to refuse only what
// lies beyond them.
TEST(AppOptionsTest, BadValuesAreRefusedWithWhatIsWanted) {
    const zem::testsupport::TempFolder folder("quellar3d-app-options");
    const std::string data = folder.path.string();
    const struct {
        std::vector<std::string> Args;
        // Searched for as a substring, so an entry may stop early: the "--at-frame" one ends at
        // "from 1 to" and leaves the upper limit open.
        std::string Says;
    } cases[] = {
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is not a whole number"},
        {{"--seed", "0x10"}, "--seed: '0x10' is not a whole number"},
        {{"--frames", "1e20"}, "--frames: '1e20' is not a whole number from 0 to 9223372036854775807"},
        {{"--frames", "-1"}, "--frames: '-1' is not a whole number"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a number from 0 to 1e+09"},
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a number"},
        {{"--seconds", "1e300"}, "--seconds: '1e300' is not a number"},
        {{"--at-frame", "0"}, "--at-frame: '0' is not a whole number from 1 to"},
        {{"--at-frame", "abc"}, "--at-frame: 'abc' is not a whole number"},
        {{"--data-dir", ""}, "--data-dir: the value is empty"},
        {{"--scene", ""}, "--scene: the value is empty"},
        {{"--log-file", ""}, "--log-file: the value is empty"},
        {{"--screenshot", ""}, "--screenshot: the value is empty"},
        {{"--window", ""}, "--window: the value is empty"},
        {{"level", "--index", "-3"}, "--index: '-3' is not a whole number from 0 to 2147483646"},
        {{"level", "--index", "1", "--seed", "-1"}, "--seed: '-1' is not a whole number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"quellar3d"};
        const bool subcommand = c.Args.front() == "level";
        // One headless frame keeps the run short should a bad value be accepted. The case's own
        // arguments follow, so "--frames" then stands twice, first with 1 and then with the bad
        // value. The level subcommand goes without this prefix.
        if (!subcommand) args.insert(args.end(), {"--headless", "--frames", "1", "--data-dir", data});
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(c.Says);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = app::App::Main(args);
        // Both captures have to end in every pass, because GoogleTest allows only one capture per
        // stream at a time.
        const std::string out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_NE(out.find(c.Says), std::string::npos) << out;
        EXPECT_EQ(out.find("17976931348623157"), std::string::npos) << "no double range in the message";
    }
    // The largest seed and whole counts are fine.
    EXPECT_EQ(app::App::Main(std::vector<std::string>{"quellar3d", "--headless", "--frames", "2", "--seconds", "0.5",
                                                      "--seed", "18446744073709551615", "--data-dir", data}),
              0);
}
