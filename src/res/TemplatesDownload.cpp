// Download characteristics: the firmware image to load and the progress of its download.

#include "res/ControlIdsDownload.h"
#include "res/Templates.h"

namespace {
using K = EControlKind;

// The code image and the data image each get a read-only bordered status edit followed by a
// progress control. The path edit is bordered but writable, with a "..." button after it. The
// clock-type static starts with empty text.
constexpr CControlTemplate kDownloadControls[] = {
    {kIdcDownloadClockLabel, K::kStatic, "Clock :", 38, 16, 23, 8},
    {kIdcDownloadClockType, K::kStatic, "", 39, 31, 55, 19},
    {kIdcDownloadFileGroup, K::kGroupBox, "File to download", 130, 15, 134, 40},
    {kIdcDownloadPath, K::kEdit, "", 142, 31, 99, 16, kCsBorder},
    {kIdcDownloadBrowse, K::kButton, "...", 246, 31, 14, 11},
    {kIdcDownloadCodeStatus, K::kEdit, "", 10, 79, 108, 14, kCsReadOnly | kCsBorder},
    {kIdcDownloadCodeProgress, K::kProgress, "", 129, 78, 136, 14},
    {kIdcDownloadDataStatus, K::kEdit, "", 10, 99, 108, 14, kCsReadOnly | kCsBorder},
    {kIdcDownloadDataProgress, K::kProgress, "", 129, 99, 136, 14},
    {1, K::kDefButton, "OK", 84, 138, 50, 14},
    {2, K::kButton, "Cancel", 142, 138, 50, 14},
};
}  // namespace

// Registered under kIddDownload, which is how FindTemplate finds it. Its style combines the
// caption, system-menu and centre flags, like the dialogs in the GPS and time file.
const CDialogTemplate kDownloadTemplate{kIddDownload,
                                        "Download characteristics",
                                        276,
                                        160,
                                        "MS Sans Serif",
                                        8,
                                        kDsCaption | kDsSysMenu | kDsCentre,
                                        kDownloadControls};
