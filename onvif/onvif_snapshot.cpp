/*
 * Fetches one still picture from a logged-in camera: it asks the device over SOAP for a snapshot
 * URI, keeps only the path of that URI and sends an HTTP GET for it to the login address.
 * onvifc_getsnap checks the arguments, looks up the device node, releases it afterwards and traces
 * failures. snap_for_node runs the steps in order and writes the outputs only when they have all
 * succeeded. Waits on the socket are limited in time and the answer in size, so a silent device or
 * an oversized answer ends in failure.
 */
#include "onvif_snapshot.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "device_procedures.h"
#include "onvif_channels.h"
#include "onvif_device.h"
#include "onvif_global.h"
#include "onvif_http_picture.h"
#include "onvif_trace.h"

namespace {

constexpr size_t kRequestMax = 1024;
constexpr size_t kReadPiece = 10240;
constexpr uint16_t kSnapshotPort = 80;
constexpr size_t kUriSize = 512;

// The line is passed in because __LINE__ written here would name this function's own line.
void trace_failure(int line)
{
    onvifc_trace("\r\n-------> Onvif_Client snap failed; [ file:%s;  function:%s;  line:%d] \r\n",
                 __FILE__, "onvifc_getsnap", line);
}

// The profile token of the first stream of the first channel; false when the
// login is no camera with a channel model or channel is not in it.
bool snapshot_profile(st_devNode *node, int32_t channel, char token[ONVIFC_TOKEN_SIZE])
{
    onvifc_stream_entry first;
    if (node->devType != ONVIFC_DEV_TYPE_CAMERA || onvifc_copy_stream(node, 0, 0, &first) != ONVIF_SDK_OK ||
        !first.token[0])
        return false;
    const int32_t count = onvifc_channel_count(node);
    // channel takes part in this range check only: with 4 channels 3 passes and 4 fails, and the
    // token stays that of the first channel.
    if (channel >= count) {
        onvifc_trace("Parameter channel %d error , it shoud be less than the max channelnum %d "
                     "of the device!\r\n",
                     channel, count);
        return false;
    }
    memcpy(token, first.token, ONVIFC_TOKEN_SIZE);
    return true;
}

bool ask_snapshot_uri(st_devNode *node, const char *token, char uri[kUriSize])
{
    struct soap *soap = onvifc_new_soap();
    if (!soap)
        return false;
    int code = onvifc_apply_auth(soap, node->auth_mode, node->device_address, node->user,
                                 node->password, &node->digest);
    if (code == SOAP_OK)
        code = onvifc_get_snapshot_uri(soap, onvifc_service_url(node, ONVIFC_SERVICE_MEDIA),
                                       token, uri, kUriSize);
    onvifc_free_soap(soap);
    return code == SOAP_OK && uri[0];
}

void set_timeouts(int fd)
{
    // The limit holds for one send or recv, not for the whole transfer: a device that delivers a
    // few bytes every 2 seconds does not run into it.
    struct timeval limit = {ONVIFC_SNAPSHOT_TIMEOUT_SECONDS, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// A connection to port 80 of the dotted IPv4 address, or -1; the connect
// waits no longer than a read may.
int connect_snapshot_port(const char *address)
{
    struct sockaddr_in to;
    memset(&to, 0, sizeof to);
    to.sin_family = AF_INET;
    to.sin_port = htons(kSnapshotPort);
    if (inet_pton(AF_INET, address, &to.sin_addr) != 1)
        return -1;
    // Non-blocking, so that connect returns at once with EINPROGRESS and poll can bound the wait.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int result = connect(fd, reinterpret_cast<struct sockaddr *>(&to), sizeof to);
    if (result != 0 && errno == EINPROGRESS) {
        struct pollfd wait_for = {fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // Waking from poll does not yet mean connected, since a refused connection wakes it too;
        // SO_ERROR tells the two apart.
        result = poll(&wait_for, 1, ONVIFC_SNAPSHOT_TIMEOUT_SECONDS * 1000) == 1 &&
                         getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0
                     ? 0
                     : -1;
    }
    // Back to blocking mode, without which recv could return at once with no data and read_answer
    // would take that for the end of the answer.
    if (result != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    set_timeouts(fd);
    return fd;
}

bool send_all(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // send may take only part of the data: if 200 of 300 bytes go out, 100 remain at data +
        // 200. MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE,
        // which by default ends the process.
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads until the device closes, a read fails or times out, or the body is
// complete by its length or last chunk. False when the answer passes the cap.
bool read_answer(int fd, std::string *answer)
{
    char piece[kReadPiece];
    onvifc_http_head head;
    bool have_head = false;
    for (;;) {
        const ssize_t n = recv(fd, piece, sizeof piece, 0);
        // End of stream, error and timeout all return true with whatever has arrived;
        // fetch_picture then decides whether it holds a picture.
        if (n <= 0)
            return true;
        // Tested before appending, so the string never holds more than 16 MiB (16777216 bytes); an
        // answer of exactly that size still passes.
        if (answer->size() + static_cast<size_t>(n) > ONVIFC_SNAPSHOT_MAX_BYTES)
            return false;
        answer->append(piece, static_cast<size_t>(n));
        // The head can be split over several reads, so it is parsed again from the start after
        // each piece until that succeeds.
        if (!have_head)
            have_head = onvifc_http_parse_head(answer->data(), answer->size(), &head) != 0;
        if (have_head && onvifc_http_body_complete(&head, answer->data(), answer->size()))
            return true;
    }
}

// The GET and its answer's picture.
bool fetch_picture(const char *address, const char *path, unsigned char **picture,
                   size_t *length)
{
    char request[kRequestMax + 1];
    const int n = snprintf(request, sizeof request,
                           "GET %s HTTP/1.1\r\nHOST: %s\r\nConnection: close\r\n\r\n", path,
                           address);
    // snprintf returns the length the full text needs, so a request cut by the buffer is refused
    // here rather than sent without its closing blank line.
    if (n < 0 || static_cast<size_t>(n) > kRequestMax)
        return false;
    const int fd = connect_snapshot_port(address);
    if (fd < 0) {
        onvifc_trace("---------> snap connect failed;[ line: %d ]\n", __LINE__);
        return false;
    }
    if (!send_all(fd, request, static_cast<size_t>(n))) {
        onvifc_trace("---------> snap send req failed;[ line: %d ]\n", __LINE__);
        close(fd);
        return false;
    }
    std::string answer;
    const bool within_cap = read_answer(fd, &answer);
    close(fd);
    onvifc_http_head head;
    if (!within_cap || answer.empty() ||
        !onvifc_http_parse_head(answer.data(), answer.size(), &head) || !head.image) {
        onvifc_trace("Not get snap data ; [ line: %d ]\n", __LINE__);
        return false;
    }
    return onvifc_http_take_body(&head, answer.data(), answer.size(), picture, length) != 0;
}

int32_t snap_for_node(st_devNode *node, int32_t channel, unsigned char **picture,
                      int32_t *length)
{
    char token[ONVIFC_TOKEN_SIZE];
    if (!snapshot_profile(node, channel, token))
        return ONVIF_SDK_ERR_FAILED;
    char uri[kUriSize];
    if (!ask_snapshot_uri(node, token, uri)) {
        onvifc_trace("\r\n -----> onvif_client get snap URL Failed; [file:%s;  function:%s;  "
                     "line:%d]\n",
                     __FILE__, __func__, __LINE__);
        return ONVIF_SDK_ERR_FAILED;
    }
    char shown[ONVIFC_TRACE_URI_MAX];
    onvifc_trace("\r\n [ onvif_client get snap URL:%s ]\r\n",
                 onvifc_uri_for_trace(uri, shown, sizeof shown));
    char path[kUriSize];
    if (!onvifc_snapshot_path(uri, node->address, path, sizeof path))
        return ONVIF_SDK_ERR_FAILED;
    unsigned char *body = nullptr;
    size_t size = 0;
    if (!fetch_picture(node->address, path, &body, &size))
        return ONVIF_SDK_ERR_FAILED;
    // The length is handed out as an int32_t; a body too long for that is freed here because the
    // caller never receives its pointer.
    if (size > static_cast<size_t>(INT32_MAX)) {
        free(body);
        return ONVIF_SDK_ERR_FAILED;
    }
    *picture = body;
    *length = static_cast<int32_t>(size);
    return ONVIF_SDK_OK;
}

} // namespace

// The search for "/" starts behind the address, so a port in between is skipped: with address
// "cam", "cam:8080/snap?ch=1" gives "/snap?ch=1". A path that does not fit in size returns 0, and
// path then holds only the cut text.
int onvifc_snapshot_path(const char *uri, const char *address, char *path, size_t size)
{
    if (size == 0 || !uri || !address || strlen(uri) < strlen(address))
        return 0;
    const char *at = strstr(uri, address);
    const char *slash = at ? strchr(at + strlen(address), '/') : nullptr;
    // An empty path would make the request line malformed; ask for the root.
    const int n = snprintf(path, size, "%s", slash ? slash : "/");
    return n >= 0 && static_cast<size_t>(n) < size;
}

int32_t onvifc_getsnap(int32_t login_id, int32_t channel, unsigned char **picture,
                       int32_t *length)
{
    if (!picture || !length)
        return ONVIF_SDK_ERR_FAILED;
    *picture = nullptr;
    *length = 0;
    onvifc_trace("\n ====> onvif_client start get snap ...\n");
    if (channel < 0) {
        onvifc_trace("Req Chan %d error!\r\n", channel);
        trace_failure(__LINE__);
        return ONVIF_SDK_ERR_FAILED;
    }
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, __func__);
    if (!node) {
        trace_failure(__LINE__);
        return ONVIF_SDK_ERR_FAILED;
    }
    // snap_for_node has several exits and does not release the node itself; that happens once,
    // below, whatever the result.
    const int32_t result = snap_for_node(node, channel, picture, length);
    onvifc_release_node(node);
    if (result != ONVIF_SDK_OK)
        trace_failure(__LINE__);
    return result;
}
