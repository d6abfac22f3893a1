/*
 * Tests the device layer on recording or fixed backends, so no browser opens and nothing vibrates.
 * Most device tests build a fresh Device, call it, and then look at what reached the backend or at
 * the log lines caught by a LogCapture that has to exist before the call. The rest check address
 * filtering, language detection, the app version and the data folder; where these depend on
 * environment variables, a scoped helper changes them and puts them back.
 */
#include "engine/device/Device.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/AppVersion.hpp"
#include "engine/device/DataFolder.hpp"
#include "engine/device/FixedReachability.hpp"
#include "engine/device/InterfaceReachability.hpp"
#include "engine/device/RecordingUrlOpener.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/device/SdlVibrator.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <SDL.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

using engine::LogCapture;
using engine::LogLevel;
using namespace engine::device;

namespace {

// Device takes over the backends, and the three raw pointers only look into them. They must not be
// used once the device member is gone.
struct TestDevice {
    RecordingVibrator* vibrator;
    FixedReachability* reachability;
    RecordingUrlOpener* opener;
    Device device;

    static TestDevice Make() {
        auto vibrator = std::make_unique<RecordingVibrator>();
        auto reachability = std::make_unique<FixedReachability>(true);
        auto opener = std::make_unique<RecordingUrlOpener>();
        // The raw pointers are taken before the moves below, which leave the unique_ptrs null.
        auto* v = vibrator.get();
        auto* r = reachability.get();
        auto* o = opener.get();
        return TestDevice{v, r, o,
                          Device(Device::Backends{std::move(vibrator), std::move(reachability), std::move(opener)},
                                 DeviceInfo{"Model", "OS", "en", "0.1.0"})};
    }
};

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
public:
    // A null value unsets the variable. The old value is copied into a string, because the pointer
    // from getenv may stop being valid once the environment changes.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Undoing in reverse makes the first saved value win when a name was set twice: with x in
        // place, Set a and Set b save x and a, and the way back writes a, then x.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    // nullopt records that the variable was not set, which is different from being set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace

TEST(Device, OpenUrlPassesOnlyHttpHttpsAndMailto) {
    struct Case {
        const char* url;
        bool opened;
        const char* errorNames; // text the refusal line must contain
    };
    // Schemes match in any letter case, and the refusal names them in lower case: "Intent" is
    // reported as "intent". The line break in a refused URL must show up in the log as the text
    // \x0A, which keeps the message on one line.
    const Case cases[] = {
        {"https://zemworks.example/termsofuse", true, nullptr},
        {"http://zemworks.example/policy", true, nullptr},
        {"HTTPS://ZEMWORKS.EXAMPLE/", true, nullptr},
        {"mailto:support@zemworks.example?subject=Quellar%203D%20Support%20Mail&body=a%20b", true, nullptr},
        {"file:///etc/passwd", false, "\"file\""},
        {"javascript:alert(1)", false, "\"javascript\""},
        {"market://details?id=com.ZemWorks.Quellar3D", false, "\"market\""},
        {"Intent://scan/#Intent;end", false, "\"intent\""},
        {"www.zemworks.example", false, "has no URL scheme"},
        {" https://leading.space", false, "has no URL scheme"},
        {"://no-scheme", false, "has no URL scheme"},
        {"", false, "has no URL scheme"},
        // What the opener would take for something else: a second line, another host, a second
        // recipient, characters a URL must encode.
        {"https://x.example\nfile:///etc/passwd/termsofuse", false, "x.example\\x0Afile"},
        {"https://site@other.example/policy", false, "user-info"},
        {"https://x.example/a b", false, "space"},
        {"https://x.example/\"onload", false, "percent-encode"},
        {"https://x.example:99999/", false, "port"},
        {"mailto:a@zemworks.example,b@other.example?subject=x", false, "more than one"},
        {"mailto:a@zemworks.example?subject=a b", false, "space"},
        {"https://[::1]:8080/termsofuse?x=%20#top", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new device for each case leaves its opener's list holding this case's URL at most.
        TestDevice test = TestDevice::Make();
        LogCapture capture;
        EXPECT_EQ(test.device.OpenUrl(c.url), c.opened);
        if (c.opened) {
            // The URL must arrive exactly as given, so the upper-case HTTPS one is not rewritten.
            EXPECT_EQ(test.opener->OpenedUrls(), std::vector<std::string>{c.url});
            EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        } else {
            EXPECT_TRUE(test.opener->OpenedUrls().empty());
            // errorNames is null in the rows that open, so it may be read only in this branch.
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.errorNames));
        }
    }
}

TEST(Device, QuitCallsTheRegisteredHandlerAndComplainsWithoutOne) {
    TestDevice test = TestDevice::Make();
    {
        LogCapture capture;
        test.device.Quit();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "no quit handler"));
    }
    int quits = 0;
    test.device.SetQuitHandler([&] { ++quits; });
    test.device.Quit();
    EXPECT_EQ(quits, 1);
}

TEST(Device, ServicesReachTheirBackends) {
    TestDevice test = TestDevice::Make();
    test.device.Vibrate();
    test.device.Vibrate();
    EXPECT_EQ(test.vibrator->Count(), 2);
    EXPECT_TRUE(test.device.IsNetworkReachable());
    // The change is made behind the device's back, so the next call passes only if it asks the
    // backend again and doesn't keep its first answer.
    test.reachability->SetReachable(false);
    EXPECT_FALSE(test.device.IsNetworkReachable());
}

