// The command line of tessaline-compare.
#pragma once

#include <string>

struct CompareOptions {
    int width = 720;
    int height = 576;
    int frames = 40; // interlaced frames per content, warm-up included
    int warmup = 4;  // first frames left out of the measure
    bool help = false;
};

class CCompareOptions {
public:
    // False with a message in error when an argument is unknown or out of range.
    static bool Parse(int argc, char **argv, CompareOptions &options, std::string &error);
    static const char *Usage();
};
