// Reading the emulator's request log in tests: the last entry of an
// operation and the values its extra record carries.
#pragma once

#include <stdlib.h>

#include <string>

#include "onvif_emulator.h"

// The last logged request of operation ("" when there is none).
inline std::string last_request(const OnvifEmulator &emulator, const std::string &operation)
{
    std::string found;
    for (const std::string &line : emulator.requests())
        if (line.find("\"operation\": \"" + operation + "\"") != std::string::npos)
            found = line;
    return found;
}

inline size_t count_requests(const OnvifEmulator &emulator, const std::string &operation)
{
    size_t n = 0;
    for (const std::string &line : emulator.requests())
        n += line.find("\"operation\": \"" + operation + "\"") != std::string::npos;
    return n;
}

// The JSON value after "key": in line, as its text (a string without its
// quotes); "absent" when the key does not occur.
inline std::string logged(const std::string &line, const std::string &key)
{
    const std::string tag = "\"" + key + "\": ";
    const size_t at = line.rfind(tag);
    if (at == std::string::npos)
        return "absent";
    size_t start = at + tag.size();
    if (line[start] == '"') {
        const size_t end = line.find('"', start + 1);
        return line.substr(start + 1, end - start - 1);
    }
    const size_t end = line.find_first_of(",}", start);
    return line.substr(start, end - start);
}

inline double logged_number(const std::string &line, const std::string &key)
{
    return atof(logged(line, key).c_str());
}
