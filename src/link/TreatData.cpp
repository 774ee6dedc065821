/*
 * Carries the port's life and the outgoing byte path. Start stores the owner, opens the port under
 * a port-change hold and creates the ticker once. OpenPortHeld either re-applies the line settings
 * to the port already held or builds a new configured port and publishes it. Every send ends in
 * WriteToPort, which counts itself in m_portUsers so that TakePort can wait for it before the port
 * is changed or deleted. The getters decode fresh copies of the records stored by report decoding.
 */
#include "link/TreatData.h"

#include <cstring>

#include "link/FrameCodec.h"
#include "link/MessageTable.h"
#include "link/SerialPort.h"
#include "link/TickThread.h"
#include "link/TreatDataReopen.h"
#include "platform/Prompts.h"
#include "platform/RegistryStore.h"
#include "res/StringTable.h"

namespace {
// The engine's periodic driver: one OnTick of the engine per period.
class CEngineTicker final : public CTickThread {
 public:
  explicit CEngineTicker(CTreatData* owner) : m_owner(owner) {}
  // Stopping here, and not only in the base destructor, keeps OnTick dispatching to this class
  // while the worker may still call it.
  ~CEngineTicker() override { Stop(); }

 protected:
  void OnTick() override { m_owner->OnTick(); }

 private:
  CTreatData* m_owner;
};

// A port whose device opened but whose defaults failed counts as not opened.
bool Opened(const CSerialPort& port) { return port.IsOpen() && port.LastError() == 0; }
}  // namespace

// The time of day and the status copy start as zero bytes: no report has come yet.
CTreatData::CTreatData() = default;

CTreatData::~CTreatData() {
  // A tick waiting for the user-interface thread gives up first, so the join below cannot wait
  // for a thread that waits for us.
  m_userCall.Stop();
  // Resetting joins the tick thread, so no tick writes or reopens while the port below is
  // destroyed.
  m_ticker.reset();
  CPortChangeHold hold(*this);
  DestroyPort();
}

void CTreatData::Start(CEngineOwner* owner, int tickPeriodMs) {
  m_owner = owner;
  OpenPort();
  // Armed only after the first open and only with an owner, which OpenPortHeld needs.
  m_reopenArmed.store(owner != nullptr);
  // A second Start keeps the existing ticker and its period.
  if (tickPeriodMs > 0 && !m_ticker) {
    m_ticker = std::make_unique<CEngineTicker>(this);
    m_ticker->Start(tickPeriodMs);
  }
}

void CTreatData::OpenPort() {
  CPortChangeHold hold(*this);
  OpenPortHeld();
}

void CTreatData::OpenPortHeld() {
  // Without an owner nothing opens and m_line keeps its old value.
  if (m_owner == nullptr) return;
  m_line = m_owner->LineSettings();
  m_registryFile = CRegistryStore::Instance().Path();

  // TakePort unpublishes the port and waits for writers, so the settings change with no write
  // under way; the same object is then published again.
  if (CSerialPort* held = TakePort()) {
    // Already open: only the line settings are applied again.
    ApplyLineSettings(*held, m_line);
    PublishPort(held);
    return;
  }
  int error = 0;
  bool threadFailed = false;
  std::unique_ptr<CSerialPort> port = OpenConfigured(m_line.port, m_line, error, threadFailed);
  // Checked first, because the port is null in this case too.
  if (threadFailed) {
    Prompts().MessageBox(std::string(LoadString(kStrCommThreadFailed)),
                         std::string(LoadString(kStrErrorCaption)), MB_ICONWARNING);
    return;
  }
  if (!port) {
    Prompts().MessageBox(PortOpenFailureText(m_line.port, error));
    return;
  }
  // Ownership passes to m_port; DestroyPort deletes it.
  PublishPort(port.release());
}

std::unique_ptr<CSerialPort> CTreatData::OpenConfigured(const std::string& name,
                                                        const CLineSettings& line, int& error,
                                                        bool& threadFailed) {
  threadFailed = false;
  // The device is opened, closed and opened again: the first open tells whether it exists and is
  // free, the second one is the port the engine keeps.
  {
    CSerialPort probe;
    probe.Open(name);
    // 0 only when the device opened and every default applied.
    error = Opened(probe) ? 0 : probe.LastError();
  }
  if (error != 0) return nullptr;
  auto port = std::make_unique<CSerialPort>(name);
  if (!Opened(*port)) {
    error = port->LastError();
    return nullptr;
  }
  ApplyLineSettings(*port, line);
  // Every port the engine opens feeds the same ring.
  if (!port->StartReader(m_receiveRing)) {
    threadFailed = true;
    return nullptr;
  }
  return port;
}

