/*
 * Drives the rating dialog from Show to Hide. OnStarClicked stores the choice that OnSubmitClicked
 * compares with StoreRatingStars: a lower one opens the feedback panel, another goes to the rate
 * tracker and closes the dialog. From the feedback panel, SendMail and OnCancel both close the
 * panel and the dialog. Show and Hide report to the popup system data model through SetCounted.
 */
#include "game/view/popup/RateMeDialogView.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"

namespace zem::quellar::view::popup {

void RateMeDialogView::Construct(manager::RateTracker& rateTracker, manager::AnalyticsManager& analyticsManager,
                                 engine::device::Device& device, const zem::core::IProjectSettings& settings,
                                 zem::core::model::PopupSystemDataModel& popupSystemDataModel) {
    _rateTracker = &rateTracker;
    _analyticsManager = &analyticsManager;
    _device = &device;
    _popupSystemDataModel = &popupSystemDataModel;
    _supportEmail = settings.As<model::data::ProjectSettingsRecord>().SupportEmail;
}

void RateMeDialogView::Start() {
    if (FeedBack != nullptr) FeedBack->SetActive(false);
}

void RateMeDialogView::Show() {
    Reset();
    GameObject().SetActive(true);
    SetCounted(true);
}

void RateMeDialogView::Hide() {
    GameObject().SetActive(false);
    SetCounted(false);
}

void RateMeDialogView::SetCounted(bool shown) {
    // A repeated state is ignored: two Show calls in a row raise the count once, and Hide on a
    // dialog that is not counted leaves it alone.
    if (_popupSystemDataModel == nullptr || shown == _counted) return;
    _counted = shown;
    if (shown)
        _popupSystemDataModel->OnDialogShown();
    else
        _popupSystemDataModel->OnDialogHidden();
}

bool RateMeDialogView::IsShown() const {
    return GameObject().ActiveSelf();
}

void RateMeDialogView::OnStarClicked(int32_t starNo) {
    if (SubmitButton != nullptr) SubmitButton->SetInteractable(starNo > 0);
    _starsSelected = starNo;
    // Toggle indexes start at 0, so starNo 3 turns on toggles 0, 1 and 2 and turns off the rest.
    // The setter without notification keeps these changes from being reported as clicks.
    for (std::size_t i = 0; i < Toggles.size(); ++i) Toggles[i]->SetIsOnWithoutNotify(static_cast<int32_t>(i) < starNo);
}

void RateMeDialogView::OnNeverClicked() {
    _rateTracker->DisableRate();
    _analyticsManager->LogEvent(manager::EAnalyticEvent::RateMeNeverClicked);
    Hide();
}

void RateMeDialogView::OnLaterClicked() {
    _rateTracker->AskLater();
    _analyticsManager->LogEvent(manager::EAnalyticEvent::RateMeLaterClicked);
    Hide();
}

void RateMeDialogView::OnSubmitClicked() {
    if (_starsSelected < StoreRatingStars) {
        // Asking stops for good, also when the player then cancels the mail.
        if (FeedBack != nullptr) FeedBack->SetActive(true);
        _rateTracker->DisableRate();
    } else {
        _rateTracker->SendToRating();
        Hide();
    }
    // Hide does not clear _starsSelected, which is reset at the next Show, so the event still
    // carries the submitted number.
    _analyticsManager->LogEvent(manager::EAnalyticEvent::RateMeSubmitClicked, "Stars", int64_t{_starsSelected});
}

// Percent-encodes a text in two passes: the first writes a space as "+", the second turns each "+"
// into "%20". For example "a b&c" becomes "a+b%26c" and then "a%20b%26c".
std::string RateMeDialogView::MyEscapeURL(std::string_view url) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    // Three characters per byte is the longest case, so this pass does not reallocate.
    escaped.reserve(url.size() * 3);
    for (const char c : url) {
        // Where char is signed, a byte above 127 would be negative and its shifted value no valid
        // index into Hex. As unsigned, the UTF-8 bytes C3 A9 give "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '*';
        if (unreserved) {
            escaped.push_back(c);
        } else if (byte == ' ') {
            escaped.push_back('+');
        } else {
            escaped.push_back('%');
            escaped.push_back(Hex[byte >> 4]);
            escaped.push_back(Hex[byte & 0x0F]);
        }
    }
    // A "+" of the text itself is "%2B" by now: only the spaces change here.
    std::string result;
    result.reserve(escaped.size() + 16);
    for (const char c : escaped) {
        if (c == '+')
            result += "%20";
        else
            result.push_back(c);
    }
    return result;
}

void RateMeDialogView::SendMail() {
    const std::string feedback = InputField != nullptr ? InputField->GetText() : std::string();
    const std::string body = feedback + "\n\n\n" + _device->DeviceModel() + "\n" + _device->OperatingSystem() + "\n" +
                             _device->SystemLanguageName() + "\nv" + _device->AppVersion() + "\n";
    // Subject and body are escaped so that an "&" or a line break in the feedback cannot cut the
    // link's fields short; a line break travels as "%0A".
    const std::string link =
        "mailto:" + _supportEmail + "?subject=" + MyEscapeURL(MailSubject) + "&body=" + MyEscapeURL(body);
    _device->OpenUrl(link);
    if (FeedBack != nullptr) FeedBack->SetActive(false);
    Hide();
}

void RateMeDialogView::OnCancel() {
    if (FeedBack != nullptr) FeedBack->SetActive(false);
    Hide();
}

// No star, and no feedback left over from an earlier visit.
void RateMeDialogView::Reset() {
    // Going through OnStarClicked also turns the toggles off and disables the submit button.
    OnStarClicked(0);
    if (InputField != nullptr) InputField->SetText("");
}

} // namespace zem::quellar::view::popup
