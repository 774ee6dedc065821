// The simulator executable: its line, its control channels, its place in the serial port map,
// its flash dump and its hang-up.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "SimProcess.h"
#include "link/ByteRing.h"
#include "link/Frame.h"
#include "link/FrameCodec.h"
#include "link/FrameSplitter.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialDevice.h"
#include "platform/SerialPortMap.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Frames in `bytes` that pass the program's check.
std::vector<CFrame> ValidFrames(const Bytes& bytes) {
  // Every byte is pushed into a ring because the splitter extracts from one. Frames that fail
  // parsing or the check are dropped, so noise or a half-received frame at the end of the bytes
  // does not count.
  CByteRing ring;
  for (auto b : bytes) ring.Push(b);
  CFrameSplitter splitter;
  splitter.Extract(ring);
  std::vector<CFrame> frames;
  for (const CRawFrame& raw : splitter.Frames()) {
    CFrame f;
    f.Parse(raw.data);
    if (f.IsValid()) frames.push_back(f);
  }
  return frames;
}

// Returns a predicate for ReadUntil. Each call decodes everything read so far again, so a frame
// split across reads is found once its last byte has arrived.
auto HasFrame(std::uint8_t code) {
  return [code](const Bytes& got) {
    for (const CFrame& f : ValidFrames(got)) {
      if (f.Code() == code) return true;
    }
    return false;
  };
}

std::string TempPath(const std::string& name) {
  // The process id keeps the paths of concurrent test runs apart; no file is created here.
  return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
}

// One request-response over the control socket.
std::string AskSocket(const std::string& path, const std::string& line) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path was zeroed by the value initialisation above, so copying at most one byte less than
  // its size leaves it terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    // A failed connect returns a text that no expected answer matches, so the caller's comparison
    // reports it.
    return "connect failed";
  }
  const std::string out = line + "\n";
  EXPECT_EQ(::write(fd, out.data(), out.size()), static_cast<ssize_t>(out.size()));
  std::string answer;
  char c;
  // The answer is read one byte at a time up to the newline. Each byte waits at most 5 s, and a
  // timeout or a closed socket ends the answer early.
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, 5000) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') answer.push_back(c);
  ::close(fd);
  return answer;
}

// Options shared by the tests; each test appends its own through With.
const std::vector<std::string> kFast = {"--frames", "--no-pacing", "--period-ms", "100"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

TEST(ClockSimProcessTest, AnnouncesItsLineAndSpeaksFramesOnIt) {
  CSimProcess sim(kFast);
  ASSERT_FALSE(sim.Path().empty());
  // rfind starting at position 0 is a prefix test: the announced line must be a pseudo-terminal
  // slave.
  EXPECT_EQ(sim.Path().rfind("/dev/pts/", 0), 0u) << sim.Path();
  CLineEnd line(sim.Path());
  ASSERT_TRUE(line.IsOpen());
  EXPECT_FALSE(ValidFrames(line.ReadUntil(HasFrame(0xC1))).empty()) << "time reports";
  // A 0x50 request with 37 zero bytes. The answer is looked for among whatever else arrives, such
  // as further time reports.
  line.Write(EncodeFrame(0x50, Bytes(37, 0)));
  EXPECT_TRUE(HasFrame(0x50)(line.ReadUntil(HasFrame(0x50)))) << "the status report answers its request";
  // Stop returning 0 means the simulator exits cleanly on SIGTERM.
  EXPECT_EQ(sim.Stop(SIGTERM), 0);
}

TEST(ClockSimProcessTest, TakesControlCommandsOnStdinAndOnItsSocket) {
  const std::string socket = TempPath("clocksim.sock");
  CSimProcess sim(With(kFast, {"--control", socket}));
  ASSERT_FALSE(sim.Path().empty());
  // The socket takes the same commands as stdin. A known command with wrong arguments answers with
  // its usage, and an unknown one with some text starting with "error:".
  EXPECT_EQ(AskSocket(socket, "status 0x84"), "ok");
  EXPECT_EQ(AskSocket(socket, "refuse 0x0d"), "error: usage: refuse CODE ERROR [N|all]");
  EXPECT_EQ(sim.Control("frobnicate").rfind("error:", 0), 0u);

  CLineEnd line(sim.Path());
  // The status word moves with the next time report; the program sees 0x84 (bit 0 inverted).
  line.ReadUntil(HasFrame(0xC1));
  line.Write(EncodeFrame(0x50, Bytes(37, 0)));
  const auto frames = ValidFrames(line.ReadUntil(HasFrame(0x50)));
  bool seen = false;
  for (const CFrame& f : frames) {
    if (f.Code() != 0x50) continue;
    const auto& p = f.Payload();
    // Bytes 0 to 3 form the word, most significant first; XOR with 1 undoes the inverted bit 0, so
    // the 0x84 set above is expected.
    EXPECT_EQ((std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]) ^ 1u, 0x84u);
    seen = true;
  }
  EXPECT_TRUE(seen);

  // It follows the speed the program sets on its side.
  termios t{};
  ASSERT_EQ(::tcgetattr(line.Fd(), &t), 0);
  cfsetispeed(&t, B4800);
  cfsetospeed(&t, B4800);
  ASSERT_EQ(::tcsetattr(line.Fd(), TCSANOW, &t), 0);
  std::string state;
  // The simulator's state is polled every 20 ms, up to 100 times, until it reports the speed set
  // on the test's end.
  for (int i = 0; i < 100 && state.find("line 4800,8O1") == std::string::npos; ++i) {
    std::this_thread::sleep_for(20ms);
    state = sim.Control("state");
  }
  EXPECT_NE(state.find("line 4800,8O1"), std::string::npos) << state;

  // quit on stdin ends the process with exit code 0, after which its control socket file must be
  // gone.
  EXPECT_EQ(sim.Control("quit"), "ok");
  EXPECT_EQ(sim.Wait(), 0);
  EXPECT_FALSE(std::filesystem::exists(socket)) << "the socket goes with the clock";
}