TEST(Device, WithoutAHapticDeviceVibrationIsAnInformationLine) {
    {
        LogCapture capture;
        Device(Device::HeadlessBackends(), DeviceInfo{}).Vibrate();
        EXPECT_TRUE(capture.ContainsExact(LogLevel::Info, "Vibrate"));
    }
    // SDL counts subsystem starts, so the successful one is paired with a quit. If the start
    // fails, there is no haptic device to disturb and the test goes on. A skip leaves the headless
    // check above already done.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        const int haptics = SDL_NumHaptics();
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        if (haptics > 0) GTEST_SKIP() << "this machine has a haptic device; SdlVibrator would really vibrate";
    }
    LogCapture capture;
    SdlVibrator vibrator;
    vibrator.Vibrate();
    EXPECT_TRUE(capture.ContainsExact(LogLevel::Info, "Vibrate"));
}

TEST(InterfaceReachability, CountsOnlyRunningNonLoopbackInterfacesWithRoutableAddresses) {
    auto v4 = [](const char* text) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, text, &address.sin_addr);
        return address;
    };
    auto v6 = [](const char* text) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        inet_pton(AF_INET6, text, &address.sin6_addr);
        return address;
    };
    // Both flags are needed: the "interface down" and "no carrier" rows each carry just one of
    // them and must be refused.
    constexpr unsigned Up = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        unsigned flags;
        sockaddr_storage address;
        bool usable;
    };
    // sockaddr_storage is large and aligned enough for either family. The copy keeps the family
    // field in place, so the address can later be read through a sockaddr pointer.
    auto store = [](const auto& address) {
        sockaddr_storage storage{};
        std::memcpy(&storage, &address, sizeof address);
        return storage;
    };
    // The "loopback address" row leaves out IFF_LOOPBACK, so the address alone has to rule it out.
    const Case cases[] = {
        {"wifi v4", Up, store(v4("192.168.1.20")), true},
        {"global v6", Up, store(v6("2001:db8::5")), true},
        {"loopback interface", Up | IFF_LOOPBACK, store(v4("127.0.0.1")), false},
        {"loopback address", Up, store(v4("127.0.0.1")), false},
        {"interface down", IFF_RUNNING, store(v4("10.0.0.2")), false},
        {"no carrier", IFF_UP, store(v4("10.0.0.2")), false},
        {"v4 link-local only", Up, store(v4("169.254.3.4")), false},
        {"v6 link-local only", Up, store(v6("fe80::1")), false},
        {"unspecified", Up, store(v4("0.0.0.0")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InterfaceReachability::IsUsableAddress(c.flags, reinterpret_cast<const sockaddr*>(&c.address)),
                  c.usable);
    }
    // getifaddrs may list an interface without an address, which arrives as a null pointer.
    EXPECT_FALSE(InterfaceReachability::IsUsableAddress(Up, nullptr));
}

TEST(DeviceInfo, LanguageComesFromTheUsersLocaleWithEnglishAsFallback) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {{"de_DE.UTF-8", "de"}, {"pt_BR", "pt"}, {"C", "en"}, {"POSIX", "en"}, {nullptr, "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        ScopedEnvironment environment;
        // These variables can take precedence over LANG, so they are cleared first. The
        // environment object lives for one pass and restores everything before the next case.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.Set(name, nullptr);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(SystemLanguage(), c.expected);
    }
}

TEST(DeviceInfo, LanguageNamesAreEnglishAndUnknownCodesPassThrough) {
    EXPECT_EQ(LanguageName("en"), "English");
    EXPECT_EQ(LanguageName("DE"), "German");
    EXPECT_EQ(LanguageName("zh"), "Chinese");
    // A code without a known name comes back as it was given, and so does the empty string.
    EXPECT_EQ(LanguageName("tlh"), "tlh");
    EXPECT_EQ(LanguageName(""), "");
}

TEST(DeviceInfo, DescribesThisMachineAndCarriesTheProjectVersion) {
    const DeviceInfo info = DeviceInfo::Query();
    EXPECT_FALSE(info.Model.empty());
    EXPECT_NE(info.OperatingSystem.find("Linux"), std::string::npos) << info.OperatingSystem;
    EXPECT_FALSE(info.Language.empty());

    // The app version is kept by hand beside the project version: catch the two drifting apart.
    const std::filesystem::path root = QUELLAR_TEST_SOURCE_DIR;
    // The file is read when the test runs, so the source tree must still be at the path built in.
    std::ifstream cmake(root / "CMakeLists.txt");
    ASSERT_TRUE(cmake) << "no CMakeLists.txt under \"" << root.string() << "\"";
    const std::string text{std::istreambuf_iterator<char>(cmake), std::istreambuf_iterator<char>()};
    std::smatch match;
    // The pattern wants VERSION straight after a project name made of word characters:
    // project(Name VERSION 0.1.0 captures 0.1.0.
    ASSERT_TRUE(std::regex_search(text, match, std::regex(R"(project\(\s*\w+\s+VERSION\s+([0-9.]+))")));
    EXPECT_EQ(match[1].str(), AppVersion);
    EXPECT_EQ(info.AppVersion, AppVersion);
}

TEST(DataFolder, IsThePerUserFolderAndExists) {
    engine::device::testing::TempFolder home;
    ScopedEnvironment environment;
    // environment is declared after home, so it is destroyed first and the variable stops pointing
    // at the temporary folder before that goes.
    environment.Set("XDG_DATA_HOME", home.Path().c_str());
    const std::filesystem::path folder = DefaultDataFolder();
    // Joining an empty last part adds a trailing separator, and path comparison notices it, so the
    // returned folder must end in one too.
    EXPECT_EQ(folder, home.Path() / "ZemWorks" / "Quellar3D" / "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}
