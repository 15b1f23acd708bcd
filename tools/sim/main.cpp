// qx418-sim: a QX418 radio on a pseudo-terminal, for tests, benchmarks and the
// demo mode. See kSimUsage for the options.

#include "radio_sim.h"
#include "sim_memory.h"
#include "sim_options.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <poll.h>
#include <random>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

using namespace qx418::sim;

namespace {

constexpr long kByteTimeNs = 1'000'000'000L * protocol::kBitsPerByte / protocol::kBaudRate;

long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1'000'000'000L + ts.tv_nsec;
}

void SleepUntil(long ns) {
    timespec ts{ns / 1'000'000'000L, ns % 1'000'000'000L};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t w = ::write(fd, data, size);
        if (w > 0) {
            data += w;
            size -= static_cast<std::size_t>(w);
        } else if (w < 0 && errno == EAGAIN) {
            pollfd out = {fd, POLLOUT, 0};
            ::poll(&out, 1, 100);
        } else if (!(w < 0 && errno == EINTR)) {
            return;
        }
    }
}

// The wire between the program and the radio: when paced, every byte takes
// its 9600-baud time in both directions, so an answer can begin only once the
// request has fully arrived.
class Wire {
public:
    Wire(int fd, bool pace, int answerDelayMs)
        : fd_(fd), pace_(pace), delayNs_(answerDelayMs * 1'000'000L) {}

    void Arrived(std::size_t count) {
        if (pace_) {
            inEnd_ = std::max(inEnd_, NowNs()) + static_cast<long>(count) * kByteTimeNs;
        }
    }

    void Send(const std::vector<std::uint8_t>& bytes) {
        if (!pace_) {
            if (delayNs_ > 0) {
                SleepUntil(NowNs() + delayNs_);
            }
            WriteAll(fd_, bytes.data(), bytes.size());
            return;
        }
        // Each byte reaches the program once its last bit is on the wire.
        long arrival = std::max({inEnd_, outEnd_, NowNs()}) + delayNs_;
        for (std::uint8_t b : bytes) {
            arrival += kByteTimeNs;
            SleepUntil(arrival);
            WriteAll(fd_, &b, 1);
        }
        outEnd_ = arrival;
    }

private:
    int fd_;
    bool pace_;
    long delayNs_;
    long inEnd_ = 0;
    long outEnd_ = 0;
};

int OpenPseudoTerminal(int& slave, std::string& slavePath) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        return -1;
    }
    slavePath = ::ptsname(master);
    // Holding the terminal's own side open keeps the line up between the
    // program's sessions; raw mode stops the line discipline from echoing or
    // translating bytes before the program has configured the port.
    slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        return -1;
    }
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return master;
}

// A device that talks by itself: a debug console's text, sent as fast as the
// line takes it (or at the byte time when paced). Bytes the terminal cannot
// take at the moment are dropped, as a UART without flow control drops them.
class Chatter {
public:
    Chatter(int fd, bool pace) : fd_(fd), pace_(pace) {}

    // How long the main loop may sleep before the next bytes are due.
    int PollMs() const { return 1; }

    void Talk() {
        static constexpr char kText[] = "DEBUG tick 0123456789 rssi=-97 vbat=7.4\r\n";
        constexpr std::size_t kLength = sizeof kText - 1;
        const std::size_t count = pace_ ? Due() : kLength;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = kText[next_++ % kLength];
            if (::write(fd_, &c, 1) != 1) {
                break;
            }
        }
    }

