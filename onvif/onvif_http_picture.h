/* The HTTP answer of a snapshot request: where its headers end, whether they
 * name a picture type, and its body by Content-Length, by chunked transfer or
 * up to the end of the connection. Only the headers are searched for the
 * content type and the header end, never the picture's bytes. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct onvifc_http_head {
    size_t header_length;     /* bytes up to and including the blank line */
    int image;                /* the headers name image/jpeg, image/png or image/gif */
    int chunked;              /* Transfer-Encoding: chunked */
    int has_length;           /* a valid Content-Length came */
    uint64_t content_length;
} onvifc_http_head;

/* Reads the headers at the start of data (size bytes). 1 with *head filled
 * when the blank line that ends them ("\r\n\r\n" or "\n\n", whichever comes
 * first) is within data, else 0. */
int onvifc_http_parse_head(const char *data, size_t size, onvifc_http_head *head);

/* Whether data (the whole answer so far, headers included) already holds the
 * complete body: by Content-Length, or up to the last chunk; an answer with
 * neither is complete only when the connection ends. */
int onvifc_http_body_complete(const onvifc_http_head *head, const char *data, size_t size);

/* The body of a finished answer into *body (malloc'd, body length plus one
 * zero byte; the caller frees it) and *length. 1, or 0 when the body is
 * short of its Content-Length, the chunks are malformed or allocation fails.
 * An answer with neither takes everything after the headers. */
int onvifc_http_take_body(const onvifc_http_head *head, const char *data, size_t size,
                          unsigned char **body, size_t *length);

#ifdef __cplusplus
}
#endif
