/*
 * Runs the programs the live tests need as child processes: the Python RTSP server they play from,
 * and FFmpeg as a reference to compare with. All of them start through spawn_with_pipes and report
 * over their standard output. GstPeer::start() has to succeed before url() gives a usable address,
 * since the port comes from the server's first line. FfmpegNullCopy reads its child's reports on a
 * thread of its own and shares the latest one under lock_, while the /proc readers supply the CPU
 * times.
 */
#include "gst_peer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>


extern char **environ;

// Gives the child's pid, or -1. A null child_stdin or child_stdout connects that side to
// /dev/null. The path in args[0] is used as it is, without a search in PATH.
pid_t spawn_with_pipes(const std::vector<std::string> &args, int *child_stdin, int *child_stdout)
{
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Close-on-exec keeps the pipe ends out of children started later. One that inherited a write
    // end would hold the pipe open, and the reader would never see its end. The copies made by
    // dup2 do not carry the flag.
    if ((child_stdin && pipe2(in, O_CLOEXEC) != 0) || pipe2(out, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (child_stdin)
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (!child_stdout)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    // The pointers lead into args, which must stay unchanged until posix_spawn returns.
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end, or reading the child's output would not end
    // when the child exits.
    close(out[1]);
    if (child_stdin) {
        close(in[0]);
        *child_stdin = in[1];
    }
    if (child_stdout)
        *child_stdout = out[0];
    else
        close(out[0]);
    return pid;
}

GstPeer::GstPeer(GstPeerOptions options) : options_(std::move(options)) {}

// Ends the server without letting it say goodbye, as SIGKILL cannot be handled. Clearing pid_
// after the wait keeps the destructor from signalling a pid that may by then belong to another
// process.
void GstPeer::kill_now()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

GstPeer::~GstPeer()
{
    // The script also quits on its own when its standard input closes, so a
    // test that dies does not leave it behind.
    if (stdin_ >= 0)
        close(stdin_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child, which would otherwise stay as a zombie until the test program ends.
        waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0)
        close(stdout_);
}

// True once the server has announced its port; otherwise false, for the first three failures with
// the reason in why_not_. The first line decides: "READY 8554" sets port_ to 8554, while any other
// text becomes the reason itself.
bool GstPeer::start()
{
    std::vector<std::string> args = {
        "/usr/bin/python3", GST_RTSP_SERVER,
        "--address", options_.address, "--port", std::to_string(options_.port),
        "--auth", options_.auth, "--user", options_.user, "--password", options_.password,
        "--gop", std::to_string(options_.gop), "--fps", std::to_string(options_.fps),
        "--width", std::to_string(options_.width), "--height", std::to_string(options_.height),
        "--pattern", options_.pattern, "--quantizer", std::to_string(options_.quantizer),
    };
    if (options_.shared)
        args.push_back("--shared");
    if (options_.log_requests)
        args.push_back("--log-requests");
    pid_ = spawn_with_pipes(args, &stdin_, &stdout_);
    if (pid_ < 0) {
        why_not_ = "skip: /usr/bin/python3 cannot be started";
        return false;
    }
    std::string line;
    // A guard against a script that hangs, not a measurement.
    if (!read_line(&line, 60000)) {
        why_not_ = "the server script printed nothing";
        return false;
    }
    if (line.rfind("READY ", 0) != 0) {
        why_not_ = line;
        return false;
    }
    port_ = atoi(line.c_str() + 6);
    // atoi gives 0 for text that is not a number, so a READY line without a port counts as a
    // failure.
    return port_ > 0;
}

std::string GstPeer::url(const std::string &mount, bool with_credentials) const
{
    std::string credentials;
    if (with_credentials)
        credentials = options_.user + ":" + options_.password + "@";
    return "rtsp://" + credentials + options_.address + ":" + std::to_string(port_) + mount;
}

// Takes one line without its newline. What was read beyond it stays in pending_ for the next call.
// The guard applies to each wait for data and not to the whole line, so output that trickles in
// can take longer than guard_ms.
bool GstPeer::read_line(std::string *line, int guard_ms)
{
    for (;;) {
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            *line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        pollfd p{stdout_, POLLIN, 0};
        if (poll(&p, 1, guard_ms) <= 0)
            return false;
        char chunk[512];
        const ssize_t n = read(stdout_, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        pending_.append(chunk, static_cast<size_t>(n));
    }
}

// Lines that do not match are consumed and lost, so waits must be made in the order in which the
// server prints. An empty string means that the output ended or stayed silent for guard_ms.
std::string GstPeer::wait_for_line(const std::string &prefix, int guard_ms)
{
    std::string line;
    while (read_line(&line, guard_ms)) {
        if (line.rfind(prefix, 0) == 0)
            return line;
    }
    return {};
}

std::vector<uint8_t> ffmpeg_copy_video(const std::string &url, int frames, const char *format)
{
    int out = -1;
    const pid_t pid = spawn_with_pipes({"/usr/bin/ffmpeg", "-nostdin", "-v", "error",
                                        "-rtsp_transport", "tcp", "-i", url, "-an",
                                        "-c", "copy", "-bsf:v", "dump_extra=freq=keyframe",
                                        "-frames:v", std::to_string(frames),
                                        "-f", format, "-"},
                                       nullptr, &out);
    std::vector<uint8_t> bytes;
    if (pid < 0)
        return bytes;
    uint8_t chunk[65536];
    ssize_t n;
    // The output is read to its end before waiting for the exit: a child blocked on a full pipe
    // would never get there.
    while ((n = read(out, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    // Output of a run that failed or was killed may be cut short, so it is thrown away and the
    // caller sees an empty result.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        bytes.clear();
    return bytes;
}

// Adds up the first field of each thread's schedstat, its time on a CPU in nanoseconds, so
// 1,500,000,000 counts as 1.5. Threads that have already ended are not in the sum. Gives -1 when
// the process has no task directory.
double process_cpu_seconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double total = 0;
    while (dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        FILE *f = fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r");
        // A thread can end between the directory listing and this open; it is passed over.
        if (!f)
            continue;
        unsigned long long ns = 0;
        if (fscanf(f, "%llu", &ns) == 1)
            total += static_cast<double>(ns) / 1e9;
        fclose(f);
    }
    closedir(dir);
    return total;
}

bool process_user_system_seconds(pid_t pid, double *user, double *system)
{
    FILE *f = fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f)
        return false;
    char text[1024] = {};
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = 0;
    // The name in brackets may hold spaces; the fields follow its end.
    const char *after_name = strrchr(text, ')');
    // After the name come the state and ten numbers that are skipped, then user and system time in
    // clock ticks. At 100 ticks a second, 250 ticks are 2.5 seconds.
    unsigned long long u = 0, s = 0;
    if (!after_name ||
        sscanf(after_name + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &u, &s) != 2)
        return false;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    *user = static_cast<double>(u) / tick;
    *system = static_cast<double>(s) / tick;
    return true;
}

FfmpegNullCopy::FfmpegNullCopy(const std::string &url)
{
    pid_ = spawn_with_pipes({"/usr/bin/ffmpeg", "-nostdin", "-v", "error", "-nostats",
                             "-stats_period", "0.1", "-progress", "pipe:1",
                             "-rtsp_transport", "tcp", "-i", url, "-an",
                             "-c", "copy", "-f", "null", "-"},
                            nullptr, &out_);
    if (pid_ > 0)
        reader_ = std::thread([this] { follow(); });
}

FfmpegNullCopy::~FfmpegNullCopy()
{
    // The order matters: SIGTERM makes FFmpeg close its output, which ends follow() and lets the
    // join return. The wait comes after it because the thread looks up /proc by pid_, and an
    // unreaped pid cannot be given to another process.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (reader_.joinable())
            reader_.join();
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        close(out_);
}

FfmpegRun FfmpegNullCopy::sample() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return last_;
}

/* Runs until FFmpeg's report ends; a report block ends with its "progress="
 * line, and its "frame=" line comes before that. */
void FfmpegNullCopy::follow()
{
    std::string pending;
    // Stays at -1 until the first "frame=" line, so a report block that has none before it is not
    // published.
    long frames = -1;
    char chunk[4096];
    ssize_t n;
    while ((n = read(out_, chunk, sizeof chunk)) > 0) {
        pending.append(chunk, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            if (pending.compare(0, 6, "frame=") == 0)
                frames = atol(pending.c_str() + 6);
            if (pending.compare(0, 9, "progress=") == 0 && frames >= 0) {
                // Taken as soon as the block is complete, so that frame count and CPU time belong
                // together, and before locking, so that sample() does not wait for /proc.
                const double cpu = process_cpu_seconds(pid_);
                std::lock_guard<std::mutex> guard(lock_);
                last_.frames = cpu >= 0 ? frames : -1;
                last_.cpu_seconds = cpu;
            }
            pending.erase(0, end + 1);
        }
    }
    // Once FFmpeg's output has ended the last figures would go stale; the -1 tells later samples
    // that the copy no longer runs.
    std::lock_guard<std::mutex> guard(lock_);
    last_.frames = -1;
}

// The work done between two samples: from 120 frames at 0.30 s to 420 frames at 1.05 s is 300
// frames in 0.75 s. If either sample is invalid or the CPU time went backwards, as it can when a
// thread ends, the result keeps its default values.
FfmpegRun ffmpeg_window(const FfmpegRun &before, const FfmpegRun &after)
{
    FfmpegRun run;
    if (before.frames >= 0 && after.frames >= 0 && after.cpu_seconds >= before.cpu_seconds) {
        run.frames = after.frames - before.frames;
        run.cpu_seconds = after.cpu_seconds - before.cpu_seconds;
    }
    return run;
}

bool ffmpeg_available()
{
    return access("/usr/bin/ffmpeg", X_OK) == 0;
}
