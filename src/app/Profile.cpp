#include "app/Profile.h"

#include <cstdio>
#include <cstring>

#include "platform/Registry.h"
#include "platform/SerialDevice.h"
#include "platform/SerialPortMap.h"
#include "res/StringTable.h"

namespace {
struct CClockType {
  int target;
  unsigned textId;
  bool fast;  // 19200 bit/s without parity instead of 9600 bit/s odd parity
};
// In the order texts are matched.
constexpr CClockType kClockTypes[] = {
    {1, kStrTargetVya, false}, {2, kStrTargetVyb, false},     {3, kStrTargetVyc, false},
    {4, kStrTargetVyd, false}, {5, kStrTargetVyf, false},     {6, kStrTargetVyeKota, true},
    {7, kStrTargetVyePln, false}, {8, kStrTargetVyg, false},
};

// Buffer sizes the stored values are read with; a longer value reads as absent.
constexpr std::uint32_t kComPortBuffer = 40, kLogFileBuffer = 260, kPasswordBuffer = 256,
                        kClockNameBuffer = 256, kTargetNameBuffer = 10;

std::string ProfileKey(const std::string& name) { return std::string(kProfileBaseKey) + "\\" + name; }

// A string value's text (up to its first NUL), when it fits `bufferSize` bytes. `tooLong` tells
// a value that is there but does not fit from one that is absent.
bool ReadString(HKEY key, const char* name, std::uint32_t bufferSize, std::string& text,
                bool& tooLong) {
  std::uint8_t buffer[kLogFileBuffer];
  std::uint32_t size = bufferSize;
  const long rc = RegQueryValueEx(key, name, nullptr, buffer, &size);
  tooLong = rc == ERROR_MORE_DATA;
  if (rc != ERROR_SUCCESS) return false;
  text.assign(reinterpret_cast<const char*>(buffer), strnlen(reinterpret_cast<char*>(buffer), size));
  return true;
}

// The five values, in the order they are read and written.
constexpr const char* kValueNames[] = {"ComPort", "LogFile", "Password", "ClockName", "TargetName"};

std::string Complemented(std::string text) {
  for (char& c : text) c = static_cast<char>(~static_cast<unsigned char>(c));
  return text;
}
}  // namespace

void CProfile::Load(const std::string& name) {
  if (name.empty()) return;
  m_profileName = name;
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, ProfileKey(name), &key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
    return;
  std::string text;
  bool tooLong[5] = {};
  if (ReadString(key, "ComPort", kComPortBuffer, text, tooLong[0])) ParseComPort(text);
  if (ReadString(key, "LogFile", kLogFileBuffer, text, tooLong[1])) m_logFile = text;
  if (ReadString(key, "Password", kPasswordBuffer, text, tooLong[2]))
    m_password = Complemented(text);
  if (ReadString(key, "ClockName", kClockNameBuffer, text, tooLong[3])) m_clockName = text;
  if (ReadString(key, "TargetName", kTargetNameBuffer, text, tooLong[4])) SetTargetByName(text);
  RegCloseKey(key);
  const auto current = StoredTexts();
  for (std::size_t i = 0; i < current.size(); ++i)
    m_atLoad[i] = tooLong[i] ? std::optional<std::string>(current[i]) : std::nullopt;
}

std::array<std::string, 5> CProfile::StoredTexts() const {
  return {FormatComPort(), m_logFile, Complemented(m_password), m_clockName, TargetName()};
}

std::string CProfile::OversizedValues() const {
  std::string names;
  for (std::size_t i = 0; i < m_atLoad.size(); ++i) {
    if (!m_atLoad[i]) continue;
    if (!names.empty()) names += ", ";
    names += kValueNames[i];
  }
  return names;
}

void CProfile::Save() const {
  if (m_profileName.empty()) return;
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, ProfileKey(m_profileName), &key, KEY_ALL_ACCESS) !=
      ERROR_SUCCESS)
    return;
  // A value too long to be read stays as stored while its field still holds what it held then:
  // writing that back would replace the stored value with a default or an empty text.
  // All in one change, so that a crash leaves the old profile or the new one, never a mix.
  const auto texts = StoredTexts();
  std::vector<CRegValue> values;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (m_atLoad[i] && *m_atLoad[i] == texts[i]) continue;
    std::vector<std::uint8_t> data(texts[i].begin(), texts[i].end());
    data.push_back(0);
    values.push_back(CRegValue{kValueNames[i], REG_SZ, std::move(data)});
  }
  RegSetValues(key, std::move(values));
  RegCloseKey(key);
}

void CProfile::ApplyLineDefaults(bool fast) {
  m_baudRate = fast ? 19200 : 9600;
  m_dataBits = 8;
  m_parity = fast ? 0 : 1;
  m_stopBits = 0;
}

void CProfile::SetTargetByName(std::string_view text) {
  m_target = 1;
  bool fast = false;
  if (!text.empty()) {
    for (const auto& t : kClockTypes) {
      if (text == LoadString(t.textId)) {
        m_target = t.target;
        fast = t.fast;
        break;
      }
    }
  }
  ApplyLineDefaults(fast);
}