TEST(ClockSimProcessTest, HoldsItsPlaceInTheSerialPortMapWhileItRuns) {
  CScratchConfig config;
  std::string name;
  std::string path;
  {
    CSimProcess sim(With(kFast, {"--com", "auto"}));
    ASSERT_FALSE(sim.Path().empty());
    path = sim.Path();
    // With --com auto, the simulator's next output line is the name it took in the map, and that
    // name must resolve to the same pseudo-terminal path.
    const auto mapped = sim.ReadLine();
    ASSERT_TRUE(mapped);
    name = *mapped;
    EXPECT_EQ(name.rfind("COM", 0), 0u) << name;
    EXPECT_EQ(PortPathForName(name), path);

    // A profile's port name reaches the clock.
    CSerialDevice device;
    // The device is opened by its map name, as a profile would open it; waiting for EV_RXCHAR
    // shows that the clock's traffic reaches it.
    ASSERT_TRUE(device.Open(name)) << device.LastError();
    device.SetEventMask(EV_RXCHAR);
    ASSERT_EQ(device.WaitEvent(), EV_RXCHAR);

    CSimProcess second(With(kFast, {"--com", name}));
    // The second simulator asks for the name the first one holds and must exit with code 1 on its
    // own, without being stopped.
    EXPECT_EQ(second.Wait(), 1) << "a name held by another device is refused";
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
  }
  // sim is destroyed at the end of the block, after its SIGTERM stop; only then must the name be
  // unmapped.
  EXPECT_EQ(PortPathForName(name), "") << "the entry goes when the clock exits";
}

TEST(ClockSimProcessTest, DumpsTheFlashItWasWrittenAtExit) {
  const std::string dump = TempPath("clocksim-flash.bin");
  CSimProcess sim(With(kFast, {"--erase-ms", "10", "--flash-dump", dump}));
  ASSERT_FALSE(sim.Path().empty());
  CLineEnd line(sim.Path());
  // This text switches the simulator to its monitor, whose prompt "=>" is awaited next; a NUL byte
  // follows the line ending.
  line.Write(std::string("debug\r\n") + '\0');
  ASSERT_NE(line.ReadTextUntil("=>").find("=>"), std::string::npos);
  line.Write("EF 300000\r");
  ASSERT_NE(line.ReadTextUntil("EF DONE").find("EF DONE"), std::string::npos);
  line.Write("wf 300000 6\r");
  ASSERT_NE(line.ReadTextUntil("WF WAIT").find("WF WAIT"), std::string::npos);
  // The chunk holds CR, LF and other control bytes, so any write that treated them as text would
  // change the flash.
  const Bytes chunk{0x00, 0x02, 0x0D, 0x0A, 0x10, 0xFF};
  line.Write(chunk);
  ASSERT_NE(line.ReadTextUntil("WF DONE").find("WF DONE"), std::string::npos);
  const std::string part = TempPath("clocksim-part.bin");
  // Dumps 2 bytes from 0x300002, which are the chunk's third and fourth bytes, 0x0D 0x0A.
  EXPECT_EQ(sim.Control("flash-dump " + part + " 0x300002 2"), "ok");
  EXPECT_EQ(sim.Stop(SIGTERM), 0);

  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // The dump written at exit equals exactly the six bytes written.
  EXPECT_EQ(read(dump), chunk);
  EXPECT_EQ(read(part), (Bytes{0x0D, 0x0A}));
  std::filesystem::remove(dump);
  std::filesystem::remove(part);
}

