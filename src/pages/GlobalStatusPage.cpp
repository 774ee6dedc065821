/*
 * Turns the status word into ten coloured boxes. A table pairs each box with its bits, and
 * ShowStatus walks that table, painting a box green when its bits are clear and red with the next
 * string when they are set. Functioning is the exception: it shows green when its bit is set and
 * amber when it is clear.
 */
#include "pages/GlobalStatusPage.h"

#include "pages/PageColors.h"
#include "res/ControlIdsMain.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
struct CGlobalBox {
  int id;
  std::uint32_t mask;  // fault bits; for Functioning, the "slaved" bit
};

// In the order the boxes are updated.
constexpr CGlobalBox kGlobalBoxes[] = {
    {kIdcGlobalPpsOut, 1u << 8},
    {kIdcGlobalPpsIn, 1u << 10},
    {kIdcGlobalDistributedPps, 1u << 12},
    {kIdcGlobalPhaseLimit, 1u << 13},
    {kIdcGlobalFrequencyLimit, 1u << 14},
    {kIdcGlobalInternalFrequency, 1u << 9},
    {kIdcGlobalFrequencyOutput, 1u << 11},
    {kIdcGlobalFunctioning, 1u << 7},
    {kIdcGlobalSynchronisation, 1u << 4},
    {kIdcGlobalGpsLink, (1u << 2) | (1u << 3)},
};

// These are the same ten boxes, handed to CStatusPage to build the page.
constexpr int kGlobalBoxIds[] = {kIdcGlobalPpsOut,          kIdcGlobalPpsIn,
                                 kIdcGlobalDistributedPps,  kIdcGlobalPhaseLimit,
                                 kIdcGlobalFrequencyLimit,  kIdcGlobalInternalFrequency,
                                 kIdcGlobalFrequencyOutput, kIdcGlobalFunctioning,
                                 kIdcGlobalSynchronisation, kIdcGlobalGpsLink};
}  // namespace

CGlobalStatusPage::CGlobalStatusPage(QWidget* owner)
    : CStatusPage(kGlobalStatusTemplate, kGlobalBoxIds, owner) {}

void CGlobalStatusPage::ShowStatus(std::uint32_t word) {
  for (const CGlobalBox& b : kGlobalBoxes) {
    if (b.id == kIdcGlobalFunctioning) {
      // The two strings are consecutive. Word 0x80 gives green with kStrSlaved; a clear bit 7
      // gives amber with kStrSlaved + 1.
      const unsigned unslaved = (word & b.mask) ? 0 : 1;
      SetBox(b.id, unslaved ? PageColor::kAmber : PageColor::kGreen,
             LoadString(kStrSlaved + unslaved));
    } else {
      // For example, word 0x2000 turns the phase limit box red with kStrStatusOk + 1 and leaves
      // the others green.
      const unsigned fault = (word & b.mask) ? 1 : 0;
      SetBox(b.id, fault ? PageColor::kRed : PageColor::kGreen, LoadString(kStrStatusOk + fault));
    }
  }
}
