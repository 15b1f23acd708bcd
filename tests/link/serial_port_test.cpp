/*
 * Tests SerialPort against a pseudo-terminal pair: the fixture points QX418_PORT_DIR at a
 * temporary folder, opens a pty, puts its terminal side in raw mode and links it there as com2, so
 * Open(2, …) reaches it while the test plays the radio on the other end. RadioSends and
 * RadioReceives write and read that end directly. Ms and CpuSeconds measure wall time and the
 * calling thread's CPU time, so the tests can check that waits end on time and block rather than
 * spin. The tests cover port naming, device ordering, open failures and locking, line settings,
 * read time-outs, write pacing, and reads after a hang-up or a close.
 */
#include "link/serial_port.h"
#include "link/sim_process.h"
#include "platform/port_devices_posix.h"
#include "platform/ticks.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace qx418 {
namespace {

using test::TempDir;

// A pseudo-terminal whose terminal side is linked as $QX418_PORT_DIR/comN;
// the test plays the radio on the other side.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("QX418_PORT_DIR", dir_.path().c_str(), 1);
        // radio_ is the controlling end and terminal_ is the device end the port opens.
        ASSERT_EQ(::openpty(&radio_, &terminal_, nullptr, nullptr, nullptr), 0);
        // Raw mode keeps the pty from echoing or line-buffering bytes before the port sets the
        // line up itself.
        termios tio{};
        ::tcgetattr(terminal_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(terminal_, TCSANOW, &tio);
        // Only com2 exists, so opening any other number finds nothing.
        std::filesystem::create_symlink(::ttyname(terminal_), dir_ / "com2");
    }
    void TearDown() override {
        ::unsetenv("QX418_PORT_DIR");
        // The hang-up test closes radio_ itself and sets it to -1 so it is not closed twice.
        if (radio_ >= 0) {
            ::close(radio_);
        }
        ::close(terminal_);
    }

