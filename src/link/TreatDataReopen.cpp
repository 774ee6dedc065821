// The port coming back by itself after its device vanished, was held by another program or
// could not be opened at start; and the text that says why a port could not be opened.

#include "link/TreatDataReopen.h"

#include <cerrno>
#include <cstring>

#include "link/SerialPort.h"
#include "platform/SerialDevice.h"
#include "platform/SerialPortMap.h"
#include "res/StringTable.h"

namespace {
constexpr std::uint32_t kReopenTicks = 20;  // 2 s at the 100 ms tick
}  // namespace

CTreatData::CPortChangeHold::CPortChangeHold(CTreatData& engine) : m_engine(engine) {
  m_engine.m_portChangeHeld.store(true);
  for (int busy = m_engine.m_reopening.load(); busy != 0; busy = m_engine.m_reopening.load()) {
    m_engine.m_reopening.wait(busy);
  }
}

CTreatData::CPortChangeHold::~CPortChangeHold() { m_engine.m_portChangeHeld.store(false); }

void CTreatData::ReopenTick() {
  if (!m_reopenArmed.load()) return;
  m_reopening.fetch_add(1);
  if (!m_portChangeHeld.load()) {
    // A published port whose reader has returned lost its device: only StopThread, which runs
    // after the port was unpublished, ends a healthy reader.
    CSerialPort* port = m_port.load();
    if (port != nullptr && !port->ThreadFinished()) {
      m_reopenTicks = 0;
    } else if (++m_reopenTicks >= kReopenTicks) {
      m_reopenTicks = 0;
      Reopen();
    }
  }
  if (m_reopening.fetch_sub(1) == 1) m_reopening.notify_all();
}

void CTreatData::Reopen() {
  if (CSerialPort* dead = m_port.load()) {
    m_port.store(nullptr);
    WaitForPortUsers();
    delete dead;  // its reader has ended: the join is immediate
  }
  // A port name is looked up afresh: the device may be back under another path.
  std::string name = m_line.port;
  if (name.empty() || name.front() != '/') {
    name = PortPathForNameInFile(m_registryFile, m_line.port);
    if (name.empty()) return;
  }
  int error = 0;
  bool threadFailed = false;
  std::unique_ptr<CSerialPort> port = OpenConfigured(name, m_line, error, threadFailed);
  if (!port) return;
  PublishPort(port.release());
  // The clock may have been reset, and speak text: ask for frames again, unless a download has
  // the line in text.
  if (m_textMode.load() == 0) SendLinkMode(kLinkModeFrames);
}

std::string PortOpenFailureText(const std::string& portName, int error) {
  std::string text = FormatString(kStrCouldNotOpenPort, kAppName) + " " + portName;
  const std::string device = CSerialDevice::PathForName(portName);
  std::string why;
  if (device.empty()) {
    why = FormatString(kStrPortNotMapped, portName);
  } else {
    switch (error) {
      case EACCES:
      case EPERM: {
        std::string group = CSerialDevice::OwningGroup(device);
        why = FormatString(kStrPortPermissionDenied, device, group.empty() ? "dialout" : group);
        break;
      }
      case EBUSY:
      case EWOULDBLOCK:
        why = FormatString(kStrPortBusy, device);
        break;
      case ENOENT:
      case ENODEV:
      case ENXIO:
        why = FormatString(kStrPortMissing, device);
        break;
      case ENOTTY:
        why = FormatString(kStrPortNotSerial, device);
        break;
      default:
        why = FormatString(kStrNameAndReason, device, error != 0 ? std::strerror(error) : "");
        break;
    }
  }
  return text + "\n" + why;
}
