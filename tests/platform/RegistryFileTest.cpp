/*
 * Checks the text form of a registry tree. FormatRegistryText writes a REGEDIT4 file.
 * ParseRegistryText reads one strictly and stops at the first fault, reporting its line and
 * reason. ParseRegistryTextKeepingWhole keeps every key that reads without fault and lists the
 * lines it skipped. Trees are built with Create, which returns the named key after making any
 * missing parents, and SetValue; they are compared with == and searched with Find.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RegistryFile.h"

namespace {
// The bytes of the text with no NUL added.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Returns null when either the key or the value is missing.
const CRegValue* ValueAt(const CRegistryTree& tree, const CRegPath& path, std::string_view name) {
  const CRegKeyNode* key = tree.Find(path);
  return key ? key->Value(name) : nullptr;
}

TEST(RegistryFileTest, WritesEveryKindOfValueAndReadsItBack) {
  CRegistryTree tree;
  // Only this deepest key gets values; its four parents still appear in the output as empty
  // headers.
  CRegKeyNode& profile = tree.Create({"SOFTWARE", "Brevanne", "Calvoran", "1.0.0.1", "bench"});
  // The explicit length keeps the trailing NUL. Printable REG_SZ data ending in one NUL is written
  // quoted, with the NUL dropped.
  profile.SetValue({"ComPort", REG_SZ, Bytes(std::string_view("  COM1  9600 8     Odd   1\0", 27))});
  // Bytes that are not printable text are written as hex(1), keeping every byte.
  profile.SetValue({"Password", REG_SZ, {0x9E, 0x9D, 0x9C, 0x00}});
  profile.SetValue({"Empty", REG_SZ, {0x00}});
  // Quotes and backslashes are escaped with a backslash, in names and in data alike.
  profile.SetValue({"say \"hi\"\\", REG_SZ, Bytes(std::string_view("C:\\log \"x\"\0", 11))});
  // The empty name is the default value, written as @. The little-endian bytes read as 0x12345678
  // and are written as dword:12345678.
  profile.SetValue({"", REG_DWORD, {0x78, 0x56, 0x34, 0x12}});
  // Without a terminating NUL the data is kept exactly as hex(1):61,62.
  profile.SetValue({"NoNul", REG_SZ, Bytes("ab")});
  std::vector<std::uint8_t> blob(30);
  // Bytes are i*9 modulo 256, so the last one, 29*9 = 261, wraps to 05.
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 9);
  profile.SetValue({"Blob", REG_BINARY, blob});
  tree.Create({"SOFTWARE", "Brevanne", "Calvoran", "1.0.0.1", "empty"});

  // Each key header is followed by its values and a blank line. A long hex list breaks after a
  // comma with a backslash and continues on the next line, indented two spaces.
  const std::string expected =
      "REGEDIT4\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevanne]\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevanne\\Calvoran]\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevanne\\Calvoran\\1.0.0.1]\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevanne\\Calvoran\\1.0.0.1\\bench]\n"
      "\"ComPort\"=\"  COM1  9600 8     Odd   1\"\n"
      "\"Password\"=hex(1):9e,9d,9c,00\n"
      "\"Empty\"=\"\"\n"
      "\"say \\\"hi\\\"\\\\\"=\"C:\\\\log \\\"x\\\"\"\n"
      "@=dword:12345678\n"
      "\"NoNul\"=hex(1):61,62\n"
      "\"Blob\"=hex:00,09,12,1b,24,2d,36,3f,48,51,5a,63,6c,75,7e,87,90,99,a2,ab,b4,bd,\\\n"
      "  c6,cf,d8,e1,ea,f3,fc,05\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevanne\\Calvoran\\1.0.0.1\\empty]\n"
      "\n";
  EXPECT_EQ(FormatRegistryText(tree), expected);

  CRegistryTree back;
  CRegParseError error;
  ASSERT_TRUE(ParseRegistryText(expected, back, error)) << error.line << ": " << error.reason;
  // Parsing the written text gives back an equal tree.
  EXPECT_TRUE(back == tree);
}

TEST(RegistryFileTest, AcceptsWhatHandWrittenFilesContain) {
  struct CCase {
    const char* legend;
    std::string text;
    CRegPath key;
    const char* value;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  // Each case must give exactly one value in the named key. Repeated headers for the same key
  // merge into one key, and an empty hex list gives empty data.
  const CCase cases[] = {
      {"CRLF, comments, byte order mark", "\xEF\xBB\xBFREGEDIT4\r\n; note\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=\"x\"\r\n",
       {"A"}, "v", REG_SZ, {'x', 0}},
      {"hex list continued over lines", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex(7):41,00,\\\n   42,\\\n  00,00\n",
       {"A"}, "v", 7, {0x41, 0, 0x42, 0, 0}},
      {"later value of the same name wins", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"1\"\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"2\"\n",
       {"A"}, "v", REG_SZ, {'2', 0}},
      {"intermediate key implied", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\B\\C]\n@=hex:\n",
       {"A", "B", "C"}, "", REG_BINARY, {}},
      {"short dword, blanks around '='", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n  \"v\" = dword:1f\n",
       {"A"}, "v", REG_DWORD, {0x1F, 0, 0, 0}},
      {"key name with brackets and spaces", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\ a]b ]\n\"v\"=\"\"\n",
       {" a]b "}, "v", REG_SZ, {0}},
      {"root values", "REGEDIT4\n[HKEY_LOCAL_MACHINE]\n\"v\"=\"r\"\n", {}, "v", REG_SZ, {'r', 0}},
  };
  for (const auto& c : cases) {
    CRegistryTree tree;
    CRegParseError error;
    ASSERT_TRUE(ParseRegistryText(c.text, tree, error))
        << c.legend << ": line " << error.line << " " << error.reason;
    const CRegValue* v = ValueAt(tree, c.key, c.value);
    ASSERT_NE(v, nullptr) << c.legend;
    EXPECT_EQ(v->type, c.type) << c.legend;
    EXPECT_EQ(v->data, c.data) << c.legend;
    EXPECT_EQ(tree.Find(c.key)->values.size(), 1u) << c.legend;
  }
  CRegistryTree blank;
  CRegParseError error;
  // A text of only blanks and newlines is accepted as an empty registry, even without the header.
  EXPECT_TRUE(ParseRegistryText(" \n\n", blank, error));
  EXPECT_TRUE(blank.root.children.empty());
}

TEST(RegistryFileTest, NamesTheLineOfEveryFault) {
  // 513 keys below the hive is deeper than the parser accepts.
  std::string deep = "REGEDIT4\n[HKEY_LOCAL_MACHINE";
  for (int i = 0; i < 513; ++i) deep += "\\k";
  deep += "]\n";
  struct CCase {
    const char* legend;
    std::string text;
    int line;
  };
  // The reported line is where the faulty value starts, even when the fault is on a continued line
  // or the text ends mid-value.
  const CCase cases[] = {
      {"no header", "[HKEY_LOCAL_MACHINE\\A]\n", 1},
      {"other header", "Windows Registry Editor Version 5.00\n", 1},
      {"value before any key", "REGEDIT4\n\n\"v\"=\"x\"\n", 3},
      {"other hive", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n", 2},
      {"key not closed", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", 2},
      {"empty key name", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\\\B]\n", 2},
      {"key name of 256 bytes", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + std::string(256, 'k') + "]\n", 2},
      {"control byte in key name", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\a\x01]\n", 2},
      {"keys nested too deep", deep, 2},
      {"quote not closed", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"x\n", 3},
      {"unknown escape", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"a\\nb\"\n", 3},
      {"text after the value", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"x\" y\n", 3},
      {"no '='", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"\n", 3},
      {"bad hex byte", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:0g\n", 3},
      {"hex byte of three digits", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:100\n", 3},
      {"empty hex byte", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:01,,02\n", 3},
      {"fault on a continued line", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:01,\\\n  zz\n", 3},
      {"continued past the end", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:01,\\\n", 3},
      {"dword too long", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:123456789\n", 3},
      {"hex type not closed", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex(1:00\n", 3},
      {"value deletion", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=-\n", 3},
      {"stray text", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\nComPort=COM1\n", 3},
  };
  for (const auto& c : cases) {
    CRegistryTree tree;
    CRegParseError error;
    EXPECT_FALSE(ParseRegistryText(c.text, tree, error)) << c.legend;
    EXPECT_EQ(error.line, c.line) << c.legend << " (" << error.reason << ")";
    EXPECT_FALSE(error.reason.empty()) << c.legend;
  }
}
}  // namespace

namespace {
// Keys of a tree, as "A\B" paths in pre-order.
void KeyPaths(const CRegKeyNode& node, const std::string& path, std::vector<std::string>& out) {
  for (const auto& child : node.children) {
    // Top-level keys have no leading backslash.
    const std::string p = path.empty() ? child->name : path + "\\" + child->name;
    out.push_back(p + (child->values.empty() ? "" : "*"));  // * marks a key with values
    KeyPaths(*child, p, out);
  }
}

TEST(RegistryFileTest, DamagedKeysAreDroppedWholeAndTheOthersKept) {
  const std::string head = "REGEDIT4\n\n";
  struct CCase {
    const char* legend;
    std::string text;
    std::vector<std::string> keys;  // what is kept
    std::vector<int> skipped;
  };
  const CCase cases[] = {
      {"a value cut off in the middle profile",
       head + "[HKEY_LOCAL_MACHINE\\P\\One]\n\"ClockName\"=\"first\"\n\n"
              "[HKEY_LOCAL_MACHINE\\P\\Two]\n\"LogFile\"=\"/var/log/a.his\"\n\"ClockName\"=\"sec\n"
              "\"TargetName\"=\"VYA\"\n\n"
              "[HKEY_LOCAL_MACHINE\\P\\Three]\n\"ClockName\"=\"third\"\n",
       {"P", "P\\One*", "P\\Three*"}, {6, 7, 8, 9, 10}},
      {"a damaged key keeps the keys below it",
       head + "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:zz\n[HKEY_LOCAL_MACHINE\\A\\B]\n\"w\"=\"x\"\n",
       {"A", "A\\B*"}, {3, 4}},
      {"a bad key header skips its values only",
       head + "[HKEY_LOCAL_MACHINE\\A\n\"v\"=\"x\"\n[HKEY_LOCAL_MACHINE\\C]\n\"w\"=\"y\"\n",
       {"C*"}, {3, 4}},
      {"a continued value cut off by the end of the file",
       head + "[HKEY_LOCAL_MACHINE\\A]\n\"w\"=\"y\"\n[HKEY_LOCAL_MACHINE\\B]\n\"v\"=hex:01,\\\n",
       {"A*"}, {5, 6}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    CRegistryTree tree;
    CRegParseError error;
    std::vector<int> skipped;
    ASSERT_TRUE(ParseRegistryTextKeepingWhole(c.text, tree, error, skipped));
    // error.line names the first fault even though the reading succeeds.
    EXPECT_NE(error.line, 0);
    std::vector<std::string> keys;
    KeyPaths(tree.root, "", keys);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(skipped, c.skipped);
    // The strict reading still refuses it, at the same first fault.
    CRegistryTree strict;
    CRegParseError strictError;
    EXPECT_FALSE(ParseRegistryText(c.text, strict, strictError));
    // Both readings stop at the same first fault.
    EXPECT_EQ(strictError.line, error.line);
  }
  // A sound file: nothing skipped, no fault; no registry at all: nothing kept.
  CRegistryTree tree;
  CRegParseError error;
  std::vector<int> skipped;
  EXPECT_TRUE(ParseRegistryTextKeepingWhole(head + "[HKEY_LOCAL_MACHINE\\A]\n", tree, error, skipped));
  EXPECT_EQ(error.line, 0);
  EXPECT_TRUE(skipped.empty());
  // Text without the REGEDIT4 header yields nothing to keep, so the reading fails.
  EXPECT_FALSE(ParseRegistryTextKeepingWhole("garbage\n", tree, error, skipped));
  // Consecutive lines are joined into ranges, and single lines stand alone.
  EXPECT_EQ(DescribeLines({3, 4, 5, 9, 11, 12}), "3-5, 9, 11-12");
}
}  // namespace
