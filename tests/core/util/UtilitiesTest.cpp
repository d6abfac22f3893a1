/*
 * Checks the small helpers for colours, time spans, MD5 digests, platform names and the screen's
 * safe area. Most are called with fixed input and compared with fixed results; the time helper is
 * measured against the system clock. The MD5 tests write real files into a folder that their
 * fixture makes before each test and deletes after it. The safe-area test changes the size and
 * safe area held by Screen and has to put them back before it ends.
 */
#include "core/util/ColorUtil.hpp"
#include "core/util/DateTimeUtil.hpp"
#include "core/util/Md5Util.hpp"
#include "core/util/PlatformUtil.hpp"
#include "core/util/ScreenUtil.hpp"
#include "engine/base/Error.hpp"
#include "engine/render/Screen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace zem::core::util;
using engine::render::Color;

// Compares each channel within a tolerance, because values such as 0.2 or 0.45 have no exact float
// form and the blend rounds.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(ColorUtil, TintPullsTowardsTintByItsDarkness) {
    const Color source{0.2f, 0.4f, 0.6f, 1.0f};
    // White has weight 0, so the colour stays as it was. Alpha is not blended but multiplied: 1.0
    // * 0.5 = 0.5.
    ExpectColorNear(ColorUtil::Tint(source, {1.0f, 1.0f, 1.0f, 0.5f}), {0.2f, 0.4f, 0.6f, 0.5f});
    // Black has weight 1 and replaces the colour completely.
    ExpectColorNear(ColorUtil::Tint(source, {0.0f, 0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, 0.0f, 1.0f});
    // Tint (1, 0.5, 0): weight 0.5, halfway from the source to the tint.
    ExpectColorNear(ColorUtil::Tint({0.2f, 0.4f, 0.6f, 0.8f}, {1.0f, 0.5f, 0.0f, 0.5f}), {0.6f, 0.45f, 0.3f, 0.4f});
}

