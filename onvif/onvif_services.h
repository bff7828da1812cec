/* Start-up of the library's own threads: the event notification server and
 * the RTSP session client. ONVIF_SDK_Init calls each once. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the notification server thread; 1 when started or nothing to start. */
int onvifc_start_event_server(void);
/* Starts the RTSP client and its receive thread; 1, or -1 on failure. */
int onvifc_start_rtsp_client(void);

#ifdef __cplusplus
}
#endif