void CTreatData::ApplyLineSettings(CSerialPort& port, const CLineSettings& line) {
  port.SetLineControl(line.parity, line.dataBits, line.stopBits);
  port.SetBaudRate(static_cast<std::uint32_t>(line.baudRate));
  // No handshake: DTR and RTS simply raised, no XON/XOFF.
  port.SetFlowControl(0, 100, 100, 17, 19);
}

void CTreatData::Reconnect(const std::string& portName) {
  // DestroyPort runs first, so OpenPortHeld finds no held port and opens a new one with settings
  // read again from the owner.
  CPortChangeHold hold(*this);
  if (m_owner != nullptr) m_owner->StorePortName(portName);
  DestroyPort();
  OpenPortHeld();
}

bool CTreatData::HasPort() const { return m_port.load() != nullptr; }

CSerialPort* CTreatData::TakePort() {
  // Exchanged before the wait: a writer that loads the port after this sees null.
  CSerialPort* port = m_port.exchange(nullptr);
  WaitForPortUsers();
  return port;
}

void CTreatData::WaitForPortUsers() {
  // A write that picked the port up before it was unpublished finishes first.
  for (int users = m_portUsers.load(); users != 0; users = m_portUsers.load()) {
    m_portUsers.wait(users);
  }
}

void CTreatData::PublishPort(CSerialPort* port) { m_port.store(port); }

void CTreatData::DestroyPort() { delete TakePort(); }

void CTreatData::WriteToPort(const std::uint8_t* buffer, int count) {
  // Counted before loading, so either TakePort waits for this write or the load already sees null.
  m_portUsers.fetch_add(1);
  if (CSerialPort* port = m_port.load()) port->Write(buffer, count);
  // fetch_sub returns the old count: 1 means this was the last writer, and the waiter is woken.
  if (m_portUsers.fetch_sub(1) == 1) m_portUsers.notify_all();
}

void CTreatData::SendBytes(const std::uint8_t* buffer, int count) {
  if (buffer == nullptr || count <= 0) return;
  WriteToPort(buffer, count);
}

void CTreatData::RequestReport(std::uint8_t reportCode) {
  if (m_textMode.load() != 0) return;
  const CMessageRow* row = FindByReport(reportCode);
  // A code missing from the table gets a 255-byte zero payload.
  const std::vector<std::uint8_t> frame =
      EncodeFrame(reportCode, std::vector<std::uint8_t>(row ? row->length : 255, 0));
  SendBytes(frame.data(), static_cast<int>(frame.size()));
}

void CTreatData::EnterTextMode() {
  m_textMode.store(1);
  SendLinkMode(kLinkModeText);
}

void CTreatData::LeaveTextMode() {
  m_textMode.store(0);
  SendLinkMode(kLinkModeFrames);
}

void CTreatData::SendLinkMode(std::uint8_t mode) {
  SendCommand(Cmd::kLinkMode, ComposeBody<Cmd::kLinkMode>(mode));
}

void CTreatData::ClearTextMode() { m_textMode.store(0); }

// Text mode and the prompt wait are set before the bytes leave; all 8 bytes, the trailing zero
// included, are sent.
void CTreatData::SendDebug() {
  m_textMode.store(1);
  m_promptAwaited.store(1);
  static constexpr std::uint8_t kDebug[8] = {'d', 'e', 'b', 'u', 'g', '\r', '\n', 0};
  SendBytes(kDebug, sizeof kDebug);
}

void CTreatData::SendText(const std::string& text) {
  SendBytes(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
}

bool CTreatData::PostToOwner(unsigned id, WParam w, LParam l, std::unique_ptr<CPayload> payload) {
  // Without an owner the payload is freed on return.
  if (m_owner == nullptr) return false;
  // A refused post frees the payload with the message.
  return m_owner->Target().Post(id, w, l, std::move(payload));
}

CTimeOfDay CTreatData::TimeOfDay() const {
  const auto bytes = m_timeOfDay.Load();
  CTimeOfDay t;
  // Before the first time report the bytes are zero, so the letter is 0 and the index 4.
  std::memcpy(&t, bytes.data(), sizeof t);
  return t;
}

int CTreatData::TimeReferenceIndex() const {
  switch (TimeOfDay().letter) {
    case 'G': return 0;
    case 'U': return 1;
    case 'L': return 2;
    case 'M': return 3;
    default: return 4;
  }
}

CStatusFields CTreatData::LastStatus() const {
  CStatusFields s;
  ReadStatus(m_lastStatus.Load(), s);
  return s;
}

// Each getter reads its own copy, so two calls may see two different status reports.
std::uint8_t CTreatData::ReferenceFlag() const { return LastStatus().ReferenceFlag(); }
std::int32_t CTreatData::LastLatitude() const { return LastStatus().latitude; }
std::int32_t CTreatData::LastLongitude() const { return LastStatus().longitude; }
std::int32_t CTreatData::LastAltitude() const { return LastStatus().altitude; }
std::uint8_t CTreatData::LastReceiverMode() const { return LastStatus().receiverMode; }
