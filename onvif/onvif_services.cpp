#include "onvif_services.h"

// The notification server and the RTSP session client are not in this build
// yet; until they are, start-up has no thread to start for them.

extern "C" {

int onvifc_start_event_server(void)
{
    return 1;
}

int onvifc_start_rtsp_client(void)
{
    return 1;
}

} // extern "C"
