#pragma once
// The program's single connection to the clock: serial port and reader thread, receive ring,
// splitter, the 100 ms tick thread, the command builders, read requests and report decoding,
// link supervision and the recognition of the monitor's answers during a flash download.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/ByteRing.h"
#include "link/EngineOwner.h"
#include "link/FrameSplitter.h"
#include "link/MessageFields.h"
#include "link/StatusFields.h"
#include "link/TreatDataSnapshot.h"
#include "link/TreatDataUserCall.h"

class CSerialPort;
class CTickThread;

// Time of the last time report.
struct CTimeOfDay {
  std::uint8_t day = 0, month = 0;
  std::uint16_t year = 0;
  std::uint8_t hour = 0, minute = 0, second = 0;
  char letter = 0;
};
static_assert(sizeof(CTimeOfDay) == 8);

class CTreatData {
 public:
  CTreatData();
  ~CTreatData();  // ticker stopped and joined, then the port closed and its reader joined
  CTreatData(const CTreatData&) = delete;
  CTreatData& operator=(const CTreatData&) = delete;

  // Stores the owner, opens its port (messages through the prompt service on failure) and starts
  // the tick thread. `tickPeriodMs` 0 starts no tick thread: tests then call OnTick() themselves.
  // The owner must outlive the engine. A download time-out shows its box and sends
  // DOWNLOAD_FLASH (2, 0) on the Qt application's thread (the user-interface thread), so that
  // thread must run its event loop; the tick waits for it unless the engine is being destroyed.
  // After Start the tick thread reopens the port by itself, every 2 s and without a word, while
  // the engine has none (the open failed) or its device failed or vanished; a reopened port gets
  // the profile's line settings and the clock is asked for frames again.
  void Start(CEngineOwner* owner, int tickPeriodMs = 100);
  void OpenPort();
  void Reconnect(const std::string& portName);
  bool HasPort() const;

  // Mode switches (user-interface thread).
  void EnterTextMode();
  void LeaveTextMode();
  void ClearTextMode();
  void SendDebug();
  void SendText(const std::string& text);

  // Encoder, read request, raw send.
  void SendCommand(std::uint8_t code, CMessageBody body);
  void RequestReport(std::uint8_t reportCode);
  void SendBytes(const std::uint8_t* buffer, int count);

  // Command builders.
  void SetTodOutput(std::uint8_t output);
  void SetEmissionPeriod(std::int32_t period);
  void SetGpsDateTime(std::uint8_t day, std::uint8_t month, std::int16_t year, std::uint8_t hour,
                      std::uint8_t minute, std::uint8_t second);
  void SetClockCharacteristics(std::int32_t a1, float a2, float a3, float a4, std::int32_t a5,
                               float a6, float a7, std::uint8_t a8,
                               const std::array<std::uint8_t, 6>& a9);
  void SetReferenceOffset(std::int8_t hours, std::int8_t minutes);
  void SetAntennaDelay(std::int32_t delay);
  void SetLeapSecond(std::uint8_t a, std::uint8_t b, std::int16_t c, std::int16_t d);
  void SetGpsMode(std::uint8_t mode);
  void SetGpsPosition(std::uint8_t mode, std::int32_t latitude, std::int32_t longitude,
                      std::int32_t altitude);
  void SetTimeReference(std::uint8_t flag);
  void SetDisplayFormat(std::uint8_t format, std::uint8_t unused = 0);
  void SetAlarmLimits(std::int32_t a, std::int32_t b, std::uint8_t c, std::uint8_t d);
  void SetDisciplining(std::uint8_t value);
  void ReinitClock();
  void SetInternalDateTime(std::uint8_t day, std::uint8_t month, std::int16_t year,
                           std::uint8_t hour, std::uint8_t minute, std::uint8_t second);
  void SetNetwork(const std::array<std::int32_t, 3>& a1to3,
                  const std::array<std::uint8_t, 4>& a4to7,
                  const std::array<std::int32_t, 10>& a8to17);
  // i1, i2; arrays of 6, 6, 3 doubles; then 3 int32, 3 doubles, 2 int32, 4 doubles, 8 int32, 1
  // double.
  struct CKalmanParameters {
    std::int32_t i1 = 0, i2 = 0;
    std::array<double, 6> first{};
    std::array<double, 6> second{};
    std::array<double, 3> third{};
    std::array<std::int32_t, 3> ints1{};
    std::array<double, 3> doubles1{};
    std::array<std::int32_t, 2> ints2{};
    std::array<double, 4> doubles2{};
    std::array<std::int32_t, 8> ints3{};
    double last = 0;
  };
  void SetKalmanParameters(const CKalmanParameters& p);

  // Getters.
  int TimeReferenceIndex() const;  // 'G' 0, 'U' 1, 'L' 2, 'M' 3, other 4
  std::uint8_t ReferenceFlag() const;
  std::int32_t LastLatitude() const;
  std::int32_t LastLongitude() const;
  std::int32_t LastAltitude() const;
  std::uint8_t LastReceiverMode() const;
  CTimeOfDay TimeOfDay() const;
  bool TextMode() const { return m_textMode.load(); }

