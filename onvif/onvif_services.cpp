#include "onvif_services.h"

#include "rtsp_session_list.h"

// The notification server's start lives with the server
// (onvif_notify_server.cpp).

extern "C" {

int onvifc_start_rtsp_client(void)
{
    return rtsp_init();
}

} // extern "C"
