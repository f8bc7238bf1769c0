/*
 * Listens for SAVE_FAILED while enabled and shows each failure as a short tip. The event's value
 * carries the failure, Reason turns its problem into words, and Message sets those words into a
 * translated sentence.
 */
#include "game/ui/screen/save_failure_notice.h"

#include "game/core/reg.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/localization/localized_text.h"

namespace {
using Core::Events::AppEventType;

std::string Localized(const char* key, const char* fallback) {
    std::string text = LocalizedText::Text(key);
    return text.empty() ? fallback : text;
}

std::string Reason(Db::SaveProblem problem) {
    switch (problem) {
        case Db::SaveProblem::DiskFull:
            return Localized("save_problem_disk_full", "the disk is full.");
        case Db::SaveProblem::ReadOnly:
            return Localized("save_problem_read_only", "the save folder cannot be written to.");
        case Db::SaveProblem::DiskError:
            return Localized("save_problem_disk_error", "the disk could not be written.");
        case Db::SaveProblem::Damaged:
            return Localized("save_problem_damaged", "the save file is damaged.");
        case Db::SaveProblem::Other:
            // This leaves the switch for the general sentence below, which also serves a value
            // that matches no case.
            break;
    }
    return Localized("save_problem_other", "an unexpected error.");
}
}  // namespace

std::string SaveFailureNotice::Message(const Db::SaveFailure& failure) {
    // The reason takes the place of {0} and ends the sentence, so the reason texts start in lower
    // case and bring their own full stop. Translations have to keep to the same split.
    return TextFormat::Format(Localized("save_failed", "Progress could not be saved: {0}"), Reason(failure.problem));
}

void SaveFailureNotice::OnEnable() {
    Core::Reg::EventDispatcher().AddEventListener(AppEventType::SAVE_FAILED, {this, &SaveFailureNotice::OnSaveFailed});
}

void SaveFailureNotice::OnDisable() {
    // Names the same object and method as OnEnable, so that the listener added there is the one
    // removed.
    Core::Reg::EventDispatcher().RemoveEventListener(AppEventType::SAVE_FAILED,
                                                     {this, &SaveFailureNotice::OnSaveFailed});
}

void SaveFailureNotice::OnSaveFailed(Core::Events::AppEvent& event) {
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // such an event shows no tip.
    if (const auto* failure = std::any_cast<Db::SaveFailure>(&event.value))
        Dialogs::TipsDialog::ShowDialog(Message(*failure), Lifetime);
}
