#pragma once
// RateMeDialogView: the rating dialog of the popup scene, shown when the game asks for a rating
// (AppReviewSignal). A row of star toggles, submit (enabled once a star is chosen), later and
// never; a submit of fewer than four stars opens the feedback panel, whose text goes to the
// support address (a project setting) as a mail, instead of sending the player to the store.
// The authored layout binds the controls: star toggle n calls OnStarClicked(n) (n from 1), the
// buttons OnSubmitClicked, OnLaterClicked, OnNeverClicked, the feedback panel's send and cancel
// buttons SendMail and OnCancel.
// While shown it counts in the project's DialogsShown.
// (The collaborators are complete types here: adding the component instantiates its injection.)
#include "core/IProjectSettings.hpp"
#include "core/model/PopupSystemDataModel.hpp"
#include "engine/device/Device.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/RateTracker.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zem::quellar::view::popup {

class RateMeDialogView final : public engine::Component {
public:
    static constexpr const char* MailSubject = "Quellar 3D Support Mail";
    // Fewer stars than this ask for feedback instead of a store rating.
    static constexpr int32_t StoreRatingStars = 4;

    // Authored.
    engine::ui::Button* SubmitButton = nullptr;
    std::vector<engine::ui::Toggle*> Toggles;
    engine::GameObject* FeedBack = nullptr;
    engine::ui::InputField* InputField = nullptr;

    void Construct(manager::RateTracker& rateTracker, manager::AnalyticsManager& analyticsManager,
                   engine::device::Device& device, const zem::core::IProjectSettings& settings,
                   zem::core::model::PopupSystemDataModel& popupSystemDataModel);

    // The dialog's first frame hides the feedback panel.
    void Start() override;

    // No star lit, submit disabled, then visible.
    void Show();
    void Hide();
    bool IsShown() const;
    void OnStarClicked(int32_t starNo);
    void OnNeverClicked();
    void OnLaterClicked();
    void OnSubmitClicked();
    // Opens "mailto:<support>?subject=...&body=..." with the feedback and the device's facts.
    void SendMail();
    void OnCancel();

    int32_t StarsSelected() const noexcept { return _starsSelected; }
    // Form encoding in UTF-8 (a space as "+"), then every "+" as "%20", so mail clients show
    // spaces as spaces.
    static std::string MyEscapeURL(std::string_view url);

private:
    void Reset();
    // Keeps DialogsShown in step with whether this dialog is up.
    void SetCounted(bool shown);

    manager::RateTracker* _rateTracker = nullptr;
    manager::AnalyticsManager* _analyticsManager = nullptr;
    engine::device::Device* _device = nullptr;
    zem::core::model::PopupSystemDataModel* _popupSystemDataModel = nullptr;
    bool _counted = false;
    std::string _supportEmail;
    int32_t _starsSelected = 0;
};

} // namespace zem::quellar::view::popup