private:
    std::size_t Due() {
        const long now = NowNs();
        if (last_ == 0) {
            last_ = now;
        }
        const auto due = static_cast<std::size_t>((now - last_) / kByteTimeNs);
        last_ += static_cast<long>(due) * kByteTimeNs;
        return due;
    }

    int fd_;
    bool pace_;
    std::size_t next_ = 0;
    long last_ = 0;
};

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kSimUsage;
        return 0;
    }
    std::string error;
    std::optional<SimOptions> options = ParseSimOptions(args, error);
    if (!options) {
        std::cerr << "qx418-sim: " << error << "\n" << kSimUsage;
        return 2;
    }

    SimMemory memory(options->imageFile);
    if (!memory.Load(error)) {
        std::cerr << "qx418-sim: " << error << "\n";
        return 1;
    }

    FILE* log = nullptr;
    if (!options->logFile.empty() && (log = std::fopen(options->logFile.c_str(), "a")) == nullptr) {
        std::cerr << "qx418-sim: cannot open " << options->logFile << "\n";
        return 1;
    }

    int slave = -1;
    std::string slavePath;
    int master = OpenPseudoTerminal(slave, slavePath);
    if (master < 0) {
        std::cerr << "qx418-sim: no pseudo-terminal: " << std::strerror(errno) << "\n";
        return 1;
    }
    for (const std::string& link : options->links) {
        std::error_code ec;
        std::filesystem::remove(link, ec);
        std::filesystem::create_symlink(slavePath, link, ec);
        if (ec) {
            std::cerr << "qx418-sim: cannot link " << link << ": " << ec.message() << "\n";
            return 1;
        }
    }

    // Byte times of about a millisecond need wake-ups on time, not within
    // the default 50 microseconds of slack.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    // A demo radio goes with its program even when the program is killed;
    // a program already gone before this line counts too.
    if (options->parent) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != *options->parent)
            return 0;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    int signals = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);

    RadioSim radio(memory.image(), options->faults, options->seed.value_or(std::random_device{}()));
    Wire wire(master, options->pace, options->answerDelayMs);
    bool imageChanged = false;
    bool hungUp = false;
    radio.onFrame = [log](const std::vector<std::uint8_t>& frame) {
        if (log != nullptr) {
            std::fprintf(log, "%s\n", Hex(frame).c_str());
            std::fflush(log);
        }
    };
    radio.onAnswer = [&wire](const std::vector<std::uint8_t>& answer) { wire.Send(answer); };
    radio.onImageChanged = [&imageChanged] { imageChanged = true; };
    radio.onHangUp = [&hungUp] { hungUp = true; };

    std::cout << slavePath << std::endl;

    // The memory file is rewritten once the program has been quiet for longer
    // than any gap inside a transfer, never between two blocks: a disk write
    // there could outlast the program's wait for the acknowledge.
    auto saveImage = [&] {
        if (imageChanged) {
            imageChanged = false;
            if (!memory.Save(radio.image(), error)) {
                std::cerr << "qx418-sim: " << error << "\n";
            }
        }
    };
    constexpr int kQuietMs = 300;
    Chatter chatter(master, options->pace);
    int status = 0;
    while (!hungUp) {
        if (options->stream) {
            chatter.Talk();
        }
        pollfd fds[2] = {{master, POLLIN, 0}, {signals, POLLIN, 0}};
        const int ready = ::poll(fds, 2,
                                 options->stream ? chatter.PollMs()
                                 : imageChanged  ? kQuietMs
                                                 : -1);
        if (ready < 0 && errno != EINTR) {
            status = 1;
            break;
        }
        if (ready <= 0) {
            saveImage();
            continue;
        }
        if (fds[1].revents != 0) {
            break;
        }
        std::uint8_t buffer[256];
        ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0 || options->stream) {
            continue;
        }
        wire.Arrived(static_cast<std::size_t>(got));
        radio.Receive(buffer, static_cast<std::size_t>(got));
    }
    saveImage();

    // A hang-up takes the device away at once, as a pulled cable does.
    ::close(master);
    ::close(slave);
    for (const std::string& link : options->links) {
        std::error_code ec;
        std::filesystem::remove(link, ec);
    }
    if (log != nullptr) {
        std::fclose(log);
    }
    return status;
}
