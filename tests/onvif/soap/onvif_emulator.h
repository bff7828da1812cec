// The ONVIF device emulator script as a test peer: writes a scenario file,
// starts the script, reads the port of each device and the request log.
#pragma once

#include <string>
#include <vector>

class OnvifEmulator {
public:
    // devices_json: the JSON array of device settings of the scenario.
    explicit OnvifEmulator(std::string devices_json, size_t device_count = 1);
    ~OnvifEmulator();
    OnvifEmulator(const OnvifEmulator &) = delete;
    OnvifEmulator &operator=(const OnvifEmulator &) = delete;

    bool start();
    int port(size_t device = 0) const { return ports_.at(device); }
    // "http://127.0.0.1:<port><path>"
    std::string url(const std::string &path, size_t device = 0) const;
    // One JSON text per request the emulator has answered so far.
    std::vector<std::string> requests() const;
    // Has the device send count Notify messages from its own address to url
    // (the consumer of its latest Subscribe when url is empty); returns how
    // many were answered 202, or -1 when the script did not answer.
    int notify(size_t device, int count, const std::string &url = "");

private:
    std::string devices_json_;
    size_t device_count_;
    std::string dir_;
    int pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    std::vector<int> ports_;
};
