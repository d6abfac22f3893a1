#pragma once
#include <string>
#include <string_view>

namespace engine::device {

// Facts about the device that the game writes into its support mail.
struct DeviceInfo {
    std::string Model; // e.g. "LENOVO 20XW" from DMI, or the machine type ("x86_64")
    std::string OperatingSystem; // e.g. "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64 x86_64)"
    std::string Language; // ISO 639 code of the first preferred language, "en" when unknown
    std::string AppVersion; // engine::device::AppVersion

    // Reads the facts of the machine the game runs on.
    static DeviceInfo Query();
};

// The first preferred language of the user (SDL_GetPreferredLocales), "en" when the system
// names none (or only the "C"/"POSIX" locale). Read anew at every call.
std::string SystemLanguage();

// The English name of an ISO 639-1 language code ("de" -> "German"; case does not matter), for
// texts meant for people such as the support mail; a code it does not know is returned as given.
std::string LanguageName(std::string_view code);

} // namespace engine::device
