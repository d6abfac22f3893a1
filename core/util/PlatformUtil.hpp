#pragma once
// The platform the game runs on, as the lower-case identifiers the analytics and back-end
// services expect.
//
// Identifiers: "android", "iphoneplayer", "osxplayer", "windowsplayer", "linuxplayer",
// "webglplayer", and "unknownplayer" for a build target none of these describes. This build
// knows its platform at compile time; a Linux build (desktop or headless) is "linuxplayer".
// Editor platforms report as the player of their system where the services know no editor
// (macOS and Windows); the Linux editor keeps its own identifier, "linuxeditor".
#include <cstdint>
#include <string>

namespace zem::core::util {

enum class ERuntimePlatform : std::int32_t {
    Unknown,
    Android,
    IPhonePlayer,
    OSXPlayer,
    OSXEditor,
    WindowsPlayer,
    WindowsEditor,
    LinuxPlayer,
    LinuxEditor,
    WebGLPlayer,
};

class PlatformUtil {
public:
    // The platform of this build.
    static ERuntimePlatform GetRuntimePlatform() noexcept;

    // The identifier of this build's platform ("linuxplayer" on Linux).
    static std::string GetPlatformString();
    // The identifier of `platform`, with the editor platforms mapped as described above.
    static std::string GetPlatformString(ERuntimePlatform platform);

    // "ios" on iPhone, "android" on Android, "not-supported" elsewhere (Linux included).
    static std::string GetGamesparksDeviceOS();
    static std::string GetGamesparksDeviceOS(ERuntimePlatform platform);
};

} // namespace zem::core::util
