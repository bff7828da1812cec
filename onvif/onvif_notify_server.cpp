#include "onvif_notify_server.h"

#include <arpa/inet.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "onvif_device.h"
#include "onvif_global.h"
#include "onvif_services.h"
#include "onvif_soap.h"
#include "onvif_trace.h"

namespace {

std::atomic<int> g_server_state{0};

struct NotifyWorker {
    int number;          // 1 to 10
    struct soap *soap;   // the worker's own copy of the server context
    os_thread_id_t id;
};
NotifyWorker g_workers[ONVIFC_NOTIFY_WORKERS];

void dotted(uint32_t ip, char out[INET_ADDRSTRLEN])
{
    // The context keeps the peer's address in host order.
    snprintf(out, INET_ADDRSTRLEN, "%u.%u.%u.%u", (ip >> 24) & 0xff, (ip >> 16) & 0xff,
             (ip >> 8) & 0xff, ip & 0xff);
}

int keep_socket_open(struct soap *)
{
    return SOAP_OK;
}

// The body of the generated one-way receive, without its closing of the
// socket: the sender still gets its answer afterwards.
bool receive_notify(struct soap *soap)
{
    struct __tev__Notify message;
    soap_default___tev__Notify(soap, &message);
    soap_begin(soap);
    if (soap_begin_recv(soap) || soap_envelope_begin_in(soap) || soap_recv_header(soap) ||
        soap_body_begin_in(soap))
        return false;
    soap_get___tev__Notify(soap, &message, "-tev:Notify", nullptr);
    if (soap->error == SOAP_TAG_MISMATCH && soap->level == 2)
        soap->error = SOAP_OK;
    if (soap->error || soap_body_end_in(soap) || soap_envelope_end_in(soap) || soap_end_recv(soap))
        return false;
    return message.wsnt__Notify != nullptr;
}

// A full alarm queue drops the new entry: a worker never waits on a consumer.
int queue_alarms(JobQueue *alarms, const char *peer)
{
    int32_t ids[64];
    const int found = onvifc_logins_at_address(peer, ids, 64);
    const int count = found < 64 ? found : 64;
    int queued = 0;
    for (int i = 0; i < count; i++) {
        const JobEntry entry = {{ONVIFC_ALARM_EVENT_KIND, ids[i], 1}};
        if (onvifc_queue_put(alarms, &entry) == 0)
            queued++;
        else
            onvifc_trace("onvifc notify: alarm queue full, alarm of login %d dropped\n", ids[i]);
    }
    return queued;
}

uint32_t notify_worker(void *arg)
{
    NotifyWorker *worker = static_cast<NotifyWorker *>(arg);
    onvifc_state *s = onvifc_global();
    for (;;) {
        JobEntry entry;
        onvifc_queue_get(s->job_queue1, &entry);
        if (entry.value[1] == -1) {
            onvifc_trace("\r\nonvifc Get invalid socket,thread[%d] exit ... \n", worker->number);
            return 0;
        }
        onvifc_notify_handle_connection(worker->soap, entry.value[1],
                                        static_cast<uint32_t>(entry.value[0]), s->job_queue2);
    }
}

uint32_t alarm_consumer(void *)
{
    onvifc_state *s = onvifc_global();
    for (;;) {
        JobEntry entry;
        onvifc_queue_get(s->job_queue2, &entry);
        ONVIF_SDK_AlarmCallback callback = nullptr;
        intptr_t user = 0;
        onvifc_get_alarm_callback(&callback, &user);
        // Without a callback the entry is dropped, so the queue never fills.
        if (callback)
            callback(entry.value[0], entry.value[1], entry.value[2], user);
    }
}

struct ServedPort {
    struct soap *server;
    JobQueue *queue;
};

void serve(struct soap *server, JobQueue *queue);

uint32_t event_thread(void *arg)
{
    ServedPort *port = static_cast<ServedPort *>(arg);
    serve(port->server, port->queue);
    delete port;
    return 0;
}

void start_workers(struct soap *server)
{
    for (int k = 0; k < ONVIFC_NOTIFY_WORKERS; k++) {
        g_workers[k].number = k + 1;
        g_workers[k].soap = soap_copy(server);
        onvifc_trace("Starting thread %d\n", g_workers[k].number);
        os_thread_create(notify_worker, &g_workers[k], 0, 0, &g_workers[k].id, nullptr,
                         OS_THREAD_PRIORITY_DEFAULT);
    }
}

void accept_connections(struct soap *server, JobQueue *queue)
{
    for (;;) {
        const SOAP_SOCKET socket = soap_accept(server);
        if (!soap_valid_socket(socket)) {
            // Only a set accept time-out can end the loop; without one a
            // failure that leaves no error number is passed over like others.
            if (!server->errnum && server->accept_timeout != 0) {
                onvifc_trace("Server timed out\n");
                return;
            }
            onvifc_trace("\r\n errnum is %d\r\n", server->errnum);
            // Out of descriptors the accept fails at once; a pause keeps the
            // loop from spinning until the workers have closed some.
            os_sleep(100);
            continue;
        }
        const JobEntry entry = {{static_cast<int32_t>(server->ip), socket, 0}};
        if (onvifc_queue_put(queue, &entry) != 0) {
            char peer[INET_ADDRSTRLEN];
            dotted(static_cast<uint32_t>(server->ip), peer);
            onvifc_trace("onvifc notify: connection queue full, connection of %s closed\n", peer);
            close(socket);
        }
        server->socket = SOAP_INVALID_SOCKET;
    }
}

// A bound server context with its ten workers started; null after
// "soap bind fail" when the port cannot be had.
struct soap *open_server(int port)
{
    struct soap *server = onvifc_new_soap();
    if (!server) {
        g_server_state = -1;
        return nullptr;
    }
    server->bind_flags = SO_REUSEADDR;
    server->accept_timeout = 0;
    server->recv_timeout = ONVIFC_NOTIFY_TIMEOUT_S;
    server->send_timeout = ONVIFC_NOTIFY_TIMEOUT_S;
    server->transfer_timeout = ONVIFC_NOTIFY_TIMEOUT_S;
    server->recv_maxlength = ONVIFC_NOTIFY_MAX_MESSAGE;
    if (!soap_valid_socket(soap_bind(server, nullptr, port, 100))) {
        onvifc_trace("soap bind fail\n");
        g_server_state = -1;
        onvifc_free_soap(server);
        return nullptr;
    }
    start_workers(server);
    g_server_state = 1;
    return server;
}

void serve(struct soap *server, JobQueue *queue)
{
    accept_connections(server, queue);
    for (int k = 0; k < ONVIFC_NOTIFY_WORKERS; k++) {
        onvifc_trace("Waiting for thread %d to terminate... ", g_workers[k].number);
        os_thread_join(g_workers[k].id, nullptr);
        onvifc_trace("terminated\n");
        onvifc_free_soap(g_workers[k].soap);
    }
    onvifc_free_soap(server);
}

} // namespace

