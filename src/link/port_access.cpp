#include "link/port_access.h"

#include "link/serial_port.h"
#include "platform/port_devices.h"
#include "text/language_table.h"
#include "text/text_format.h"

namespace qx418 {

namespace {

constexpr int kProbeBaud = 9600;

} // namespace

PortAccess ProbePort(LinkPort& port, int n) {
    if (port.Open(n, kProbeBaud)) {
        port.Close();
        return DescribePort(n, PortOpenError::None);
    }
    return DescribePort(n, port.LastOpenError());
}

PortAccess DescribePort(int n, PortOpenError error) {
    PortAccess access;
    access.number = n;
    access.error = error;
    access.device = SerialPort::DevicePath(n);
    if (access.device) {
        access.adapter = PortAdapterName(*access.device);
        if (error == PortOpenError::PermissionDenied)
            access.group = DeviceAccessGroup(*access.device);
        access.neverThere = error == PortOpenError::Missing && DeviceNeverThere(*access.device);
    }
    return access;
}

std::string PortHeading(const PortAccess& access) {
    std::string heading = "COM" + std::to_string(access.number);
    if (access.device)
        heading += " (" + *access.device + ")";
    return heading;
}

std::string PortAccessText(const PortAccess& access, const LanguageTable& language) {
    switch (access.error) {
    case PortOpenError::None:
        return language.LookupString("IDS_PORT_OPENABLE");
    case PortOpenError::Missing:
        return language.LookupString(access.device && !access.neverThere ? "IDS_PORT_MISSING"
                                                                         : "IDS_PORT_NO_DEVICE");
    case PortOpenError::Busy:
        return language.LookupString("IDS_PORT_BUSY");
    case PortOpenError::PermissionDenied:
        if (access.group.empty())
            return language.LookupString("IDS_PORT_DENIED_ADMIN");
        return FillPlaceholders(language.LookupString("IDS_PORT_DENIED_GROUP"), {access.group});
    case PortOpenError::Other:
        break;
    }
    return language.LookupString("IDS_PORT_OTHER");
}

std::string PortTipText(const PortAccess& access, const LanguageTable& language) {
    if (!access.device)
        return OpenFailureText(access, language);
    std::string tip = *access.device;
    if (!access.adapter.empty())
        tip += " (" + access.adapter + ")";
    if (access.error != PortOpenError::None)
        tip += "\n" + PortAccessText(access, language);
    return tip;
}

std::string OpenFailureText(const PortAccess& access, const LanguageTable& language) {
    return FillPlaceholders(language.LookupString("IDS_PORT_PROBLEM"),
                            {PortHeading(access), PortAccessText(access, language)});
}

} // namespace qx418
