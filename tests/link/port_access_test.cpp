// Why a port cannot be opened, in the words the user is shown: the port
// dialog's tooltips, the failure box after a transfer, `qx418-cli ports`.

#include "link/link_outcome.h"
#include "link/link_session.h"
#include "link/port_access.h"
#include "link/serial_port.h"
#include "platform/port_devices.h"
#include "platform/port_devices_posix.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qx418 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Loaded once on first use, from the language file shipped in QX418_DIST_DIR, and shared by every
// case below.
const LanguageTable& English() {
    static const LanguageTable english(fs::path(QX418_DIST_DIR) / "english.lang");
    return english;
}

// Builds an access result for port number 4, which every expected text shows as COM4; the device
// is /dev/ttyUSB0 only when `device` is true, and an empty adapter or group means there is none to
// name.
PortAccess Access(PortOpenError error, bool device, std::string adapter = {},
                  std::string group = {}) {
    PortAccess access;
    access.number = 4;
    if (device)
        access.device = "/dev/ttyUSB0";
    access.adapter = std::move(adapter);
    access.error = error;
    access.group = std::move(group);
    return access;
}

// A tip puts the device first, with the adapter in parentheses when known, and the reason on a
// second line; the None reason has no second line. A failure text instead starts with "COM4
// (device): ", or "COM4: " when there is no device, in which case tip and failure text are the
// same.
TEST(PortAccessText, TipsAndFailureTextsSayWhatToDo) {
    struct Case {
        PortAccess access;
        const char* tip;
        const char* failure;
    };
    // PermissionDenied appears twice because a group that may use the device turns the advice into
    // a usermod command naming it, while no group sends the user to an administrator; Missing
    // appears three times for a device that went away, one that never existed, and no device path
    // at all.
    const Case cases[] = {
        {Access(PortOpenError::None, true, "FTDI FT232R USB UART"),
         "/dev/ttyUSB0 (FTDI FT232R USB UART)", "COM4 (/dev/ttyUSB0): Can be opened."},
        {Access(PortOpenError::Busy, true),
         "/dev/ttyUSB0\nAnother program is using this port. Close that program and try again.",
         "COM4 (/dev/ttyUSB0): Another program is using this port. Close that program and try "
         "again."},
        {Access(PortOpenError::PermissionDenied, true, "Prolific USB-Serial", "dialout"),
         "/dev/ttyUSB0 (Prolific USB-Serial)\nPermission denied. Members of the group \"dialout\" "
         "may use this port: add your user to it (sudo usermod -aG dialout $USER), then log out "
         "and in again.",
         "COM4 (/dev/ttyUSB0): Permission denied. Members of the group \"dialout\" may use this "
         "port: add your user to it (sudo usermod -aG dialout $USER), then log out and in again."},
        {Access(PortOpenError::PermissionDenied, true),
         "/dev/ttyUSB0\nPermission denied, and no group may use this device. Ask an "
         "administrator to give you access to it.",
         "COM4 (/dev/ttyUSB0): Permission denied, and no group may use this device. Ask an "
         "administrator to give you access to it."},
        {Access(PortOpenError::Missing, true),
         "/dev/ttyUSB0\nThe device is gone. Is the programming cable plugged in?",
         "COM4 (/dev/ttyUSB0): The device is gone. Is the programming cable plugged in?"},
        {[] {
             // neverThere alone switches the Missing wording from "The device is gone" to "No
             // serial device stands for this port".
             PortAccess access = Access(PortOpenError::Missing, true);
             access.neverThere = true;
             return access;
         }(),
         "/dev/ttyUSB0\nNo serial device stands for this port. Is the programming cable plugged "
         "in?",
         "COM4 (/dev/ttyUSB0): No serial device stands for this port. Is the programming cable "
         "plugged in?"},
        {Access(PortOpenError::Missing, false),
         "COM4: No serial device stands for this port. Is the programming cable plugged in?",
         "COM4: No serial device stands for this port. Is the programming cable plugged in?"},
        {Access(PortOpenError::Other, true),
         "/dev/ttyUSB0\nThe device cannot be opened as a serial port.",
         "COM4 (/dev/ttyUSB0): The device cannot be opened as a serial port."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PortTipText(c.access, English()), c.tip);
        EXPECT_EQ(OpenFailureText(c.access, English()), c.failure);
    }
    // Every reason has its Chinese words too.
    const LanguageTable chinese(fs::path(QX418_DIST_DIR) / "chinese.lang");
    // This only asserts that no Chinese text contains "Not Found"; the Chinese words themselves
    // are not compared.
    for (const Case& c : cases)
        EXPECT_EQ(PortAccessText(c.access, chinese).find("Not Found"), std::string::npos);
}

