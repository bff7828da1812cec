/*
 * Turns each pair of field pictures into one frame of double height through a single owned
 * Tessaline context. Open binds the context to the sample sizes and strides and must succeed
 * before Frame, which makes two calls per pair into the same output planes.
 */
#include "TessalineDeinterlacer.h"

#include "tessaline.h"

CTessalineDeinterlacer::~CTessalineDeinterlacer()
{
    if (m_context)
        HI_ReleaseDeinterlace(m_context);
}

int CTessalineDeinterlacer::Open(const AVFrame *sampleField, const AVFrame *sampleOutput)
{
    if (m_context) {
        HI_ReleaseDeinterlace(m_context);
        m_context = nullptr;
    }
    // The init call takes one chroma stride per side, so both chroma planes must share it. A
    // 288-line field needs a 576-line output.
    if (sampleOutput->width != sampleField->width || sampleOutput->height != 2 * sampleField->height ||
        sampleField->linesize[1] != sampleField->linesize[2] ||
        sampleOutput->linesize[1] != sampleOutput->linesize[2])
        return HI_ERR_SIZE;
    return HI_InitDeinterlace(&m_context, sampleField->width, sampleField->height,
                              sampleField->linesize[0], sampleField->linesize[1],
                              sampleOutput->linesize[0], sampleOutput->linesize[1]);
}

int CTessalineDeinterlacer::Frame(const AVFrame *firstField, const AVFrame *secondField, AVFrame *output)
{
    int rc = HI_Deinterlace(m_context, output->data[0], output->data[1], output->data[2],
                            firstField->data[0], firstField->data[1], firstField->data[2],
                            HI_MODE_FIRST_FIELD);
    if (rc != HI_SUCCESS)
        return rc;
    // Runs only after the first field succeeded, and completes the same output.
    return HI_Deinterlace(m_context, output->data[0], output->data[1], output->data[2],
                          secondField->data[0], secondField->data[1], secondField->data[2],
                          HI_MODE_SECOND_FIELD);
}
