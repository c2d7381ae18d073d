#pragma once

#include <string>
#include <vector>

// vorpager-cpg ports [--json]: the serial devices of this machine (pc::SerialPortList), for a
// technician choosing what to give --port: for each its stable names in /dev/serial, where
// they lead, the driver, the USB adapter, whether this user may open it (and what to do when
// not) and who holds it; a block of lines each, or one JSON object a line.
bool isPortsCommand(const std::string& command);
// args[0] is "ports"; the exit status (CpgExit).
int runPortsCommand(const std::vector<std::string>& args);
