#include "pages/GlobalStatusPage.h"

#include "pages/PageColors.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
constexpr int kFunctioning = 1016;

struct CGlobalBox {
  int id;
  std::uint32_t mask;  // fault bits; for Functioning, the "slaved" bit
};

// In the order the boxes are updated.
constexpr CGlobalBox kGlobalBoxes[] = {
    {1028, 1u << 8},             // PPS out
    {1017, 1u << 10},            // PPS in
    {1019, 1u << 12},            // PPS distributed
    {1020, 1u << 13},            // Phase limit
    {1001, 1u << 14},            // Frequency limit
    {1015, 1u << 9},             // Internal frequency
    {1022, 1u << 11},            // Freq. output
    {kFunctioning, 1u << 7},     // Functioning
    {1025, 1u << 4},             // Synchronisation
    {1024, (1u << 2) | (1u << 3)},  // GPS link
};

constexpr int kGlobalBoxIds[] = {1028, 1017, 1019, 1020, 1001, 1015, 1022, 1016, 1025, 1024};
}  // namespace

CGlobalStatusPage::CGlobalStatusPage(QWidget* owner)
    : CStatusPage(kGlobalStatusTemplate, kGlobalBoxIds, owner) {}

void CGlobalStatusPage::ShowStatus(std::uint32_t word) {
  for (const CGlobalBox& b : kGlobalBoxes) {
    if (b.id == kFunctioning) {
      const unsigned unslaved = (word & b.mask) ? 0 : 1;
      SetBox(b.id, unslaved ? PageColor::kAmber : PageColor::kGreen,
             LoadString(kStrSlaved + unslaved));
    } else {
      const unsigned fault = (word & b.mask) ? 1 : 0;
      SetBox(b.id, fault ? PageColor::kRed : PageColor::kGreen, LoadString(kStrStatusOk + fault));
    }
  }
}
