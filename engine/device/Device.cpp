#include "engine/device/Device.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/InterfaceReachability.hpp"
#include "engine/device/RecordingUrlOpener.hpp"
#include "engine/device/SdlUrlOpener.hpp"
#include "engine/device/SdlVibrator.hpp"
#include "engine/device/UrlScheme.hpp"
#include "engine/device/WebAddress.hpp"

#include <utility>

namespace engine::device {

Device::Backends Device::PlatformBackends() {
    return Backends{std::make_unique<SdlVibrator>(), std::make_unique<InterfaceReachability>(),
                    std::make_unique<SdlUrlOpener>()};
}

Device::Backends Device::HeadlessBackends() {
    // A headless run never touches the haptic devices of the machine it runs on (a test run on
    // a desk with a game pad would rumble it): vibration is the information line only.
    class LogVibrator final : public IVibrator {
    public:
        void Vibrate() override { Log::Info("Vibrate"); }
    };
    return Backends{std::make_unique<LogVibrator>(), std::make_unique<InterfaceReachability>(),
                    std::make_unique<RecordingUrlOpener>()};
}

Device::Device(Backends backends, DeviceInfo info) : _backends(std::move(backends)), _info(std::move(info)) {
    // Vibrate, IsNetworkReachable, OpenUrl and the reference accessors dereference their backend
    // unchecked, so none may be null once construction ends.
    if (!_backends.Vibrator || !_backends.Reachability || !_backends.UrlOpener) {
        Backends fallback = HeadlessBackends();
        // Only the missing backends are replaced; those the caller supplied stay, and unused
        // fallbacks are destroyed with the local set.
        if (!_backends.Vibrator) _backends.Vibrator = std::move(fallback.Vibrator);
        if (!_backends.Reachability) _backends.Reachability = std::move(fallback.Reachability);
        if (!_backends.UrlOpener) _backends.UrlOpener = std::move(fallback.UrlOpener);
    }
}

Device::Device() : Device(HeadlessBackends(), DeviceInfo::Query()) {}

void Device::Vibrate() {
    _backends.Vibrator->Vibrate();
}

bool Device::IsNetworkReachable() const {
    return _backends.Reachability->IsReachable();
}

bool Device::OpenUrl(std::string_view url) {
    const auto scheme = UrlScheme(url);
    if (!scheme) {
        Log::Error("Refusing to open \"{0}\": it has no URL scheme", WebAddress::Printable(url));
        return false;
    }
    if (!IsAllowedUrlScheme(*scheme)) {
        Log::Error("Refusing to open a URL with scheme \"{0}\": only http, https and mailto are allowed",
                   WebAddress::Printable(*scheme));
        return false;
    }
    // The opener gets the text as it stands: what it cannot mean as one address is refused here.
    const auto problem = *scheme == "mailto" ? WebAddress::MailLinkProblem(url) : WebAddress::Problem(url);
    if (problem) {
        Log::Error("Refusing to open \"{0}\": it {1}", WebAddress::Printable(url), *problem);
        return false;
    }
    return _backends.UrlOpener->Open(std::string(url));
}

void Device::SetQuitHandler(std::function<void()> handler) {
    _quitHandler = std::move(handler);
}

void Device::Quit() {
    if (!_quitHandler) {
        Log::Error("Quit requested, but no quit handler is registered");
        return;
    }
    _quitHandler();
}

} // namespace engine::device
