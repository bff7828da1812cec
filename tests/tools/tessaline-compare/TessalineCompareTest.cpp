/*
 * Runs the tessaline-compare program as a child process and judges it by its exit code and printed
 * text alone. RunCompare collects both, and ParseTable turns the printed table into rows that can
 * be looked up by content and method. One test checks the figures of a successful run; the
 * parameterized one checks that bad arguments are refused with a fitting message, the usage text
 * and no table.
 */
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// The arguments pass through a shell, which splits them and applies 2>&1, so messages on stderr
// land in output too. exitCode stays -1 when the pipe cannot be opened and becomes -1 when the
// child did not exit normally.
ProgramRun RunCompare(const std::string &arguments)
{
    ProgramRun run;
    const std::string command = std::string(TESSALINE_COMPARE_PROGRAM) + " " + arguments + " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got;
    // Reads until end of file before pclose, so the child can write all its output without its
    // pipe being closed early.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Row {
    std::string psnr[3]; // Y, U, V as printed
};

// Rows of the table keyed by "content method".
std::map<std::string, Row> ParseTable(const std::string &output)
{
    std::map<std::string, Row> rows;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string content, method;
        Row row;
        // A line counts as a row only with at least five words and a known content in front, which
        // skips headings and messages. The figures stay text, so "inf" needs no number parsing.
        if (fields >> content >> method >> row.psnr[0] >> row.psnr[1] >> row.psnr[2] &&
            (content == "static" || content == "mixed" || content == "moving"))
            rows[content + " " + method] = row;
    }
    return rows;
}

const char *const kContents[] = {"static", "mixed", "moving"};
const char *const kMethods[] = {"tessaline", "yadif", "bwdif", "line-doubling"};

TEST(TessalineCompare, TinyClipGivesTheFullTableWithStillLumaExact)
{
    const ProgramRun run = RunCompare("--frames 8 --size 160x120");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::map<std::string, Row> rows = ParseTable(run.output);
    for (const char *content : kContents)
        for (const char *method : kMethods)
            EXPECT_EQ(rows.count(std::string(content) + " " + method), 1u) << content << " " << method << "\n"
                                                                              << run.output;
    // Three contents times four methods; together with the loop above this rules out rows for
    // other methods.
    ASSERT_EQ(rows.size(), 12u) << run.output;

    // PSNR is infinite when there is no error at all, so "inf" means the luma matched exactly.
    EXPECT_EQ(rows.at("static tessaline").psnr[0], "inf") << run.output;
    // Doubling cannot restore the missing lines of a detailed picture, so the
    // measure is not blind.
    EXPECT_NE(rows.at("static line-doubling").psnr[0], "inf") << run.output;
    // Tessaline doubles the first field's chroma lines, so its chroma must
    // measure exactly as plain doubling does: a check on the harness itself.
    for (const char *content : kContents)
        for (int plane = 1; plane < 3; ++plane)
            EXPECT_EQ(rows.at(std::string(content) + " tessaline").psnr[plane],
                      rows.at(std::string(content) + " line-doubling").psnr[plane])
                << content << " plane " << plane;
    EXPECT_NE(run.output.find("check: tessaline luma exact on static content: yes"), std::string::npos)
        << run.output;
}

struct BadArguments {
    const char *name;
    const char *arguments;
    const char *message;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadArguments; failures then show the arguments instead of raw bytes.
void PrintTo(const BadArguments &bad, std::ostream *out)
{
    *out << bad.arguments;
}

class TessalineCompareRefuses : public ::testing::TestWithParam<BadArguments> {};

TEST_P(TessalineCompareRefuses, WithUsageAndExitCodeTwo)
{
    const ProgramRun run = RunCompare(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: tessaline-compare"), std::string::npos) << run.output;
    EXPECT_TRUE(ParseTable(run.output).empty()) << "no table after a refusal\n" << run.output;
}

// The first member becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. Equal values for --frames and --warmup are refused as well, as "4" and
// "4" show.
const BadArguments kBadArguments[] = {
    {"WidthBelowTessalineMinimum", "--size 112x120", "size must be"},
    {"WidthNotWholeChromaGroups", "--size 168x120", "size must be"},
    {"HeightNotTwoChromaLinesPerField", "--size 160x122", "size must be"},
    {"SizeWithoutSeparator", "--size 160", "bad value for --size"},
    {"NothingLeftAfterWarmup", "--frames 4 --warmup 4", "--frames must be larger than --warmup"},
    {"NegativeFrames", "--frames -3", "bad value for --frames"},
    {"MissingValue", "--frames", "--frames needs a value"},
    {"UnknownOption", "--threads 4", "unknown argument: --threads"},
};

INSTANTIATE_TEST_SUITE_P(BadArguments, TessalineCompareRefuses, ::testing::ValuesIn(kBadArguments),
                         [](const ::testing::TestParamInfo<BadArguments> &info) { return info.param.name; });

} // namespace
