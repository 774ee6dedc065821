/*
 * Converts between the REGEDIT4 text of the registry file and a CRegistryTree, and reads the
 * file's bytes. Parse splits the text into lines, requires the REGEDIT4 header, then turns each
 * "[...]" section into a key node and each following name=data line into a value of that node.
 * Given a skipped list, Parse keeps going past faults and removes the damaged keys only after the
 * last line. FormatRegistryText writes a tree in the syntax Parse reads, and ReadRegistryFile
 * supplies the bytes Parse works on.
 */
#include "platform/RegistryFile.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kHive = "HKEY_LOCAL_MACHINE";
// A hex list wraps when its line, counted from lineStart, grows past this many characters after a
// comma. The break is a backslash, a newline and a two-space indent, which Parse joins back.
constexpr std::size_t kWrapColumn = 76;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// -1 marks a non-hex character; every caller tests for a negative result before using the digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// One quoted text starting at s[pos] == '"'; on success pos is just past the closing quote.
bool ReadQuoted(std::string_view s, std::size_t& pos, std::string& out, std::string& reason) {
  // Only backslash-backslash and backslash-quote are escapes, the same two that AppendQuoted
  // writes, so "a\"b" yields a"b. A backslash as the last character leaves the loop and reports
  // the text as not closed.
  ++pos;
  while (pos < s.size()) {
    char c = s[pos++];
    if (c == '"') return true;
    if (c == '\\') {
      if (pos >= s.size()) break;
      char e = s[pos++];
      if (e != '\\' && e != '"') {
        reason = "unknown escape in quoted text";
        return false;
      }
      out.push_back(e);
    } else {
      out.push_back(c);
    }
  }
  reason = "quoted text not closed";
  return false;
}

// An empty or blank list gives zero bytes. Each comma-separated token, trimmed, must be one or two
// hex digits. " 0a, f ,FF" appends 0x0a, 0x0f and 0xff, while "01," fails on its empty last token.
bool ReadHexBytes(std::string_view s, std::vector<std::uint8_t>& out, std::string& reason) {
  s = Trim(s);
  if (s.empty()) return true;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = s.find(',', start);
    std::string_view token =
        Trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
    if (token.empty() || token.size() > 2 || HexDigit(token[0]) < 0 ||
        (token.size() == 2 && HexDigit(token[1]) < 0)) {
      reason = "bad hex byte";
      return false;
    }
    int v = HexDigit(token[0]);
    if (token.size() == 2) v = v * 16 + HexDigit(token[1]);
    out.push_back(static_cast<std::uint8_t>(v));
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// The part after '=': a quoted text, dword:, hex: or hex(n):.
bool ReadData(std::string_view s, CRegValue& value, std::string& reason) {
  s = Trim(s);
  // A quoted text becomes a REG_SZ whose data carries a terminating NUL, the form RegSetValueEx
  // stores, so "ab" gives three bytes. Anything after the closing quote is a fault.
  if (!s.empty() && s.front() == '"') {
    std::size_t pos = 0;
    std::string text;
    if (!ReadQuoted(s, pos, text, reason)) return false;
    if (!Trim(s.substr(pos)).empty()) {
      reason = "text after the closing quote";
      return false;
    }
    value.type = REG_SZ;
    value.data.assign(text.begin(), text.end());
    value.data.push_back(0);
    return true;
  }
  if (StartsWith(s, "dword:")) {
    // The digits are not trimmed after the colon, so "dword: 1" fails. One to eight hex digits
    // cannot overflow v. The value is stored little-endian: dword:00000102 becomes bytes 02 01 00
    // 00.
    std::string_view digits = s.substr(6);
    if (digits.empty() || digits.size() > 8) {
      reason = "bad dword";
      return false;
    }
    std::uint32_t v = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) {
        reason = "bad dword";
        return false;
      }
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    value.type = REG_DWORD;
    value.data = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                  static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    return true;
  }
  if (StartsWith(s, "hex:")) {
    value.type = REG_BINARY;
    return ReadHexBytes(s.substr(4), value.data, reason);
  }
  if (StartsWith(s, "hex(")) {
    // The type number sits between "hex(" and the first "):" and takes one to eight hex digits.
    // "hex(7):41,00" gives type 7 and bytes 41 00; "hex():" or a missing "):" is a bad type.
    std::size_t close = s.find("):");
    std::string_view digits = s.substr(4, close == s.npos ? 0 : close - 4);
    if (close == s.npos || digits.empty() || digits.size() > 8) {
      reason = "bad value type";
      return false;
    }
    std::uint32_t type = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) {
        reason = "bad value type";
        return false;
      }
      type = type * 16 + static_cast<std::uint32_t>(d);
    }
    value.type = type;
    return ReadHexBytes(s.substr(close + 2), value.data, reason);
  }
  // A lone "-" marks a value deletion, which a stored file does not hold, so it gets its own
  // reason.
  reason = s == "-" ? "value deletion in a stored file" : "unknown value format";
  return false;
}

