/*
 * Tests how CComPortDialog shows a serial line and reads it back. The values are set on the member
 * fields before ShowModeless, and every line control stays disabled. OK reads the lists back into
 * the members and posts CONFIG_COMM with wParam 1, leaving the dialog open. Cancel posts the same
 * message with wParam 2.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "AppTestSupport.h"
#include "app/ComPortDialog.h"

namespace {
constexpr int kPort = 1078, kParity = 1079, kData = 1080, kStop = 1081, kSpeed = 1082;

// Encodings as the cases show them: parity 0, 1, 2 are None, Odd, Even; data bits 1, 2, 4, 8 show
// as 5, 6, 7, 8; stop bits 0, 1, 2 show as 1, 1.5, 2.
struct CLineCase {
  int baud, parity, dataBits, stopBits;         // given to the dialog
  const char *speedText, *parityText, *dataText, *stopText;  // what the lists show
  int backBaud, backParity, backData, backStop;  // what OK reads back
};

class ComPortDialogLines : public ::testing::TestWithParam<CLineCase> {};

TEST_P(ComPortDialogLines, ShowsTheLineAndReadsItBackOnOK) {
  const CLineCase& c = GetParam();
  CRecordingTarget owner;
  CComPortDialog dlg(owner);
  dlg.m_port = "COM2";
  dlg.m_baudRate = c.baud;
  dlg.m_parity = c.parity;
  dlg.m_dataBits = c.dataBits;
  dlg.m_stopBits = c.stopBits;
  dlg.ShowModeless();

  EXPECT_EQ(dlg.ControlText(kPort), "COM2");
  EXPECT_EQ(dlg.ControlText(kSpeed), c.speedText);
  EXPECT_EQ(dlg.ControlText(kParity), c.parityText);
  EXPECT_EQ(dlg.ControlText(kData), c.dataText);
  EXPECT_EQ(dlg.ControlText(kStop), c.stopText);
  for (int id : {kPort, kParity, kData, kStop, kSpeed}) EXPECT_FALSE(dlg.IsControlEnabled(id));

  // Setting -1 first makes sure the values after OK come from the lists, not from what was set
  // before.
  dlg.m_baudRate = dlg.m_parity = dlg.m_dataBits = dlg.m_stopBits = -1;
  dlg.ControlAs<QAbstractButton>(1)->click();
  EXPECT_EQ(dlg.m_baudRate, c.backBaud);
  EXPECT_EQ(dlg.m_parity, c.backParity);
  EXPECT_EQ(dlg.m_dataBits, c.backData);
  EXPECT_EQ(dlg.m_stopBits, c.backStop);
  ASSERT_EQ(owner.seen.size(), 1u);
  EXPECT_EQ(owner.seen[0].id, AppMsg::CONFIG_COMM);
  EXPECT_EQ(owner.seen[0].wParam, 1);
  EXPECT_EQ(owner.seen[0].lParam, 0);
  EXPECT_TRUE(dlg.isVisible()) << "the owner, not the dialog, ends it";
}

// The last case has no known encoding in any field (115200, 7, 3, 9), and it shows and reads back
// 9600, Odd, 8, 1.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ComPortDialogLines,
    ::testing::Values(
        CLineCase{9600, 1, 8, 0, "9600", "Odd", "8", "1", 9600, 1, 8, 0},
        CLineCase{19200, 0, 8, 0, "19200", "None", "8", "1", 19200, 0, 8, 0},
        CLineCase{2400, 2, 1, 1, "2400", "Even", "5", "1.5", 2400, 2, 1, 1},
        CLineCase{4800, 1, 2, 2, "4800", "Odd", "6", "2", 4800, 1, 2, 2},
        CLineCase{9600, 1, 4, 0, "9600", "Odd", "7", "1", 9600, 1, 4, 0},
        // Values outside the encodings show the usual line.
        CLineCase{115200, 7, 3, 9, "9600", "Odd", "8", "1", 9600, 1, 8, 0}));

TEST(ComPortDialog, PortOutsideTheListSelectsNoneAndCancelPostsTwo) {
  CRecordingTarget owner;
  CComPortDialog dlg(owner);
  dlg.m_port = "COM9";
  dlg.ShowModeless();
  // COM9 is not in the list, so no port is selected and SelectedPort is empty.
  EXPECT_EQ(dlg.SelectedPort(), "");
  dlg.EnableOK(false);
  EXPECT_FALSE(dlg.IsControlEnabled(1));

  static_cast<QDialog&>(dlg).reject();  // Escape or the close box
  ASSERT_EQ(owner.seen.size(), 1u);
  EXPECT_EQ(owner.seen[0].id, AppMsg::CONFIG_COMM);
  EXPECT_EQ(owner.seen[0].wParam, 2);
}
}  // namespace
