/*
 * Drives a freshly created GPS status page with status report records packed byte by byte, then
 * reads back the text, background and ink of its boxes by numeric id. CReport::Bytes lays out a
 * record, Show hands it to ShowStatusReport, and Text, Back and Ink read a box back. Each fixture
 * builds a new page, so every test starts from the opening state of all-red boxes. Order matters
 * in several checks: card and antenna colours change only on the report after the one that changes
 * the lock, so tests show a report twice.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "pages/GpsStatusPage.h"
#include "pages/PageColors.h"
#include "support/UiTestApp.h"

namespace {
using namespace PageColor;

// Ids of the single-value boxes, as passed to Box; the page looks each box up by these numbers.
enum : int {
  kLatitude = 1034, kLongitude = 1035, kAltitude = 1036, kStatus = 1037, kCard = 1038,
  kAntenna = 1040, kMode = 1041, kBattery = 1042, kSigma = 1043, kPositioning = 1047,
};
// One entry per column, left to right. The ids are not ascending (1053 comes before 1052, and 1062
// before 1061), so column k is the k-th entry, not the k-th id.
constexpr int kSatellites[8] = {1044, 1048, 1049, 1050, 1051, 1053, 1052, 1054};
constexpr int kSnr[8] = {1056, 1057, 1058, 1059, 1060, 1062, 1061, 1063};

// A status report record in host order, as the decoder posts it.
struct CReport {
  // Flag bits read by the page. Bit 0 set means unlocked, so a default report is locked. The tests
  // also use bits 2, 3, 5, 17 and 18.
  std::uint32_t word = 0;
  // Byte 4 defaults to 3, which the page shows as "3D".
  std::uint8_t fix = 3;
  // Eight pairs, each a satellite number followed by its SNR.
  std::array<std::uint8_t, 16> satellites{};
  std::uint16_t sigma = 0;
  std::int32_t latitude = 0, longitude = 0, altitude = 0;

  // Offsets: word 0-3, byte 4, satellite pairs 5-20, sigma 21-22, latitude 23-26, longitude 27-30,
  // altitude 31-34. memcpy keeps host byte order, and any bytes past 34 stay zero.
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> r(CGpsStatusPage::kStatusReportSize, 0);
    std::memcpy(&r[0], &word, 4);
    r[4] = fix;
    std::memcpy(&r[5], satellites.data(), 16);
    std::memcpy(&r[21], &sigma, 2);
    std::memcpy(&r[23], &latitude, 4);
    std::memcpy(&r[27], &longitude, 4);
    std::memcpy(&r[31], &altitude, 4);
    return r;
  }
};

constexpr std::uint32_t kUnlocked = 1u << 0;

class GpsStatusPageTest : public CUiTest {
 protected:
  // Create must run before Box is used, since it builds the boxes the helpers look up.
  GpsStatusPageTest() { m_page.Create(); }
  void Show(const CReport& r) { m_page.ShowStatusReport(r.Bytes()); }
  std::string Text(int id) { return m_page.Box(id)->Text(); }
  COLORREF Back(int id) { return m_page.Box(id)->BkColor(); }
  COLORREF Ink(int id) { return m_page.Box(id)->TextColor(); }
  CGpsStatusPage m_page;
};
}  // namespace

// Ten single boxes plus eight satellite and eight SNR boxes make 26. PageOffset is -1 before any
// report arrives.
TEST_F(GpsStatusPageTest, OpensWithTwentySixRedBoxes) {
  std::vector<int> ids = {kLatitude, kLongitude, kAltitude, kStatus,      kCard,
                          kAntenna,  kMode,      kBattery,  kPositioning, kSigma};
  ids.insert(ids.end(), std::begin(kSatellites), std::end(kSatellites));
  ids.insert(ids.end(), std::begin(kSnr), std::end(kSnr));
  for (int id : ids) {
    ASSERT_NE(m_page.Box(id), nullptr) << id;
    EXPECT_EQ(Back(id), kRed) << id;
  }
  EXPECT_EQ(m_page.PageOffset(), -1);
}

TEST_F(GpsStatusPageTest, CardAndAntennaTurnGreenOneReportAfterTheLock) {
  CReport r;  // locked, card sound, antenna connected, bit 5 set
  r.word = 1u << 5;
  Show(r);
  EXPECT_EQ(Text(kStatus), "LOCKED");
  EXPECT_EQ(Back(kStatus), kGreen);
  EXPECT_EQ(Text(kPositioning), "WORKING");
  EXPECT_EQ(Back(kPositioning), kGreen);
  EXPECT_EQ(Text(kBattery), "OK");
  EXPECT_EQ(Back(kBattery), kGreen);
  EXPECT_EQ(Text(kCard), "OK");
  // The lock turns status, positioning and battery green at once, but card and antenna keep red on
  // this first locked report.
  EXPECT_EQ(Back(kCard), kRed);
  EXPECT_EQ(Text(kAntenna), "CONNECTED");
  EXPECT_EQ(Back(kAntenna), kRed);
  // The same report again is the one that turns card and antenna green.
  Show(r);
  EXPECT_EQ(Back(kCard), kGreen);
  EXPECT_EQ(Back(kAntenna), kGreen);
  // And red again only one report after the receiver unlocks.
  r.word |= kUnlocked;
  Show(r);
  EXPECT_EQ(Text(kStatus), "UNLOCKED");
  EXPECT_EQ(Back(kStatus), kRed);
  EXPECT_EQ(Text(kPositioning), "AVAILABLE");
  // On the first unlocked report the card is still green; only the next one turns it red.
  EXPECT_EQ(Back(kCard), kGreen);
  Show(r);
  EXPECT_EQ(Back(kCard), kRed);
}

TEST_F(GpsStatusPageTest, ReceiverFaultsWhileLocked) {
  struct Case {
    std::uint32_t word;
    const char* card;
    COLORREF cardBack;
    const char* antenna;
    COLORREF antennaBack;
    const char* positioning;
    const char* battery;
  };
  // Bit 2 shows FAULT and reddens both card and antenna. Bit 3 keeps the text OK but reddens both.
  // Bit 18 shows NOT CONNECTED in red. Bit 17 sets the battery text to Default. Bit 5 turns
  // positioning to WORKING.
  const Case cases[] = {
      {0, "OK", kGreen, "CONNECTED", kGreen, "AVAILABLE", "OK"},
      {1u << 2, "FAULT", kRed, "CONNECTED", kRed, "AVAILABLE", "OK"},
      {1u << 3, "OK", kRed, "CONNECTED", kRed, "AVAILABLE", "OK"},  // card not sound
      {1u << 18, "OK", kGreen, "NOT CONNECTED", kRed, "AVAILABLE", "OK"},
      {1u << 17, "OK", kGreen, "CONNECTED", kGreen, "AVAILABLE", "Default"},
      {1u << 5, "OK", kGreen, "CONNECTED", kGreen, "WORKING", "OK"},
  };
  for (const Case& c : cases) {
    CReport r;
    r.word = c.word;
    Show(r);  // the first makes the page locked whatever it held before
    // This second report is the one whose card and antenna colours follow the case's flags.
    Show(r);
    EXPECT_EQ(Text(kCard), c.card) << std::hex << c.word;
    EXPECT_EQ(Back(kCard), c.cardBack) << std::hex << c.word;
    EXPECT_EQ(Text(kAntenna), c.antenna) << std::hex << c.word;
    EXPECT_EQ(Back(kAntenna), c.antennaBack) << std::hex << c.word;
    EXPECT_EQ(Text(kPositioning), c.positioning) << std::hex << c.word;
    EXPECT_EQ(Text(kBattery), c.battery) << std::hex << c.word;
    EXPECT_EQ(Back(kBattery), kGreen) << std::hex << c.word;  // battery colour follows the lock
  }
}

TEST_F(GpsStatusPageTest, SatellitesGoToTheirColumnsWithTheMarkInBlue) {
  CReport r;
  // Column k gets satellite k+1 with SNR 40+k, so every box starts with a known, distinct value.
  for (int k = 0; k < 8; ++k) {
    r.satellites[2 * k] = static_cast<std::uint8_t>(k + 1);
    r.satellites[2 * k + 1] = static_cast<std::uint8_t>(40 + k);
  }
  // Bit 7 is a mark: 0x85 shows "5" in blue ink, while a plain 0x05 in the next column shows "5"
  // in black.
  r.satellites[0] = 0x85;
  r.satellites[2] = 0x05;
  // The last SNR byte is read unsigned, so 255 shows as "255".
  r.satellites[15] = 255;
  Show(r);
  EXPECT_EQ(Text(kSatellites[0]), "5");
  EXPECT_EQ(Ink(kSatellites[0]), kBlue);
  EXPECT_EQ(Text(kSatellites[1]), "5");
  EXPECT_EQ(Ink(kSatellites[1]), kBlack);
  for (int k = 2; k < 8; ++k) EXPECT_EQ(Text(kSatellites[k]), std::to_string(k + 1)) << k;
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Text(kSnr[k]), std::to_string(40 + k)) << k;
  EXPECT_EQ(Text(kSnr[7]), "255");
  // On a locked page the satellite boxes are light cyan.
  EXPECT_EQ(Back(kSatellites[3]), kLightCyan);
  EXPECT_EQ(Ink(kSnr[3]), kBlack);
}

TEST_F(GpsStatusPageTest, FixModeSigmaAndPosition) {
  // Values 5, 6 and 7 read like 1, 2 and 3, while 0, 4 and 8 leave the mode box empty.
  const std::pair<std::uint8_t, const char*> modes[] = {
      {1, "0D"}, {5, "0D"}, {2, "2D"}, {6, "2D"}, {3, "3D"}, {7, "3D"}, {0, ""}, {4, ""}, {8, ""},
  };
  CReport r;
  // 65535, the largest 16-bit value, shows unsigned with " ns" after it.
  r.sigma = 65535;
  // This is 48*3600000 + 44*60000 + 24*1000 + 123, giving "48°44'24''123 N". A longitude of 0
  // reads W, because only positive values are east.
  r.latitude = 175464123;
  r.longitude = 0;
  r.altitude = 12345;
  for (const auto& [fix, text] : modes) {
    r.fix = fix;
    Show(r);
    EXPECT_EQ(Text(kMode), text) << int(fix);
  }
  EXPECT_EQ(Text(kSigma), "65535 ns");
  EXPECT_EQ(Text(kLatitude), "48°44'24''123 N");
  EXPECT_EQ(Text(kLongitude), "0°0'0''0 W");
  EXPECT_EQ(Text(kAltitude), "123.45 m");
  for (int id : {kLatitude, kLongitude, kAltitude}) {
    EXPECT_EQ(Back(id), kLightCyan) << id;
    EXPECT_EQ(Ink(id), kBlack) << id;
  }
}

TEST_F(GpsStatusPageTest, UnlockedReceiverShowsEverythingOnRed) {
  CReport r;
  r.word = kUnlocked;
  // -1 gives "0°0'0''1 S", one thousandth south.
  r.latitude = -1;
  Show(r);
  EXPECT_EQ(Text(kLatitude), "0°0'0''1 S");
  // When unlocked, the coordinate boxes turn red and their ink turns blue, while sigma keeps black
  // ink.
  for (int id : {kLatitude, kLongitude, kAltitude}) {
    EXPECT_EQ(Back(id), kRed) << id;
    EXPECT_EQ(Ink(id), kBlue) << id;
  }
  const int others[] = {kStatus, kBattery, kPositioning, kMode, kSigma, kSatellites[0], kSnr[0]};
  for (int id : others)
    EXPECT_EQ(Back(id), kRed) << id;
  EXPECT_EQ(Ink(kSigma), kBlack);
}

TEST_F(GpsStatusPageTest, LinkLostAndMalformedRecordsKeepTheTexts) {
  CReport r;
  r.sigma = 12;
  Show(r);
  // Losing the link keeps the last texts but turns the boxes red.
  m_page.ShowLinkLost();
  EXPECT_EQ(Text(kSigma), "12 ns");
  EXPECT_EQ(Back(kSigma), kRed);
  EXPECT_EQ(Back(kStatus), kRed);
  // A record of another size is not a status report.
  r.sigma = 99;
  // One byte short of kStatusReportSize, so it is ignored, as is the empty record. Sigma 99 is
  // never shown.
  std::vector<std::uint8_t> shortRecord = r.Bytes();
  shortRecord.pop_back();
  m_page.ShowStatusReport(shortRecord);
  m_page.ShowStatusReport({});
  EXPECT_EQ(Text(kSigma), "12 ns");
  EXPECT_EQ(Back(kSigma), kRed);
}
