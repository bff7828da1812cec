// A Tessaline context fed with field pairs cut as AVFrames: the first field's
// lines become the even output lines.
#pragma once

#include "AvFrame.h"

struct HiDeinterlaceContext;

class CTessalineDeinterlacer {
public:
    CTessalineDeinterlacer() = default;
    ~CTessalineDeinterlacer();
    CTessalineDeinterlacer(const CTessalineDeinterlacer &) = delete;
    CTessalineDeinterlacer &operator=(const CTessalineDeinterlacer &) = delete;

    // Sizes and strides come from a sample field and a sample output frame;
    // every later frame must have the same. Returns a Tessaline result code.
    int Open(const AVFrame *sampleField, const AVFrame *sampleOutput);

    // One mode 1 call with the first field, one mode 2 call with the second.
    int Frame(const AVFrame *firstField, const AVFrame *secondField, AVFrame *output);

private:
    HiDeinterlaceContext *m_context = nullptr; // owned
};
