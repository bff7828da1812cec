#pragma once
// A stream-copy record file that keeps the newest block back until the next
// one arrives. Opening a file starts with an empty hold, closing writes the
// held block out, so no block is lost or lands in the following file. The
// 1 MiB hold is allocated only while a file is open.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class CHeldBlockWriter {
public:
    static constexpr size_t kMaxBlock = 1048576;

    CHeldBlockWriter() = default;
    ~CHeldBlockWriter();
    CHeldBlockWriter(const CHeldBlockWriter&) = delete;
    CHeldBlockWriter& operator=(const CHeldBlockWriter&) = delete;

    // Opens (appending) the file; false when one is already open or it cannot be opened.
    bool Open(const std::string& path);
    // Writes the held block and holds this one; false when closed, empty or above kMaxBlock.
    bool Write(const uint8_t* data, size_t length);
    // Writes the held block, closes; false when none was open.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    FILE* file_ = nullptr;                 // open record file
    std::string path_;                     // its path
    std::unique_ptr<uint8_t[]> held_;      // the block not yet written
    size_t heldLength_ = 0;                // its length
};