    // A failed ASSERT here returns only from this helper, not from the test.
    void RadioSends(std::vector<std::uint8_t> bytes) {
        ASSERT_EQ(::write(radio_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::vector<std::uint8_t> RadioReceives(std::size_t count) {
        std::vector<std::uint8_t> got;
        pollfd p = {radio_, POLLIN, 0};
        // Each wait gives up after 2 seconds without data, so the result may hold fewer than count
        // bytes.
        while (got.size() < count && ::poll(&p, 1, 2000) > 0) {
            std::uint8_t buffer[64];
            // Asking for no more than is still missing leaves any extra bytes unread on the pty.
            ssize_t n = ::read(radio_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n <= 0) {
                break;
            }
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

    TempDir dir_;
    int radio_ = -1;
    int terminal_ = -1;
};

// Truncates to whole milliseconds, which is why the lower bounds below allow one millisecond less.
long Ms(std::chrono::steady_clock::duration d) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// RUSAGE_THREAD counts only the calling thread, so the helper radio threads are not included. For
// example, 0.25 s of user time plus 0.05 s of system time gives 0.3.
double CpuSeconds() {
    rusage ru{};
    ::getrusage(RUSAGE_THREAD, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

TEST_F(SerialPortTest, PortNumbersMapToEntriesOfThePortFolder) {
    EXPECT_EQ(SerialPort::DevicePath(9), (dir_ / "com9").string());
    EXPECT_EQ(SerialPort::DevicePath(10), (dir_ / "com10").string());
    EXPECT_EQ(SerialPort::DevicePath(255), (dir_ / "com255").string());
    // Port 0 has no path, and larger numbers are not zero-padded.
    EXPECT_FALSE(SerialPort::DevicePath(0).has_value());
}

// Names without a number (ttyUSB, ttyUSBx) and tty0 are left out. USB, ACM, XRUSB and AMA devices
// come before rfcomm and ttyS. Within a group, numbers sort by value, so ttyS2 comes before
// ttyS10.
TEST(SerialPortDevices, CableDevicesComeFirstEachGroupInNaturalNumberOrder) {
    TempDir dev;
    for (const char* name : {"ttyS10", "ttyS2", "ttyS0", "rfcomm0", "ttyACM0", "ttyUSB1",
                             "ttyUSB10", "ttyUSB", "ttyUSBx", "tty0", "ttyAMA3", "ttyXRUSB0"}) {
        dev.Write(name, "");
    }
    std::vector<std::string> names;
    for (const std::string& path : CandidateDevices(dev.path())) {
        names.push_back(std::filesystem::path(path).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ttyUSB1", "ttyUSB10", "ttyACM0", "ttyXRUSB0",
                                               "ttyAMA3", "rfcomm0", "ttyS0", "ttyS2", "ttyS10"}));
}

TEST_F(SerialPortTest, FailedOpenLeavesThePortClosedAndSaysWhy) {
    SerialPort port;
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Open(1, 9600));
    EXPECT_FALSE(port.IsOpen());
    // com1 was never linked, so the error is Missing rather than Busy.
    EXPECT_EQ(port.LastOpenError(), PortOpenError::Missing);
    port.Close(); // closing a closed port does nothing
    EXPECT_FALSE(port.IsOpen());
    // A file that is no terminal is not a port either.
    test::WriteBytes(dir_ / "com3", {1, 2, 3});
    EXPECT_FALSE(port.Open(3, 9600));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, APortInUseCannotBeOpenedAgainUntilClosed) {
    SerialPort first;
    SerialPort second;
    // While first holds com2, a second port on the same device must be refused.
    ASSERT_TRUE(first.Open(2, 9600));
    EXPECT_FALSE(second.Open(2, 9600));
    EXPECT_EQ(second.LastOpenError(), PortOpenError::Busy);
    first.Close();
    EXPECT_TRUE(second.Open(2, 9600));
    EXPECT_EQ(second.LastOpenError(), PortOpenError::None);
    // Opening again without closing lets go of the earlier device instead of
    // keeping it busy.
    EXPECT_TRUE(second.Open(2, 9600));
    second.Close();
    // first can open again only because the repeated Open released the device it replaced.
    EXPECT_TRUE(first.Open(2, 9600));
}

TEST_F(SerialPortTest, OpenConfiguresARawLine) {
    SerialPort port;
    ASSERT_TRUE(port.Open(2, 9600));
    termios tio{};
    // Reads the settings back from the device end to check what Open applied: 8 data bits, no
    // parity, one stop bit, no flow control, non-canonical, no echo, 9600 baud.
    ASSERT_EQ(::tcgetattr(terminal_, &tio), 0);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
}

TEST_F(SerialPortTest, ReadByteWithoutTimeOutLooksOnce) {
    SerialPort port;
    ASSERT_TRUE(port.Open(2, 9600));
    auto start = std::chrono::steady_clock::now();
    // With a time-out of 0 there is a single look and no wait, so an empty line returns -1 well
    // within 20 ms.
    EXPECT_EQ(port.ReadByte(0), -1);
    EXPECT_LT(Ms(std::chrono::steady_clock::now() - start), 20);
    RadioSends({0xA5, 0x06});
    // Gives the pty time to pass the bytes across before the zero-wait reads.
    Sleep(20);
    EXPECT_EQ(port.ReadByte(0), 0xA5);
    EXPECT_EQ(port.ReadByte(0), 0x06);
    EXPECT_EQ(port.ReadByte(0), -1);
}

TEST_F(SerialPortTest, ReadByteSeesALateByteAtOnce) {
    SerialPort port;
    ASSERT_TRUE(port.Open(2, 9600));
    std::thread radio([this] {
        Sleep(30);
        RadioSends({0x06});
    });
    auto start = std::chrono::steady_clock::now();
    // The byte arrives after about 30 ms. The 1000 ms bound shows the read returns when the byte
    // comes rather than at its 2000 ms time-out.
    EXPECT_EQ(port.ReadByte(2000), 0x06);
    EXPECT_LT(Ms(std::chrono::steady_clock::now() - start), 1000);
    radio.join();
}

TEST_F(SerialPortTest, ReadBytesCollectsPiecesAndStopsAtTheTimeOut) {
    SerialPort port;
    ASSERT_TRUE(port.Open(2, 9600));
    std::thread radio([this] {
        RadioSends(std::vector<std::uint8_t>(5, 1));
        Sleep(20);
        RadioSends(std::vector<std::uint8_t>(8, 2));
        Sleep(20);
        RadioSends(std::vector<std::uint8_t>(7, 3));
    });
    std::uint8_t buffer[20] = {};
    // The pieces of 5, 8 and 7 bytes arrive 20 ms apart, and one call joins all 20 in order.
    // Indexes 0, 5 and 19 fall in the first, second and third piece.
    EXPECT_EQ(port.ReadBytes(buffer, 20, 2000), 20);
    radio.join();
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[5], 2);
    EXPECT_EQ(buffer[19], 3);

    // Only 12 of 20 come: the read gives 12 once the time-out has passed, and
    // sleeps rather than spins meanwhile.
    RadioSends(std::vector<std::uint8_t>(12, 4));
    const double cpuBefore = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadBytes(buffer, 20, 300), 12);
    const long elapsed = Ms(std::chrono::steady_clock::now() - start);
    EXPECT_GE(elapsed, 299);
    EXPECT_LT(elapsed, 1500);
    // The whole 300 ms wait must cost under 0.1 s of this thread's CPU.
    EXPECT_LT(CpuSeconds() - cpuBefore, 0.1);
}

TEST_F(SerialPortTest, WritesSendExactlyTheBytesGiven) {
    SerialPort port;
    ASSERT_TRUE(port.Open(2, 9600));
    std::uint8_t one = 0x42;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Write(&one, 1, 1, WritePacing::PerByte), 1);
    // With per-byte pacing and a 1 ms gap, even a single byte takes at least 1 ms.
    EXPECT_GE(Ms(std::chrono::steady_clock::now() - start), 1);
    EXPECT_EQ(RadioReceives(1), std::vector<std::uint8_t>{0x42});

    const std::uint8_t frame[] = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
    EXPECT_EQ(port.Write(frame, 7, 1, WritePacing::AllAtOnce), 7);
    EXPECT_EQ(port.Write(frame, 3, 0, WritePacing::PerByte), 3);
    EXPECT_EQ(port.WriteByte(0x102, 1), 1); // only the low byte goes out
    EXPECT_EQ(port.Write(frame, 0, 1, WritePacing::AllAtOnce), 0);
    // The three frame writes and the byte send 7 + 3 + 1 = 11 bytes, and the zero-length write
    // adds nothing.
    EXPECT_EQ(RadioReceives(11),
              (std::vector<std::uint8_t>{'P', 'R', 'O', 'G', 'R', 'A', 'M', 'P', 'R', 'O', 0x02}));
}

TEST_F(SerialPortTest, OperationsOnAClosedPortFailAfterTheirTimeOuts) {
    SerialPort port;
    std::uint8_t byte = 1;
    // Writes on a closed port return 0 at once, while reads wait out their time-outs.
    EXPECT_EQ(port.Write(&byte, 1, 0, WritePacing::AllAtOnce), 0);
    EXPECT_EQ(port.WriteByte(1, 0), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadByte(50), -1);
    EXPECT_EQ(port.ReadBytes(&byte, 1, 50), 0);
    // 50 + 50 ms of time-outs, less one for truncation.
    EXPECT_GE(Ms(std::chrono::steady_clock::now() - start), 99);
    port.SetBaudRate(9600); // nothing to change, nothing to fail
}

TEST_F(SerialPortTest, ACablePulledDuringAReadEndsItByItsTimeOutWithoutSpinning) {
    SerialPort port;
    ASSERT_TRUE(port.Open(2, 9600));
    ::close(radio_); // the other end goes away: the line hangs up
    radio_ = -1;
    std::uint8_t buffer[20];
    const double cpuBefore = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadBytes(buffer, 20, 300), 0);
    EXPECT_EQ(port.ReadByte(100), -1);
    const long elapsed = Ms(std::chrono::steady_clock::now() - start);
    // The 300 + 100 ms time-outs still run in full even though the line is dead.
    EXPECT_GE(elapsed, 399);
    EXPECT_LT(elapsed, 2000);
    EXPECT_LT(CpuSeconds() - cpuBefore, 0.1);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, CloseFromAnotherThreadReleasesTheDeviceAtOnce) {
    SerialPort port;
    ASSERT_TRUE(port.Open(2, 9600));
    std::uint8_t buffer[20];
    int got = -1;
    // got is written by the reader thread and read only after join.
    std::thread reader([&] { got = port.ReadBytes(buffer, 20, 1500); });
    Sleep(50);
    port.Close();
    // The device is free again while the reader still runs out its time-out.
    SerialPort other;
    auto start = std::chrono::steady_clock::now();
    bool opened = false;
    // Retries every 5 ms for up to a second. The 500 ms check below requires that the device is
    // freed without waiting for the reader's 1500 ms time-out.
    while (!opened && Ms(std::chrono::steady_clock::now() - start) < 1000) {
        opened = other.Open(2, 9600);
        if (!opened) {
            Sleep(5);
        }
    }
    EXPECT_TRUE(opened);
    EXPECT_LT(Ms(std::chrono::steady_clock::now() - start), 500);
    reader.join();
    EXPECT_EQ(got, 0);
}

} // namespace
} // namespace qx418
