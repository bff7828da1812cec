// Holds the ONVIF device emulator to clients nobody here wrote: every
// scenario the library's tests use is played to the npm package "onvif" and
// to Debian's onvif-util. What they reject, beyond the limits each client is
// known to have (noted in the scenario table), is a fault of the emulator.
#include "onvif_emulator.h"
#include "onvif_scenarios.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

struct CommandRun {
    int status = -1;
    std::string output;
};

// Runs a fixed command line of ours through the shell (stdin text included)
// and keeps what it printed.
CommandRun run_command(const std::string &command)
{
    CommandRun run;
    FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return run;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, p)) > 0)
        run.output.append(chunk, n);
    const int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each scenario on its own loopback address: onvif-util finds its device by
// a multicast Probe, and other emulators may be answering Probes too.
std::string address_of(size_t index)
{
    return "127.0.77." + std::to_string(2 + index);
}

std::string quoted(const std::string &text)
{
    return "'" + text + "'";
}

class FixtureValidation : public ::testing::TestWithParam<size_t> {
protected:
    const OnvifScenario &scenario() const { return onvif_scenarios().at(GetParam()); }

    // The emulator with the scenario's device answering Probes; the stream
    // URIs point at a port nothing listens on, as only their form is checked.
    bool start(OnvifEmulator **out)
    {
        emulator_.reset(new OnvifEmulator(onvif_devices_json(
            scenario(), address_of(GetParam()), ", \"discovery\": {}, \"rtsp_port\": 8554")));
        *out = emulator_.get();
        return emulator_->start();
    }

    void expect_verdict(const OnvifClientVerdict &verdict, const CommandRun &run,
                        const std::string &accepted_mark)
    {
        if (!verdict.refusal) {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_NE(run.output.find(accepted_mark), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
        } else {
            EXPECT_NE(run.output.find(verdict.refusal), std::string::npos) << run.output;
        }
    }

private:
    std::unique_ptr<OnvifEmulator> emulator_;
};

TEST_P(FixtureValidation, NpmOnvifClientTakesEveryAnswer)
{
    const OnvifScenario &s = scenario();
    if (!s.npm.run)
        GTEST_SKIP() << "not played to this client";
    const std::string script = std::string(FIXTURE_VALIDATION_DIR) + "/check_with_onvif_npm.js";
    ASSERT_EQ(access((std::string(FIXTURE_VALIDATION_DIR) + "/node_modules/onvif").c_str(), R_OK), 0)
        << "the npm package is not installed: scripts/setup.sh asan runs npm ci";
    OnvifEmulator *emulator = nullptr;
    ASSERT_TRUE(start(&emulator));
    const CommandRun run = run_command(
        "timeout 60 /usr/bin/node " + quoted(script) + " " + address_of(GetParam()) + " " +
        std::to_string(emulator->port()) + " " + kOnvifUser + " " + kOnvifPassword +
        (s.npm_plain ? " plain" : ""));
    expect_verdict(s.npm, run, "OK getSnapshotUri");
}

TEST_P(FixtureValidation, OnvifUtilTakesEveryAnswer)
{
    const OnvifScenario &s = scenario();
    if (!s.onvif_util.run)
        GTEST_SKIP() << "not played to this client";
    OnvifEmulator *emulator = nullptr;
    ASSERT_TRUE(start(&emulator));
    // onvif-util finds the device by WS-Discovery and then talks to the
    // address of the ProbeMatch; without an answer it sends no request.
    const CommandRun run = run_command("printf 'get profiles\\nget rtsp\\nget time\\nquit\\n' | "
                                "timeout 60 /usr/bin/onvif-util -u " +
                                std::string(kOnvifUser) + " -p " + kOnvifPassword + " " +
                                address_of(GetParam()));
    expect_verdict(s.onvif_util, run, "rtsp://");
    if (!s.onvif_util.refusal) {
        EXPECT_NE(run.output.find("successfully connected to host"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Time Set By:"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FixtureValidation,
                         ::testing::Range<size_t>(0, onvif_scenarios().size()),
                         [](const auto &info) {
                             return std::string(onvif_scenarios().at(info.param).name);
                         });

} // namespace