// A kernel device tree in miniature: tty devices below USB interfaces below
// USB devices, as /sys/class/tty links them.
class UsbAdapterTest : public ::testing::Test {
protected:
    // Builds sys_/devices/pci0000:00/usb1/<name>/<name>:1.0/<tty>, writes each attribute, with a
    // trailing newline as the kernel gives it, into the USB device directory rather than the
    // interface, then links the tty into class/tty. dir_.Write takes a path relative to the
    // temporary folder, hence fs::relative.
    fs::path UsbDevice(const std::string& name, const std::string& tty,
                       std::initializer_list<std::pair<const char*, const char*>> attributes) {
        const fs::path device = sys_ / "devices/pci0000:00/usb1" / name;
        const fs::path ttyDir = device / (name + ":1.0") / tty;
        fs::create_directories(ttyDir);
        for (const auto& [file, value] : attributes)
            dir_.Write(fs::relative(device / file, dir_.path()).string(),
                       std::string(value) + "\n");
        LinkTty(tty, ttyDir);
        return device;
    }
    void LinkTty(const std::string& tty, const fs::path& target) {
        fs::create_directories(sys_ / "class/tty" / tty);
        // class/tty/<tty>/device is a directory link to the tty directory, which is where a lookup
        // starts walking up towards the USB device.
        fs::create_directory_symlink(target, sys_ / "class/tty" / tty / "device");
    }

    TempDir dir_;
    // Declared after dir_, so dir_ already exists when this initializer reads its path.
    fs::path sys_ = dir_ / "sys";
};

TEST_F(UsbAdapterTest, NamesTheMakerAndModelOfTheNearestUsbDevice) {
    // The root hub above the adapter has ids of its own; the adapter's count.
    dir_.Write("sys/devices/pci0000:00/usb1/idVendor", "1d6b\n");
    UsbDevice("1-1", "ttyUSB0",
              {{"idVendor", "0403"},
               {"idProduct", "6001"},
               {"manufacturer", "FTDI"},
               {"product", "FT232R USB UART"}});
    UsbDevice("1-2", "ttyACM0", {{"idVendor", "1a86"}, {"idProduct", "7523"}});
    UsbDevice("1-3", "ttyUSB1", {{"idVendor", "067b"}, {"product", "USB-Serial Controller"}});
    fs::create_directories(sys_ / "devices/platform/serial8250/tty/ttyS0");
    LinkTty("ttyS0", sys_ / "devices/platform/serial8250/tty/ttyS0");

    // Maker and product joined by a space when both are present.
    EXPECT_EQ(UsbAdapterName("/dev/ttyUSB0", sys_), "FTDI FT232R USB UART");
    // With neither manufacturer nor product the name falls back to "USB vendor:product" from the
    // two id files.
    EXPECT_EQ(UsbAdapterName("/dev/ttyACM0", sys_), "USB 1a86:7523");
    // A product without a manufacturer is named alone.
    EXPECT_EQ(UsbAdapterName("/dev/ttyUSB1", sys_), "USB-Serial Controller");
    // ttyS0 hangs below a platform device with no USB ids above it, and ttyUSB7 has no class/tty
    // entry at all: both give an empty name.
    EXPECT_EQ(UsbAdapterName("/dev/ttyS0", sys_), "");
    EXPECT_EQ(UsbAdapterName("/dev/ttyUSB7", sys_), "");
    // A link such as /dev/serial/by-id/... is followed to the device it names.
    fs::create_directory(dir_ / "dev");
    // The link needs an existing target to be followed; its own name holds no tty name, so the
    // match must come from the target's name ttyUSB0.
    dir_.Write("dev/ttyUSB0", "");
    fs::create_symlink(dir_ / "dev/ttyUSB0", dir_ / "usb-FTDI-if00-port0");
    EXPECT_EQ(UsbAdapterName((dir_ / "usb-FTDI-if00-port0").string(), sys_),
              "FTDI FT232R USB UART");
}

TEST(DeviceAccessGroup, NamesTheGroupOnlyWhenItMayReadAndWrite) {
    TempDir dir;
    const fs::path device = dir.Write("ttyUSB0", "");
    // stat on the freshly written file supplies the group the file happens to have, and getgrgid
    // turns its id into the name expected for the cases that should name a group.
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    const group* g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    // A group is named only when its bits give both read and write: 0660 and 0670 name it, 0640
    // (read only), 0620 (write only) and 0600 (no group bits) give an empty string.
    for (const auto& [mode, expected] : {std::pair<mode_t, std::string>{0660, g->gr_name},
                                         {0670, g->gr_name},
                                         {0640, ""},
                                         {0620, ""},
                                         {0600, ""}}) {
        ASSERT_EQ(::chmod(device.c_str(), mode), 0);
        // std::oct makes a failure print the mode in octal, as it is written in the table.
        EXPECT_EQ(DeviceAccessGroup(device.string()), expected) << std::oct << mode;
    }
    // A path that does not exist gives an empty string rather than a failure.
    EXPECT_EQ(DeviceAccessGroup((dir / "missing").string()), "");
}

// COM1 is a pseudo-terminal in a port folder of its own.
class PortProbe : public ::testing::Test {
protected:
    // openpty gives the master end (radio_) and the slave (terminal_); the slave's path from
    // ttyname is what the com1 link in the port folder points to, so COM1 opens the
    // pseudo-terminal.
    void SetUp() override {
        ::setenv("QX418_PORT_DIR", ports_.path().c_str(), 1);
        ASSERT_EQ(::openpty(&radio_, &terminal_, nullptr, nullptr, nullptr), 0);
        device_ = ::ttyname(terminal_);
        fs::create_symlink(device_, ports_ / "com1");
    }
    // Unsetting the variable keeps the port folder, which goes away with ports_, from reaching
    // later tests.
    void TearDown() override {
        ::unsetenv("QX418_PORT_DIR");
        ::close(radio_);
        ::close(terminal_);
    }

