#pragma once
// The registry's content in memory: one tree of keys under HKEY_LOCAL_MACHINE, each key holding
// named, typed values. Sub-keys and values keep the order they were first added in, which is the
// order the enumeration calls give them back. Names compare as exact bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Value types, numbered as the registry file format numbers them (REG_SZ 1, ...).
enum : std::uint32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,
};

// Limits that keep every name readable through the callers' fixed buffers (260 bytes) and keep
// the tree shallow enough to walk recursively.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;
inline constexpr std::size_t kMaxKeyDepth = 512;

struct CRegValue {
  std::string name;
  std::uint32_t type = REG_NONE;
  std::vector<std::uint8_t> data;
  bool operator==(const CRegValue&) const = default;
};

class CRegKeyNode {
 public:
  explicit CRegKeyNode(std::string keyName = {}) : name(std::move(keyName)) {}
  ~CRegKeyNode();  // iterative, so a deep tree never exhausts the stack
  CRegKeyNode(const CRegKeyNode&) = delete;
  CRegKeyNode& operator=(const CRegKeyNode&) = delete;

  CRegKeyNode* Child(std::string_view childName) const;
  // The existing child of that name, or a new one appended after the others.
  CRegKeyNode& AddChild(std::string_view childName, bool* created = nullptr);
  bool RemoveChild(std::string_view childName);

  const CRegValue* Value(std::string_view valueName) const;
  // Replaces a value in place or appends it; false when the same value was already there.
  bool SetValue(CRegValue value);
  bool RemoveValue(std::string_view valueName);

  bool SameContent(const CRegKeyNode& other) const;  // names, values and sub-keys, in order

  std::string name;
  std::vector<CRegValue> values;
  std::vector<std::unique_ptr<CRegKeyNode>> children;
};

// A key's path below HKEY_LOCAL_MACHINE, one name per level.
using CRegPath = std::vector<std::string>;

// Splits "A\B\C" into its names; empty names (doubled or outer backslashes) are skipped. False
// when a name is not valid or the path is deeper than kMaxKeyDepth.
bool SplitKeyPath(std::string_view text, CRegPath& path);
// 1..255 bytes, no backslash, no control character.
bool IsValidKeyName(std::string_view name);
// Up to 16383 bytes, no control character ("" is the key's default value).
bool IsValidValueName(std::string_view name);

class CRegistryTree {
 public:
  CRegKeyNode* Find(const CRegPath& path);
  const CRegKeyNode* Find(const CRegPath& path) const;
  // Creates the key and every missing key above it.
  CRegKeyNode& Create(const CRegPath& path, bool* created = nullptr);
  bool operator==(const CRegistryTree& other) const { return root.SameContent(other.root); }

  CRegKeyNode root;  // HKEY_LOCAL_MACHINE itself
};
