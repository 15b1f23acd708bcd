#include "shell/demo_radio.h"

#include "platform/demo_support.h"
#include "platform/profile.h"
#include "radio/codecs.h"
#include "radio/frequency_ranges.h"
#include "shell/demo_radio_port.h"
#include "text/program_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace qx418 {

namespace {
constexpr int kStartTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 2000;
// Tone list positions: 0 off, 1..52 the CTCSS table (67.0, 71.9, 74.4, 77.0,
// 79.7, 82.5, 85.4, 88.5, ...), 53.. the DCS codes.
constexpr int kCtcss885 = 8;
constexpr int kDcs023 = 53;

// setting.ini and the language files of `from` into the new folder `to`,
// with the demo radio's port set. A missing setting.ini stays missing, so
// the program says so as it would without the demo.
bool CopyProgramDir(const std::filesystem::path& from, const std::filesystem::path& to,
                    QString* error) {
    namespace fs = std::filesystem;
    const fs::path settingsName = SettingsPath(from).filename();
    std::error_code ec;
    fs::create_directory(to, ec);
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (name != settingsName && it->path().extension() != ".lang")
            continue;
        std::error_code copyError;
        fs::copy_file(it->path(), to / name, copyError);
        if (copyError) {
            *error = QString::fromStdString(it->path().string() + ": " + copyError.message());
            return false;
        }
    }
    if (ec) {
        *error = QString::fromStdString(from.string() + ": " + ec.message());
        return false;
    }
    if (fs::exists(SettingsPath(to), ec))
        WriteProfileString("setup", "com", "1", SettingsPath(to));
    return true;
}

} // namespace

DemoRadio::DemoRadio() = default;

DemoRadio::~DemoRadio() {
    Stop();
}

MemoryImage DemoRadio::SampleImage(const std::filesystem::path& settingsPath) {
    MemoryImage image;
    const BandLimits limits = SelectBand(image, 2, settingsPath);
    // Channel k sits k eighths into the band, on the 12.5 kHz raster.
    const auto frequency = [&limits](int eighths) {
        const std::uint32_t span = static_cast<std::uint32_t>(limits.upper - limits.lower);
        return SnapFrequency(static_cast<std::uint32_t>(limits.lower) + span / 8 * eighths);
    };
    for (int channel = 1; channel <= 5; ++channel) {
        const std::uint32_t rx = frequency(channel + 1);
        image.SetFrequencyBytes(channel, Side::Rx, EncodeFrequency(rx));
        image.SetFrequencyBytes(channel, Side::Tx, EncodeFrequency(rx));
        image.SetScanAdd(channel, 1);
    }
    IndexToTone(image, 2, Side::Rx, kCtcss885);
    IndexToTone(image, 2, Side::Tx, kCtcss885);
    IndexToTone(image, 3, Side::Tx, kDcs023);
    image.SetFrequencyBytes(4, Side::Tx, EncodeFrequency(frequency(4) + 500000));
    image.SetTxPower(5, 0);
    image.SetBandwidth(5, 0);
    // Like any radio that left the factory, the demo radio is calibrated,
    // so writing to it does not ask about an erased calibration block.
    constexpr int kFactoryCalibration[MemoryImage::kCalibrationItemCount] = {
        128, 130, 132, 200, 204, 208, 90, 92, 94, 60, 62, 64, 110, 40, 90};
    for (int item = 0; item < MemoryImage::kCalibrationItemCount; ++item)
        image.SetCalibrationItem(item, kFactoryCalibration[item]);
    return image;
}

DemoRadio::Kind DemoRadio::ChooseKind(const QString& choice) {
    if (choice == QLatin1String("internal"))
        return Kind::InProcess;
    if (choice == QLatin1String("simulator"))
        return Kind::Simulator;
    return HasPseudoTerminals() ? Kind::Simulator : Kind::InProcess;
}

bool DemoRadio::Start(const QString& toolDir, const std::filesystem::path& programDir,
                      QString* error, Kind kind) {
    Stop();
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        *error = dir_->errorString();
        return false;
    }
    if (!CopyProgramDir(programDir, ProgramDir(), error)) {
        Stop();
        return false;
    }
    if (kind == Kind::InProcess) {
        port_ = std::make_unique<DemoRadioPort>(SampleImage(SettingsPath(ProgramDir())).Raw());
        return true;
    }
    const QString memory = dir_->filePath(QStringLiteral("radio.img"));
    {
        const MemoryImage image = SampleImage(SettingsPath(ProgramDir()));
        QFile file(memory);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(image.Raw().data()),
                       static_cast<qint64>(image.Raw().size())) !=
                static_cast<qint64>(image.Raw().size())) {
            *error = file.errorString();
            return false;
        }
    }

    sim_ = std::make_unique<QProcess>();
    sim_->setProgram(QDir(toolDir).filePath(QStringLiteral("qx418-sim")));
    // Paced like a real cable, so the progress of a read or write can be seen.
    sim_->setArguments({QStringLiteral("--image"), memory, QStringLiteral("--link"),
                        dir_->filePath(QStringLiteral("com1")), QStringLiteral("--pace")});
    sim_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The simulator goes with the program even when the program is killed.
    sim_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    sim_->start();
    // It prints its terminal's path once the port and the link stand.
    if (!sim_->waitForStarted(kStartTimeoutMs) || !sim_->waitForReadyRead(kStartTimeoutMs)) {
        *error = sim_->errorString();
        Stop();
        return false;
    }
    ::setenv("QX418_PORT_DIR", dir_->path().toLocal8Bit().constData(), 1);
    return true;
}

void DemoRadio::Stop() {
    port_.reset();
    if (sim_) {
        if (sim_->state() != QProcess::NotRunning) {
            sim_->terminate();
            if (!sim_->waitForFinished(kStopTimeoutMs)) {
                sim_->kill();
                sim_->waitForFinished(kStopTimeoutMs);
            }
        }
        sim_.reset();
        ::unsetenv("QX418_PORT_DIR");
    }
    dir_.reset();
}

DemoRadioPort* DemoRadio::Port() const {
    return port_.get();
}

QString DemoRadio::PortDir() const {
    return dir_ ? dir_->path() : QString();
}

std::filesystem::path DemoRadio::ProgramDir() const {
    if (!dir_)
        return {};
    return std::filesystem::path(dir_->path().toStdString()) / "program";
}

} // namespace qx418
