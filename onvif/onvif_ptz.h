/* PTZ control of a channel through the ONVIF PTZ service: continuous moves
 * at a speed, stops, and presets by number (ONVIF_SDK_PTZ_Control). */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Commands 0-7 move up, down, left, right, up-left, down-left, up-right,
 * down-right; 8 and 9 zoom in and out; 10-15 move without a velocity; 16 sets,
 * 17 removes and 18 goes to the preset numbered speed_or_preset. With stop 1
 * commands 0-15 send Stop instead. Commands above 18 send nothing. 1, or
 * -10009 (unknown login, no channel model, channel out of range, no PTZ
 * configuration, request refused). */
int32_t onvifc_ptz_control(int32_t login_id, int32_t channel, int32_t command,
                           int32_t speed_or_preset, int32_t parameter, int32_t stop);

/* The velocity of a move command: pan and tilt (has_pan_tilt) and zoom
 * (has_zoom) from the command's direction times the speed factor, which is
 * speed / 10 (0.5 for 0), or for a TOPSEE device the speed itself (5 for 0). */
typedef struct onvifc_ptz_velocity {
    int has_pan_tilt;
    float pan;
    float tilt;
    int has_zoom;
    float zoom;
} onvifc_ptz_velocity;
onvifc_ptz_velocity onvifc_ptz_velocity_of(int32_t command, int32_t speed,
                                           const char *manufacturer);

#ifdef __cplusplus
}
#endif
