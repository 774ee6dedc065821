// The GPS and time settings dialogs through the main window on a pseudo-terminal: the clock's
// answers fill them, the user edits, OK puts the commands on the line (or refuses a field), and
// the command's end closes them.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <functional>

#include "link/FrameCodec.h"
#include "link/MessageTable.h"
#include "dialogs/LeapSecondDialog.h"
#include "dialogs/TimeReferenceDialog.h"
#include "main/ClockLineFixture.h"
#include "platform/widgets/SpinButton.h"
#include "res/MenuResource.h"
#include "support/DialogInput.h"

namespace {
using S = EDialogSlot;
using Bytes = std::vector<std::uint8_t>;
using CPending = CMainDialog::CPending;

// One clock answer for Answer: `value` is used for value reports; a non-empty `record` makes it a
// record report with those bytes.
struct CReport {
  std::uint8_t code;
  LParam value;  // value reports
  Bytes record;  // record reports
};

using CSent = CSentFrame;

// One row of ValuesInBytesOut: the menu command and its dialog slot, the answers fed in, an
// optional edit, and the frames expected on the line. An empty `pending` means OK must refuse the
// value; `boxes` are the prompt texts expected either way.
struct CCase {
  const char* legend;
  unsigned command;
  S slot;
  std::vector<CReport> reports;
  std::function<void(CTemplateDialog&)> edit;
  std::vector<CSent> sent;  // empty: nothing may be sent
  CPending pending;
  std::vector<std::string> boxes;
};

// Copies v's bytes in host order at offset `at`. b must already be at least at + sizeof v long.
template <class T>
void Put(Bytes& b, std::size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// Answers in host order, as the engine hands them over.
Bytes GpsConfig(std::uint8_t mode, std::int32_t lat, std::int32_t lon, std::int32_t alt,
                std::uint8_t flag) {
  // 19 bytes: mode at 0, then latitude, longitude and altitude as int32 at 1, 5 and 9, zeros up to
  // 17 and the flag at 18.
  Bytes r(19, 0);
  r[0] = mode;
  Put(r, 1, lat);
  Put(r, 5, lon);
  Put(r, 9, alt);
  r[18] = flag;
  return r;
}
Bytes DateHour(std::uint8_t d, std::uint8_t m, std::int16_t y, std::uint8_t h, std::uint8_t mi,
               std::uint8_t s) {
  // 7 bytes: day, month, the 16-bit year in bytes 2 and 3, then hour, minute and second.
  Bytes r{d, m, 0, 0, h, mi, s};
  Put(r, 2, y);
  return r;
}
Bytes Leap(std::uint8_t operation, std::uint8_t direction, std::uint16_t day, std::uint16_t year) {
  // 6 bytes: operation, direction, then 16-bit day of year and year.
  Bytes r(6, 0);
  r[0] = operation;
  r[1] = direction;
  Put(r, 2, day);
  Put(r, 4, year);
  return r;
}

// Wire payloads.
Bytes Be32(std::int32_t v) {
  // Converted to unsigned first so the shifts act on the two's-complement bits. For example, -50
  // becomes 0xFFFFFFCE and is sent as FF FF FF CE.
  const auto u = static_cast<std::uint32_t>(v);
  return {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}
// Command 0x0A as the builders send it before any status report: what the builder does not take
// from its arguments is 0.
Bytes GpsCommand(std::uint8_t mode, std::int32_t lat, std::int32_t lon, std::int32_t alt,
                 std::uint8_t flag) {
  // Mode byte, then the three values as 4 big-endian bytes each, padded with zeros to 18 bytes
  // before the flag, 19 bytes in all.
  Bytes p{mode};
  for (std::int32_t v : {lat, lon, alt}) {
    const Bytes b = Be32(v);
    p.insert(p.end(), b.begin(), b.end());
  }
  p.resize(18, 0);
  p.push_back(flag);
  return p;
}

// kOne10 is the pending state of a single 0x0A command. kTimeRef names both codes the time
// reference sends, 7 and then 10.
const CPending kOne10{10, 0, 1, 3};
const CPending kTimeRef{7, 10, 2, 3};

// Each row's frames are compared byte for byte with what the window puts on the line after OK.
const CCase kCases[] = {
    {"GPS mode: a click on Mobile sends 3", kCmdGpsMode, S::kGpsMode,
     {{74, 0, GpsConfig(1, 1, 2, 3, 0)}}, [](CTemplateDialog& d) { Click(d, 1086); },
     {{0x0A, GpsCommand(3, 0, 0, 0, 0)}}, kOne10, {}},
    {"GPS mode: a mode no radio stands for goes back unchanged", kCmdGpsMode, S::kGpsMode,
     {{74, 0, GpsConfig(7, 0, 0, 0, 0)}}, nullptr, {{0x0A, GpsCommand(7, 0, 0, 0, 0)}}, kOne10,
     {}},
    {"position: untouched, the clock's values go back to the centimetre", kCmdGpsPosition,
     S::kAntennaPosition, {{74, 0, GpsConfig(2, 174165123, -5400001, -65517, 1)}}, nullptr,
     {{0x0A, GpsCommand(2, 174165123, -5400001, -65517, 0)}}, kOne10, {}},
    {"position: typed in the South, West and 12.345 m", kCmdGpsPosition, S::kAntennaPosition,
     {{74, 0, GpsConfig(3, 1, 1, 0, 0)}},
     [](CTemplateDialog& d) {
       // The latitude is typed as 45, 30, 15 and 500 and the longitude as 180, 0, 0, 0. The sent
       // values are 45×3600000 + 30×60000 + 15500 = 163815500, negated for South, and 180×3600000
       // = 648000000, negated for West. The altitude 12.345 m goes out as 1234, the half
       // centimetre dropped.
       for (auto [id, text] : {std::pair{1031, "45"}, {1041, "30"}, {1042, "15"}, {1043, "500"},
                               {1032, "180"}, {1044, "0"}, {1045, "0"}, {1046, "0"},
                               {1038, "12.345"}})
         Type(d, id, text);
       // 1034 and 1036 are South and West, so both sent values are negative.
       Click(d, 1034);
       Click(d, 1036);
     },
     {{0x0A, GpsCommand(3, -163815500, -648000000, 1234, 0)}}, kOne10, {}},
    {"position: North 90 degrees and -0.5 m", kCmdGpsPosition, S::kAntennaPosition,
     {{74, 0, GpsConfig(3, -5, -5, 0, 0)}},
     [](CTemplateDialog& d) {
       // 90 degrees gives 90×3600000 = 324000000. The longitude is not typed, so its magnitude 5
       // comes from the answer and only its sign changes.
       for (auto [id, text] : {std::pair{1031, "90"}, {1041, "0"}, {1042, "0"}, {1043, "0"},
                               {1038, "-0.5"}})
         Type(d, id, text);
       // North (1033) and East (1035) make both values positive. Altitude -0.5 m goes out as -50.
       Click(d, 1033);
       Click(d, 1035);
     },
     {{0x0A, GpsCommand(3, 324000000, 5, -50, 0)}}, kOne10, {}},
    {"position: the clock's 0 is South and West and goes back as 0", kCmdGpsPosition,
     S::kAntennaPosition, {{74, 0, GpsConfig(1, 0, 0, 0, 0)}},
     [](CTemplateDialog& d) {
       // A zero latitude and longitude shows South and West checked, yet goes back as 0.
       EXPECT_TRUE(d.IsChecked(1034));
       EXPECT_TRUE(d.IsChecked(1036));
       EXPECT_FALSE(d.IsChecked(1033));
     },
     {{0x0A, GpsCommand(1, 0, 0, 0, 0)}}, kOne10, {}},
    {"position: longitude 181 refused", kCmdGpsPosition, S::kAntennaPosition,
     {{74, 0, GpsConfig(1, 1, 1, 0, 0)}}, [](CTemplateDialog& d) { Type(d, 1032, "181"); }, {},
     {}, {"Please enter an integer between 0 and 180."}},
    {"position: an altitude that is no number refused", kCmdGpsPosition, S::kAntennaPosition,
     {{74, 0, GpsConfig(1, 1, 1, 0, 0)}}, [](CTemplateDialog& d) { Type(d, 1038, "12 m"); }, {},
     {}, {"Please enter a number."}},
    {"GPS date: the clock's date goes back, year in 16 bits", kCmdGpsDateHour, S::kGpsDateHour,
     {{68, 0, DateHour(13, 12, 2015, 10, 20, 30)}}, nullptr,
     {{0x04, {13, 12, 0x07, 0xDF, 10, 20, 30}}}, {4, 0, 1, 3}, {}},
    {"GPS date: today's year goes back too", kCmdGpsDateHour, S::kGpsDateHour,
     {{68, 0, DateHour(12, 12, 2026, 23, 59, 0)}}, nullptr,
     {{0x04, {12, 12, 0x07, 0xEA, 23, 59, 0}}}, {4, 0, 1, 3}, {}},
    {"GPS date: year 2100 refused", kCmdGpsDateHour, S::kGpsDateHour,
     {{68, 0, DateHour(1, 1, 2000, 0, 0, 0)}}, [](CTemplateDialog& d) { Type(d, 1110, "2100"); },
     {}, {}, {"Please enter an integer between 0 and 2099."}},
    {"GPS date: day 0 and month 0 pass", kCmdGpsDateHour, S::kGpsDateHour,
     {{68, 0, DateHour(1, 1, 2000, 0, 0, 0)}},
     [](CTemplateDialog& d) {
       // Day and month accept 0, and the year 2000 from the answer goes out as 07 D0.
       Type(d, 1108, "0");
       Type(d, 1109, "0");
     },
     {{0x04, {0, 0, 0x07, 0xD0, 0, 0, 0}}}, {4, 0, 1, 3}, {}},
    {"GPS date: second 60 refused", kCmdGpsDateHour, S::kGpsDateHour,
     {{68, 0, DateHour(1, 1, 2000, 0, 0, 0)}}, [](CTemplateDialog& d) { Type(d, 1107, "60"); },
     {}, {}, {"Please enter an integer between 0 and 59."}},
    {"antenna delay sent big-endian", kCmdAntennaDelay, S::kAntennaDelay, {{72, 125, {}}},
     [](CTemplateDialog& d) { Type(d, 1005, "1000000"); }, {{0x08, {0x00, 0x0F, 0x42, 0x40}}},
     {8, 0, 1, 3}, {}},
    {"antenna delay 1000001 refused", kCmdAntennaDelay, S::kAntennaDelay, {{72, 125, {}}},
     [](CTemplateDialog& d) { Type(d, 1005, "1000001"); }, {}, {},
     {"Please enter an integer between 0 and 1000000."}},
    {"internal date sent", kCmdInternalDateHour, S::kInternalDateHour,
     {{81, 0, DateHour(31, 12, 2026, 23, 59, 58)}}, nullptr,
     {{0x11, {31, 12, 0x07, 0xEA, 23, 59, 58}}}, {17, 0, 1, 3}, {}},
    {"internal date: hour 24 refused", kCmdInternalDateHour, S::kInternalDateHour,
     {{81, 0, DateHour(1, 1, 2000, 0, 0, 0)}}, [](CTemplateDialog& d) { Type(d, 1097, "24"); },
     {}, {}, {"Please enter an integer between 0 and 23."}},
    {"internal date: year 1991 refused", kCmdInternalDateHour, S::kInternalDateHour,
     {{81, 0, DateHour(1, 1, 2000, 0, 0, 0)}}, [](CTemplateDialog& d) { Type(d, 1102, "1991"); },
     {}, {}, {"Please enter an integer between 1992 and 2027."}},
    {"time reference: the clock's Local -2 h 30 min goes back as FE E2, then flag 1",
     kCmdTimeReference, S::kTimeReference, {{74, 0, GpsConfig(3, 0, 0, 0, 1)}, {71, 0, {0xFE, 0xE2}}},
     nullptr, {{0x07, {0xFE, 0xE2}}, {0x0A, GpsCommand(0, 0, 0, 0, 1)}}, kTimeRef, {}},
    {"time reference: Local -5 h 30 min typed goes out as FB E2", kCmdTimeReference,
     S::kTimeReference, {{74, 0, GpsConfig(3, 0, 0, 0, 0)}},
     [](CTemplateDialog& d) {
       // Local (1083) with the minus sign (1097), 5 h and 30 min: -5 goes out as the byte FB and
       // -30 as E2. The 0x0A frame that follows carries flag 1.
       Click(d, 1083);
       Click(d, 1097);
       Type(d, 1091, "5");
       Type(d, 1099, "30");
     },
     {{0x07, {0xFB, 0xE2}}, {0x0A, GpsCommand(0, 0, 0, 0, 1)}}, kTimeRef, {}},
    {"time reference: GPS sends offset 0 0 then flag 0", kCmdTimeReference, S::kTimeReference,
     {{74, 0, GpsConfig(3, 0, 0, 0, 1)}, {71, 0, {2, 0}}}, [](CTemplateDialog& d) { Click(d, 1081); },
     {{0x07, {0, 0}}, {0x0A, GpsCommand(0, 0, 0, 0, 0)}}, kTimeRef, {}},
    {"time reference: UTC sends offset 0 0 then flag 1", kCmdTimeReference, S::kTimeReference,
     {{74, 0, GpsConfig(3, 0, 0, 0, 0)}}, [](CTemplateDialog& d) { Click(d, 1082); },
     {{0x07, {0, 0}}, {0x0A, GpsCommand(0, 0, 0, 0, 1)}}, kTimeRef, {}},
    {"time reference: Local with 0 h 0 min refused", kCmdTimeReference, S::kTimeReference,
     {{74, 0, GpsConfig(3, 0, 0, 0, 0)}},
     [](CTemplateDialog& d) {
       // Local with a zero offset is refused with its own prompt and nothing goes out.
       Click(d, 1083);
       Type(d, 1091, "0");
       Type(d, 1099, "0");
     },
     {}, {}, {"Enter a delay for local hour"}},
    {"time reference: hours 24 refused", kCmdTimeReference, S::kTimeReference,
     {{74, 0, GpsConfig(3, 0, 0, 0, 0)}},
     [](CTemplateDialog& d) {
       // The hours field accepts 0 to 23, so 24 is refused.
       Click(d, 1083);
       Type(d, 1091, "24");
     },
     {}, {}, {"Please enter an integer between 0 and 23."}},
    {"format: MJD sends 3", kCmdFormat, S::kDateFormat, {{77, 0, {}}},
     [](CTemplateDialog& d) { Click(d, 1018); }, {{0x0D, {3, 0}}}, {13, 0, 1, 3}, {}},
    {"format: the clock's format goes back unchanged", kCmdFormat, S::kDateFormat, {{77, 4, {}}},
     nullptr, {{0x0D, {4, 0}}}, {13, 0, 1, 3}, {}},
    {"format: a format no radio stands for: nothing sent, the command still waits", kCmdFormat,
     S::kDateFormat, {{77, 9, {}}}, nullptr, {}, {13, 0, 1, 3}, {}},
};

// Request(code) builds the read request the window sends for a report: that code with as many zero
// bytes as the message table lists for it. OpenDialog runs the menu command and returns the dialog
// in `slot`, or null if the slot holds no CTemplateDialog.
class GpsTimeDialogsTest : public CClockLineFixture, public ::testing::WithParamInterface<CCase> {
 protected:
  using CClockLineFixture::Answer;
  void Answer(const CReport& r) { Answer(r.code, r.value, r.record); }
  static Bytes Request(std::uint8_t code) {
    return EncodeFrame(code, Bytes(FindByReport(code)->length, 0));
  }
  CTemplateDialog* OpenDialog(unsigned command, S slot) {
    m_window->OnCommand(command);
    return qobject_cast<CTemplateDialog*>(m_window->Dialog(slot));
  }
};

// Opens the link, grants access, opens the dialog and drains its read requests. It then feeds the
// answers, reports GPS locked and drains whatever the answers asked for again. Only after that
// does it edit and press OK.
TEST_P(GpsTimeDialogsTest, ValuesInBytesOut) {
  const CCase& c = GetParam();
  OpenOnClock();
  m_window->GrantAccess();
  CTemplateDialog* dialog = OpenDialog(c.command, c.slot);
  ASSERT_NE(dialog, nullptr);
  Drain();
  for (const CReport& r : c.reports) Answer(r);
  PostStatus(0);  // GPS locked: the time reference may be changed
  Drain();
  ASSERT_TRUE(dialog->IsControlEnabled(1));
  if (c.edit) c.edit(*dialog);
  PressOk(*dialog, c.boxes, c.sent, c.pending);
  // A refused value has nothing pending, so there is nothing more to check.
  if (c.pending == CPending{}) return;
  // A second status word must not re-enable OK while the command waits.
  PostStatus(0);  // the status word does not wake a dialog whose command is pending
  EXPECT_FALSE(dialog->IsControlEnabled(1));
  // Escape does not close a dialog whose command is pending.
  QTest::keyClick(dialog, Qt::Key_Escape);
  Pump();
  EXPECT_TRUE(IsOpen(c.slot));

  // With nothing sent, three ticks leave the dialog open and the fourth ends the command with the
  // acknowledgement prompt.
  if (c.sent.empty()) {
    // Nothing went out, so nothing comes back: the command ends with its time-out.
    for (int i = 0; i < 3; ++i) {
      Tick();
      EXPECT_TRUE(IsOpen(c.slot));
    }
    Tick();
    EXPECT_FALSE(IsOpen(c.slot));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Acknowledgement not received"});
    return;
  }
  // Every frame sent is acknowledged by its code. One tick then closes the dialog and unlocks the
  // window, and no prompt beyond the expected ones appears.
  for (const CSent& s : c.sent) PostAck(s.code);
  Tick();
  EXPECT_FALSE(IsOpen(c.slot));
  EXPECT_FALSE(m_window->IsLocked());
  EXPECT_EQ(BoxTexts(), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Rows, GpsTimeDialogsTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });
// Each dialog asks for its answers when it opens; some answers make the window ask again.
TEST_F(GpsTimeDialogsTest, ReadRequestsOnOpeningAndAfterAnswers) {
  OpenOnClock();
  m_window->GrantAccess();
  const std::pair<unsigned, S> rows[] = {
      {kCmdGpsMode, S::kGpsMode},           {kCmdGpsPosition, S::kAntennaPosition},
      {kCmdGpsDateHour, S::kGpsDateHour},   {kCmdAntennaDelay, S::kAntennaDelay},
      {kCmdInternalDateHour, S::kInternalDateHour}, {kCmdFormat, S::kDateFormat},
  };
  // GPS mode and position both ask for report 74. The other four each ask for their own report.
  const std::uint8_t requested[] = {74, 74, 68, 72, 81, 77};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    ASSERT_NE(OpenDialog(rows[i].first, rows[i].second), nullptr);
    EXPECT_EQ(Drain(), Request(requested[i])) << int(requested[i]);
    m_window->CloseDialog(rows[i].second);
    Pump();
  }

  // The time reference asks for 74 and then 71. A 71 answer of 0 0 makes it ask for 74 once more.
  ASSERT_NE(OpenDialog(kCmdTimeReference, S::kTimeReference), nullptr);
  Bytes both = Request(74);
  const Bytes offset = Request(71);
  both.insert(both.end(), offset.begin(), offset.end());
  EXPECT_EQ(Drain(), both);
  Answer({71, 0, {0, 0}});  // no offset: the reference answer is asked for instead
  EXPECT_EQ(Drain(), Request(74));
  m_window->CloseDialog(S::kTimeReference);
  Pump();

  ASSERT_NE(OpenDialog(kCmdLeapSecond, S::kLeapSecond), nullptr);
  EXPECT_EQ(Drain(), Request(73));
  // The leap answer makes the window ask for the clock's date (81) and then 74, in that order.
  Answer({73, 0, Leap(1, 1, 181, 2026)});
  Bytes today = Request(81);
  const Bytes config = Request(74);
  today.insert(today.end(), config.begin(), config.end());
  EXPECT_EQ(Drain(), today);
}

// The offset as the clock reports it, and the status word that allows changing it.
TEST_F(GpsTimeDialogsTest, TimeReferenceShowsTheOffsetAndFollowsTheGpsLock) {
  OpenOnClock();
  m_window->GrantAccess();
  auto* dialog = qobject_cast<CTimeReferenceDialog*>(OpenDialog(kCmdTimeReference, S::kTimeReference));
  ASSERT_NE(dialog, nullptr);
  // Mode 3 with flag 0 shows GPS. No offset field is editable for GPS time.
  Answer({74, 0, GpsConfig(3, 0, 0, 0, 0)});
  EXPECT_TRUE(dialog->IsChecked(1081)) << "GPS";
  EXPECT_TRUE(dialog->IsChecked(1084)) << "None: the clock is not on its manual time";
  EXPECT_FALSE(dialog->IsControlEnabled(1091)) << "no offset for GPS time";
  EXPECT_TRUE(dialog->IsControlEnabled(1));

  struct CRow {
    std::uint8_t hours, minutes;
    int sign;
    const char* shownHours;
    const char* shownMinutes;
  };
  // A non-zero offset checks Local. 0xFF hours is -1 h, shown as "1" with the minus radio 1097,
  // while 0 h 30 min and 3 h 0 min show the plus radio 1094.
  const CRow rows[] = {{0, 30, 1094, "0", "30"}, {0xFF, 0, 1097, "1", "0"}, {3, 0, 1094, "3", "0"}};
  for (const CRow& row : rows) {
    Answer({71, 0, {row.hours, row.minutes}});
    EXPECT_TRUE(dialog->IsChecked(1083)) << "Local";
    EXPECT_FALSE(dialog->IsChecked(1081));
    EXPECT_TRUE(dialog->IsChecked(row.sign)) << row.shownHours << ":" << row.shownMinutes;
    EXPECT_FALSE(dialog->IsChecked(row.sign == 1094 ? 1097 : 1094));
    EXPECT_EQ(dialog->ControlText(1091), row.shownHours);
    EXPECT_EQ(dialog->ControlText(1099), row.shownMinutes);
  }

  // Status 1 disables every reference control and OK, and status 0 enables them all again.
  PostStatus(1);  // GPS unlocked
  for (int id : {1081, 1082, 1083, 1094, 1097, 1091, 1099, 1084, 1085, 1})
    EXPECT_FALSE(dialog->IsControlEnabled(id)) << id;
  PostStatus(0);
  for (int id : {1081, 1082, 1083, 1094, 1097, 1091, 1099, 1084, 1085, 1})
    EXPECT_TRUE(dialog->IsControlEnabled(id)) << id;

  // A click on GPS takes the offset away, Local gives it back with "+".
  Click(*dialog, 1097);
  Click(*dialog, 1081);
  EXPECT_FALSE(dialog->IsControlEnabled(1091));
  EXPECT_FALSE(dialog->IsControlEnabled(1094));
  Click(*dialog, 1083);
  EXPECT_TRUE(dialog->IsControlEnabled(1091));
  EXPECT_TRUE(dialog->IsChecked(1094));
  EXPECT_EQ(dialog->m_negative, 0);
}

// Leap second: the answer's day of the year shown as a date, the choice of the next dates counted
// from the clock's own date, and what OK sends.
TEST_F(GpsTimeDialogsTest, LeapSecondDatesAndCommand) {
  OpenOnClock();
  m_window->GrantAccess();
  struct CRow {
    const char* legend;
    Bytes leap;
    Bytes today;
    std::function<void(CTemplateDialog&)> edit;
    int checkedDate;  // 0: none
    Bytes sent;
  };
  // Sent payload: operation, direction, day of year and year, each of the last two in 2 big-endian
  // bytes. 31 March 2002 is day 31+28+31 = 90, year 07 D2; 30 September 2001 is day 273 = 01 11.
  // 1023 sets operation 0, 1024 sets operation 1, and 1022 sets direction 2.
  const CRow rows[] = {
      {"31 March from 15 July 2001 is next year's", Leap(1, 1, 1, 2001),
       DateHour(15, 7, 2001, 0, 0, 0),
       [](CTemplateDialog& d) {
         Click(d, 1023);
         Click(d, 1158);
       },
       1158, {0, 1, 0, 90, 0x07, 0xD2}},
      {"30 September from 15 July 2001 is this year's, negative", Leap(1, 1, 1, 2001),
       DateHour(15, 7, 2001, 0, 0, 0),
       [](CTemplateDialog& d) {
         Click(d, 1023);
         Click(d, 1160);
         Click(d, 1022);
       },
       1160, {0, 2, 0x01, 0x11, 0x07, 0xD1}},
      {"a programmed 30 June still ahead checks its radio", Leap(0, 2, 181, 2027),
       DateHour(13, 12, 2026, 0, 0, 0), nullptr, 1159, {0, 2, 0, 181, 0x07, 0xEB}},
      {"a programmed date already passed checks none and goes back as it was",
       Leap(0, 1, 181, 2026), DateHour(13, 12, 2026, 0, 0, 0), nullptr, 0,
       {0, 1, 0, 181, 0x07, 0xEA}},
      {"day 60 of 2000 is 29 February", Leap(0, 1, 60, 2000), DateHour(1, 1, 2000, 0, 0, 0),
       nullptr, 0, {0, 1, 0, 60, 0x07, 0xD0}},
      {"cancellation", Leap(0, 1, 181, 2027), DateHour(13, 12, 2026, 0, 0, 0),
       [](CTemplateDialog& d) {
         Click(d, 1024);
         EXPECT_FALSE(d.IsControlEnabled(1021));
         EXPECT_FALSE(d.IsControlEnabled(1159));
       },
       1159, {1, 1, 0, 181, 0x07, 0xEB}},
  };
  for (const CRow& row : rows) {
    SCOPED_TRACE(row.legend);
    m_prompts.shown.clear();
    CTemplateDialog* dialog = OpenDialog(kCmdLeapSecond, S::kLeapSecond);
    ASSERT_NE(dialog, nullptr);
    Answer({73, 0, row.leap});
    // OK stays disabled after the leap answer until the clock's date (81) arrives.
    EXPECT_FALSE(dialog->IsControlEnabled(1)) << "waits for the clock's date";
    Answer({81, 0, row.today});
    Answer({74, 0, GpsConfig(3, 0, 0, 0, 0)});
    Drain();
    ASSERT_TRUE(dialog->IsControlEnabled(1));
    if (row.edit) row.edit(*dialog);
    // Exactly the expected date radio is checked, or none when checkedDate is 0.
    for (int id : {1158, 1159, 1160, 1161}) EXPECT_EQ(dialog->IsChecked(id), id == row.checkedDate) << id;
    QTest::keyClick(dialog, Qt::Key_Return);
    Pump();
    EXPECT_EQ(m_clock.Receive(EncodeFrame(0x09, row.sent).size()), EncodeFrame(0x09, row.sent));
    EXPECT_EQ(m_window->Pending(), (CPending{9, 0, 1, 3}));
    PostAck(9);
    Tick();
    EXPECT_FALSE(IsOpen(S::kLeapSecond));
    EXPECT_TRUE(m_prompts.shown.empty());
  }
}

TEST_F(GpsTimeDialogsTest, LeapDayOfYearShownAsItsDate) {
  OpenOnClock();
  auto* dialog = qobject_cast<CLeapSecondDialog*>(OpenDialog(kCmdLeapSecond, S::kLeapSecond));
  ASSERT_NE(dialog, nullptr);
  struct CRow {
    std::uint16_t day, year;
    int leapDay, leapMonth;
  };
  // 367 is no day: the date before it stays.
  const CRow rows[] = {{60, 2000, 29, 2}, {60, 2001, 1, 3}, {60, 1900, 1, 3}, {367, 2001, 1, 3},
                       {366, 2000, 31, 12}};
  for (const CRow& row : rows) {
    Answer({73, 0, Leap(1, 1, row.day, row.year)});
    EXPECT_EQ(dialog->m_leapDay, row.leapDay) << row.day << " " << row.year;
    EXPECT_EQ(dialog->m_leapMonth, row.leapMonth) << row.day << " " << row.year;
    EXPECT_EQ(dialog->m_leapYear, row.year);
  }
  // Its Cancel posts 0, which closes it.
  QTest::keyClick(dialog, Qt::Key_Escape);
  Pump();
  EXPECT_FALSE(IsOpen(S::kLeapSecond));
}

// Without access the GPS and time dialogs are filled but stay read-only; the leap second has no
// date to count from and the format dialog stays empty.
TEST_F(GpsTimeDialogsTest, WithoutAccessNothingIsEditable) {
  // No GrantAccess here, so every dialog shows its values but keeps OK and the field disabled.
  // Return sends nothing and Escape closes it.
  OpenOnClock();
  struct CRow {
    unsigned command;
    S slot;
    std::vector<CReport> reports;
    int field;
    const char* shown;
  };
  const CRow rows[] = {
      {kCmdGpsMode, S::kGpsMode, {{74, 0, GpsConfig(2, 0, 0, 0, 0)}}, 1087, "checked"},
      {kCmdGpsPosition, S::kAntennaPosition, {{74, 0, GpsConfig(2, 3600000, 0, 150, 0)}}, 1031, "1"},
      {kCmdGpsDateHour, S::kGpsDateHour, {{68, 0, DateHour(5, 6, 2015, 0, 0, 0)}}, 1108, "5"},
      {kCmdAntennaDelay, S::kAntennaDelay, {{72, 125, {}}}, 1005, "125"},
      {kCmdTimeReference, S::kTimeReference, {{74, 0, GpsConfig(3, 0, 0, 0, 1)}}, 1082, "checked"},
      {kCmdInternalDateHour, S::kInternalDateHour, {{81, 0, DateHour(5, 6, 2015, 0, 0, 0)}}, 1100, "5"},
      {kCmdLeapSecond, S::kLeapSecond,
       {{73, 0, Leap(0, 2, 181, 2027)}, {81, 0, DateHour(13, 12, 2026, 0, 0, 0)},
        {74, 0, GpsConfig(3, 0, 0, 0, 0)}},
       1022, "checked"},
  };
  for (const CRow& row : rows) {
    CTemplateDialog* dialog = OpenDialog(row.command, row.slot);
    ASSERT_NE(dialog, nullptr);
    for (const CReport& r : row.reports) Answer(r);
    PostStatus(0);
    Drain();
    EXPECT_FALSE(dialog->IsControlEnabled(1)) << row.field;
    EXPECT_FALSE(dialog->IsControlEnabled(row.field)) << row.field;
    const std::string shown = qobject_cast<QAbstractButton*>(dialog->Control(row.field))
                                  ? (dialog->IsChecked(row.field) ? "checked" : "unchecked")
                                  : dialog->ControlText(row.field);
    EXPECT_EQ(shown, row.shown) << row.field;
    QTest::keyClick(dialog, Qt::Key_Return);
    Pump();
    EXPECT_TRUE(Drain().empty()) << "no command";
    QTest::keyClick(dialog, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(IsOpen(row.slot)) << row.field;
  }
}

// A spin steps the edit of its row that last had the focus, within that field's range.
TEST_F(GpsTimeDialogsTest, GpsDateSpinsFollowTheFocusedEdit) {
  OpenOnClock();
  m_window->GrantAccess();
  CTemplateDialog* dialog = OpenDialog(kCmdGpsDateHour, S::kGpsDateHour);
  ASSERT_NE(dialog, nullptr);
  Answer({68, 0, DateHour(31, 12, 2015, 23, 59, 0)});
  dialog->activateWindow();
  struct CRow {
    int edit, spin, min, max;
  };
  // Spin 1156 serves day, month and year, and 1157 serves hour, minute and second. Focusing an
  // edit makes it the spin's buddy with that field's range.
  const CRow rows[] = {{1108, 1156, 1, 31}, {1109, 1156, 1, 12}, {1110, 1156, 0, 2099},
                       {1105, 1157, 0, 23}, {1106, 1157, 0, 59}, {1107, 1157, 0, 59}};
  for (const CRow& row : rows) {
    QWidget* edit = dialog->Control(row.edit);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &focus);
    auto* spin = dialog->ControlAs<CSpinButton>(row.spin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Buddy(), edit) << row.edit;
    EXPECT_EQ(spin->Min(), row.min) << row.edit;
    EXPECT_EQ(spin->Max(), row.max) << row.edit;
  }
  // December steps no further than 12.
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(dialog->Control(1109), &focus);
  // The answer's month is 12, the maximum, so stepping up leaves it at 12 while stepping down
  // gives 11.
  dialog->ControlAs<CSpinButton>(1156)->Step(1);
  EXPECT_EQ(dialog->ControlText(1109), "12");
  dialog->ControlAs<CSpinButton>(1156)->Step(-1);
  EXPECT_EQ(dialog->ControlText(1109), "11");

  // The rows' frames take their mnemonics to their first edit.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  // Alt+H reaches the hour edit 1105 and Alt+D the day edit 1108.
  QTest::keyClick(dialog, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(dialog->focusWidget(), dialog->Control(1105));
  QTest::keyClick(dialog, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(dialog->focusWidget(), dialog->Control(1108));
}

// A link loss closes all eight.
TEST_F(GpsTimeDialogsTest, LinkLossClosesThemAll) {
  // One row for each of the eight dialogs a link loss must close.
  const std::pair<unsigned, S> rows[] = {
      {kCmdGpsMode, S::kGpsMode},         {kCmdGpsPosition, S::kAntennaPosition},
      {kCmdGpsDateHour, S::kGpsDateHour}, {kCmdAntennaDelay, S::kAntennaDelay},
      {kCmdTimeReference, S::kTimeReference}, {kCmdInternalDateHour, S::kInternalDateHour},
      {kCmdLeapSecond, S::kLeapSecond},   {kCmdFormat, S::kDateFormat},
  };
  OpenOnClock();
  m_window->GrantAccess();
  for (const auto& [command, slot] : rows) {
    // The window opens one dialog at a time; each goes in its slot as the menu would put it.
    ASSERT_NE(OpenDialog(command, slot), nullptr) << command;
    // The link error closes the dialog. The kCommProblem slot is then closed and the link brought
    // back up before the next dialog opens.
    Post(AppMsg::LINK_ERROR);
    EXPECT_FALSE(IsOpen(slot)) << command;
    m_window->CloseDialog(S::kCommProblem);
    Post(AppMsg::PUT_LED_DC_ON);
    Pump();
  }
}
}  // namespace