bool ReadKeyHeader(std::string_view t, CRegPath& path, std::string& reason) {
  // The caller passes a trimmed line starting with '[', so t is never empty. "[" alone fails here
  // because its last character is not ']'.
  if (t.back() != ']' || t.size() < 2) {
    reason = "key name not closed by ']'";
    return false;
  }
  std::string_view inner = t.substr(1, t.size() - 2);
  // The inner text must be the hive name exactly, or the hive name followed by a backslash, so
  // "[HKEY_LOCAL_MACHINE_X]" is refused. "[HKEY_LOCAL_MACHINE]" leaves path empty, which means the
  // root.
  if (inner != kHive && !(StartsWith(inner, kHive) && inner.size() > kHive.size() &&
                          inner[kHive.size()] == '\\')) {
    reason = "key outside HKEY_LOCAL_MACHINE";
    return false;
  }
  inner.remove_prefix(kHive.size());
  if (!inner.empty()) inner.remove_prefix(1);
  // Unlike the API, a stored path has no empty names.
  std::size_t start = 0;
  // Splits at backslashes: "HKEY_LOCAL_MACHINE\A\B" yields {"A","B"}. A trailing backslash yields
  // an empty final part, which goes through IsValidKeyName like any other part. Depth is capped at
  // kMaxKeyDepth.
  while (!inner.empty() && start <= inner.size()) {
    std::size_t end = inner.find('\\', start);
    if (end == std::string_view::npos) end = inner.size();
    std::string_view part = inner.substr(start, end - start);
    if (!IsValidKeyName(part)) {
      reason = "bad key name";
      return false;
    }
    if (path.size() >= kMaxKeyDepth) {
      reason = "keys nested too deep";
      return false;
    }
    path.emplace_back(part);
    start = end + 1;
  }
  return true;
}

// Only data ending in NUL, with every earlier byte printable ASCII (0x20 to 0x7E), can be written
// as a quoted text. An embedded NUL, a control character or a missing terminator sends the value
// to hex(n) instead.
bool IsPlainText(const std::vector<std::uint8_t>& data) {
  if (data.empty() || data.back() != 0) return false;
  for (std::size_t i = 0; i + 1 < data.size(); ++i)
    if (data[i] < 0x20 || data[i] > 0x7E) return false;
  return true;
}

// Escapes exactly the two characters ReadQuoted accepts as escapes.
void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendValue(std::string& out, const CRegValue& v) {
  std::size_t lineStart = out.size();
  if (v.name.empty())
    out.push_back('@');
  else
    AppendQuoted(out, v.name);
  out.push_back('=');
  char buf[24];
  if (v.type == REG_SZ && IsPlainText(v.data)) {
    AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(v.data.data()),
                                       v.data.size() - 1));
  } else if (v.type == REG_DWORD && v.data.size() == 4) {
    // Reassembles the bytes in little-endian order, the order ReadData stored them in. The top
    // byte is cast first so its 24-bit shift is done in unsigned arithmetic.
    std::uint32_t d = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) |
                      (static_cast<std::uint32_t>(v.data[3]) << 24);
    std::snprintf(buf, sizeof buf, "dword:%08x", d);
    out += buf;
  } else {
    if (v.type == REG_BINARY) {
      out += "hex:";
    } else {
      std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
      out += buf;
    }
    for (std::size_t i = 0; i < v.data.size(); ++i) {
      std::snprintf(buf, sizeof buf, "%02x", v.data[i]);
      out += buf;
      if (i + 1 < v.data.size()) {
        out.push_back(',');
        if (out.size() - lineStart > kWrapColumn) {
          out += "\\\n  ";
          // lineStart is set two characters back so the indent counts toward the new line's width.
          lineStart = out.size() - 2;
        }
      }
    }
  }
  out.push_back('\n');
}
}  // namespace

