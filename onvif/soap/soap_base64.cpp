// Hands the library's one Base64 encoder to the C units of the SOAP layer.
#include "base64.h"

extern "C" size_t onvifc_base64_encode(const unsigned char *data, size_t len, char *out,
                                       size_t out_size)
{
    if (out_size < base64_encoded_size(len))
        return 0;
    return base64_encode(data, len, out);
}
