/*
 * Gathers the dialog templates defined in the group files into one pointer array. Callers can then
 * look one up by resource id or walk all of them.
 */
#include "res/Templates.h"

#include <algorithm>

namespace {
// Holds only addresses, so the templates themselves stay defined in their own files.
const CDialogTemplate* const kAllTemplates[] = {
    &kMainTemplate,       &kAlarmPageTemplate,     &kGlobalStatusTemplate, &kGpsStatusTemplate,
    &kCommProblemTemplate, &kProfileBoxTemplate,   &kManageProfileTemplate, &kEditProfileTemplate,
    &kSetupComPortTemplate, &kHelpTemplate,        &kAboutTemplate,
    &kEnterPasswordTemplate, &kCreatePasswordTemplate, &kModifyPasswordTemplate,
    &kTodOutputTemplate, &kTodPeriodTemplate, &kDiscipliningTemplate, &kAlarmLimitsTemplate,
    &kDownloadTemplate,
    &kGpsModeTemplate, &kAntennaPositionTemplate, &kGpsDateHourTemplate, &kAntennaDelayTemplate,
    &kTimeReferenceTemplate, &kInternalDateHourTemplate, &kLeapSecondTemplate, &kDateFormatTemplate,
    &kVersionTemplate, &kRebootTemplate, &kClockCharacteristicsTemplate, &kKalmanTemplate,
    &kNetworkTemplate,
};
}  // namespace

// A linear search in array order. If two templates shared an id, the one listed first here would
// win.
const CDialogTemplate* FindTemplate(unsigned id) {
  auto it = std::find_if(std::begin(kAllTemplates), std::end(kAllTemplates),
                         [id](const CDialogTemplate* t) { return t->id == id; });
  // Null when no listed template has that id, for example an id added to the enum but not to this
  // array.
  return it != std::end(kAllTemplates) ? *it : nullptr;
}

// The span views the static array, so it stays valid for the whole run.
std::span<const CDialogTemplate* const> AllTemplates() { return kAllTemplates; }