  // Download counters, armed (0) and disarmed (-1) by the download sequence.
  std::atomic<int> m_promptCounter{-1};
  std::atomic<int> m_wfWaitCounter{-1};
  std::atomic<int> m_wfDoneCounter{-1};
  std::atomic<int> m_efDoneCounter{-1};
  std::atomic<int> m_promptAwaited{0};
  // Disarms the four and ends the wait for the monitor's prompt: when a download starts and
  // ends, and when the prompt never came.
  void DisarmDownloadWatchdogs();

  // One tick: frames or text, link supervision, idle counters. Run by the tick thread.
  void OnTick();
  // Decoding of one valid frame (tick thread).
  void Decode(std::uint8_t code, const std::uint8_t* payload, std::size_t length);

  // The receive ring, filled by the port's reader thread.
  CByteRing& ReceiveRing() { return m_receiveRing; }

 private:
  // Port ownership. The tick thread writes through the port while the user-interface thread may
  // replace it (Reconnect); a writer counts itself in m_portUsers around each write, and the
  // user-interface thread unpublishes the port and waits for that count to reach 0 before it
  // deletes or changes it. Only the user-interface thread publishes or takes the port.
  void WriteToPort(const std::uint8_t* buffer, int count);
  CSerialPort* TakePort();
  void PublishPort(CSerialPort* port);
  void DestroyPort();
  void ApplyLineSettings(CSerialPort& port, const CLineSettings& line);
  void WaitForPortUsers();
  // Opens `name` twice (the first open tells whether it exists and is free, the second is the
  // port kept), applies `line` and starts the reader. Null, with the errno in `error`, when it
  // could not be opened; `threadFailed` is set when only the reader could not start.
  std::unique_ptr<CSerialPort> OpenConfigured(const std::string& name, const CLineSettings& line,
                                              int& error, bool& threadFailed);

  // Reopening by the tick thread. The user-interface thread's own port changes (OpenPort,
  // Reconnect, destruction) raise m_portChangeHeld and wait until no reopening is under way
  // (m_reopening is 0); a reopening counts itself in m_reopening and backs off while the flag is
  // up. So the two never open or replace the port at once, and m_line and m_registryFile, written
  // only while the flag is up, are read by the tick thread only inside a reopening.
  class CPortChangeHold;
  void OpenPortHeld();
  void ReopenTick();
  void Reopen();
  CLineSettings m_line;
  std::string m_registryFile;  // where a reopening looks "COMn" up in the serial port map
  std::atomic<bool> m_reopenArmed{false};  // set by Start
  std::atomic<bool> m_portChangeHeld{false};
  std::atomic<int> m_reopening{0};
  std::uint32_t m_reopenTicks = 0;  // tick thread only

  // Asks the clock to speak frames or text (command Cmd::kLinkMode); the engine's mode is the
  // caller's business.
  static constexpr std::uint8_t kLinkModeFrames = 0, kLinkModeText = 1;
  void SendLinkMode(std::uint8_t mode);

  // Tick parts: frames, text, link supervision, download watchdogs.
  void FrameTick();
  void TextTick();
  void IdleTick();
  void RecogniseText(const std::string& chunk);
  void LinkLost();
  void ShowNotResponding();  // TOD_DISPLAY "CLOCK NOT RESPONDING"
  void DownloadTimedOut();
  // Advances an armed watchdog by one; true when it already stood at `limit`.
  static bool AdvanceWatchdog(std::atomic<int>& counter, int limit);

  // Report decoding.
  void DecodeTime(std::uint8_t code, const std::vector<std::uint8_t>& record);
  void DecodeStatus(std::vector<std::uint8_t> record);
  bool PostToOwner(unsigned id, WParam w, LParam l, std::unique_ptr<CPayload> payload = nullptr);
  CStatusFields LastStatus() const;  // all zero before the first status report

  CEngineOwner* m_owner = nullptr;           // set by Start before any thread runs
  CAtomicRecord<sizeof(CTimeOfDay)> m_timeOfDay;
  CAtomicRecord<kStatusLength> m_lastStatus;  // host order, status bit 0 already inverted
  std::unique_ptr<CTickThread> m_ticker;
  std::atomic<CSerialPort*> m_port{nullptr};  // owned
  std::atomic<int> m_portUsers{0};
  CByteRing m_receiveRing{512};
  CFrameSplitter m_splitter{512};
  std::atomic<int> m_textMode{0};
  std::string m_text;               // received text not matched yet; tick thread only
  std::uint32_t m_silence = 50;     // ticks without a frame; tick thread only
  bool m_anyFrame = false;          // a frame came since start; tick thread only
  std::uint32_t m_ticksBeforeFrame = 0;  // frame ticks while none ever came; tick thread only
  CUserThreadCall m_userCall;       // the download time-out's trip to the user-interface thread
};
