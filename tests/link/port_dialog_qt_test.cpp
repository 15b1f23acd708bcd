/*
 * Exercises the port selection dialog over eight port links, COM1 to COM8 with no device for COM5,
 * each pointing at a pseudo-terminal in a fresh temporary folder named by QX418_PORT_DIR. init
 * builds the folder, a small language file and the ports before every test, and cleanup closes the
 * program's port, drops the pseudo-terminals and removes the folder after it. MakeDialog writes
 * the settings text a test needs and builds the dialog with the program's port, that settings
 * file, the language and a callback that records each port number the dialog reports as shown. The
 * tests check each button's state and tooltip, what OK, Cancel and the search switch write to
 * setting.ini, and what is reported.
 */
#include "link/port_dialog.h"
#include "link/serial_port.h"
#include "platform/profile.h"
#include "res/control_ids.h"
#include "res/dialog_builder.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qx418 {

namespace {

// A pseudo-terminal whose device stands in for a serial port.
class Pty {
public:
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal; the device
    // path is set only when grant and unlock both succeed, so an empty path marks a failure.
    Pty() : master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            device_ = ::ptsname(master_);
    }
    ~Pty() {
        if (master_ >= 0)
            ::close(master_);
    }
    // The object owns the master descriptor; a copy would close it twice.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    const std::string& device() const { return device_; }

private:
    int master_;
    std::string device_;
};

// Gives 0 when the file cannot be examined.
ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class PortDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unavailablePortsAreGreyedWithTheirReason();
    void okStoresAnotherPortAndShowsIt();
    void storedPortOutsideTheButtonsStaysStored();
    void choosingTheStoredPortWritesNothing();
    void searchSwitchIsWrittenAtOnceAndCancelKeepsIt();
    void openingClosesTheProgramsPort();

private:
    // COM1..COM8 on pseudo-terminals, except COM5, which has no device.
    void MakePorts();
    std::unique_ptr<PortDialog> MakeDialog(const std::string& settings);

    // Held by pointer so each init gets a fresh folder and cleanup can remove it before the next
    // test.
    std::unique_ptr<test::TempDir> dir_;
    // Keeps every master end open for the whole test, so the port devices stay in place.
    std::vector<std::unique_ptr<Pty>> ptys_;
    SerialPort port_;
    LanguageTable language_;
    std::filesystem::path settings_;
    // Each port number the dialog reports through the callback, in order.
    std::vector<int> shown_;
};

void PortDialogTest::init() {
    dir_ = std::make_unique<test::TempDir>();
    settings_ = *dir_ / "setting.ini";
    language_.SetPath(*dir_ / "english.lang");
    // Only three reasons are worded, as Busy, Gone and None, and resource 1011 names the port
    // group box, so the tooltips below can be compared exactly.
    dir_->Write("english.lang",
                "[String]\nIDS_PORT_BUSY=Busy\nIDS_PORT_MISSING=Gone\nIDS_PORT_NO_DEVICE=None\n"
                "[Resource]\n1011=Port\n");
    shown_.clear();
    MakePorts();
}

void PortDialogTest::cleanup() {
    port_.Close();
    ptys_.clear();
    dir_.reset();
    // The program's port is closed before the pseudo-terminals go away.
    qunsetenv("QX418_PORT_DIR");
}

void PortDialogTest::MakePorts() {
    const auto ports = *dir_ / "ports";
    std::filesystem::create_directory(ports);
    for (int n = 1; n <= 8; ++n) {
        // COM5 gets no link at all, so nothing ever stood for it.
        if (n == 5)
            continue;
        ptys_.push_back(std::make_unique<Pty>());
        QVERIFY(!ptys_.back()->device().empty());
        std::filesystem::create_symlink(ptys_.back()->device(),
                                        ports / ("com" + std::to_string(n)));
    }
    // Set once all links exist, so the dialog sees the finished folder.
    qputenv("QX418_PORT_DIR", QByteArray::fromStdString(ports.string()));
}

std::unique_ptr<PortDialog> PortDialogTest::MakeDialog(const std::string& settings) {
    dir_->Write("setting.ini", settings);
    return std::make_unique<PortDialog>(
        PortDialogContext{port_, settings_, language_, [this](int n) { shown_.push_back(n); }});
}

