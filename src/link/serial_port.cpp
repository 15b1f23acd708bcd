#include "link/serial_port.h"

#include "platform/ticks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace qx418 {

namespace {

constexpr int kLastPort = 255; // COM numbers run 1..255

speed_t SpeedFor(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}

// Devices that may be a programming cable, in the order the ports are counted.
constexpr const char* kDeviceGroups[] = {"ttyUSB", "ttyACM", "ttyXRUSB",
                                         "ttyAMA", "rfcomm", "ttyS"};

} // namespace

std::vector<std::string> SerialPort::CandidateDevices(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> devices;
    for (const char* prefix : kDeviceGroups) {
        std::vector<std::pair<long, std::string>> group;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::string name = entry.path().filename().string();
            std::string_view rest(name);
            if (!rest.starts_with(prefix)) {
                continue;
            }
            rest.remove_prefix(std::string_view(prefix).size());
            if (rest.empty() || !std::all_of(rest.begin(), rest.end(),
                                             [](char c) { return c >= '0' && c <= '9'; })) {
                continue;
            }
            group.emplace_back(std::strtol(std::string(rest).c_str(), nullptr, 10),
                               entry.path().string());
        }
        std::sort(group.begin(), group.end());
        for (auto& [number, path] : group) {
            devices.push_back(std::move(path));
        }
    }
    return devices;
}

namespace {

int RemainingMs(std::uint32_t start, int timeoutMs) {
    std::uint32_t elapsed = GetTickCount() - start;
    return elapsed >= static_cast<std::uint32_t>(timeoutMs) ? 0
                                                            : timeoutMs - static_cast<int>(elapsed);
}

} // namespace

// Keeps the device of the port from being closed while a read or write runs
// on it, so its descriptor number cannot be handed to another file meanwhile.
struct SerialPort::Use {
    explicit Use(SerialPort& port) : port(port), fd(port.Acquire()) {}
    ~Use() {
        if (fd >= 0) {
            port.Release();
        }
    }
    SerialPort& port;
    int fd;
};

SerialPort::SerialPort() {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SerialPort::~SerialPort() {
    Close();
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

std::optional<std::string> SerialPort::DevicePath(int n) {
    if (n < 1) {
        return std::nullopt;
    }
    if (const char* dir = std::getenv("QX418_PORT_DIR"); dir != nullptr && *dir != '\0') {
        return (std::filesystem::path(dir) / ("com" + std::to_string(n))).string();
    }
    std::vector<std::string> devices = CandidateDevices("/dev");
    if (static_cast<std::size_t>(n) > devices.size()) {
        return std::nullopt;
    }
    return devices[n - 1];
}

std::vector<int> SerialPort::PortNumbers() {
    std::vector<int> numbers;
    const char* dir = std::getenv("QX418_PORT_DIR");
    if (dir == nullptr || *dir == '\0') {
        const auto count = static_cast<int>(CandidateDevices("/dev").size());
        for (int n = 1; n <= std::min(count, kLastPort); ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("com") || name.size() < 4 || name.size() > 6 ||
            !std::all_of(name.begin() + 3, name.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const int n = std::atoi(name.c_str() + 3);
        if (n >= 1 && n <= kLastPort && name == "com" + std::to_string(n)) {
            numbers.push_back(n);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool SerialPort::Open(int n, int baud) {
    // Every caller closes before it opens; a device still open is closed
    // here rather than leaked with its exclusive hold.
    Close();
    std::optional<std::string> device = DevicePath(n);
    std::lock_guard lock(mutex_);
    lastError_ = PortOpenError::Missing;
    if (!device) {
        return false;
    }
    int fd = ::open(device->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENXIO:
        case ENODEV:
            lastError_ = PortOpenError::Missing;
            break;
        case EBUSY:
            lastError_ = PortOpenError::Busy;
            break;
        case EACCES:
        case EPERM:
            lastError_ = PortOpenError::PermissionDenied;
            break;
        default:
            lastError_ = PortOpenError::Other;
            break;
        }
        return false;
    }
    // The advisory lock keeps out other programs that lock serial devices the
    // usual way; TIOCEXCL keeps out every other opener that is not root.
    struct termios probe {};
    if (::tcgetattr(fd, &probe) != 0) {
        ::close(fd);
        lastError_ = PortOpenError::Other;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        lastError_ = PortOpenError::Busy;
        return false;
    }
    ::ioctl(fd, TIOCEXCL);
    ApplyLineSettings(fd, baud);
    // Modem lines: pseudo-terminals and some adapters have none; the radio
    // cable takes its supply from them where they exist.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &lines);
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    lastError_ = PortOpenError::None;
    return true;
}

void SerialPort::ApplyLineSettings(int fd, int baud) {
    struct termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        return;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, SpeedFor(baud));
    ::cfsetospeed(&tio, SpeedFor(baud));
    ::tcsetattr(fd, TCSANOW, &tio);
}

void SerialPort::SetBaudRate(int baud) {
    Use use(*this);
    if (use.fd < 0) {
        return;
    }
    struct termios tio {};
    if (::tcgetattr(use.fd, &tio) != 0) {
        return;
    }
    ::cfsetispeed(&tio, SpeedFor(baud));
    ::cfsetospeed(&tio, SpeedFor(baud));
    ::tcsetattr(use.fd, TCSANOW, &tio);
}

void SerialPort::Close() {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        return;
    }
    // The exclusive flag lives on the terminal, not on this descriptor: clear
    // it, or a device that someone else keeps open (a pseudo-terminal's other
    // side) would refuse our next Open.
    ::ioctl(fd_, TIOCNXCL);
    if (users_ > 0) {
        pendingClose_ = fd_;
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t w = ::write(wakeFd_, &one, sizeof one);
    } else {
        ::close(fd_);
    }
    fd_ = -1;
}

bool SerialPort::IsOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

PortOpenError SerialPort::LastOpenError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

int SerialPort::Acquire() {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        return -1;
    }
    ++users_;
    return fd_;
}

void SerialPort::Release() {
    std::lock_guard lock(mutex_);
    --users_;
    if (users_ == 0 && pendingClose_ >= 0) {
        ::close(pendingClose_);
        pendingClose_ = -1;
        std::uint64_t drained = 0;
        while (::read(wakeFd_, &drained, sizeof drained) > 0) {
        }
    }
}

// Sleeps until the device has input, the port is closed or the time is up.
void SerialPort::WaitReadable(int fd, int timeoutMs, bool justRead) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, timeoutMs) <= 0 || fds[1].revents != 0) {
        return;
    }
    if (!justRead && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        // The read found nothing and the line is down: the cable was pulled
        // or the device went away, so nothing more will come. Sleep out the
        // time-out instead of spinning, but let a Close release the device.
        WaitForClose(timeoutMs);
    }
}