TEST(ClockSimProcessTest, HangingUpTakesTheLineAway) {
  CSimProcess sim(kFast);
  ASSERT_FALSE(sim.Path().empty());
  CLineEnd line(sim.Path());
  line.ReadUntil(HasFrame(0xC1));
  EXPECT_EQ(sim.Control("hangup"), "ok");
  // Polls up to 100 times for 50 ms each. Pending frames are read away, because POLLIN left set
  // would make each poll return at once and use up the 100 rounds before the hang-up.
  pollfd p{line.Fd(), POLLIN, 0};
  bool hungUp = false;
  for (int i = 0; i < 100 && !hungUp; ++i) {
    p.revents = 0;
    ASSERT_GE(::poll(&p, 1, 50), 0);
    if (p.revents & POLLHUP) hungUp = true;
    if (p.revents & POLLIN) {
      std::uint8_t drain[256];
      [[maybe_unused]] const ssize_t n = ::read(line.Fd(), drain, sizeof drain);
    }
  }
  EXPECT_TRUE(hungUp);
  EXPECT_EQ(sim.Wait(), 0);
}

TEST(ClockSimProcessTest, RunsOnASerialDeviceAndSetsItsSideOfTheLine) {
  // A pseudo-terminal stands for the cable: the simulator opens its slave as a device, the test
  // plays the program on the master.
  CPseudoTerminal cable;
  ASSERT_TRUE(cable.Open());
  CSimProcess sim(With(kFast, {"--device", cable.SlavePath()}));
  ASSERT_EQ(sim.Path(), cable.SlavePath());
  // Reads the master side up to 500 times, sleeping 10 ms after an empty read, until done accepts
  // what has arrived.
  const auto readUntil = [&](const std::function<bool(const Bytes&)>& done) {
    Bytes got;
    for (int i = 0; i < 500 && !done(got); ++i) {
      std::uint8_t buffer[512];
      const int n = cable.Read(buffer, sizeof buffer);
      if (n > 0) got.insert(got.end(), buffer, buffer + n);
      if (n <= 0) std::this_thread::sleep_for(10ms);
    }
    return got;
  };
  EXPECT_TRUE(HasFrame(0xC1)(readUntil(HasFrame(0xC1))));
  CPtyLine line;
  // ReadLine gives the line settings the slave side has set; in frame mode they are expected at
  // 9600 baud.
  ASSERT_TRUE(cable.ReadLine(line));
  EXPECT_EQ(line.baud, 9600u);

  cable.Write(reinterpret_cast<const std::uint8_t*>("debug\r\n"), 7);
  const Bytes prompt = readUntil([](const Bytes& got) { return std::string(got.begin(), got.end()).find("=>") != std::string::npos; });
  EXPECT_NE(std::string(prompt.begin(), prompt.end()).find("=>"), std::string::npos);
  // After the monitor text, the settings are read again every 20 ms, up to 100 times, until 19200
  // appears.
  for (int i = 0; i < 100 && cable.ReadLine(line) && line.baud != 19200; ++i) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(line.baud, 19200u) << "the monitor speaks at the download's speed";
  EXPECT_EQ(sim.Stop(SIGTERM), 0);
}

TEST(ClockSimProcessTest, ABadCommandLineOrFaultStopsItWithAReason) {
  // A 1 ms period and a --fault with no arguments are both rejected before any line is announced,
  // each with its own exit code: 64 for the option and 2 for the fault.
  CSimProcess badOption({"--period-ms", "1"});
  EXPECT_TRUE(badOption.Path().empty());
  EXPECT_EQ(badOption.Wait(), 64);
  CSimProcess badFault({"--fault", "refuse"});
  EXPECT_TRUE(badFault.Path().empty()) << "no line announced for a clock that will not run";
  EXPECT_EQ(badFault.Wait(), 2);
}
