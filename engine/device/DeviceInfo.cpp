/*
 * Gathers facts about a Linux machine from DMI files, uname, the os-release file and SDL's locale
 * list. Query puts them together, and each source that yields nothing has a fallback, so a missing
 * file does not stop it. The language helpers also work alone: one picks a language code, the
 * other turns a code into an English name.
 */
#include "engine/device/DeviceInfo.hpp"

#include "engine/device/AppVersion.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <fstream>
#include <string_view>
#include <utility>

namespace engine::device {

namespace {

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A file that cannot be opened leaves the line empty, so the caller gets an empty string instead
// of an error.
std::string FirstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return Trim(line);
}

// PRETTY_NAME of /etc/os-release, without its quotes.
std::string DistributionName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    constexpr std::string_view key = "PRETTY_NAME=";
    while (std::getline(file, line)) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = Trim(line.substr(key.size()));
        // The length check keeps a lone quote character from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

DeviceInfo DeviceInfo::Query() {
    DeviceInfo info;
    // The structure's texts are used only if uname succeeded; otherwise SDL's platform name takes
    // their place.
    utsname system{};
    const bool haveUname = uname(&system) == 0;

    const std::string vendor = FirstLineOf("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
    // Trimming the joined text removes the space left over when one of the two parts is empty, and
    // leaves nothing when both are.
    info.Model = Trim(vendor + " " + product);
    if (info.Model.empty()) info.Model = haveUname ? system.machine : SDL_GetPlatform();

    const std::string kernel =
        haveUname ? std::string(system.sysname) + " " + system.release + " " + system.machine : SDL_GetPlatform();
    const std::string distribution = DistributionName();
    info.OperatingSystem = distribution.empty() ? kernel : distribution + " (" + kernel + ")";

    info.Language = SystemLanguage();
    info.AppVersion = std::string(engine::device::AppVersion);
    return info;
}

std::string SystemLanguage() {
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null. The loop also stops at the first
        // accepted code, so the user's order of preference decides.
        for (const SDL_Locale* locale = locales; locale->language && language.empty(); ++locale) {
            const std::string_view code = locale->language;
            if (!code.empty() && code != "C" && code != "POSIX") language = code;
        }
        // Freed only after the chosen code was copied into the string, since the view points into
        // this block.
        SDL_free(locales);
    }
    return language.empty() ? "en" : language;
}

std::string LanguageName(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"bn", "Bengali"},
        {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},    {"fa", "Persian"},
        {"fi", "Finnish"},   {"fo", "Faroese"},    {"fr", "French"},     {"ga", "Irish"},     {"gl", "Galician"},
        {"he", "Hebrew"},    {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"}, {"id", "Indonesian"},
        {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"lt", "Lithuanian"},
        {"lv", "Latvian"},   {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},     {"nn", "Norwegian"},
        {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
        {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},   {"sw", "Swahili"},
        {"ta", "Tamil"},     {"th", "Thai"},       {"tl", "Tagalog"},    {"tr", "Turkish"},   {"uk", "Ukrainian"},
        {"ur", "Urdu"},      {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // The table holds lower-case codes, so "DE" is lowered to "de" before the search and finds
    // "German".
    std::string lower(code);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [known, name] : names)
        if (known == lower) return std::string(name);
    // Gives back the caller's spelling, not the lowered copy. Only whole codes match, so "en-US"
    // also comes back unchanged.
    return std::string(code);
}

} // namespace engine::device
