// Download characteristics: the firmware image to load and the progress of its download.

#include "res/Templates.h"

namespace {
using K = EControlKind;

constexpr CControlTemplate kDownloadControls[] = {
    {1394, K::kStatic, "Clock :", 38, 16, 23, 8},
    {1393, K::kStatic, "", 39, 31, 55, 19},
    {1272, K::kGroupBox, "File to download", 130, 15, 134, 40},
    {1000, K::kEdit, "", 142, 31, 99, 16, kCsBorder},
    {1249, K::kButton, "...", 246, 31, 14, 11},
    {1278, K::kEdit, "", 10, 79, 108, 14, kCsReadOnly | kCsBorder},
    {1276, K::kProgress, "", 129, 78, 136, 14},
    {1280, K::kEdit, "", 10, 99, 108, 14, kCsReadOnly | kCsBorder},
    {1277, K::kProgress, "", 129, 99, 136, 14},
    {1, K::kDefButton, "OK", 84, 138, 50, 14},
    {2, K::kButton, "Cancel", 142, 138, 50, 14},
};
}  // namespace

const CDialogTemplate kDownloadTemplate{kIddDownload,
                                        "Download characteristics",
                                        276,
                                        160,
                                        "MS Sans Serif",
                                        8,
                                        kDsCaption | kDsSysMenu | kDsCentre,
                                        kDownloadControls};
