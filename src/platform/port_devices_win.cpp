#include "platform/port_devices.h"
#include "platform/wide_text_win.h"

#include <algorithm>
#include <cwchar>
#include <windows.h>
// windows.h first: the device installation headers build on it.
#include <devguid.h>
#include <setupapi.h>

namespace qx418 {

namespace {

constexpr int kLastPort = 255; // COM numbers run 1..255
constexpr const char* kDevicePrefix = "\\\\.\\COM";

// The number of a port name "COMn", or 0.
int PortNumberOf(const wchar_t* name) {
    if (std::wcslen(name) < 4 || ::_wcsnicmp(name, L"COM", 3) != 0)
        return 0;
    int n = 0;
    for (const wchar_t* c = name + 3; *c != L'\0'; ++c) {
        if (*c < L'0' || *c > L'9' || n > kLastPort)
            return 0;
        n = n * 10 + (*c - L'0');
    }
    return n <= kLastPort ? n : 0;
}

// The COM number of `device` ("\\.\COM7" gives 7), or 0.
int DeviceNumber(const std::string& device) {
    if (device.rfind(kDevicePrefix, 0) != 0)
        return 0;
    const std::string name = device.substr(4);
    return PortNumberOf(std::wstring(name.begin(), name.end()).c_str());
}

// One text property of a device from the device registry, empty when unset.
std::wstring DeviceProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t value[512] = {};
    if (!::SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr,
                                             reinterpret_cast<BYTE*>(value), sizeof value - 2,
                                             nullptr))
        return {};
    return value;
}

// The port name ("COM3") a device of the ports class was given.
std::wstring PortNameOf(HDEVINFO set, SP_DEVINFO_DATA& device) {
    HKEY key = ::SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    wchar_t name[32] = {};
    DWORD size = sizeof name - 2;
    DWORD type = 0;
    const bool ok = ::RegQueryValueExW(key, L"PortName", nullptr, &type,
                                       reinterpret_cast<BYTE*>(name), &size) == ERROR_SUCCESS &&
                    type == REG_SZ;
    ::RegCloseKey(key);
    return ok ? name : L"";
}

// The ids in a hardware id "USB\VID_0403&PID_6001&REV_0600", shown as the
// Linux build shows them: "USB 0403:6001".
std::string UsbIds(const std::wstring& hardwareId) {
    const auto vid = hardwareId.find(L"VID_");
    const auto pid = hardwareId.find(L"PID_");
    if (vid == std::wstring::npos || pid == std::wstring::npos)
        return "USB";
    return "USB " + Utf8(hardwareId.substr(vid + 4, 4)) + ":" + Utf8(hardwareId.substr(pid + 4, 4));
}

// A hardware id of a device on the USB bus: "USB\..." or a maker's own bus
// driver for its USB chips ("FTDIBUS\...").
bool IsUsbHardware(const std::wstring& hardwareId) {
    return ::_wcsnicmp(hardwareId.c_str(), L"USB\\", 4) == 0 ||
           ::_wcsnicmp(hardwareId.c_str(), L"FTDIBUS\\", 8) == 0;
}

} // namespace

std::optional<std::string> PortDevicePath(int n) {
    if (n < 1 || n > kLastPort)
        return std::nullopt;
    return kDevicePrefix + std::to_string(n);
}

std::vector<int> PortDeviceNumbers() {
    // Every serial port driver enters its ports here, USB adapters included.
    std::vector<int> numbers;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                        &key) != ERROR_SUCCESS)
        return numbers;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameSize = 256;
        wchar_t data[32] = {};
        DWORD dataSize = sizeof data - 2;
        DWORD type = 0;
        const LONG result = ::RegEnumValueW(key, index, name, &nameSize, nullptr, &type,
                                            reinterpret_cast<BYTE*>(data), &dataSize);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS || type != REG_SZ)
            continue;
        if (const int n = PortNumberOf(data); n > 0)
            numbers.push_back(n);
    }
    ::RegCloseKey(key);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::optional<int> PortNumberOfDevice(const std::string& device) {
    if (const int n = DeviceNumber(device); n > 0)
        return n;
    return std::nullopt;
}

std::string PortAdapterName(const std::string& device) {
    const int n = DeviceNumber(device);
    if (n == 0)
        return {};
    HDEVINFO set = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return {};
    std::string name;
    SP_DEVINFO_DATA info{};
    info.cbSize = sizeof info;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(set, index, &info); ++index) {
        if (PortNumberOf(PortNameOf(set, info).c_str()) != n)
            continue;
        const std::wstring hardwareId = DeviceProperty(set, info, SPDRP_HARDWAREID);
        if (!IsUsbHardware(hardwareId))
            break;
        name = Utf8(DeviceProperty(set, info, SPDRP_MFG));
        const std::string model = Utf8(DeviceProperty(set, info, SPDRP_DEVICEDESC));
        if (!model.empty())
            name += (name.empty() ? "" : " ") + model;
        if (name.empty())
            name = UsbIds(hardwareId);
        break;
    }
    ::SetupDiDestroyDeviceInfoList(set);
    return name;
}

std::string DeviceAccessGroup(const std::string&) {
    // Windows grants access to a port through its security settings, not
    // through a group a user could be told to join.
    return {};
}

bool DeviceNeverThere(const std::string& device) {
    const std::vector<int> present = PortDeviceNumbers();
    return std::find(present.begin(), present.end(), DeviceNumber(device)) == present.end();
}

} // namespace qx418