TEST(DateTimeUtil, SpanToUtcTimeIsSignedDistanceFromNow) {
    using namespace std::chrono;
    // Read once, before the helper reads its own clock. The helper's "now" is therefore the same
    // or slightly later, which makes one hour the upper bound for the span ahead; the minute below
    // it leaves room for a slow machine.
    const std::int64_t nowMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const milliseconds ahead = DateTimeUtil::GetTimeSpanToUtcTime(nowMs + 3'600'000);
    EXPECT_LE(ahead, hours(1));
    EXPECT_GT(ahead, hours(1) - minutes(1));
    // A moment 60 s ago gives a span of -60 s or a little less, so it has to lie below -59 s.
    const milliseconds passed = DateTimeUtil::GetTimeSpanToUtcTime(nowMs - 60'000);
    EXPECT_LT(passed, -seconds(59));
    // The epoch itself lies about 56 years back, not hours (a local-time mix-up would show).
    EXPECT_LT(DateTimeUtil::GetTimeSpanToUtcTime(0), -hours(24 * 365 * 50));
}

class Md5UtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seed and fixture address together form the name, so two fixtures alive at once in a
        // process do not share a folder.
        _dir = std::filesystem::temp_directory_path() /
               ("md5util-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = (_dir / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode keeps line ends from being translated.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path _dir;
};

TEST_F(Md5UtilTest, DigestsFileContentInBinary) {
    EXPECT_EQ(Md5Util::CreateMd5Hash(Write("abc.txt", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Util::CreateMd5Hash(Write("empty.bin", "")), "d41d8cd98f00b204e9800998ecf8427e");
    // Bytes a text read would alter (CR LF, NUL) are digested as they stand.
    const std::string raw("a\r\n\0b", 5);
    const std::string path = Write("raw.bin", raw);
    std::ifstream in(path, std::ios::binary);
    // Confirms that the file itself holds the five raw bytes, so the digest checks below cannot
    // pass on a file that was already altered.
    ASSERT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), raw);
    // A list with one path gives the same digest as the path alone.
    EXPECT_EQ(Md5Util::CreateMd5Hash(path), Md5Util::CreateMd5Hash(std::vector<std::string>{path}));
    // Had CR LF been read as LF, both files would give the same digest.
    EXPECT_NE(Md5Util::CreateMd5Hash(path), Md5Util::CreateMd5Hash(Write("lf.bin", std::string("a\n\0b", 4))));
}

TEST_F(Md5UtilTest, ManyFilesAreDigestedInPathOrderWhateverTheListOrder) {
    const std::string b = Write("b.txt", "digest");
    const std::string a = Write("a.txt", "message ");
    // "message " + "digest": the RFC 1321 test string.
    EXPECT_EQ(Md5Util::CreateMd5Hash(std::vector<std::string>{a, b}), "f96b697d7cb7938d525a2f31aaf161d0");
    // Taken as listed, the bytes would read "digestmessage " and the digest would differ. Sorting
    // puts a.txt before b.txt in both calls.
    EXPECT_EQ(Md5Util::CreateMd5Hash(std::vector<std::string>{b, a}), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST_F(Md5UtilTest, MissingFileIsAClearError) {
    const std::string missing = (_dir / "nope.txt").string();
    // Caught by hand rather than with EXPECT_THROW, because the message must also contain the path
    // that failed.
    try {
        (void)Md5Util::CreateMd5Hash(missing);
        FAIL() << "no error for a missing file";
    } catch (const engine::Error& error) {
        EXPECT_NE(error.Message().find(missing), std::string::npos) << error.Message();
    }
    // One missing file fails the whole list, even beside a readable one; no digest of the
    // remaining files is returned.
    EXPECT_THROW((void)Md5Util::CreateMd5Hash(std::vector<std::string>{Write("ok.txt", "x"), missing}), engine::Error);
    // A folder exists as a path but has no content to digest, so it is an error too.
    EXPECT_THROW((void)Md5Util::CreateMd5Hash(_dir.string()), engine::Error);
}

TEST(PlatformUtil, IdentifiersAreLowerCaseWithEditorsReportedAsPlayers) {
    // The macOS and Windows editors map to their players, while the Linux editor keeps a name of
    // its own.
    const std::pair<ERuntimePlatform, const char*> cases[] = {
        {ERuntimePlatform::Android, "android"},
        {ERuntimePlatform::IPhonePlayer, "iphoneplayer"},
        {ERuntimePlatform::OSXEditor, "osxplayer"},
        {ERuntimePlatform::OSXPlayer, "osxplayer"},
        {ERuntimePlatform::WindowsEditor, "windowsplayer"},
        {ERuntimePlatform::LinuxPlayer, "linuxplayer"},
        {ERuntimePlatform::LinuxEditor, "linuxeditor"},
        {ERuntimePlatform::WebGLPlayer, "webglplayer"},
    };
    for (const auto& [platform, text] : cases) EXPECT_EQ(PlatformUtil::GetPlatformString(platform), text);

    EXPECT_EQ(PlatformUtil::GetGamesparksDeviceOS(ERuntimePlatform::IPhonePlayer), "ios");
    EXPECT_EQ(PlatformUtil::GetGamesparksDeviceOS(ERuntimePlatform::Android), "android");
    // The editor is not folded into a supported device here: what is neither iOS nor Android in
    // these cases gives "not-supported".
    EXPECT_EQ(PlatformUtil::GetGamesparksDeviceOS(ERuntimePlatform::OSXEditor), "not-supported");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without an argument the helpers report the platform they run on, so these results hold only
    // in a Linux build.
    EXPECT_EQ(PlatformUtil::GetPlatformString(), "linuxplayer");
    EXPECT_EQ(PlatformUtil::GetGamesparksDeviceOS(), "not-supported");
#endif
}

TEST(ScreenUtil, SafeAreaSpansFullScreenHeight) {
    engine::render::Screen::SetSize(540, 960);
    EXPECT_EQ(ScreenUtil::GetSafeArea(false), (engine::Rect{0.0f, 0.0f, 540.0f, 960.0f}));

    // A notch: x and width come from the safe area, y and height from the screen.
    engine::render::Screen::SetSafeArea({10.0f, 40.0f, 520.0f, 880.0f});
    // With the notch the rectangle is 10, 0, 520, 960: the safe area's own y of 40 and height of
    // 880 are not used.
    EXPECT_EQ(ScreenUtil::GetSafeArea(true), (engine::Rect{10.0f, 0.0f, 520.0f, 960.0f}));
    // The flag makes no difference to the result here.
    EXPECT_EQ(ScreenUtil::GetSafeArea(false), ScreenUtil::GetSafeArea(true));

    // An empty rectangle clears the notch. Without this the next check would still see x = 10 and
    // width 520 instead of the full 1080.
    engine::render::Screen::SetSafeArea({});
    engine::render::Screen::SetSize(1080, 1920);
    EXPECT_EQ(ScreenUtil::GetSafeArea(false), (engine::Rect{0.0f, 0.0f, 1080.0f, 1920.0f}));
    // Screen keeps its size in static state, so the default goes back for whatever runs later in
    // the process. The checks above are EXPECTs, which do not leave the test early, so this line
    // is reached even when one fails.
    engine::render::Screen::SetSize(engine::render::Screen::DefaultWidth, engine::render::Screen::DefaultHeight);
}

} // namespace
