/*
 * Checks that an open CExclusiveFile holds the file against every other opener until Close. A
 * refused open reports EWOULDBLOCK and leaves the bytes alone even when asked to truncate, and the
 * hold moves with the object. A second test covers positional reads and writes, Sync, Truncate,
 * ENOENT without kCreate, and EBADF after Close.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/TempDir.h"
#include "platform/ExclusiveFile.h"

namespace {
constexpr unsigned kRw = CExclusiveFile::kRead | CExclusiveFile::kWrite | CExclusiveFile::kCreate;
}

TEST(ExclusiveFileTest, SecondOpenerIsRefusedUntilTheFirstCloses) {
  CTempDir dir;
  ASSERT_TRUE(dir.Valid());
  const std::string path = dir.File("held.his");
  WriteBytes(path, "content");

  CExclusiveFile first;
  ASSERT_TRUE(first.Open(path, kRw));
  CExclusiveFile second;
  EXPECT_FALSE(second.Open(path, kRw | CExclusiveFile::kTruncate));
  EXPECT_EQ(second.LastError(), EWOULDBLOCK);
  EXPECT_FALSE(second.Open(path, CExclusiveFile::kRead));
  EXPECT_EQ(ReadBytes(path), "content") << "a refused opener must not cut the file";

  // After the move, `first` no longer holds anything, yet the file stays refused until `moved`
  // closes.
  CExclusiveFile moved = std::move(first);  // the hold travels with the object
  EXPECT_FALSE(second.Open(path, kRw));
  moved.Close();
  ASSERT_TRUE(second.Open(path, kRw | CExclusiveFile::kTruncate));
  EXPECT_EQ(second.Size(), 0);
}

TEST(ExclusiveFileTest, ReadWriteAndTruncate) {
  CTempDir dir;
  ASSERT_TRUE(dir.Valid());
  const std::string path = dir.File("f");
  CExclusiveFile f;
  EXPECT_FALSE(f.Open(dir.File("f"), CExclusiveFile::kRead)) << "missing and not created";
  EXPECT_EQ(f.LastError(), ENOENT);
  ASSERT_TRUE(f.Open(path, kRw));
  ASSERT_TRUE(f.WriteAt(0, "hello world"));
  // Writing "there" at offset 6 overwrites "world" in place, so the file stays 11 bytes long.
  ASSERT_TRUE(f.WriteAt(6, "there"));
  ASSERT_TRUE(f.Sync());
  char buf[32] = {};
  // ReadAt returns the bytes it read: 11 of the 32 asked for, and 0 when starting at the end.
  EXPECT_EQ(f.ReadAt(0, buf, sizeof buf), 11);
  EXPECT_EQ(std::string(buf, 11), "hello there");
  EXPECT_EQ(f.ReadAt(11, buf, sizeof buf), 0);
  ASSERT_TRUE(f.Truncate(5));
  EXPECT_EQ(f.Size(), 5);
  f.Close();
  EXPECT_FALSE(f.WriteAt(0, "x"));
  EXPECT_EQ(f.LastError(), EBADF);
  EXPECT_EQ(ReadBytes(path), "hello");
}