// The configured COM3 is held elsewhere: it stays checked but greyed, with "Busy" under its device
// path. The search switch is checked from searchcom=1 but not shown in this dialog.
void PortDialogTest::unavailablePortsAreGreyedWithTheirReason() {
    // Another program holds COM3, the configured port.
    SerialPort other;
    QVERIFY(other.Open(3, 9600));
    auto dialog = MakeDialog("[setup]\ncom=3\nsearchcom=1\n");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Communication Port"));
    QCOMPARE(ControlText(FindControl(dialog.get(), IDC_PORT_GROUP)), QStringLiteral("Port"));

    QVERIFY(dialog->PortButton(3)->isChecked());
    QVERIFY(!dialog->PortButton(3)->isEnabled());
    // The test's own links give every port but COM5 a path, so the optional is dereferenced
    // without a check.
    const QString device3 = QString::fromStdString(*SerialPort::DevicePath(3));
    QCOMPARE(dialog->PortButton(3)->toolTip(), device3 + QStringLiteral("\nBusy"));
    QVERIFY(!dialog->PortButton(5)->isEnabled());
    QVERIFY(!dialog->PortButton(5)->isChecked());
    // Nothing ever stood for COM5: no such device, not one that went away.
    QVERIFY(dialog->PortButton(5)->toolTip().endsWith(QStringLiteral("\nNone")));
    for (int n : {1, 2, 4, 6, 7, 8}) {
        QVERIFY(dialog->PortButton(n)->isEnabled());
        QVERIFY(!dialog->PortButton(n)->isChecked());
        QCOMPARE(dialog->PortButton(n)->toolTip(),
                 QString::fromStdString(*SerialPort::DevicePath(n)));
    }
    QVERIFY(dialog->SearchSwitch()->isChecked());
    QVERIFY(!dialog->SearchSwitch()->isVisibleTo(dialog.get()));

    // The greyed but checked configured port is what OK keeps.
    const auto before = test::TempDir::Read(settings_);
    // Accepting the unchanged configured port leaves setting.ini as it was and still reports COM3
    // as shown.
    dialog->accept();
    QCOMPARE(test::TempDir::Read(settings_), before);
    QCOMPARE(shown_, std::vector<int>{3});
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void PortDialogTest::okStoresAnotherPortAndShowsIt() {
    auto dialog = MakeDialog("[setup]\nlanguage=english\ncom=1\nsearchcom=0\n");
    QVERIFY(dialog->PortButton(1)->isChecked());
    QVERIFY(!dialog->SearchSwitch()->isChecked());
    // The buttons are exclusive: checking COM6 unchecks COM1.
    QTest::mouseClick(dialog->PortButton(6), Qt::LeftButton);
    QVERIFY(dialog->PortButton(6)->isChecked());
    QVERIFY(!dialog->PortButton(1)->isChecked());
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDOK), Qt::LeftButton);
    // OK writes com=6 and leaves the other keys of [setup] as they were; the program's port stays
    // closed.
    QCOMPARE(ReadProfileInt("setup", "com", 0, settings_), 6);
    QCOMPARE(ReadProfileString("setup", "language", "", 100, settings_), std::string("english"));
    QCOMPARE(ReadProfileString("setup", "searchcom", "", 100, settings_), std::string("0"));
    QCOMPARE(shown_, std::vector<int>{6});
    QVERIFY(!port_.IsOpen());
}

void PortDialogTest::storedPortOutsideTheButtonsStaysStored() {
    // COM12 has no button, so none is checked, yet OK keeps and reports 12 rather than replacing
    // it.
    auto dialog = MakeDialog("[setup]\ncom=12\n");
    for (int n = 1; n <= 8; ++n)
        QVERIFY(!dialog->PortButton(n)->isChecked());
    // No key: the search is on.
    QVERIFY(dialog->SearchSwitch()->isChecked());
    dialog->accept();
    QCOMPARE(ReadProfileInt("setup", "com", 0, settings_), 12);
    QCOMPARE(shown_, std::vector<int>{12});

    // Without the key the configured port is COM1.
    auto fresh = MakeDialog("[setup]\n");
    QVERIFY(fresh->PortButton(1)->isChecked());
}

void PortDialogTest::choosingTheStoredPortWritesNothing() {
    // Spaces around the equals sign still read as port 2.
    auto dialog = MakeDialog("[setup]\ncom = 2\n");
    const ino_t inode = Inode(settings_);
    QTest::mouseClick(dialog->PortButton(2), Qt::LeftButton);
    dialog->accept();
    // The file was not rewritten (a write replaces it with a new file).
    QCOMPARE(Inode(settings_), inode);
    QCOMPARE(test::TempDir::Read(settings_), std::string("[setup]\ncom = 2\n"));
    QCOMPARE(shown_, std::vector<int>{2});
}

void PortDialogTest::searchSwitchIsWrittenAtOnceAndCancelKeepsIt() {
    auto dialog = MakeDialog("[setup]\ncom=4\nsearchcom=1\n");
    // Three clicks take searchcom from 1 to 0, to 1, to 0, each written at once. Cancel then keeps
    // the last value, but not the COM7 choice, and reports no port.
    QTest::mouseClick(dialog->PortButton(7), Qt::LeftButton);
    dialog->SearchSwitch()->click();
    QCOMPARE(ReadProfileString("setup", "searchcom", "", 100, settings_), std::string("0"));
    dialog->SearchSwitch()->click();
    QCOMPARE(ReadProfileString("setup", "searchcom", "", 100, settings_), std::string("1"));
    dialog->SearchSwitch()->click();
    QTest::mouseClick(FindControl<QPushButton>(dialog.get(), IDCANCEL), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(ReadProfileString("setup", "searchcom", "", 100, settings_), std::string("0"));
    QCOMPARE(ReadProfileInt("setup", "com", 0, settings_), 4);
    QVERIFY(shown_.empty());
}

void PortDialogTest::openingClosesTheProgramsPort() {
    // The program holds COM2 when the dialog opens; the dialog closes it first, so COM2 probes as
    // available instead of Busy.
    QVERIFY(port_.Open(2, 9600));
    auto dialog = MakeDialog("[setup]\ncom=2\n");
    QVERIFY(!port_.IsOpen());
    // COM2 was released before it was tried, so it is available.
    QVERIFY(dialog->PortButton(2)->isEnabled());
    QVERIFY(dialog->PortButton(2)->isChecked());
}

} // namespace qx418

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(qx418::PortDialogTest)
#include "port_dialog_qt_test.moc"
