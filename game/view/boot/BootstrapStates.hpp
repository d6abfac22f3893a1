#pragma once
// The six states of the boot state machine (see BootstrapMediator.hpp).
#include "game/view/boot/BootstrapMediator.hpp"

namespace zem::quellar::view {

// Loads "popup", then sets PopupLoaded; a failed load is logged and the boot stays here.
class BootstrapMediator::BootstrapStateLoadPopup final : public BootstrapMediator::BootstrapState {
public:
    using BootstrapState::BootstrapState;
    void OnStateEnter() override;
};

// Hands the authored level metadata to the static-data load, then sets StaticDataLoaded.
class BootstrapMediator::BootstrapStateLoadStaticData final : public BootstrapMediator::BootstrapState {
public:
    using BootstrapState::BootstrapState;
    void OnStateEnter() override;
};

// Reads the stored record: on success MainHub and the record's volumes; on any failure UserNotFound.
class BootstrapMediator::BootstrapStateLoadUserData final : public BootstrapMediator::BootstrapState {
public:
    using BootstrapState::BootstrapState;
    void OnStateEnter() override;
};

// Stores the authored start record, with the project's default volumes written into it first, as
// the live record; then prepares the rating bookkeeping and sets StaticDataLoaded to read it back.
class BootstrapMediator::BootstrapStateCreateUserData final : public BootstrapMediator::BootstrapState {
public:
    explicit BootstrapStateCreateUserData(BootstrapMediator& mediator);
    void OnStateEnter() override;

private:
    model::remote::RemoteDataModel& _remoteDataModel;
};

// Shows the loading view and the banner, loads "mainhub" and hides the view once it is loaded;
// unloads "mainhub" on exit.
class BootstrapMediator::BootstrapStateMainHub final : public BootstrapMediator::BootstrapState {
public:
    using BootstrapState::BootstrapState;
    void OnStateEnter() override;
    void OnStateExit() override;
};

// Shows the loading view, loads "gameplay" and hides the view once it is loaded; unloads
// "gameplay" on exit.
class BootstrapMediator::BootstrapStateGamePlay final : public BootstrapMediator::BootstrapState {
public:
    using BootstrapState::BootstrapState;
    void OnStateEnter() override;
    void OnStateExit() override;
};

} // namespace zem::quellar::view
