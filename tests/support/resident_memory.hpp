#pragma once

#include <fstream>
#include <string>

namespace kavlo {

// A process's resident memory in KiB, from /proc; -1 where it cannot be read.
inline long residentKiB(const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace kavlo
