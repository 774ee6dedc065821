// What each builder, the read request and the text senders put on the line, byte for byte, read
// back by the clock on the far side of a pseudo-terminal.

#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"

namespace {
// One row of the table holds a legend for the trace, the call to make on a fresh engine, and the
// exact bytes expected before the capture marker. An empty `expected` means the call must put
// nothing on the line.
struct CCommandCase {
  const char* legend;
  std::function<void(CTreatData&)> send;
  Bytes expected;
};

// A status report whose fields the 0x0A builders take back: mode 7, latitude, longitude,
// altitude, and the time reference flag (bit 1 of the word) set.
Bytes StatusWithPosition() {
  // The 37 bytes match the 0x25 length of the 0x50 read request: 4 (word) + 1 (mode) + 16 + 2 +
  // 3×4 (latitude, longitude, altitude) + 2. The word 2 has bit 1 set, which the builders copy out
  // as flag 1.
  return CFields()
      .I32(0x00000002)
      .U8(7)
      .Raw(Zeros(16))
      .I16(25)
      .I32(0x01020304)
      .I32(-5)
      .I32(300)
      .U8(0)
      .U8(0)
      .Wire();
}

// The builder must lay these values out in field order. KalmanPayload writes the same numbers, so
// the two functions must change together.
CTreatData::CKalmanParameters Kalman() {
  CTreatData::CKalmanParameters p;
  p.i1 = 11;
  p.i2 = -12;
  for (int i = 0; i < 6; ++i) p.first[i] = 1.5 + i;
  for (int i = 0; i < 6; ++i) p.second[i] = -0.25 * (i + 1);
  for (int i = 0; i < 3; ++i) p.third[i] = 1e-9 * (i + 1);
  p.ints1 = {1, 2, 3};
  p.doubles1 = {0.5, 0.75, 1e6};
  p.ints2 = {-1, 0x7FFFFFFF};
  p.doubles2 = {2.0, 3.0, 4.0, -8.5};
  p.ints3 = {10, 20, 30, 40, 50, 60, 70, 80};
  p.last = 123.456;
  return p;
}

// The expected payload for Kalman() starts with a fixed word the builder adds itself. Then come
// i1, i2, the three arrays, the four vectors and the last value, in that order, each number most
// significant byte first.
Bytes KalmanPayload() {
  CFields f;
  f.I32(0x0000CAFE).I32(11).I32(-12);
  for (int i = 0; i < 6; ++i) f.F64(1.5 + i);
  for (int i = 0; i < 6; ++i) f.F64(-0.25 * (i + 1));
  for (int i = 0; i < 3; ++i) f.F64(1e-9 * (i + 1));
  f.I32(1).I32(2).I32(3).F64(0.5).F64(0.75).F64(1e6).I32(-1).I32(0x7FFFFFFF);
  f.F64(2.0).F64(3.0).F64(4.0).F64(-8.5);
  for (int v = 10; v <= 80; v += 10) f.I32(v);
  f.F64(123.456);
  return f.Wire();
}

const std::vector<CCommandCase>& Cases() {
  // In the hand-written frames, the byte before the closing 0x03 is the XOR of code, length and
  // payload; for tod output 3 that is 0x01 ^ 0x01 ^ 0x03 = 0x03. Any 0x02, 0x03 or 0x10 after the
  // opening 0x02, length and checksum included, is preceded by 0x10. ClockFrame produces the same
  // frames from a code and a payload.
  static const std::vector<CCommandCase> cases = {
      {"tod output 3: payload and checksum stuffed", [](CTreatData& e) { e.SetTodOutput(3); },
       {0x02, 0x01, 0x01, 0x10, 0x03, 0x10, 0x03, 0x03}},
      {"tod output 2: STX inside the frame stuffed", [](CTreatData& e) { e.SetTodOutput(2); },
       {0x02, 0x01, 0x01, 0x10, 0x02, 0x10, 0x02, 0x03}},
      {"emission period 1", [](CTreatData& e) { e.SetEmissionPeriod(1); },
       {0x02, 0x10, 0x02, 0x04, 0x00, 0x00, 0x00, 0x01, 0x07, 0x03}},
      {"gps date and hour", [](CTreatData& e) { e.SetGpsDateTime(31, 12, 2001, 23, 59, 58); },
       ClockFrame(0x04, {0x1F, 0x0C, 0x07, 0xD1, 0x17, 0x3B, 0x3A})},
      {"clock characteristics",
       [](CTreatData& e) {
         // The arguments land with gaps: 10 zero bytes after the fourth integer argument and 2
         // zero bytes after 0x7E, with the six-byte array last. The frame starts with the
         // builder's own fixed word.
         e.SetClockCharacteristics(0x01020304, 1.0f, -2.0f, 0.5f, -1, 100.0f, 0.25f, 0x7E,
                                   {1, 2, 3, 4, 5, 6});
       },
       ClockFrame(0x06, CFields()
                            .I32(0x0000CAFE)
                            .I32(0x01020304)
                            .F32(1.0f)
                            .F32(-2.0f)
                            .F32(0.5f)
                            .I32(-1)
                            .Raw(Zeros(10))
                            .F32(100.0f)
                            .F32(0.25f)
                            .U8(0x7E)
                            .Raw(Zeros(2))
                            .Raw({1, 2, 3, 4, 5, 6})
                            .Wire())},
      {"negative reference offset as two's complement",
       [](CTreatData& e) { e.SetReferenceOffset(-2, -30); }, ClockFrame(0x07, {0xFE, 0xE2})},
      {"antenna delay", [](CTreatData& e) { e.SetAntennaDelay(-100); },
       ClockFrame(0x08, {0xFF, 0xFF, 0xFF, 0x9C})},
      {"leap second in argument order", [](CTreatData& e) { e.SetLeapSecond(1, 2, 0x0304, -2); },
       ClockFrame(0x09, {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFE})},
      {"gps mode before any status report", [](CTreatData& e) { e.SetGpsMode(3); },
       ClockFrame(0x0A, Concat({{0x03}, Zeros(18)}))},
      {"gps mode takes position and flag from the last status",
       [](CTreatData& e) {
         // Decoding a status first stores mode 7, the position and flag 1. SetGpsMode copies the
         // position and flag into the 0x0A frame beside its own mode 4. With no status decoded,
         // the same frame carries zeros for all of them.
         const Bytes s = StatusWithPosition();
         e.Decode(0x50, s.data(), s.size());
         e.SetGpsMode(4);
       },
       ClockFrame(0x0A, CFields().U8(4).I32(0x01020304).I32(-5).I32(300).Raw(Zeros(5)).U8(1).Wire())},
      {"gps position takes the flag from the last status",
       [](CTreatData& e) {
         // Only the flag byte (1) comes from the stored status here; the mode and position are
         // this call's arguments.
         const Bytes s = StatusWithPosition();
         e.Decode(0x50, s.data(), s.size());
         e.SetGpsPosition(2, 0x11223344, -1, 100);
       },
       ClockFrame(0x0A, CFields().U8(2).I32(0x11223344).I32(-1).I32(100).Raw(Zeros(5)).U8(1).Wire())},
      {"time reference takes mode and position from the last status",
       [](CTreatData& e) {
         // Here mode 7 and the position come from the stored status, and only the flag is the
         // argument 0.
         const Bytes s = StatusWithPosition();
         e.Decode(0x50, s.data(), s.size());
         e.SetTimeReference(0);
       },
       ClockFrame(0x0A, CFields().U8(7).I32(0x01020304).I32(-5).I32(300).Raw(Zeros(5)).U8(0).Wire())},
      {"display format: second argument never sent",
       [](CTreatData& e) { e.SetDisplayFormat(2, 7); },
       {0x02, 0x0D, 0x10, 0x02, 0x10, 0x02, 0x00, 0x0D, 0x03}},
      {"alarm limits", [](CTreatData& e) { e.SetAlarmLimits(1000, -1, 5, 6); },
       ClockFrame(0x0E, CFields().I32(1000).I32(-1).U8(5).U8(6).Wire())},
      {"disciplining", [](CTreatData& e) { e.SetDisciplining(1); }, ClockFrame(0x0F, {0x01})},
      {"clock re-initialisation: code stuffed, 37 zero bytes",
       [](CTreatData& e) { e.ReinitClock(); },
       Concat({{0x02, 0x10, 0x10, 0x25}, Zeros(37), {0x35, 0x03}})},
      {"internal date and hour",
       [](CTreatData& e) { e.SetInternalDateTime(1, 2, 1999, 0, 0, 9); },
       ClockFrame(0x11, {0x01, 0x02, 0x07, 0xCF, 0x00, 0x00, 0x09})},
      {"network configuration",
       [](CTreatData& e) {
         // Three signed words, four address bytes, then ten words: 3×4 + 4 + 10×4 = 56 payload
         // bytes, ending with 0x10203040.
         e.SetNetwork({1, -2, 0x0A000001}, {192, 168, 0, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x10203040});
       },
       ClockFrame(0x17, [] {
         CFields f;
         f.I32(1).I32(-2).I32(0x0A000001).U8(192).U8(168).U8(0).U8(1);
         for (int v = 1; v <= 9; ++v) f.I32(v);
         f.I32(0x10203040);
         return f.Wire();
       }())},
      {"kalman parameters", [](CTreatData& e) { e.SetKalmanParameters(Kalman()); },
       ClockFrame(0x19, KalmanPayload())},
      {"speak frames", [](CTreatData& e) { e.LeaveTextMode(); },
       {0x02, 0x12, 0x01, 0x00, 0x13, 0x03}},
      {"speak text", [](CTreatData& e) { e.EnterTextMode(); },
       {0x02, 0x12, 0x01, 0x01, 0x12, 0x03}},
      {"read request 0x4A", [](CTreatData& e) { e.RequestReport(0x4A); },
       Concat({{0x02, 0x4A, 0x13}, Zeros(19), {0x59, 0x03}})},
      {"read request 0x50: length from the status row", [](CTreatData& e) { e.RequestReport(0x50); },
       Concat({{0x02, 0x50, 0x25}, Zeros(37), {0x75, 0x03}})},
      {"no read request in text mode",
       [](CTreatData& e) {
         e.EnterTextMode();
         e.RequestReport(0x50);
       },
       {0x02, 0x12, 0x01, 0x01, 0x12, 0x03}},
      {"a code missing from the table puts nothing on the line",
       [](CTreatData& e) {
         // Code 0x13 has no entry in the command table, so the body's 0x55 is never sent and the
         // capture must stay empty.
         CMessageBody body;
         body.bytes[0] = 0x55;
         e.SendCommand(0x13, body);
       },
       {}},
      {"a code without a layout sends zeros whatever the body holds",
       [](CTreatData& e) {
         // Code 0x03 has no field layout, so the frame carries 10 zero bytes even though every
         // body byte is 0x55.
         CMessageBody body;
         body.bytes.fill(0x55);
         e.SendCommand(0x03, body);
       },
       ClockFrame(0x03, Zeros(10))},
      {"debug line with its zero byte, unframed", [](CTreatData& e) { e.SendDebug(); },
       {'d', 'e', 'b', 'u', 'g', '\r', '\n', 0x00}},
      {"text without terminator", [](CTreatData& e) { e.SendText("EF 300000\r"); },
       {'E', 'F', ' ', '3', '0', '0', '0', '0', '0', '\r'}},
  };
  return cases;
}
}  // namespace

// Each case gets a new owner and engine on the same pseudo-terminal, so no status from an earlier
// case is stored. The marker that the engine sends after the case ends the capture, so only that
// case's bytes are compared.
TEST(EngineCommandTest, EveryBuilderPutsItsExactBytesOnTheLine) {
  CScriptedPrompts prompts;
  CPtyClock clock;
  for (const CCommandCase& c : Cases()) {
    SCOPED_TRACE(c.legend);
    CFakeOwner owner(clock.Path());
    CTreatData engine;
    engine.Start(&owner, 0);
    // Without an open port the marker could never arrive, and Capture would throw.
    ASSERT_TRUE(engine.HasPort());
    const Bytes sent = clock.Capture([&] { c.send(engine); },
                                     [&](const std::string& marker) { engine.SendText(marker); });
    EXPECT_EQ(sent, c.expected);
  }
  // Every open succeeded, so no message box may have been shown in any case.
  EXPECT_TRUE(prompts.shown.empty());
}
