// Clock characteristics, Kalman parameters and Network configuration through the main window on a
// pseudo-terminal: the clock's answer fills them, OK puts the command on the line (or refuses a
// field), and what the clock sent comes back byte for byte when nothing was touched.

#include <QAbstractButton>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "dialogs/ClockCharacteristicsDialog.h"
#include "dialogs/KalmanDialog.h"
#include "dialogs/NetworkDialog.h"
#include "link/FrameCodec.h"
#include "main/ClockLineFixture.h"
#include "res/MenuResource.h"
#include "support/DialogInput.h"

namespace {
using S = EDialogSlot;
using Bytes = std::vector<std::uint8_t>;

// A payload as the clock puts it on the line (big-endian).
class CWire {
 public:
  // Each writer appends the most significant byte first, so U32(0x0000CAFE) adds 00 00 CA FE.
  // Every writer returns the same builder, so calls chain.
  CWire& U8(std::uint8_t v) { return Put(v, 1); }
  CWire& U32(std::uint32_t v) { return Put(v, 4); }
  // The float's bits pass through bit_cast unchanged, so a NaN payload or a negative zero lands in
  // the payload exactly as built. The byte-for-byte cases depend on this.
  CWire& F32(float v) { return Put(std::bit_cast<std::uint32_t>(v), 4); }
  CWire& F64(double v) { return Put(std::bit_cast<std::uint64_t>(v), 8); }
  CWire& Raw(const Bytes& b) {
    m_bytes.insert(m_bytes.end(), b.begin(), b.end());
    return *this;
  }
  // Overwrites bytes already written rather than inserting. The offset plus the length of b must
  // not pass the current size, because std::copy writes into the existing range.
  CWire& At(std::size_t offset, const Bytes& b) {
    std::copy(b.begin(), b.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return *this;
  }
  Bytes Get() const { return m_bytes; }

 private:
  // Emits the low `width` bytes of v from the highest down. For width 4 the shifts are 24, 16, 8
  // and 0, so any higher bits of v are dropped.
  CWire& Put(std::uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes m_bytes;
};

// Gives the four big-endian bytes of v, the form the expected payloads use to patch a word; 60
// gives 00 00 00 3C.
Bytes BigEndian32(std::uint32_t v) { return CWire().U32(v).Get(); }

// The decoder's record: every multi-byte field of the layout turned to host order in place.
struct CField {
  // Describes one multi-byte field of a record: the offset where it starts and the number of bytes
  // it spans.
  std::size_t offset, width;
};
// Reverses each listed span in place, turning the big-endian answer into the little-endian record
// handed to the window. Single bytes and unlisted bytes stay put, so the list must match the
// layout exactly or a field ends up half swapped.
Bytes Host(Bytes wire, const std::vector<CField>& fields) {
  for (const CField& f : fields)
    std::reverse(wire.begin() + static_cast<std::ptrdiff_t>(f.offset),
                 wire.begin() + static_cast<std::ptrdiff_t>(f.offset + f.width));
  return wire;
}

// Lists the ten four-byte fields of the 51-byte characteristics answer: words and floats from 0 to
// 20, then floats at 26, 30, 34 and 38. The single bytes at 24, 25 and from 42 on are not swapped.
const std::vector<CField> kCharacteristicsFields{{0, 4},  {4, 4},  {8, 4},  {12, 4}, {16, 4},
                                                 {20, 4}, {26, 4}, {30, 4}, {34, 4}, {38, 4}};
// Builds the 248-byte Kalman layout: three words, then fifteen doubles from 12 to 124. Words sit
// at 132, 136, 140, 168 and 172, doubles at 144 to 200 and at 240, and eight words from 208 to
// 236. It must agree with the order KalmanWire writes them.
std::vector<CField> KalmanFields() {
  std::vector<CField> f{{0, 4}, {4, 4}, {8, 4}};
  for (std::size_t i = 0; i < 15; ++i) f.push_back({12 + 8 * i, 8});
  for (std::size_t o : {132, 136, 140, 168, 172}) f.push_back({o, 4});
  for (std::size_t o : {144, 152, 160, 176, 184, 192, 200, 240}) f.push_back({o, 8});
  for (std::size_t i = 0; i < 8; ++i) f.push_back({208 + 4 * i, 4});
  return f;
}
// Three words come first, then the four single bytes at 12 to 15, which are left alone. Ten words
// from 16 to 52 hold the five route pairs.
std::vector<CField> NetworkFields() {
  std::vector<CField> f{{0, 4}, {4, 4}, {8, 4}};
  for (std::size_t i = 0; i < 10; ++i) f.push_back({16 + 4 * i, 4});
  return f;
}

// Clock characteristics as the clock sends them: 90 s of warm-up, 3599 s of servo time, floats
// that print inexactly or not at all, and the bytes the command does not carry set.
Bytes CharacteristicsWire() {
  // Offsets as written: words at 0 and 4, floats at 8, 12 and 16, and the word 3599 at 20. Two
  // bytes sit at 24 and 25, floats at 26, 30, 34 and 38, bytes at 42, 43 and 44, then six raw
  // bytes at 45 to 50.
  return CWire()
      .U32(0x0000CAFE)
      .U32(90)
      .F32(0.1f)
      .F32(1e-7f)
      .F32(std::bit_cast<float>(0x7FC01234u))  // a NaN with a payload
      .U32(3599)
      .U8(0xAA)
      .U8(0xBB)
      .F32(1.5f)
      .F32(2.5f)
      .F32(-0.0f)
      .F32(1.0f / 3)
      .U8(80)
      .U8(0xCC)
      .U8(0xDD)
      .Raw({0x00, 0x0A, 0x35, 0x01, 0x02, 0xFF})
      .Get();
}
// What OK sends back untouched: the times in whole minutes, the bytes it does not carry zero.
Bytes CharacteristicsSent() {
  // Derived from the answer so that only the listed bytes differ. 90 s becomes 60 (one whole
  // minute) and 3599 s becomes 3540 (59 minutes). Bytes 24 to 33 cover the two bytes and the
  // floats at 26 and 30; the NaN, -0 and 1/3 stay as the clock sent them.
  Bytes b = CharacteristicsWire();
  CWire w;
  w.Raw(b).At(4, BigEndian32(60)).At(20, BigEndian32(3540));
  b = w.Get();
  std::fill(b.begin() + 24, b.begin() + 34, 0);
  // These are the two bytes after the 80 at offset 42, which itself goes back unchanged.
  b[43] = b[44] = 0;
  return b;
}

// Kalman parameters: OCXO, decimal, reals that print inexactly, a NaN, a subnormal, -0, the
// status emission pair holding a value no radio stands for.
Bytes KalmanWire() {
  // The order follows KalmanFields by offset. The third word ends at 12, the fifteen doubles run
  // to 132, and the closing 1e-6 sits at 240, giving 248 bytes.
  CWire k;
  k.U32(0x0000CAFE).U32(0).U32(1);
  for (double v : {1e-22, 0.1, 1.0 / 3, -0.0, 4.9e-324, 6.02214076e23}) k.F64(v);
  for (double v : {std::numeric_limits<double>::quiet_NaN(), 1e-20, 2.0 / 3, 1e300, 0.0, 1e-28})
    k.F64(v);
  for (double v : {0.7, -1.1, 3.3}) k.F64(v);
  k.U32(600).U32(3600).U32(86400);
  k.F64(0.1).F64(0.01).F64(1.0);
  k.U32(60).U32(300);
  k.F64(1.0).F64(1e-18).F64(1e-20).F64(1e-11);
  for (std::uint32_t v : {1000u, 60u, 300u, 3600u, 10u, 1u, 0u, 2u}) k.U32(v);
  k.F64(1e-6);
  return k.Get();
}

// Network: 192.168.1.50/24, DHCP and route discovery clear, the two bytes after them as the
// clock left them, five routes.
Bytes NetworkWire() {
  CWire n;
  // Bytes 12 and 13 are the route-discovery and DHCP flags, both zero here. Bytes 14 and 15 carry
  // 7 and 9, which OK does not echo.
  n.U32(0xC0A80132).U32(0xFFFFFF00).U32(0xC0A801FF).U8(0).U8(0).U8(7).U8(9);
  // Route i writes two words: 0x0A000000 plus i, then 0xC0A80000 plus i shifted left by eight.
  // That puts the second word of route 4 at offset 44 and that of route 5 at 52.
  for (std::uint32_t i = 1; i <= 5; ++i) n.U32(0x0A000000 + i).U32(0xC0A80000 + (i << 8));
  return n.Get();
}
Bytes NetworkSent() {
  Bytes b = NetworkWire();
  // OK sends 1 in bytes 14 and 15 whatever the clock left there, here replacing 7 and 9.
  b[14] = b[15] = 1;
  return b;
}

// One row of the parameterized test. It names the command and dialog slot, the report number used
// for the read request and answer, the big-endian answer with its field layout, and an optional
// edit. It then gives either the command code with its big-endian payload, or, when sentCode is 0,
// the box texts OK must show instead.
struct CServiceCase {
  const char* legend;
  unsigned command;
  S slot;
  std::uint8_t report;
  Bytes wire;  // the answer as the clock sends it
  std::vector<CField> fields;
  std::function<void(CTemplateDialog&)> edit;
  std::uint8_t sentCode;  // 0: nothing may be sent
  Bytes sentPayload;
  std::vector<std::string> boxes;
};
// Lets googletest name a failing row by its legend instead of printing the struct's bytes.
void PrintTo(const CServiceCase& c, std::ostream* os) { *os << c.legend; }

// Patches a copy of b at offset, like CWire::At; the patch must fit inside b.
Bytes Edited(Bytes b, std::size_t offset, const Bytes& with) {
  std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
  return b;
}

// This one message is shared by the PRNT, NBAGI and TAU rows.
const std::string kBetween1And2147483647 = "Please enter an integer between 1 and 2147483647.";

// Expected payloads start from the untouched Sent bytes and patch only what the edit changes, so
// any other byte that moves fails the comparison.
const CServiceCase kCases[] = {
    {"characteristics untouched: every float back byte for byte, times in whole minutes",
     kCmdClockCharacteristics, S::kClockCharacteristics, 70, CharacteristicsWire(),
     kCharacteristicsFields, nullptr, 0x06, CharacteristicsSent(), {}},
    {"warm-up 2 minutes sends 120 s; the largest servo time fits", kCmdClockCharacteristics,
     S::kClockCharacteristics, 70, CharacteristicsWire(), kCharacteristicsFields,
     [](CTemplateDialog& d) {
       // Two minutes of warm-up go out as 120 seconds at offset 4.
       Type(d, 1164, "2");
       // 35791394 minutes times 60 is 2147483640 at offset 20, the largest multiple of 60 not
       // above 2147483647. The refused row types 35791395, which would give 2147483700.
       Type(d, 1172, "35791394");
     },
     0x06, Edited(Edited(CharacteristicsSent(), 4, BigEndian32(120)), 20, BigEndian32(2147483640)),
     {}},
    {"a typed pulling is sent as that float", kCmdClockCharacteristics, S::kClockCharacteristics,
     70, CharacteristicsWire(), kCharacteristicsFields,
     [](CTemplateDialog& d) { Type(d, 1165, "2.5e-8"); }, 0x06,
     Edited(CharacteristicsSent(), 8, CWire().F32(2.5e-8f).Get()), {}},
    {"warm-up 35791395 minutes refused", kCmdClockCharacteristics, S::kClockCharacteristics, 70,
     CharacteristicsWire(), kCharacteristicsFields,
     [](CTemplateDialog& d) { Type(d, 1164, "35791395"); }, 0, {},
     {"Please enter an integer between 0 and 35791394."}},
    {"address byte 256 refused", kCmdClockCharacteristics, S::kClockCharacteristics, 70,
     CharacteristicsWire(), kCharacteristicsFields,
     [](CTemplateDialog& d) { Type(d, 1389, "256"); }, 0, {},
     {"Please enter an integer between 0 and 255."}},
    {"text in a real field refused", kCmdClockCharacteristics, S::kClockCharacteristics, 70,
     CharacteristicsWire(), kCharacteristicsFields,
     [](CTemplateDialog& d) { Type(d, 1179, "high"); }, 0, {}, {"Please enter a number."}},
    {"reliability 101 refused", kCmdClockCharacteristics, S::kClockCharacteristics, 70,
     CharacteristicsWire(), kCharacteristicsFields,
     [](CTemplateDialog& d) { Type(d, 1181, "101"); }, 0, {},
     {"Please enter an integer between 0 and 100."}},

    {"Kalman untouched: the 248 bytes come back as they went", kCmdKalman, S::kKalman, 89,
     KalmanWire(), KalmanFields(), nullptr, 0x19, KalmanWire(), {}},
    {"Kalman: Rubidium, DACAM 7 and one matrix entry change only their own bytes", kCmdKalman,
     S::kKalman, 89, KalmanWire(), KalmanFields(),
     [](CTemplateDialog& d) {
       // In the expected bytes, offset 4 goes from 0 to 1 and the word at 132 from 600 to 7. The
       // double at 76, the ninth of the fifteen (12 plus 8 times 8), goes from 2/3 to -2.5, and
       // every other byte stays as the clock sent it.
       Click(d, 1189);
       Type(d, 1220, "7");
       Type(d, 1205, "-2.5");
     },
     0x19,
     Edited(Edited(Edited(KalmanWire(), 4, BigEndian32(1)), 132, BigEndian32(7)), 76,
            CWire().F64(-2.5).Get()),
     {}},
    {"NBVALAG 0 refused", kCmdKalman, S::kKalman, 89, KalmanWire(), KalmanFields(),
     [](CTemplateDialog& d) { Type(d, 1226, "0"); }, 0, {},
     {"Please enter an integer between 1 and 120."}},
    {"NBVALAG 121 refused", kCmdKalman, S::kKalman, 89, KalmanWire(), KalmanFields(),
     [](CTemplateDialog& d) { Type(d, 1226, "121"); }, 0, {},
     {"Please enter an integer between 1 and 120."}},
    {"PRNT 0 refused", kCmdKalman, S::kKalman, 89, KalmanWire(), KalmanFields(),
     [](CTemplateDialog& d) { Type(d, 1232, "0"); }, 0, {}, {kBetween1And2147483647}},
    {"NBAGI 0 refused", kCmdKalman, S::kKalman, 89, KalmanWire(), KalmanFields(),
     [](CTemplateDialog& d) { Type(d, 1235, "0"); }, 0, {}, {kBetween1And2147483647}},
    {"TAU 0 refused", kCmdKalman, S::kKalman, 89, KalmanWire(), KalmanFields(),
     [](CTemplateDialog& d) { Type(d, 1262, "0"); }, 0, {}, {kBetween1And2147483647}},
    {"text in a matrix entry refused", kCmdKalman, S::kKalman, 89, KalmanWire(), KalmanFields(),
     [](CTemplateDialog& d) { Type(d, 1210, "1e-3x"); }, 0, {}, {"Please enter a number."}},

    {"network untouched: back as it came, with the bytes 1 and 1", kCmdNetwork, S::kNetwork, 87,
     NetworkWire(), NetworkFields(), nullptr, 0x17, NetworkSent(), {}},
    {"IP 192.168.1.10 and network addresses 4 and 5 from their own edits", kCmdNetwork,
     S::kNetwork, 87, NetworkWire(), NetworkFields(),
     [](CTemplateDialog& d) {
       for (auto [id, text] : {std::pair{1256, "192"}, {1275, "168"}, {1277, "1"}, {1278, "10"},
                               {1351, "172"}, {1353, "16"}, {1354, "4"}, {1355, "0"},
                               {1358, "172"}, {1360, "16"}, {1361, "5"}, {1362, "0"}})
         Type(d, id, text);
     },
     0x17,
     Edited(Edited(Edited(NetworkSent(), 0, BigEndian32(0xC0A8010A)), 44,
                   BigEndian32(0xAC100400)),
            52, BigEndian32(0xAC100500)),
     {}},
    {"network: DHCP and route discovery sent as the boxes say", kCmdNetwork, S::kNetwork, 87,
     NetworkWire(), NetworkFields(), [](CTemplateDialog& d) { Click(d, 1261); }, 0x17,
     Edited(NetworkSent(), 12, {1, 0}), {}},
    {"address byte 256 refused", kCmdNetwork, S::kNetwork, 87, NetworkWire(), NetworkFields(),
     [](CTemplateDialog& d) { Type(d, 1290, "256"); }, 0, {},
     {"Please enter an integer between 0 and 255."}},
};

class ServiceDialogsTest : public CClockLineFixture,
                           public ::testing::WithParamInterface<CServiceCase> {
 protected:
  // Opens the dialog of `command` as the user would: the service code first where it needs one.
  CTemplateDialog* OpenDialog(unsigned command, S slot) {
    // Characteristics and Kalman each need their own service code entered first; Network needs
    // none.
    if (command == kCmdClockCharacteristics) m_window->Access().Enter("pelmut");
    if (command == kCmdKalman) m_window->Access().Enter("corvik");
    m_window->OnCommand(command);
    return qobject_cast<CTemplateDialog*>(m_window->Dialog(slot));
  }
  // Record reports carry no value, so 0 is passed.
  void Fill(std::uint8_t report, const Bytes& record) { Answer(report, 0, record); }
};

// Opens the row's dialog and checks its read request. It fills the dialog with the host-order
// answer, applies the edit and presses OK, then acknowledges whatever was sent.
TEST_P(ServiceDialogsTest, ValuesInBytesOut) {
  const CServiceCase& c = GetParam();
  OpenOnClock(5);
  CTemplateDialog* dialog = OpenDialog(c.command, c.slot);
  ASSERT_NE(dialog, nullptr);
  // The read request frames the report number with as many zero bytes as the answer holds: 51, 248
  // or 56.
  EXPECT_EQ(Drain(), EncodeFrame(c.report, Bytes(c.wire.size(), 0))) << "its read request";
  EXPECT_FALSE(dialog->IsControlEnabled(1)) << "OK waits for the answer";

  Fill(c.report, Host(c.wire, c.fields));
  EXPECT_TRUE(dialog->IsControlEnabled(1));
  if (c.edit) c.edit(*dialog);
  // Checks the box texts and the command frame, or checks that nothing went out when sentCode is
  // 0.
  PressOk(*dialog, c.boxes, c.sentCode, c.sentPayload);
  // A refused field leaves the dialog open with no command pending, so there is nothing to
  // acknowledge.
  if (c.sentCode == 0) return;

  // The acknowledgement of the sent code, handled on the next tick, closes the dialog and unlocks
  // the window.
  PostAck(c.sentCode);
  Tick();
  EXPECT_FALSE(IsOpen(c.slot));
  EXPECT_FALSE(m_window->IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Rows, ServiceDialogsTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// After OK the Ethernet address is left editable only on the VYF clock type, the oscillator
// radios only on VYE_KOTA and VYE_PLN.
TEST_F(ServiceDialogsTest, AfterOkTheClockTypeDecidesWhatStaysEnabled) {
  // Holds the enabling expected after OK for one clock type passed to OpenOnClock.
  struct CRow {
    int clockType;
    bool ethernet;
    bool oscillator;
  };
  // Only type 5 keeps the three Ethernet address inputs enabled, and only types 6 and 7 keep the
  // two oscillator radios; types 1 and 8 keep neither.
  for (const CRow& row : {CRow{5, true, false}, CRow{1, false, false}, CRow{6, false, true},
                          CRow{7, false, true}, CRow{8, false, false}}) {
    // Destroys the window and lets queued events run, so each clock type starts on a fresh window.
    m_window.reset();
    Pump();
    OpenOnClock(row.clockType);
    CTemplateDialog* characteristics =
        OpenDialog(kCmdClockCharacteristics, S::kClockCharacteristics);
    ASSERT_NE(characteristics, nullptr);
    Fill(70, Host(CharacteristicsWire(), kCharacteristicsFields));
    EXPECT_TRUE(characteristics->IsControlEnabled(1381)) << "the answer enables every input";
    // Return presses OK, sending command 6 with the unedited values.
    QTest::keyClick(characteristics, Qt::Key_Return);
    Pump();
    for (int id : {1381, 1385, 1391})
      EXPECT_EQ(characteristics->IsControlEnabled(id), row.ethernet) << row.clockType << "/" << id;
    EXPECT_TRUE(characteristics->IsControlEnabled(1164));
    // Acknowledging closes characteristics and unlocks the window before Kalman is opened.
    PostAck(6);
    Tick();

    CTemplateDialog* kalman = OpenDialog(kCmdKalman, S::kKalman);
    ASSERT_NE(kalman, nullptr);
    Fill(89, Host(KalmanWire(), KalmanFields()));
    EXPECT_TRUE(kalman->IsControlEnabled(1189));
    QTest::keyClick(kalman, Qt::Key_Return);
    Pump();
    for (int id : {1189, 1190})
      EXPECT_EQ(kalman->IsControlEnabled(id), row.oscillator) << row.clockType << "/" << id;
    EXPECT_TRUE(kalman->IsControlEnabled(1191));
    // The Kalman command stays unacknowledged; draining discards its frame before the next row.
    Drain();
  }
}

// Network configuration: enabled by the answer without access (its item needs only the clock
// type), and the DHCP / route discovery rules after the fill and after each click.
TEST_F(ServiceDialogsTest, NetworkEnablingRules) {
  OpenOnClock(5);
  ASSERT_FALSE(m_window->AccessGranted());
  constexpr int kIp = 1256, kIpSeparator = 1400, kMask = 1281, kBroadcast = 1292,
                kRouteDiscovery = 1261, kDhcp = 1253, kGateway = 1295, kNetwork5 = 1362,
                kRouteSeparator = 1439;
  struct CState {
    bool addresses, routeDiscovery, routes;
    bool operator==(const CState&) const = default;
  };
  // Reduces the grouped inputs to three flags, each true only when every input it checks is
  // enabled.
  auto state = [&](CTemplateDialog& d) {
    const bool addresses = d.IsControlEnabled(kIp) && d.IsControlEnabled(kIpSeparator) &&
                           d.IsControlEnabled(kMask) && d.IsControlEnabled(kBroadcast);
    const bool routes = d.IsControlEnabled(kGateway) && d.IsControlEnabled(kNetwork5) &&
                        d.IsControlEnabled(kRouteSeparator);
    // The IP's first and last byte fields must follow the same rule as the rest of the address
    // group.
    EXPECT_EQ(addresses, d.IsControlEnabled(kIp + 0) && d.IsControlEnabled(1278));
    return CState{addresses, d.IsControlEnabled(kRouteDiscovery), routes};
  };
  struct CRow {
    std::uint8_t dhcp, routeDiscovery;
    CState filled;
    int click;  // then this box is clicked
    CState clicked;
  };
  // Each row sets the answer's route-discovery byte (12) and DHCP byte (13), then clicks one box.
  // With DHCP set, every group is read-only; with only route discovery set, just the routes are.
  // Clicking DHCP on the 1, 1 row turns on addresses and route discovery, but routes stay off
  // because route discovery is still checked.
  const CRow rows[] = {
      {0, 0, {true, true, true}, kDhcp, {false, false, false}},
      {0, 1, {true, true, false}, kRouteDiscovery, {true, true, true}},
      {1, 0, {false, false, false}, kDhcp, {true, true, true}},
      {1, 1, {false, false, false}, kDhcp, {true, true, false}},
  };
  for (const CRow& row : rows) {
    CTemplateDialog* dialog = OpenDialog(kCmdNetwork, S::kNetwork);
    ASSERT_NE(dialog, nullptr);
    // Before the answer no group is enabled, and the DHCP box is disabled as well.
    EXPECT_EQ(state(*dialog), (CState{false, false, false})) << "read-only until the answer";
    EXPECT_FALSE(dialog->IsControlEnabled(kDhcp));
    Bytes wire = NetworkWire();
    wire[12] = row.routeDiscovery;
    wire[13] = row.dhcp;
    Fill(87, Host(wire, NetworkFields()));
    EXPECT_TRUE(dialog->IsControlEnabled(1));
    EXPECT_TRUE(dialog->IsControlEnabled(kDhcp));
    EXPECT_EQ(state(*dialog), row.filled) << int(row.dhcp) << int(row.routeDiscovery);
    EXPECT_EQ(dialog->ControlText(kIpSeparator), ".");
    Click(*dialog, row.click);
    EXPECT_EQ(state(*dialog), row.clicked) << int(row.dhcp) << int(row.routeDiscovery);
    // Escape closes without a command, and the drain discards the read request before the next row
    // opens the dialog again.
    QTest::keyClick(dialog, Qt::Key_Escape);
    Pump();
    ASSERT_FALSE(IsOpen(S::kNetwork));
    Drain();
  }
  // No row may have shown a message box.
  EXPECT_TRUE(BoxTexts().empty());
}

// A click reads every field first: a byte that is not one is told at once.
TEST_F(ServiceDialogsTest, NetworkClickReadsTheFields) {
  OpenOnClock(5);
  CTemplateDialog* dialog = OpenDialog(kCmdNetwork, S::kNetwork);
  ASSERT_NE(dialog, nullptr);
  Fill(87, Host(NetworkWire(), NetworkFields()));
  // 300 is outside a byte, so this IP field can no longer be read.
  Type(*dialog, 1277, "300");
  Click(*dialog, 1253);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Please enter an integer between 0 and 255."});
  EXPECT_FALSE(dialog->IsControlEnabled(1261)) << "the rules follow the box all the same";
}

// Without the VYF clock type the item is grayed and opens nothing.
TEST_F(ServiceDialogsTest, NetworkNeedsTheVyfClockType) {
  // On clock type 1 the Network item is disabled: its command opens no dialog and sends no read
  // request.
  OpenOnClock(1);
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdNetwork));
  EXPECT_EQ(OpenDialog(kCmdNetwork, S::kNetwork), nullptr);
  EXPECT_TRUE(Drain().empty());
}
}  // namespace
