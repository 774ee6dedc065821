#pragma once
// One configuration profile: the serial line to the clock, the alarm log file, the clock's name
// and type, and the access password. Profiles are stored one registry key each below
// kProfileBaseKey, with five REG_SZ values; the password is stored with every byte complemented.
//
// The record also holds the result of the last port enumeration: one slot per value of the
// serial port map, each with the port's name and, when the port was free, the port itself held
// open exclusively so that nobody else takes it until ClosePorts().
//
// Copies share the open ports (shared ownership): a port stays held while any copy still holds
// its slot, and is closed when the last one lets it go (ClosePorts, a new enumeration or
// destruction). A copy never closes a port under another copy's feet.
//
// User-interface thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CSerialDevice;

inline constexpr std::string_view kProfileBaseKey = "SOFTWARE\\Brevanne\\Calvoran\\1.0.0.1";

// Clock types (m_target) 1..8 are "VYA", "VYB", "VYC", "VYD", "VYF", "VYE_KOTA", "VYE_PLN" and
// "VYG"; a few tell what the clock carries.
inline constexpr int kClockTypeVyf = 5;
inline constexpr int kClockTypeVyeKota = 6;
inline constexpr int kClockTypeVyePln = 7;
// The VYF alone has a network board.
constexpr bool HasNetworkBoard(int clockType) { return clockType == kClockTypeVyf; }
// The two VYE types: their oscillator can be chosen, and their flash is the board variant's.
constexpr bool IsVyeClockType(int clockType) {
  return clockType == kClockTypeVyeKota || clockType == kClockTypeVyePln;
}

class CProfile {
 public:
  static constexpr int kPortSlots = 256;

  CProfile() = default;
  virtual ~CProfile() = default;
  CProfile(const CProfile&) = default;
  CProfile& operator=(const CProfile&) = default;

  // Fills the record from the registry key of that name, creating the key when it is missing.
  // Values that are absent (or longer than their buffers) leave their fields as they were.
  void Load(const std::string& name);
  // Writes the five values into the key named m_profileName; nothing when the name is empty.
  // Registry failures are not reported here (the registry store tells the user). A value that
  // was too long to be read at the last Load is left as stored unless its field was changed.
  void Save() const;
  // The names of the values the last Load found too long to read ("ClockName"), joined by
  // ", "; "" when none.
  std::string OversizedValues() const;

  // Clock type from its text ("VYA", "VYE_KOTA", ...), applying the type's line defaults.
  void SetTargetByName(std::string_view text);
  // Text of m_target; anything but 2..8 gives "VYA".
  std::string TargetName() const;

  // The port name as given (the engine stores a newly chosen port this way).
  const std::string& GetComPort() const { return m_comPort; }
  void SetComPortName(const std::string& port) { m_comPort = port; }
  // Only "COM1".."COM256" (exactly, case-sensitive) are taken; anything else gives "COM1".
  void SetComPort(std::string_view port);

  const std::string& GetLogFile() const { return m_logFile; }
  void SetLogFile(const std::string& path) { m_logFile = path; }
  const std::string& GetPassword() const { return m_password; }
  void SetPassword(const std::string& password) { m_password = password; }
  const std::string& GetProfileName() const { return m_profileName; }
  void SetProfileName(const std::string& name) { m_profileName = name; }
  const std::string& GetClockName() const { return m_clockName; }
  void SetClockName(const std::string& name) { m_clockName = name; }
  int GetTarget() const { return m_target; }

  // Line speed in bit/s: 2400, 4800 and 19200 are kept, anything else is 9600.
  void SetBaudRate(int baud);
  int GetBaudRate() const;
  // Data bits 5..8 (stored as the flags 1, 2, 4, 8; anything else is 8 bits).
  void SetDataBits(int bits);
  int GetDataBits() const;
  // Parity code 0 none, 1 odd, 2 even; by text "None", "Even", anything else odd.
  void SetParity(int code) { m_parity = code; }
  int GetParity() const { return m_parity; }
  void SetParityByName(std::string_view text);
  std::string GetParityName() const;
  // Stop bits code 0 one, 1 one and a half, 2 two; by text "1", "1.5", "2", anything else one.
  void SetStopBits(int code) { m_stopBits = code; }
  int GetStopBits() const { return m_stopBits; }
  void SetStopBitsByName(std::string_view text);
  std::string GetStopBitsName() const;

  // The line settings string "%6s %5u %1u %7s %3s" (26 characters for the defaults) in a 40-byte
  // buffer; returns its length plus one, i.e. the size to store with the NUL.
  int FormatComPort(char (&buffer)[40]) const;
  std::string FormatComPort() const;
  // Takes only the port name from a stored line settings string; the line becomes 9600/8/odd/1.
  void ParseComPort(std::string_view text);

  // Fills the port table from the serial port map (refreshed from the machine first): slot i is
  // the map's i-th value, named when its port name has at most 6 characters, and holding the port
  // open when it could be taken exclusively.
  void EnumeratePorts();
  bool IsPortAvailable(int slot) const;
  std::string PortName(int slot) const;  // at most 7 bytes; "" for an unnamed or invalid slot
  // Releases this record's hold on every port and clears all slots.
  void ClosePorts();

  int m_baudRate = 9600;
  int m_parity = 1;
  int m_dataBits = 8;
  int m_stopBits = 0;
  std::string m_comPort = "COM1";
  std::string m_logFile;
  std::string m_password;
  std::string m_profileName;
  std::string m_clockName;
  int m_target = 1;

  struct CPortSlot {
    std::shared_ptr<CSerialDevice> device;  // open and held exclusively, or null
    char name[8] = {};                      // NUL-terminated, at most 7 bytes
  };
  std::array<CPortSlot, kPortSlots> m_ports{};

 private:
  void ApplyLineDefaults(bool fast);
  // The five values' texts as Save() writes them.
  std::array<std::string, 5> StoredTexts() const;
  // Per value: its field's stored text at the last Load when the value was too long to read.
  std::array<std::optional<std::string>, 5> m_atLoad{};
};
