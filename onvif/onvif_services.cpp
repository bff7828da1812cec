#include "onvif_services.h"

#include "rtsp_session_list.h"

// The notification server is not in this build yet; until it is, start-up
// has no thread to start for it.

extern "C" {

int onvifc_start_event_server(void)
{
    return 1;
}

int onvifc_start_rtsp_client(void)
{
    return rtsp_init();
}

} // extern "C"
