/*
 * Turns a consent status into its enumerator's name as static text; a value outside the
 * enumerators reads the same as Unknown.
 */
#include "engine/services/IAdsService.hpp"

namespace engine::services {

const char* ToString(ConsentStatus status) noexcept {
    switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::Denied: return "Denied";
    case ConsentStatus::DoNotTrack: return "DoNotTrack";
    case ConsentStatus::PotentialWhitelist: return "PotentialWhitelist";
    case ConsentStatus::Consented: return "Consented";
    }
    return "Unknown";
}

} // namespace engine::services
