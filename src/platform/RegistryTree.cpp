/*
 * Implements the in-memory key tree. Lookups scan a node's children or values in order and compare
 * names byte for byte, so insertion order is also the order they are listed in. AddChild reuses an
 * existing child of the same name, and SetValue replaces a value with the same name, so these
 * calls never add a duplicate name. Destruction and comparison walk the tree with explicit work
 * lists instead of recursion. Free functions check names and split backslash paths, and Find and
 * Create walk a CRegPath down from the root one level at a time.
 */
#include "platform/RegistryTree.h"

#include <algorithm>

namespace {
bool HasControlByte(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    // Bytes 0x00 to 0x1F and DEL count as control bytes. Bytes from 0x80 up pass, so names may
    // hold UTF-8.
    return b < 0x20 || b == 0x7F;
  });
}
}  // namespace

CRegKeyNode::~CRegKeyNode() {
  // Unlink the sub-trees onto a work list so that destroying them never recurses.
  std::vector<std::unique_ptr<CRegKeyNode>> pending = std::move(children);
  while (!pending.empty()) {
    std::unique_ptr<CRegKeyNode> node = std::move(pending.back());
    pending.pop_back();
    // Each popped node's children move onto the list before the node is destroyed at the end of
    // this iteration, so its own destructor finds an empty vector and never descends.
    for (auto& c : node->children) pending.push_back(std::move(c));
    node->children.clear();
  }
}

CRegKeyNode* CRegKeyNode::Child(std::string_view childName) const {
  for (const auto& c : children)
    if (c->name == childName) return c.get();
  return nullptr;
}

CRegKeyNode& CRegKeyNode::AddChild(std::string_view childName, bool* created) {
  if (CRegKeyNode* c = Child(childName)) {
    if (created) *created = false;
    return *c;
  }
  children.push_back(std::make_unique<CRegKeyNode>(std::string(childName)));
  if (created) *created = true;
  return *children.back();
}

bool CRegKeyNode::RemoveChild(std::string_view childName) {
  auto it = std::find_if(children.begin(), children.end(),
                         [&](const auto& c) { return c->name == childName; });
  if (it == children.end()) return false;
  children.erase(it);
  return true;
}

const CRegValue* CRegKeyNode::Value(std::string_view valueName) const {
  for (const auto& v : values)
    if (v.name == valueName) return &v;
  return nullptr;
}

bool CRegKeyNode::SetValue(CRegValue value) {
  for (auto& v : values) {
    if (v.name == value.name) {
      // Reports no change when name, type and data are all equal, so callers can set `changed`
      // only for real edits.
      if (v == value) return false;
      v = std::move(value);
      return true;
    }
  }
  values.push_back(std::move(value));
  return true;
}

bool CRegKeyNode::RemoveValue(std::string_view valueName) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const CRegValue& v) { return v.name == valueName; });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

bool CRegKeyNode::SameContent(const CRegKeyNode& other) const {
  // Walk both trees side by side with an explicit stack (no recursion on deep trees).
  std::vector<std::pair<const CRegKeyNode*, const CRegKeyNode*>> stack{{this, &other}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    // Values compare as whole vectors, so the same values in another order count as different.
    // Children are paired by position, not by name.
    if (a->name != b->name || a->values != b->values || a->children.size() != b->children.size())
      return false;
    for (std::size_t i = 0; i < a->children.size(); ++i)
      stack.emplace_back(a->children[i].get(), b->children[i].get());
  }
  return true;
}

bool IsValidKeyName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxKeyNameLength &&
         name.find('\\') == std::string_view::npos && !HasControlByte(name);
}

bool IsValidValueName(std::string_view name) {
  return name.size() <= kMaxValueNameLength && !HasControlByte(name);
}

bool SplitKeyPath(std::string_view text, CRegPath& path) {
  std::size_t start = 0;
  // Using `<=` visits the part after a trailing backslash, which is empty and skipped. For "" or
  // "\\" the result is true and nothing is appended. `path` is appended to and never cleared.
  while (start <= text.size()) {
    std::size_t end = text.find('\\', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    if (!part.empty()) {
      // The depth check runs before the append, so `path` never grows past kMaxKeyDepth names.
      if (!IsValidKeyName(part) || path.size() >= kMaxKeyDepth) return false;
      path.emplace_back(part);
    }
    start = end + 1;
  }
  return true;
}

CRegKeyNode* CRegistryTree::Find(const CRegPath& path) {
  CRegKeyNode* node = &root;
  for (const auto& name : path) {
    node = node->Child(name);
    if (!node) return nullptr;
  }
  return node;
}

const CRegKeyNode* CRegistryTree::Find(const CRegPath& path) const {
  // The non-const walk only reads, so the const overload reuses it.
  return const_cast<CRegistryTree*>(this)->Find(path);
}

CRegKeyNode& CRegistryTree::Create(const CRegPath& path, bool* created) {
  CRegKeyNode* node = &root;
  bool any = false;
  for (const auto& name : path) {
    bool made = false;
    node = &node->AddChild(name, &made);
    // `created` is true if any level was new. For example, when A exists, Create(A\B) makes B and
    // reports true. An empty path returns the root and reports false.
    any = any || made;
  }
  if (created) *created = any;
  return *node;
}
