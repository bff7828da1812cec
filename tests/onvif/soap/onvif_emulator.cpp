/*
 * Runs the emulator script as a child process and talks to it over two pipes: commands go to its
 * standard input, answers come back on its standard output, and the requests it logs are read from
 * a file in a temporary directory. start() has to succeed first, because url() takes its port from
 * the list that start() fills and notify() writes to the pipe that start() opens. Both start() and
 * notify() read the output line by line and drop lines with another prefix. The destructor ends
 * the child and removes the directory.
 */
#include "onvif_emulator.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char **environ;

OnvifEmulator::OnvifEmulator(std::string devices_json, size_t device_count)
    : devices_json_(std::move(devices_json)), device_count_(device_count)
{
}

OnvifEmulator::~OnvifEmulator()
{
    if (stdin_ >= 0)
        close(stdin_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0)
        close(stdout_);
    // rmdir() takes only an empty directory, so the two files go first.
    if (!dir_.empty()) {
        unlink((dir_ + "/scenario.json").c_str());
        unlink((dir_ + "/requests.jsonl").c_str());
        rmdir(dir_.c_str());
    }
}

bool OnvifEmulator::start()
{
    char dir[] = "/tmp/onvif_emulator_XXXXXX";
    if (!mkdtemp(dir))
        return false;
    dir_ = dir;
    const std::string scenario = dir_ + "/scenario.json";
    std::ofstream(scenario) << "{\"log\": \"" << dir_ << "/requests.jsonl\", \"devices\": "
                            << devices_json_ << "}";

    int in[2], out[2];
    // Close-on-exec keeps the original pipe ends out of the script; the copies that dup2 puts on 0
    // and 1 do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string python = "/usr/bin/python3", script = ONVIF_DEVICE_EMULATOR;
    char *argv[] = {python.data(), script.data(), const_cast<char *>(scenario.c_str()), nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of out[1] closed, read() reports end of file once the script exits,
    // which ends the loop below.
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    if (!spawned)
        return false;
    pid_ = pid;

    // One "READY <port>" line per device, in the order of the scenario.
    std::string line;
    char c;
    // Reading single bytes leaves whatever follows the last READY line in the pipe for notify().
    while (read(stdout_, &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind("READY ", 0) == 0)
            ports_.push_back(atoi(line.c_str() + 6));
        line.clear();
        if (ports_.size() == device_count_)
            return true;
    }
    return false;
}

std::string OnvifEmulator::url(const std::string &path, size_t device) const
{
    return "http://127.0.0.1:" + std::to_string(port(device)) + path;
}

int OnvifEmulator::notify(size_t device, int count, const std::string &url)
{
    const std::string command = "notify " + std::to_string(device) + " " +
                                std::to_string(count) + (url.empty() ? "" : " " + url) + "\n";
    if (write(stdin_, command.data(), command.size()) != static_cast<ssize_t>(command.size()))
        return -1;
    std::string line;
    char c;
    while (read(stdout_, &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        // "NOTIFIED <device> <accepted>"
        if (line.rfind("NOTIFIED ", 0) == 0) {
            // "NOTIFIED 0 3" has its last space at index 10, so the number parsed is 3.
            const size_t last = line.rfind(' ');
            return atoi(line.c_str() + last + 1);
        }
        line.clear();
    }
    return -1;
}

std::vector<std::string> OnvifEmulator::requests() const
{
    std::vector<std::string> lines;
    std::ifstream log(dir_ + "/requests.jsonl");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}
