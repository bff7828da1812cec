/* A program the bench starts beside itself, talked to over its standard
 * input and output; it is ended (its input closed, then SIGTERM) when the
 * object goes. */
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class CChildProcess {
public:
    CChildProcess() = default;
    ~CChildProcess();
    CChildProcess(const CChildProcess &) = delete;
    CChildProcess &operator=(const CChildProcess &) = delete;

    /* Starts args[0] with the rest as its arguments; false when it cannot. */
    bool start(const std::vector<std::string> &args);
    /* The next line it printed, without its newline; false when it ended or
     * printed none within guard_ms. */
    bool read_line(std::string *line, int guard_ms);
    bool write_text(const std::string &text);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    std::string pending_;
};
