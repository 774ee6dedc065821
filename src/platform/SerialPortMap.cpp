/*
 * Keeps the serial port map and finds serial devices. The map is a registry key whose value names
 * are device paths and whose REG_SZ data are port names "COMn". Reads use the store's cached tree;
 * PortPathForNameInFile instead parses a file of its own. Every edit runs inside
 * CRegistryStore::Update, so it applies to the freshly read file while its lock is held. Devices
 * are compared by their resolved real path, so a by-id link and the tty node it points to count as
 * one device. A new entry takes the lowest free port number.
 */
#include "platform/SerialPortMap.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <set>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Registry.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryStore.h"

namespace {
// This is the folder the parameterless RefreshSerialPortMap scans; SetSerialDeviceRoot replaces
// it.
std::string g_deviceRoot = "/dev";

CRegPath MapPath() {
  CRegPath path;
  SplitKeyPath(kSerialPortMapKey, path);
  return path;
}

// A REG_SZ's text: its bytes up to the first NUL.
std::string Text(const CRegValue& v) {
  // Data without a NUL gives all of its bytes, and empty data gives "".
  auto end = std::find(v.data.begin(), v.data.end(), 0);
  return std::string(v.data.begin(), end);
}

CRegValue Entry(const std::string& path, int number) {
  std::string name = "COM" + std::to_string(number);
  std::vector<std::uint8_t> data(name.begin(), name.end());
  // For example, ("/dev/ttyUSB0", 3) gives a value named "/dev/ttyUSB0" holding "COM3" plus its
  // terminating NUL.
  data.push_back(0);
  return CRegValue{path, REG_SZ, std::move(data)};
}

// n for exactly "COMn" with n in 1..256 (no sign, no leading zero), else 0.
int PortNumber(std::string_view name) {
  // A length of 4 to 6 allows one to three digits. "COM12" gives 12, while "COM012" and "COMx"
  // give 0.
  if (name.size() < 4 || name.size() > 6 || name.substr(0, 3) != "COM" || name[3] == '0') return 0;
  int n = 0;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kMaxPortNumber ? n : 0;
}

int LowestFree(const std::set<int>& used) {
  // Returns 0 when every number is taken. A 0 that UsedNumbers adds for an unparsable entry never
  // blocks a real number.
  for (int n = 1; n <= kMaxPortNumber; ++n)
    if (!used.count(n)) return n;
  return 0;
}

// The device a path leads to (symbolic links followed), or "" when there is none.
std::string Device(const std::string& path) {
  char buf[PATH_MAX];
  // realpath fails for a missing file or a dangling link, which gives "".
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// Drops the entries whose device no longer exists; true when any went.
bool DropVanished(CRegKeyNode& key) {
  auto gone = [](const CRegValue& v) { return Device(v.name).empty(); };
  // Tests the value name, which is the device path. remove_if keeps the surviving entries in their
  // order.
  auto it = std::remove_if(key.values.begin(), key.values.end(), gone);
  bool any = it != key.values.end();
  key.values.erase(it, key.values.end());
  return any;
}

std::set<int> UsedNumbers(const CRegKeyNode& key, const std::string& except = {}) {
  std::set<int> used;
  for (const auto& v : key.values)
    if (v.name != except) used.insert(PortNumber(Text(v)));
  return used;
}

// The names that are `prefix` followed by digits, ordered by that number.
std::vector<std::string> Numbered(const std::vector<std::string>& names, std::string_view prefix) {
  std::vector<std::pair<unsigned long, std::string>> found;
  for (const auto& n : names) {
    // More than nine digits is skipped, so stoul cannot overflow. Sorting the pairs by number puts
    // ttyS2 before ttyS10.
    if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0 ||
        n.size() > prefix.size() + 9)
      continue;
    std::string_view digits = std::string_view(n).substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    found.emplace_back(std::stoul(std::string(digits)), n);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// The device path `tree`'s map gives the port name `name`, or "".
std::string PathInMap(const CRegistryTree& tree, std::string_view name) {
  if (name.empty()) return {};
  if (const CRegKeyNode* key = tree.Find(MapPath()))
    for (const auto& v : key->values)
      if (v.type == REG_SZ && Text(v) == name) return v.name;
  return {};
}

std::vector<std::string> ListFolder(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(std::move(n));
    }
    closedir(d);
  }
  // Byte order keeps the by-id listing stable from one scan to the next.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

std::vector<CSerialPortEntry> SerialPortMapEntries() {
  std::vector<CSerialPortEntry> out;
  // Read() reloads the file first if it changed on disk.
  if (const CRegKeyNode* key = CRegistryStore::Instance().Read().Find(MapPath()))
    for (const auto& v : key->values) out.push_back({v.name, Text(v)});
  return out;
}

std::string PortPathForName(std::string_view name) {
  return PathInMap(CRegistryStore::Instance().Read(), name);
}

std::string PortPathForNameInFile(const std::string& registryFile, std::string_view name) {
  if (name.empty()) return {};
  int fd = open(registryFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st;
  std::string text;
  // Reads `registryFile` directly, bypassing the store's cache and lock.
  bool read = fstat(fd, &st) == 0 && ReadRegistryFile(fd, st, text) == ERegFileRead::kRead;
  close(fd);
  if (!read) return {};
  // A file damaged in places still maps the ports whose entries read whole, as the store does.
  CRegistryTree tree;
  CRegParseError error;
  std::vector<int> skipped;
  if (!ParseRegistryTextKeepingWhole(text, tree, error, skipped)) return {};
  return PathInMap(tree, name);
}

std::string AddSerialPortMapEntry(const std::string& path, const std::string& name) {
  // The path must be absolute and valid as a value name. An empty `name` means the lowest free
  // number is chosen.
  if (path.empty() || path.front() != '/' || !IsValidValueName(path)) return {};
  int wanted = 0;
  if (!name.empty() && !(wanted = PortNumber(name))) return {};
  // The device must exist now, or nothing is recorded.
  if (Device(path).empty()) return {};

  int given = 0;
  long rc = CRegistryStore::Instance().Update([&](CRegistryTree& tree, bool& changed) -> long {
    bool createdKey = false;
    CRegKeyNode& key = tree.Create(MapPath(), &createdKey);
    changed = DropVanished(key) || createdKey;  // their names are free again
    std::set<int> used = UsedNumbers(key, path);
    // A requested number held by another path refuses the whole call, and "" is returned.
    if (wanted && used.count(wanted)) return ERROR_ACCESS_DENIED;
    given = wanted ? wanted : LowestFree(used);
    if (!given) return ERROR_NO_MORE_ITEMS;
    // SetValue replaces this path's entry in place, so adding a path that is already mapped
    // renumbers it. `changed` stays true if entries were dropped above.
    changed = key.SetValue(Entry(path, given)) || changed;
    return ERROR_SUCCESS;
  });
  // `given` is only meaningful on success. For example, with COM1 and COM2 used and no number
  // requested, the result is "COM3".
  return rc == ERROR_SUCCESS ? "COM" + std::to_string(given) : std::string();
}

bool RemoveSerialPortMapEntry(const std::string& path) {
  long rc = CRegistryStore::Instance().Update([&](CRegistryTree& tree, bool& changed) -> long {
    CRegKeyNode* key = tree.Find(MapPath());
    // A missing key or path reports ERROR_FILE_NOT_FOUND with `changed` false.
    changed = key && key->RemoveValue(path);
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  return rc == ERROR_SUCCESS;
}

std::vector<std::string> ScanSerialDevices(const std::string& devRoot,
                                           const std::function<bool(const std::string&)>& isUart) {
  std::vector<std::string> out;
  std::set<std::string> covered;  // devices already listed under some path
  const std::string byId = devRoot + "/serial/by-id";
  // By-id links come first, so a device is listed under its stable link, and its ttyUSB or ttyACM
  // node is then skipped through `covered`.
  for (const auto& n : ListFolder(byId)) {
    std::string path = byId + "/" + n;
    std::string device = Device(path);
    if (!device.empty() && covered.insert(device).second) out.push_back(path);
  }
  const std::vector<std::string> names = ListFolder(devRoot);
  for (std::string_view prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
    for (const auto& n : Numbered(names, prefix)) {
      std::string path = devRoot + "/" + n;
      std::string device = Device(path);
      if (device.empty() || covered.count(device)) continue;
      // Only ttyS names go through `isUart`; ttyUSB and ttyACM nodes are kept whenever they
      // resolve.
      if (prefix == "ttyS" && !isUart(path)) continue;
      covered.insert(device);
      out.push_back(path);
    }
  }
  return out;
}

bool IsUartPresent(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == EBUSY;  // held exclusively by another program: it is there
  serial_struct info{};
  // A type of PORT_UNKNOWN, or a failed TIOCGSERIAL, means the driver reports no UART at this
  // path.
  bool uart = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
  close(fd);
  return uart;
}

long RefreshSerialPortMap(const std::vector<std::string>& devices) {
  return CRegistryStore::Instance().Update([&](CRegistryTree& tree, bool& changed) -> long {
    bool createdKey = false;
    CRegKeyNode& key = tree.Create(MapPath(), &createdKey);
    struct CItem {
      CRegValue value;
      std::string device;
      bool matched = false;
    };
    std::vector<CItem> items;
    // Each entry is paired with its resolved device, which is "" when the device is gone.
    for (const auto& v : key.values) items.push_back({v, Device(v.name)});

    std::vector<std::string> fresh;  // devices with no entry yet
    std::set<std::string> present;   // devices that have their entry
    for (const auto& path : devices) {
      std::string device = Device(path);
      // A device listed twice under different paths counts only at its first path.
      if (device.empty() || present.count(device)) continue;
      auto same = std::find_if(items.begin(), items.end(),
                               [&](const CItem& i) { return i.value.name == path; });
      if (same == items.end())  // known under another path (e.g. ttyUSB0 before its by-id link)
        same = std::find_if(items.begin(), items.end(), [&](const CItem& i) {
          return !i.matched && i.device == device;
        });
      if (same != items.end()) {
        // Renaming keeps the port number. For example, an entry /dev/ttyUSB0 holding COM4, reached
        // now through a by-id link, becomes the link's entry and still holds COM4.
        same->value.name = path;
        same->matched = true;
      } else {
        fresh.push_back(path);
      }
      present.insert(device);
    }

    std::vector<CRegValue> values;
    std::set<int> used;
    for (auto& i : items) {
      // Keep what was matched, and hand-made entries whose device exists and is not listed twice.
      if (i.matched || (!i.device.empty() && !present.count(i.device))) {
        used.insert(PortNumber(Text(i.value)));
        values.push_back(std::move(i.value));
      }
    }
    for (const auto& path : fresh) {
      int n = LowestFree(used);
      // Once the numbers run out, the remaining new devices get no entry.
      if (!n) break;
      used.insert(n);
      values.push_back(Entry(path, n));
    }
    // Kept entries stay in their old order and new ones follow. Comparing against the old values
    // catches renames, drops and additions.
    changed = createdKey || values != key.values;
    key.values = std::move(values);
    return ERROR_SUCCESS;
  });
}

long RefreshSerialPortMap() {
  // Scans the configured root and tests ttyS nodes by opening them.
  return RefreshSerialPortMap(ScanSerialDevices(g_deviceRoot, IsUartPresent));
}

void SetSerialDeviceRoot(std::string root) { g_deviceRoot = std::move(root); }
