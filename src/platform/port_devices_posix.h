#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qx418 {

// The parts of the POSIX port mapping (port_devices.h) that read the
// system's folders, open to tests through other roots.

// The devices of `dir` that may be a programming cable, in the order in which
// they are counted as COM1, COM2, ...
std::vector<std::string> CandidateDevices(const std::filesystem::path& dir);

// PortAdapterName, as the kernel lists the adapters under `sysRoot`.
std::string UsbAdapterName(const std::string& device, const std::filesystem::path& sysRoot);

} // namespace qx418