namespace {
// One reading of the text. Strict: the first fault ends it. Otherwise a fault drops the key it
// belongs to (its values; the keys below it are sections of their own) and the reading goes on
// at the next key header; every line not taken is listed in `skipped`.
bool Parse(std::string_view text, CRegistryTree& tree, CRegParseError& error,
           std::vector<int>* skipped) {
  // A UTF-8 byte order mark is dropped before the header check.
  if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  // Entry i of lines is file line i+1 in every reported number. A final newline adds no empty
  // line, because the loop stops when start reaches the end. A trailing CR is cut, so CRLF files
  // read the same.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }

  bool damaged = false;  // a fault was met; error holds the first
  bool inDamagedKey = false;
  std::size_t keyFirstLine = 0;  // the current key's header line
  CRegPath currentPath;
  CRegKeyNode* current = nullptr;
  std::vector<CRegPath> dropped;
  // True when the reading must stop (strict), else drops the current key.
  auto fail = [&](std::size_t index, std::string reason) {
    // Only the first fault is recorded in error; later faults only mark lines. Without a skipped
    // list (strict mode) the caller stops at once.
    if (!damaged) {
      error.line = static_cast<int>(index + 1);
      error.reason = std::move(reason);
    }
    damaged = true;
    if (!skipped) return true;
    // On a key's first fault, its path is queued for removal after the whole text is read, and its
    // header and earlier lines are listed. Later lines of the same key are listed by the main
    // loop.
    if (!inDamagedKey) {
      inDamagedKey = true;
      if (current) dropped.push_back(currentPath);  // a bad header made no key
      // The key's lines read so far are not taken either.
      for (std::size_t j = keyFirstLine; j < index; ++j) skipped->push_back(static_cast<int>(j + 1));
    }
    skipped->push_back(static_cast<int>(index + 1));
    return false;
  };

  bool headerSeen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view t = Trim(lines[i]);
    // Before the header only blank lines and ';' comments may appear. A text with nothing else
    // ends the loop with nothing damaged, giving an empty tree and true.
    if (!headerSeen) {
      if (t.empty() || t.front() == ';') continue;
      if (t != kHeader) {
        // Not a registry file at all: nothing can be kept.
        error.line = static_cast<int>(i + 1);
        error.reason = "REGEDIT4 expected";
        // In both modes the result is false and the skipped list is emptied.
        if (skipped) skipped->clear();
        return false;
      }
      headerSeen = true;
      continue;
    }
    std::string reason;
    // Every key header ends a damaged key, because the state is reset before the header is read,
    // so a bad header damages only its own section. On success, current points at the node that
    // tree.Create returns for the path.
    if (!t.empty() && t.front() == '[') {
      CRegPath path;
      inDamagedKey = false;
      keyFirstLine = i;
      currentPath.clear();
      current = nullptr;
      if (!ReadKeyHeader(t, path, reason)) {
        if (fail(i, reason)) return false;
        continue;
      }
      currentPath = path;
      current = &tree.Create(path);
      continue;
    }
    // Inside a damaged key every line is listed, blank and comment lines too, so the list covers
    // the whole dropped section. Strict mode never sets inDamagedKey, so skipped is non-null here.
    if (inDamagedKey) {
      skipped->push_back(static_cast<int>(i + 1));
      continue;
    }
    if (t.empty() || t.front() == ';') continue;
    if (t.front() != '"' && t.front() != '@') {
      if (fail(i, "unexpected text")) return false;
      continue;
    }
    // current is null only before the first key header. After a bad header, lenient mode skips the
    // section's lines above, and strict mode has already stopped.
    if (!current) {
      if (fail(i, "value outside a key")) return false;
      continue;
    }

    std::size_t firstLine = i;
    CRegValue value;
    std::size_t pos = 0;
    // "@" names the default value, which keeps an empty name.
    if (t.front() == '@') {
      pos = 1;
    } else if (!ReadQuoted(t, pos, value.name, reason)) {
      if (fail(i, reason)) return false;
      continue;
    }
    if (!IsValidValueName(value.name)) {
      if (fail(i, "bad value name")) return false;
      continue;
    }
    std::string_view rest = Trim(t.substr(pos));
    if (rest.empty() || rest.front() != '=') {
      if (fail(i, "'=' expected after the value name")) return false;
      continue;
    }
    rest = Trim(rest.substr(1));

    std::string joined;
    bool cutOff = false;
    // Only hex data may continue. While the joined text ends in a backslash, the backslash is
    // dropped, the next line is trimmed and appended, and i moves onto that line. "hex:01,02,\"
    // followed by "  03" gives "hex:01,02,03".
    if (StartsWith(rest, "hex")) {
      joined.assign(rest);
      while (!joined.empty() && joined.back() == '\\') {
        joined.pop_back();
        if (i + 1 >= lines.size()) {
          cutOff = true;
          break;
        }
        joined += Trim(lines[++i]);
      }
      rest = joined;
    }
    // A backslash on the text's last line reports the fault at that last line.
    if (cutOff) {
      if (fail(i, "continued line missing")) return false;
      continue;
    }
    // A data fault is reported at the value's first line, then its continuation lines up to i are
    // listed too. Strict mode has returned before the loop, so skipped is non-null there.
    if (!ReadData(rest, value, reason)) {
      if (fail(firstLine, reason)) return false;
      // The continuation lines of that value are not taken either.
      for (std::size_t j = firstLine + 1; j <= i; ++j) skipped->push_back(static_cast<int>(j + 1));
      continue;
    }
    current->SetValue(std::move(value));
  }
  // In strict mode any fault means false. Lenient mode returns true below, even when every key was
  // dropped.
  if (!damaged) return true;
  if (!skipped) return false;
  // A damaged key is dropped whole: its values go, and the key too unless keys lie below it.
  for (const CRegPath& path : dropped) {
    if (path.empty()) {
      tree.root.values.clear();
      continue;
    }
    CRegKeyNode* node = tree.Find(path);
    if (!node) continue;
    node->values.clear();
    if (node->children.empty()) {
      CRegPath parentPath(path.begin(), path.end() - 1);
      if (CRegKeyNode* parent = parentPath.empty() ? &tree.root : tree.Find(parentPath))
        parent->RemoveChild(path.back());
    }
  }
  return true;
}
}  // namespace

