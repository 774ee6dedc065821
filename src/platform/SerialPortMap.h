#pragma once
// The serial port map: the registry key HARDWARE\DEVICEMAP\SERIALCOMM whose values map a device
// path (value name) to a port name "COM1".."COM256" (REG_SZ). Port names are what profiles store
// and what CSerialDevice::Open("COMn") resolves through PortPathForName().
//
// The map follows the machine's devices: /dev/serial/by-id/* for USB adapters (the /dev/ttyUSB*
// and /dev/ttyACM* they point to are then left out), the other /dev/ttyUSB* and /dev/ttyACM*,
// and /dev/ttyS* only where a UART is really present. A device keeps the name it was given; a
// new one takes the lowest free number. Entries added by hand (a simulator's pseudo-terminal)
// stay while their device exists and go when it no longer exists. Every change to the map is one
// registry transaction, so two processes adding ports at once never get the same name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kSerialPortMapKey = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
inline constexpr int kMaxPortNumber = 256;

struct CSerialPortEntry {
  std::string path;  // e.g. "/dev/serial/by-id/usb-...-if00-port0" or "/dev/pts/3"
  std::string name;  // e.g. "COM3"
  bool operator==(const CSerialPortEntry&) const = default;
};

// The map as stored, in its order.
std::vector<CSerialPortEntry> SerialPortMapEntries();
// The device path mapped to a port name ("COM3"), or "" when none is.
std::string PortPathForName(std::string_view name);
// The same, read afresh from the registry file `registryFile` without the store's cache: safe on
// any thread (the link's reopening runs on its tick thread). "" when the file or entry is missing.
std::string PortPathForNameInFile(const std::string& registryFile, std::string_view name);

// Maps an existing device to `name` ("COMn", 1..256), or to the lowest free name when `name` is
// empty; a path already mapped gets the new name. Returns the name given, or "" when the device
// does not exist, the name is not a port name or is held by another device, or no name is free.
std::string AddSerialPortMapEntry(const std::string& path, const std::string& name = {});
bool RemoveSerialPortMapEntry(const std::string& path);

// The machine's serial devices below `devRoot` ("/dev"), in the order they are named: by-id links
// sorted by name, then ttyUSB, ttyACM and ttyS by number. `isUart` decides for each ttyS.
std::vector<std::string> ScanSerialDevices(const std::string& devRoot,
                                           const std::function<bool(const std::string&)>& isUart);
// True when the device answers TIOCGSERIAL with a UART type (or is busy with another holder).
bool IsUartPresent(const std::string& path);

// Brings the map in line with `devices` (as ScanSerialDevices gives them): a device already
// mapped, under this path or another path to the same device, keeps its name; a new one takes the
// lowest free name; entries whose device no longer exists are removed. Returns a registry error
// code (0 on success).
long RefreshSerialPortMap(const std::vector<std::string>& devices);
// The same from the devices below the device root (ScanSerialDevices with IsUartPresent).
long RefreshSerialPortMap();
// Where RefreshSerialPortMap() looks ("/dev" unless set; tests point it at a folder of theirs).
void SetSerialDeviceRoot(std::string root);
