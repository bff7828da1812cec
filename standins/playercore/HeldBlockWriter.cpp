/*
 * Delays file output by one block: Write puts out the previous block and copies the new one into
 * the hold, and Close writes the last.
 */
#include "HeldBlockWriter.h"

#include <cstring>

CHeldBlockWriter::~CHeldBlockWriter() { Close(); }

bool CHeldBlockWriter::Open(const std::string& path) {
    if (file_ || path.empty()) return false;
    file_ = std::fopen(path.c_str(), "ab+");
    if (!file_) return false;
    path_ = path;
    held_.reset(new uint8_t[kMaxBlock]);
    heldLength_ = 0;
    return true;
}

bool CHeldBlockWriter::Write(const uint8_t* data, size_t length) {
    // Checked before the copy, as the hold has exactly kMaxBlock bytes; a refused block leaves the
    // held one in place.
    if (!file_ || !data || length == 0 || length > kMaxBlock) return false;
    bool ok = true;
    if (heldLength_ > 0) ok = std::fwrite(held_.get(), heldLength_, 1, file_) == 1;
    std::memcpy(held_.get(), data, length);
    heldLength_ = length;
    return ok;
}

bool CHeldBlockWriter::Close() {
    if (!file_) return false;
    if (heldLength_ > 0) std::fwrite(held_.get(), heldLength_, 1, file_);
    std::fclose(file_);
    file_ = nullptr;
    path_.clear();
    held_.reset();
    heldLength_ = 0;
    return true;
}