std::string CProfile::TargetName() const {
  for (const auto& t : kClockTypes)
    if (t.target == m_target && m_target >= 2) return std::string(LoadString(t.textId));
  return std::string(LoadString(kClockTypes[0].textId));
}

void CProfile::SetComPort(std::string_view port) {
  for (int n = 1; n <= 256; ++n) {
    if (port == "COM" + std::to_string(n)) {
      m_comPort = port;
      return;
    }
  }
  m_comPort = "COM1";
}

void CProfile::SetBaudRate(int baud) {
  m_baudRate = (baud == 2400 || baud == 4800 || baud == 19200) ? baud : 9600;
}

int CProfile::GetBaudRate() const {
  return (m_baudRate == 2400 || m_baudRate == 4800 || m_baudRate == 19200) ? m_baudRate : 9600;
}

void CProfile::SetDataBits(int bits) {
  m_dataBits = bits == 5 ? 1 : bits == 6 ? 2 : bits == 7 ? 4 : 8;
}

int CProfile::GetDataBits() const {
  return m_dataBits == 1 ? 5 : m_dataBits == 2 ? 6 : m_dataBits == 4 ? 7 : 8;
}

void CProfile::SetParityByName(std::string_view text) {
  m_parity = text == LoadString(kStrParityNone) ? 0 : text == LoadString(kStrParityEven) ? 2 : 1;
}

std::string CProfile::GetParityName() const {
  return std::string(LoadString(m_parity == 0   ? kStrParityNone
                                : m_parity == 2 ? kStrParityEven
                                                : kStrParityOdd));
}

void CProfile::SetStopBitsByName(std::string_view text) {
  m_stopBits = text == LoadString(kStrStopBits1Half) ? 1
               : text == LoadString(kStrStopBits2)   ? 2
                                                     : 0;
}

std::string CProfile::GetStopBitsName() const {
  return std::string(LoadString(m_stopBits == 1   ? kStrStopBits1Half
                                : m_stopBits == 2 ? kStrStopBits2
                                                  : kStrStopBits1));
}

int CProfile::FormatComPort(char (&buffer)[40]) const {
  // A port name too long for the buffer is cut, never written past it.
  std::snprintf(buffer, sizeof buffer, "%6s %5u %1u %7s %3s", m_comPort.c_str(),
                static_cast<unsigned>(m_baudRate), static_cast<unsigned>(GetDataBits()),
                GetParityName().c_str(), GetStopBitsName().c_str());
  return static_cast<int>(std::strlen(buffer)) + 1;
}

std::string CProfile::FormatComPort() const {
  char buffer[40];
  return std::string(buffer, FormatComPort(buffer) - 1);
}

void CProfile::ParseComPort(std::string_view text) {
  std::string s(text.substr(0, text.find('\0')));
  char port[8] = {};  // "%6s" needs 7 bytes, "%s" of at most 7 characters needs 8
  char parity[8] = {};
  char stop[4] = {};
  unsigned baud = 0, bits = 0;
  if (s.size() > 7)
    std::sscanf(s.c_str(), "%6s %5u %1u %7s %3s", port, &baud, &bits, parity, stop);
  else if (!s.empty())
    std::sscanf(s.c_str(), "%7s", port);
  // Only the port name is taken from the stored string; the line is always the standard one.
  SetComPort(port);
  SetBaudRate(9600);
  SetDataBits(8);
  SetParityByName(LoadString(kStrParityOdd));
  SetStopBitsByName(LoadString(kStrStopBits1));
}

void CProfile::EnumeratePorts() {
  ClosePorts();
  RefreshSerialPortMap();
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSerialPortMapKey, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (int i = 0; i < kPortSlots; ++i) {
    char valueName[260];
    std::uint32_t nameSize = sizeof valueName;
    if (RegEnumValue(key, static_cast<std::uint32_t>(i), valueName, &nameSize) != ERROR_SUCCESS)
      continue;
    std::uint8_t data[7];  // port names of at most 6 characters and their NUL
    std::uint32_t size = sizeof data;
    if (RegQueryValueEx(key, std::string_view(valueName, nameSize), nullptr, data, &size) !=
        ERROR_SUCCESS)
      continue;
    std::size_t length = strnlen(reinterpret_cast<const char*>(data), size);
    if (length == 0 || length > 6) continue;
    CPortSlot& slot = m_ports[static_cast<std::size_t>(i)];
    std::memcpy(slot.name, data, length);
    slot.name[length] = '\0';
    auto device = std::make_shared<CSerialDevice>();
    if (device->Open(slot.name)) slot.device = std::move(device);
  }
  RegCloseKey(key);
}

bool CProfile::IsPortAvailable(int slot) const {
  if (slot < 0 || slot >= kPortSlots) return false;
  const auto& device = m_ports[static_cast<std::size_t>(slot)].device;
  return device && device->IsOpen();
}

std::string CProfile::PortName(int slot) const {
  if (slot < 0 || slot >= kPortSlots) return {};
  return std::string(m_ports[static_cast<std::size_t>(slot)].name);
}

void CProfile::ClosePorts() {
  for (auto& slot : m_ports) {
    slot.device.reset();
    std::memset(slot.name, 0, sizeof slot.name);
  }
}