// Strict mode: on a fault the result is false, and tree already holds the keys created before that
// fault.
bool ParseRegistryText(std::string_view text, CRegistryTree& tree, CRegParseError& error) {
  return Parse(text, tree, error, nullptr);
}

bool ParseRegistryTextKeepingWhole(std::string_view text, CRegistryTree& tree,
                                   CRegParseError& firstError, std::vector<int>& skipped) {
  skipped.clear();
  // Reset so that a line of 0 reports no fault after a clean read.
  firstError = {};
  return Parse(text, tree, firstError, &skipped);
}

// Joins runs of consecutive numbers: {3, 7, 8, 9} gives "3, 7-9". An empty list gives an empty
// text.
std::string DescribeLines(const std::vector<int>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(lines[i]);
    if (j > i) out += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return out;
}

std::string FormatRegistryText(const CRegistryTree& tree) {
  std::string out;
  out += kHeader;
  out += "\n\n";
  // Each section is its header, its values in stored order, and one blank line.
  auto section = [&out](const std::string& path, const CRegKeyNode& node) {
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& v : node.values) AppendValue(out, v);
    out += '\n';
  };
  // The root gets a section only when it holds values. Every other key is written even when empty,
  // so empty keys survive a round trip.
  if (!tree.root.values.empty()) section(std::string(kHive), tree.root);

  // Pre-order walk with an explicit stack: parents before children, children in stored order.
  struct CItem {
    const CRegKeyNode* node;
    std::string path;
  };
  std::vector<CItem> stack;
  // Children are pushed in reverse so the first is popped first. With root children A and B, and C
  // under A, sections come out as A, A\C, B.
  for (auto it = tree.root.children.rbegin(); it != tree.root.children.rend(); ++it)
    stack.push_back({it->get(), std::string(kHive) + '\\' + (*it)->name});
  while (!stack.empty()) {
    CItem item = std::move(stack.back());
    stack.pop_back();
    section(item.path, *item.node);
    for (auto it = item.node->children.rbegin(); it != item.node->children.rend(); ++it)
      stack.push_back({it->get(), item.path + '\\' + (*it)->name});
  }
  return out;
}

ERegFileRead ReadRegistryFile(int fd, const struct stat& st, std::string& bytes) {
  // st describes the file already opened, so a special file or an oversized file is refused before
  // a byte is read.
  if (!S_ISREG(st.st_mode)) return ERegFileRead::kNotRegular;
  if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > kMaxRegistryFileSize)
    return ERegFileRead::kTooLarge;
  char buf[65536];
  while (true) {
    ssize_t n = read(fd, buf, sizeof buf);
    // An interrupted read is retried; any other error returns with read's errno still set. bytes
    // is appended to, not cleared.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ERegFileRead::kFailed;
    if (n == 0) return ERegFileRead::kRead;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxRegistryFileSize) return ERegFileRead::kTooLarge;  // grew while read
  }
}
