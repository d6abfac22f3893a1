#pragma once
#include "engine/device/DeviceInfo.hpp"
#include "engine/device/IReachability.hpp"
#include "engine/device/IUrlOpener.hpp"
#include "engine/device/IVibrator.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::device {

// The device services the game asks for, behind one object bound in the project context:
// vibration, network reachability, device facts, opening a URL and quitting the app. Each
// service that reaches the outside world is an interface, so tests and headless runs substitute
// their own. Main thread only.
class Device {
public:
    struct Backends {
        std::unique_ptr<IVibrator> Vibrator;
        std::unique_ptr<IReachability> Reachability;
        std::unique_ptr<IUrlOpener> UrlOpener;
    };

    // SDL haptics, the interface list and SDL_OpenURL: what a windowed run uses.
    static Backends PlatformBackends();
    // Vibration as a log line, the interface list, and URLs recorded instead of opened.
    static Backends HeadlessBackends();

    // Missing backends are filled in from HeadlessBackends().
    Device(Backends backends, DeviceInfo info);
    // The headless backends and the facts of this machine.
    Device();

    void Vibrate();
    bool IsNetworkReachable() const;

    const std::string& DeviceModel() const { return _info.Model; }
    const std::string& OperatingSystem() const { return _info.OperatingSystem; }
    // The language as an ISO 639-1 code ("en") and as its English name ("English").
    const std::string& SystemLanguage() const { return _info.Language; }
    std::string SystemLanguageName() const { return LanguageName(_info.Language); }
    const std::string& AppVersion() const { return _info.AppVersion; }

    // Opens an http, https or mailto URL through the URL opener. Any other scheme (or a text
    // without one) is refused with an error log line naming the scheme; returns false then.
    bool OpenUrl(std::string_view url);

    // The runtime registers what quitting means (ending the frame loop); Quit() calls it.
    // Without a handler Quit() only writes an error line.
    void SetQuitHandler(std::function<void()> handler);
    void Quit();

    IVibrator& Vibrator() { return *_backends.Vibrator; }
    IReachability& Reachability() { return *_backends.Reachability; }
    IUrlOpener& UrlOpener() { return *_backends.UrlOpener; }

private:
    Backends _backends;
    DeviceInfo _info;
    std::function<void()> _quitHandler;
};

} // namespace engine::device
