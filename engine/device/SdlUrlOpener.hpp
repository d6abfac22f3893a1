#pragma once
#include "engine/device/IUrlOpener.hpp"

namespace engine::device {

// Opens URLs with SDL_OpenURL (the desktop's browser or mail client); a failure is logged as an
// error with SDL's reason.
class SdlUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

} // namespace engine::device
