// The plainest deinterlacer, as the baseline every other must beat on motion:
// each line of the first field is written twice, luma and chroma alike.
#pragma once

#include "AvFrame.h"

class CLineDoubler {
public:
    // output must be a frame of the field's width and twice its height.
    static void Frame(const AVFrame *firstField, AVFrame *output);
};
