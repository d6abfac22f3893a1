/*
 * Turns a JSON settings text into a LocalServicesConfig, starting from the struct's defaults and
 * overwriting only the entries that pass a check. Load finds and reads the file, Parse walks the
 * known sections, and the Reader helper checks one entry at a time. A check leaves its target
 * alone when the key is absent or wrong, so one bad entry does not affect the others. Keys that
 * are not asked for are ignored without a log line.
 */
#include "engine/services/LocalServicesConfig.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <sstream>
#include <utility>

namespace engine::services {

namespace {

// The names accepted in the file are the ToString texts of these values; a status left out of this
// list would be refused as unknown.
constexpr std::array<DependencyStatus, 8> Statuses{
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableOther,
};

// Holds only a view of the source name, so the text behind it must outlive the reader. Parse keeps
// to this by using its reader only within the call.
class Reader {
public:
    explicit Reader(std::string_view source) : _source(source) {}

    void Seconds(const nlohmann::json& section, std::string_view path, const char* key, float& value) const {
        // The limit of 1e7 seconds is about 115 days.
        Number(section, path, key, value, 0.0, 1e7);
    }
    void Share(const nlohmann::json& section, std::string_view path, const char* key, float& value) const {
        Number(section, path, key, value, 0.0, 1.0);
    }
    void Flag(const nlohmann::json& section, std::string_view path, const char* key, bool& value) const {
        const auto found = section.find(key);
        if (found == section.end()) return;
        if (found->is_boolean())
            value = found->get<bool>();
        else
            Bad(path, key, "is not true or false");
    }
    void Status(const nlohmann::json& section, std::string_view path, const char* key, DependencyStatus& value) const {
        const auto found = section.find(key);
        if (found == section.end()) return;
        if (found->is_string()) {
            // The match is exact, including case: "available" fits no name and falls through to
            // the error, as does a value that is not a string.
            for (const DependencyStatus status : Statuses) {
                if (found->get<std::string>() == ToString(status)) {
                    value = status;
                    return;
                }
            }
        }
        Bad(path, key, "is not a dependency status (Available, UnavailableDisabled, ...)");
    }
    // Null covers both an absent section, which is silent, and one of the wrong kind, which is
    // logged. The pointer refers into root and is valid only while root lives unchanged.
    const nlohmann::json* Section(const nlohmann::json& root, const char* key) const {
        const auto found = root.find(key);
        if (found == root.end()) return nullptr;
        if (found->is_object()) return &*found;
        Bad("", key, "is not an object");
        return nullptr;
    }

private:
    // Both ends are included, and whole numbers are accepted as well as fractions. With the limits
    // 0 and 1, a fillRate of 1.5 is logged as "ads.fillRate" and the float keeps what it held.
    void Number(const nlohmann::json& section, std::string_view path, const char* key, float& value, double min,
                double max) const {
        const auto found = section.find(key);
        if (found == section.end()) return;
        if (found->is_number()) {
            const double number = found->get<double>();
            if (std::isfinite(number) && number >= min && number <= max) {
                value = static_cast<float>(number);
                return;
            }
        }
        Bad(path, key, fmt::format("is not a number from {0} to {1}", Format(min), Format(max)));
    }
    // The stream's default form keeps the message short: 1.0 prints as 1, and 1e7 as 1e+07.
    static std::string Format(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    void Bad(std::string_view path, std::string_view key, const std::string& problem) const {
        Log::Error("{0}: \"{1}{2}\" {3}; keeping its default", _source, path, key, problem);
    }

    std::string_view _source;
};

} // namespace

LocalServicesConfig LocalServicesConfig::Load(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FileName;
    std::error_code error;
    // An empty folder or an absent file gives the defaults without a log line. A dangling link
    // counts as present and goes on to the read.
    if (folder.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) return {};
    std::string problem;
    const std::optional<std::string> text = RegularFile::Read(path, problem);
    if (!text) {
        Log::Error("{0}; the local services keep their defaults", problem);
        return {};
    }
    return Parse(*text, path.string());
}

LocalServicesConfig LocalServicesConfig::Parse(std::string_view json, std::string_view source) {
    LocalServicesConfig config;
    nlohmann::json root;
    try {
        root = ParseJson(json);
    } catch (const std::exception& error) {
        Log::Error("{0}: not JSON ({1}); the local services keep their defaults", source, error.what());
        return config;
    }
    if (!root.is_object()) {
        Log::Error("{0}: not a JSON object; the local services keep their defaults", source);
        return config;
    }
    const Reader reader(source);
    // Unset means no override, which differs from false, so there is no bool default for Flag to
    // keep and the entry has a message of its own.
    if (const auto found = root.find("reachable"); found != root.end()) {
        if (found->is_boolean())
            config.Reachable = found->get<bool>();
        else
            Log::Error("{0}: \"reachable\" is not true or false; the device's own network check is used", source);
    }
    if (const nlohmann::json* analytics = reader.Section(root, "analytics")) {
        auto& a = config.Analytics;
        reader.Seconds(*analytics, "analytics.", "dependencyCheckSeconds", a.DependencyCheckSeconds);
        reader.Status(*analytics, "analytics.", "dependencyStatus", a.Status);
        reader.Seconds(*analytics, "analytics.", "fetchSeconds", a.FetchSeconds);
        reader.Flag(*analytics, "analytics.", "fetchFails", a.FetchFails);
    }
    if (const nlohmann::json* ads = reader.Section(root, "ads")) {
        auto& a = config.Ads;
        reader.Seconds(*ads, "ads.", "initSeconds", a.InitSeconds);
        reader.Seconds(*ads, "ads.", "loadSeconds", a.LoadSeconds);
        reader.Share(*ads, "ads.", "fillRate", a.FillRate);
        reader.Share(*ads, "ads.", "bannerFillRate", a.BannerFillRate);
        reader.Seconds(*ads, "ads.", "expirySeconds", a.ExpirySeconds);
        reader.Seconds(*ads, "ads.", "interstitialSeconds", a.InterstitialSeconds);
        reader.Seconds(*ads, "ads.", "rewardedSeconds", a.RewardedSeconds);
    }
    return config;
}

} // namespace engine::services
