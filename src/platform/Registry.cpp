/*
 * Implements registry-style key and value calls over CRegistryStore. Handles are heap
 * CRegKeyHandle records of a path and an access mask, tracked in a set so that closed or foreign
 * pointers are rejected; HKEY_LOCAL_MACHINE is a static handle that is never freed. Reads look the
 * path up in the store's current tree on each call, so a handle outlives its key and then reports
 * ERROR_KEY_DELETED. Writes go through Store().Update with a callback that finds the key again in
 * the fresh tree and reports through `changed` whether anything differed.
 */
#include "platform/Registry.h"

#include <cstring>
#include <unordered_set>

#include "platform/RegistryStore.h"

struct CRegKeyHandle {
  CRegPath path;
  // The default is full access, which the root handle uses.
  REGSAM access = KEY_ALL_ACCESS;
};

namespace {
CRegKeyHandle g_localMachine;

// Handles given out and not yet closed.
std::unordered_set<const CRegKeyHandle*>& OpenHandles() {
  // A function-local static, so the set exists before any use during static initialisation.
  static std::unordered_set<const CRegKeyHandle*> handles;
  return handles;
}

CRegistryStore& Store() { return CRegistryStore::Instance(); }

const CRegKeyHandle* Valid(HKEY key) {
  // The root handle is accepted without being in the set.
  if (key == &g_localMachine) return key;
  return key && OpenHandles().count(key) ? key : nullptr;
}

// The key a handle names, in the store's current content (null when it is gone).
const CRegKeyNode* Node(const CRegKeyHandle* h) { return Store().Read().Find(h->path); }

HKEY NewHandle(CRegPath path, REGSAM access) {
  auto* h = new CRegKeyHandle{std::move(path), access};
  OpenHandles().insert(h);
  return h;
}

long CopyName(const std::string& source, char* name, std::uint32_t* nameSize) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  // The buffer needs room for the terminator: "abc" needs *nameSize of at least 4, and on success
  // *nameSize becomes 3. On ERROR_MORE_DATA *nameSize is left as it was.
  if (source.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  std::memcpy(name, source.c_str(), source.size() + 1);
  *nameSize = static_cast<std::uint32_t>(source.size());
  return ERROR_SUCCESS;
}

long CopyData(const CRegValue& v, std::uint32_t* type, std::uint8_t* data,
              std::uint32_t* dataSize) {
  // With null data and a non-null dataSize, the call only reports the size. A 4-byte value offered
  // a *dataSize of 2 returns ERROR_MORE_DATA with *dataSize set to 4.
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  if (type) *type = v.type;
  if (!dataSize) return ERROR_SUCCESS;
  auto needed = static_cast<std::uint32_t>(v.data.size());
  if (data && needed > *dataSize) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed) std::memcpy(data, v.data.data(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}
}  // namespace

HKEY const HKEY_LOCAL_MACHINE = &g_localMachine;

long RegCreateKeyEx(HKEY key, std::string_view subKey, HKEY* result, REGSAM access,
                    std::uint32_t* disposition) {
  const CRegKeyHandle* parent = Valid(key);
  if (!parent) return ERROR_INVALID_HANDLE;
  if (!result) return ERROR_INVALID_PARAMETER;
  CRegPath path = parent->path;
  // SplitKeyPath appends the sub-key's parts to path. A malformed sub-key counts as an invalid
  // parameter here but as not found in RegOpenKeyEx.
  if (!SplitKeyPath(subKey, path)) return ERROR_INVALID_PARAMETER;

  const CRegistryTree& tree = Store().Read();
  if (!tree.Find(parent->path)) return ERROR_KEY_DELETED;
  bool created = false;
  if (!tree.Find(path)) {
    // Access is checked only when a key must be created; opening an existing key needs no
    // KEY_CREATE_SUB_KEY.
    if (!(parent->access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    const CRegPath& parentPath = parent->path;
    long rc = Store().Update([&](CRegistryTree& fresh, bool& changed) -> long {
      // The parent is checked again inside Update, because the tree may have changed since Read().
      if (!fresh.Find(parentPath)) return ERROR_KEY_DELETED;
      fresh.Create(path, &changed);
      return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
    created = true;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(std::move(path), access);
  return ERROR_SUCCESS;
}

long RegOpenKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY* result) {
  const CRegKeyHandle* parent = Valid(key);
  if (!parent) return ERROR_INVALID_HANDLE;
  if (!result) return ERROR_INVALID_PARAMETER;
  CRegPath path = parent->path;
  // A malformed sub-key is reported as not found.
  if (!SplitKeyPath(subKey, path)) return ERROR_FILE_NOT_FOUND;
  const CRegistryTree& tree = Store().Read();
  if (!tree.Find(parent->path)) return ERROR_KEY_DELETED;
  if (!tree.Find(path)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(std::move(path), access);
  return ERROR_SUCCESS;
}

long RegEnumKeyEx(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize) {
  const CRegKeyHandle* h = Valid(key);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  const CRegKeyNode* node = Node(h);
  if (!node) return ERROR_KEY_DELETED;
  // An index past the last child ends the enumeration with ERROR_NO_MORE_ITEMS.
  if (index >= node->children.size()) return ERROR_NO_MORE_ITEMS;
  return CopyName(node->children[index]->name, name, nameSize);
}

long RegEnumValue(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                  std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataSize) {
  const CRegKeyHandle* h = Valid(key);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const CRegKeyNode* node = Node(h);
  if (!node) return ERROR_KEY_DELETED;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const CRegValue& v = node->values[index];
  // The name is copied first, so a name buffer that is too small returns before type or data are
  // touched.
  long rc = CopyName(v.name, name, nameSize);
  if (rc != ERROR_SUCCESS) return rc;
  return CopyData(v, type, data, dataSize);
}

long RegQueryValueEx(HKEY key, std::string_view valueName, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* dataSize) {
  const CRegKeyHandle* h = Valid(key);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const CRegKeyNode* node = Node(h);
  if (!node) return ERROR_KEY_DELETED;
  const CRegValue* v = node->Value(valueName);
  if (!v) return ERROR_FILE_NOT_FOUND;
  return CopyData(*v, type, data, dataSize);
}

long RegSetValueEx(HKEY key, std::string_view valueName, std::uint32_t type,
                   const std::uint8_t* data, std::uint32_t size) {
  const CRegKeyHandle* h = Valid(key);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (!IsValidValueName(valueName) || (size && !data)) return ERROR_INVALID_PARAMETER;
  // A size of 0 with null data gives an empty value.
  CRegValue value{std::string(valueName), type, std::vector<std::uint8_t>(data, data + size)};
  return Store().Update([&](CRegistryTree& fresh, bool& changed) -> long {
    CRegKeyNode* target = fresh.Find(h->path);
    if (!target) return ERROR_KEY_DELETED;
    changed = target->SetValue(std::move(value));  // nothing is written when it was there already
    return ERROR_SUCCESS;
  });
}

long RegSetValues(HKEY key, std::vector<CRegValue> values) {
  const CRegKeyHandle* h = Valid(key);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  for (const CRegValue& v : values)
    if (!IsValidValueName(v.name)) return ERROR_INVALID_PARAMETER;
  return Store().Update([&](CRegistryTree& fresh, bool& changed) -> long {
    CRegKeyNode* target = fresh.Find(h->path);
    if (!target) return ERROR_KEY_DELETED;
    // SetValue comes first in the expression so it runs for every value. With the operands
    // swapped, || would skip every value after the first change.
    for (CRegValue& v : values) changed = target->SetValue(v) || changed;
    return ERROR_SUCCESS;
  });
}

long RegDeleteValue(HKEY key, std::string_view valueName) {
  const CRegKeyHandle* h = Valid(key);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return Store().Update([&](CRegistryTree& fresh, bool& changed) -> long {
    CRegKeyNode* target = fresh.Find(h->path);
    if (!target) return ERROR_KEY_DELETED;
    changed = target->RemoveValue(valueName);
    // A missing value gives ERROR_FILE_NOT_FOUND, with changed left false.
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

long RegDeleteKey(HKEY key, std::string_view subKey) {
  const CRegKeyHandle* parent = Valid(key);
  if (!parent) return ERROR_INVALID_HANDLE;
  CRegPath path = parent->path;
  if (!SplitKeyPath(subKey, path)) return ERROR_FILE_NOT_FOUND;
  // An empty sub-key leaves the path length unchanged.
  if (path.size() == parent->path.size()) return ERROR_INVALID_PARAMETER;  // no sub-key named
  return Store().Update([&](CRegistryTree& fresh, bool& changed) -> long {
    CRegKeyNode* node = fresh.Find(path);
    if (!node) return ERROR_FILE_NOT_FOUND;
    // Only keys without sub-keys can be deleted.
    if (!node->children.empty()) return ERROR_ACCESS_DENIED;
    CRegPath above(path.begin(), path.end() - 1);
    // The parent key exists here because its child was just found.
    changed = fresh.Find(above)->RemoveChild(path.back());
    return ERROR_SUCCESS;
  });
}

long RegCloseKey(HKEY key) {
  if (key == &g_localMachine) return ERROR_SUCCESS;
  // erase returns 0 for an unknown pointer, so a second close gives ERROR_INVALID_HANDLE instead
  // of deleting twice.
  if (!key || !OpenHandles().erase(key)) return ERROR_INVALID_HANDLE;
  delete key;
  return ERROR_SUCCESS;
}

void RegSetStorePath(const std::string& path) { CRegistryStore::Instance().SetPath(path); }

std::string RegStorePath() { return CRegistryStore::Instance().Path(); }
