// qx418-cli ports: every COM number the program can see, the device and USB
// adapter behind it, and whether this user can open it, or why not.

#include "cli.h"
#include "link/port_access.h"
#include "link/serial_port.h"
#include "text_table.h"

#include <ostream>

namespace qx418::cli {

int RunPorts(Context& context, const Arguments& args) {
    if (!args.empty())
        return context.Usage("ports takes no arguments");
    const LanguageTable& language = context.language;
    const std::vector<int> numbers = SerialPort::PortNumbers();
    if (numbers.empty()) {
        context.out << language.LookupString("IDS_PORTS_NONE") << '\n';
        return kExitOk;
    }
    TextTable table;
    table.AddRow(
        {language.LookupString("IDS_FLEET_PORT"), language.LookupString("IDS_PORTS_DEVICE"),
         language.LookupString("IDS_PORTS_ADAPTER"), language.LookupString("IDS_PORTS_STATUS")});
    SerialPort port;
    for (const int n : numbers) {
        const PortAccess access = ProbePort(port, n);
        table.AddRow({"COM" + std::to_string(n), access.device.value_or("-"),
                      access.adapter.empty() ? "-" : access.adapter,
                      PortAccessText(access, language)});
    }
    table.Print(context.out);
    return kExitOk;
}

} // namespace qx418::cli
