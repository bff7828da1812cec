// tessaline-compare: how close Tessaline, yadif, bwdif and line doubling come
// to the progressive truth on still, partly moving and moving content.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CompareOptions.h"
#include "ContentComparison.h"

namespace {

// An exact match has infinite PSNR, spelled out here so that the table text does not depend on how
// printf writes infinity.
std::string FormatPsnr(double psnr)
{
    if (std::isinf(psnr))
        return "inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", psnr);
    return text;
}

// The column widths must match those of the heading printed in main. The temporary strings live
// until printf returns, so passing their c_str() is valid.
void PrintRow(const char *content, const MethodResult &row)
{
    std::printf("%-8s %-14s %8s %8s %8s\n", content, row.method.c_str(), FormatPsnr(row.psnr[0]).c_str(),
                FormatPsnr(row.psnr[1]).c_str(), FormatPsnr(row.psnr[2]).c_str());
}

// The match is by exact, case-sensitive name. The pointer refers into rows, so it holds only while
// that vector exists unchanged; null means no row has the name.
const MethodResult *Find(const std::vector<MethodResult> &rows, const std::string &method)
{
    for (const MethodResult &row : rows)
        if (row.method == method)
            return &row;
    return nullptr;
}

// Equal values pass, including two infinities. The negated >= also makes a NaN on either side
// fail, which a plain < would let through.
bool AtLeastOnEveryPlane(const MethodResult &a, const MethodResult &b)
{
    for (int plane = 0; plane < 3; ++plane)
        if (!(a.psnr[plane] >= b.psnr[plane]))
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    CompareOptions options;
    std::string error;
    if (!CCompareOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "tessaline-compare: %s\n%s", error.c_str(), CCompareOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CCompareOptions::Usage(), stdout);
        return 0;
    }

    std::printf("tessaline-compare: %dx%d YUV 4:2:0, %d interlaced frames per content "
                "(top field from progressive frame 2n, bottom from 2n+1), first %d not measured\n",
                options.width, options.height, options.frames, options.warmup);
    std::printf("PSNR in dB of output frame n against progressive frame 2n; yadif and bwdif on one thread\n\n");
    std::printf("%-8s %-14s %8s %8s %8s\n", "content", "method", "Y", "U", "V");

    // The second flag starts true because it is ANDed over two kinds of content, the first false
    // because a single kind sets it.
    bool staticExact = false;
    bool neverBelowDoubling = true;
    for (ContentKind kind : {ContentKind::Static, ContentKind::Mixed, ContentKind::Moving}) {
        std::vector<MethodResult> rows;
        CContentComparison comparison(kind, options);
        // A failure ends the program with status 1, after the rows of earlier content have already
        // been printed; bad arguments give 2 instead.
        if (comparison.Run(rows, error) < 0) {
            std::fprintf(stderr, "tessaline-compare: %s\n", error.c_str());
            return 1;
        }
        for (const MethodResult &row : rows)
            PrintRow(CTestClip::Name(kind), row);
        const MethodResult *tessaline = Find(rows, "tessaline");
        const MethodResult *doubling = Find(rows, "line-doubling");
        // Static content is judged on luma alone and must match exactly; the other kinds compare
        // all three planes, and one failure keeps the flag false for the rest of the run.
        if (kind == ContentKind::Static)
            staticExact = std::isinf(tessaline->psnr[0]);
        else
            neverBelowDoubling = neverBelowDoubling && AtLeastOnEveryPlane(*tessaline, *doubling);
    }

    std::printf("\ncheck: tessaline luma exact on static content: %s\n", staticExact ? "yes" : "NO");
    std::printf("check: tessaline at least line doubling on mixed and moving content: %s\n",
                neverBelowDoubling ? "yes" : "NO");
    // The checks are only printed: a NO still exits with 0, so a script has to read the output to
    // notice it.
    return 0;
}
