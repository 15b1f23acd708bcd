#include "platform/serial_device.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qx418 {

namespace {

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

DeviceOpenError OpenErrorOf(int err) {
    switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return DeviceOpenError::Missing;
    case EBUSY:
        return DeviceOpenError::Busy;
    case EACCES:
    case EPERM:
        return DeviceOpenError::PermissionDenied;
    default:
        return DeviceOpenError::Other;
    }
}

void ApplyLineSettings(int fd, int baud) {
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

} // namespace

struct SerialDevice::State {
    // Keeps the device from being closed while a read or write runs on it,
    // so its descriptor number cannot be handed to another file meanwhile.
    struct Use {
        explicit Use(State& state) : state(state), fd(state.Acquire()) {}
        ~Use() {
            if (fd >= 0) {
                state.Release();
            }
        }
        State& state;
        int fd;
    };

    mutable std::mutex mutex;
    int fd = -1;           // the open device, -1 when closed
    int pendingClose = -1; // a device closed while a read was still using it
    int users = 0;         // reads and writes running on fd right now
    int wakeFd = -1;       // eventfd that wakes waiting reads on Close

    int Acquire() {
        std::lock_guard lock(mutex);
        if (fd < 0) {
            return -1;
        }
        ++users;
        return fd;
    }

    void Release() {
        std::lock_guard lock(mutex);
        --users;
        if (users == 0 && pendingClose >= 0) {
            ::close(pendingClose);
            pendingClose = -1;
            std::uint64_t drained = 0;
            while (::read(wakeFd, &drained, sizeof drained) > 0) {
            }
        }
    }

    // Sleeps until the port is closed or the time is up.
    void WaitForClose(int timeoutMs) const {
        pollfd wake = {wakeFd, POLLIN, 0};
        ::poll(&wake, 1, timeoutMs);
    }

    // Sleeps until the device has input, the port is closed or the time is up.
    void WaitReadable(int device, int timeoutMs, bool justRead) const {
        pollfd fds[2] = {{device, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, timeoutMs) <= 0 || fds[1].revents != 0) {
            return;
        }
        if (!justRead && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            // The read found nothing and the line is down: the cable was
            // pulled or the device went away, so nothing more will come.
            // Sleep out the time-out instead of spinning, but let a Close
            // release the device.
            WaitForClose(timeoutMs);
        }
    }
};

SerialDevice::SerialDevice() : state_(std::make_unique<State>()) {
    state_->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SerialDevice::~SerialDevice() {
    Close();
    if (state_->wakeFd >= 0) {
        ::close(state_->wakeFd);
    }
}

DeviceOpenError SerialDevice::Open(const std::string& path, int baud) {
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return OpenErrorOf(errno);
    }
    // The advisory lock keeps out other programs that lock serial devices the
    // usual way; TIOCEXCL keeps out every other opener that is not root.
    struct termios probe {};
    if (::tcgetattr(fd, &probe) != 0) {
        ::close(fd);
        return DeviceOpenError::Other;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return DeviceOpenError::Busy;
    }
    ::ioctl(fd, TIOCEXCL);
    ApplyLineSettings(fd, baud);
    // Modem lines: pseudo-terminals and some adapters have none; the radio
    // cable takes its supply from them where they exist.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &lines);
    ::tcflush(fd, TCIOFLUSH);
    std::lock_guard lock(state_->mutex);
    state_->fd = fd;
    return DeviceOpenError::None;
}

void SerialDevice::SetBaudRate(int baud) {
    State::Use use(*state_);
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

void SerialDevice::Close() {
    std::lock_guard lock(state_->mutex);
    if (state_->fd < 0) {
        return;
    }
    // The exclusive flag lives on the terminal, not on this descriptor: clear
    // it, or a device that someone else keeps open (a pseudo-terminal's other
    // side) would refuse our next Open.
    ::ioctl(state_->fd, TIOCNXCL);
    if (state_->users > 0) {
        state_->pendingClose = state_->fd;
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t w = ::write(state_->wakeFd, &one, sizeof one);
    } else {
        ::close(state_->fd);
    }
    state_->fd = -1;
}

bool SerialDevice::IsOpen() const {
    std::lock_guard lock(state_->mutex);
    return state_->fd >= 0;
}

int SerialDevice::Write(const std::uint8_t* bytes, int count) {
    State::Use use(*state_);
    if (use.fd < 0) {
        return 0;
    }
    int written = 0;
    while (written < count) {
        ssize_t w = ::write(use.fd, bytes + written, static_cast<std::size_t>(count - written));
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
}

int SerialDevice::ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) {
    if (count <= 0) {
        return 0;
    }
    std::uint32_t start = GetTickCount();
    int received = 0;
    for (;;) {
        State::Use use(*state_);
        if (use.fd < 0) {
            // A read on a closed port fails once its time-out has passed, as
            // it would on a port where nothing arrives.
            if (const int remaining = RemainingMs(start, timeoutMs); remaining > 0) {
                Sleep(static_cast<std::uint32_t>(remaining));
            }
            return received;
        }
        ssize_t r = ::read(use.fd, buffer + received, static_cast<std::size_t>(count - received));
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
        state_->WaitReadable(use.fd, remaining, r > 0);
    }
}

} // namespace qx418