extern "C" {

int onvifc_notify_server_state(void)
{
    return g_server_state.load();
}

int onvifc_logins_at_address(const char *address, int32_t *ids, int capacity)
{
    onvifc_state *s = onvifc_global();
    if (!s->dev_list || !address)
        return 0;
    int found = 0;
    os_mutex_lock(&s->dev_lock);
    for (onvifc_dev_link *l = s->dev_list->next; l != s->dev_list; l = l->next) {
        const st_devNode *node = reinterpret_cast<const st_devNode *>(l);
        if (strcmp(node->address, address) != 0)
            continue;
        if (found < capacity)
            ids[found] = node->login_id;
        found++;
    }
    os_mutex_unlock(&s->dev_lock);
    return found;
}

int onvifc_notify_handle_connection(void *worker_soap, int socket, uint32_t peer_ip,
                                    JobQueue *alarms)
{
    struct soap *soap = static_cast<struct soap *>(worker_soap);
    // The socket is ours to close, once, after the answer.
    soap->fclose = keep_socket_open;
    soap->socket = socket;
    soap->ip = peer_ip;
    char peer[INET_ADDRSTRLEN];
    dotted(peer_ip, peer);
    int queued = 0;
    if (receive_notify(soap)) {
        queued = queue_alarms(alarms, peer);
        soap_send_empty_response(soap, 202);
    } else {
        onvifc_trace("onvifc notify: no Notify from %s, soap error %d\n", peer, soap->error);
    }
    soap_destroy(soap);
    soap_end(soap);
    soap->socket = SOAP_INVALID_SOCKET;
    close(socket);
    return queued;
}

int onvifc_event_process(int port, JobQueue *queue)
{
    struct soap *server = open_server(port);
    if (!server)
        return -1;
    serve(server, queue);
    return 1;
}

int onvifc_start_event_server(void)
{
    os_thread_id_t id = 0;
    if (os_thread_create(alarm_consumer, nullptr, 0, 0, &id, nullptr,
                         OS_THREAD_PRIORITY_DEFAULT) != 0)
        onvifc_trace("onvifc: alarm consumer not started\n");
    // The contexts are made and the port bound here, on the caller's thread:
    // the runtime's first context starts the crypto library, which must not
    // happen on a thread of ours while a short-lived caller is already
    // leaving the process.
    struct soap *server = open_server(ONVIFC_NOTIFY_PORT);
    if (!server)
        return 1;
    ServedPort *served = new ServedPort{server, onvifc_global()->job_queue1};
    if (os_thread_create(event_thread, served, 0, 0, &id, nullptr,
                         OS_THREAD_PRIORITY_DEFAULT) != 0) {
        delete served;
        return -1;
    }
    return 1;
}

} // extern "C"