    TempDir ports_;
    int radio_ = -1;
    int terminal_ = -1;
    std::string device_;
};

TEST_F(PortProbe, TellsAnOpenablePortFromABusyAndAMissingOne) {
    SerialPort port;
    // Probing reports the link path in the port folder, not the pseudo-terminal path, and leaves
    // the given port closed.
    PortAccess access = ProbePort(port, 1);
    EXPECT_EQ(access.error, PortOpenError::None);
    EXPECT_EQ(access.device, (ports_ / "com1").string());
    EXPECT_FALSE(port.IsOpen());

    SerialPort other;
    ASSERT_TRUE(other.Open(1, 9600));
    // The same closed port object probes again; a second open of COM1 while `other` holds it is
    // reported as Busy.
    EXPECT_EQ(ProbePort(port, 1).error, PortOpenError::Busy);
    other.Close();

    // No com2 link exists, so COM2 is Missing, and PortNumbers lists only the ports that have a
    // link.
    access = ProbePort(port, 2);
    EXPECT_EQ(access.error, PortOpenError::Missing);
    EXPECT_EQ(SerialPort::PortNumbers(), std::vector<int>{1});
}

// Run as an ordinary user (the superuser opens any device): a device the user
// may not open ends the transfer with the reason beside the usual text.
class PortProbeAsUser : public PortProbe {};

TEST_F(PortProbeAsUser, ADeniedPortSaysWhoMayOpenIt) {
    ASSERT_NE(::geteuid(), 0u) << "run this suite as an ordinary user";
    // The shipped language files may be out of this user's reach.
    const LanguageTable language(ports_.Write("test.lang", "[String]\n"
                                                           "IDS_ERROR_PORTCONN=No radio.\n"
                                                           "IDS_PORT_PROBLEM=%1: %2\n"
                                                           "IDS_PORT_DENIED_ADMIN=Ask an admin.\n"
                                                           "IDS_PORT_DENIED_GROUP=Join %1.\n"));

    // Mode 0000 denies every ordinary user, which is why the suite must not run as the superuser.
    ASSERT_EQ(::chmod(device_.c_str(), 0000), 0);
    SerialPort port;
    LinkSession session;
    std::array<std::uint8_t, kLinkImageSize> image{};
    StartLinkSession(session, {port, {}, Direction::Read, image, 1});
    // Join waits for the worker, so the state read next is the final one.
    session.Join();
    EXPECT_EQ(session.state.load(), LinkPortError);
    // The port error text and the reason are separated by a blank line.
    EXPECT_EQ(DescribeLinkEnd(session, language).text,
              "No radio.\n\nCOM1 (" + (ports_ / "com1").string() + "): Ask an admin.");
}

// The reason an ordinary user gets for a device of a group he is not in,
// worked out in a child process that runs as "nobody": only the superuser can
// give the device to a foreign group and then become someone else.
TEST_F(PortProbe, ADeviceOfAForeignGroupNamesThatGroup) {
    const passwd* nobody = ::getpwnam("nobody");
    const group* dialout = ::getgrnam("dialout");
    // Only the superuser can chown the device and then drop to nobody; anything missing skips
    // rather than fails.
    if (::geteuid() != 0 || nobody == nullptr || dialout == nullptr)
        GTEST_SKIP() << "needs the superuser, the user nobody and the group dialout";
    if (::chown(device_.c_str(), 0, dialout->gr_gid) != 0)
        GTEST_SKIP() << "the terminal cannot be given to the group dialout here";
    // Mode 0660 on a root:dialout device lets only dialout members open it, which nobody is not.
    ASSERT_EQ(::chmod(device_.c_str(), 0660), 0);
    // The port folder must be readable and searchable by others so that nobody can follow the com1
    // link inside it.
    fs::permissions(ports_.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // The shipped language file may be out of nobody's reach.
    const fs::path language = ports_ / "english.lang";
    fs::copy_file(fs::path(QX418_DIST_DIR) / "english.lang", language);
    // Read before the fork, so the child needs no further passwd lookups.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child drops supplementary groups, then its group, then its user; setuid comes last
    // because afterwards the process could no longer change its group. Exit codes 2 and 3 tell a
    // failed switch from a short write, and _exit skips the exit handlers the child inherited.
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        SerialPort port;
        const std::string text = OpenFailureText(ProbePort(port, 1), LanguageTable(language));
        const bool written =
            ::write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A nonzero exit means the child never produced a valid text, so the text is not compared.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(text, "COM1 (" + (ports_ / "com1").string() +
                        "): Permission denied. Members of the group \"dialout\" may use this "
                        "port: add your user to it (sudo usermod -aG dialout $USER), then log "
                        "out and in again.");
}

} // namespace
} // namespace qx418