// Sleeps until the port is closed or the time is up.
void SerialPort::WaitForClose(int timeoutMs) {
    pollfd wake = {wakeFd_, POLLIN, 0};
    ::poll(&wake, 1, timeoutMs);
}

// A read on a closed port fails once its time-out has passed, as it would on
// a port where nothing arrives.
void SerialPort::WaitClosed(int timeoutMs) {
    if (timeoutMs > 0) {
        Sleep(static_cast<std::uint32_t>(timeoutMs));
    }
}

int SerialPort::Write(const std::uint8_t* bytes, int count, int pauseMs, WritePacing pacing) {
    if (count <= 0) {
        return 0;
    }
    auto writeAll = [this](const std::uint8_t* data, int n) {
        Use use(*this);
        if (use.fd < 0) {
            return 0;
        }
        int written = 0;
        while (written < n) {
            ssize_t w = ::write(use.fd, data + written, static_cast<std::size_t>(n - written));
            if (w > 0) {
                written += static_cast<int>(w);
            } else if (w < 0 && errno == EAGAIN) {
                // The driver's queue is full: wait until it takes more, as a
                // write that waits for its bytes to be handed over does.
                pollfd out = {use.fd, POLLOUT, 0};
                if (::poll(&out, 1, 1000) <= 0 || (out.revents & (POLLERR | POLLHUP)) != 0) {
                    break;
                }
            } else if (!(w < 0 && errno == EINTR)) {
                break;
            }
        }
        return written;
    };
    if (pacing == WritePacing::AllAtOnce) {
        Sleep(static_cast<std::uint32_t>(std::max(pauseMs, 0)));
        return writeAll(bytes, count);
    }
    int written = 0;
    for (int i = 0; i < count; ++i) {
        Sleep(static_cast<std::uint32_t>(std::max(pauseMs, 0)));
        if (writeAll(bytes + i, 1) != 1) {
            break;
        }
        ++written;
    }
    return written;
}

int SerialPort::WriteByte(int value, int pauseMs) {
    std::uint8_t byte = static_cast<std::uint8_t>(value);
    return Write(&byte, 1, pauseMs, WritePacing::AllAtOnce);
}

int SerialPort::ReadByte(int timeoutMs) {
    std::uint8_t buffer = 0;
    return ReadBytes(&buffer, 1, timeoutMs) == 1 ? buffer : -1;
}

int SerialPort::ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) {
    if (count <= 0) {
        return 0;
    }
    std::uint32_t start = GetTickCount();
    int received = 0;
    for (;;) {
        {
            Use use(*this);
            if (use.fd < 0) {
                WaitClosed(RemainingMs(start, timeoutMs));
                return received;
            }
            ssize_t r =
                ::read(use.fd, buffer + received, static_cast<std::size_t>(count - received));
            if (r > 0) {
                received += static_cast<int>(r);
                if (received == count) {
                    return count;
                }
            }
            int remaining = RemainingMs(start, timeoutMs);
            if (remaining == 0) {
                return received;
            }
            WaitReadable(use.fd, remaining, r > 0);
        }
    }
}

} // namespace qx418
