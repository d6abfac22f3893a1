#include "game/manager/AdsMediation.hpp"

#include "engine/base/Log.hpp"

namespace zem::quellar::manager {

void AdsMediation::Construct(RateTracker& rateTracker, engine::di::SignalBus& signalBus,
                             model::remote::RemoteDataModel& remoteDataModel) {
    _rateTracker = &rateTracker;
    _signalBus = &signalBus;
    _remoteDataModel = &remoteDataModel;
}

void AdsMediation::ShowBanner() {
    engine::Log::Error("Showing Banner");
    _bannerShown = true;
}

void AdsMediation::HideBanner() {
    engine::Log::Error("Hiding Banner");
    _bannerShown = false;
}

} // namespace zem::quellar::manager
