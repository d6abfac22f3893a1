#pragma once
// Installer: fills a container with bindings. A context runs its installers in the order they
// were added, each once; an installer may be a plain object or a scene component (it then also
// derives from engine::Component). Installers with a Construct method are injected just before
// their InstallBindings runs, from what earlier installers bound.
namespace engine::di {

class DiContainer;
class SignalBus;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;

protected:
    Installer() = default;
    Installer(const Installer&) = default;
    Installer& operator=(const Installer&) = default;

    // The container being installed into; a DiError when called outside installation.
    DiContainer& Container() const;
    // The signal bus of that container's context (resolved from the container).
    SignalBus& Signals() const;

private:
    friend class DiContainer;
    friend class Context;
    // Runs InstallBindings against `container`.
    void RunInstall(DiContainer& container);

    DiContainer* _container = nullptr;
};

} // namespace engine::di
