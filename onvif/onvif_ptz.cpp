/*
 * Turns a numeric PTZ command into one SOAP request for a logged-in device. onvifc_ptz_control
 * finds the device node, takes the profile token of the channel's first stream and obtains a soap
 * context, then hands them to preset_request for commands from 16 up or to move_request below
 * that. A move goes through onvifc_ptz_velocity_of, which scales a table direction by a speed
 * factor. The channel model has to exist beforehand, since the code here reads it without loading
 * it. The node stays held until the request is finished.
 */
#include "onvif_ptz.h"

#include <stdio.h>
#include <string.h>

#include "onvif_channels.h"
#include "onvif_device_request.h"
#include "onvif_global.h"

namespace {

// PTZ_MOVES is a bound, not a command: every command below it is a move. It equals PTZ_SET_PRESET
// because the presets start right after the moves.
enum { PTZ_MOVES = 16, PTZ_SET_PRESET = 16, PTZ_REMOVE_PRESET = 17, PTZ_GOTO_PRESET = 18 };

// Each part is -1, 0 or 1, a sign that is multiplied by the speed factor. Positive means up, right
// or zoom in. The row's position in the table is the command number, so rows can't be reordered.
struct Direction {
    int pan, tilt, zoom;
};
// Commands 0 to 9; 10 to 15 have no direction.
const Direction kDirections[10] = {{0, 1, 0},  {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {-1, 1, 0},
                                   {-1, -1, 0}, {1, 1, 0},  {1, -1, 0}, {0, 0, 1}, {0, 0, -1}};

float speed_factor(int32_t speed, const char *manufacturer)
{
    // This maker's heads take the speed as it is, not in tenths.
    if (manufacturer && strstr(manufacturer, "TOPSEE"))
        return speed == 0 ? 5.0f : static_cast<float>(speed);
    // Speed 7 gives 0.7. Zero selects a middle speed, as a factor of 0 would send a move that
    // stands still. The result is not clamped, so the caller's range decides the velocity sent.
    return speed == 0 ? 0.5f : static_cast<float>(speed) * 0.1f;
}

// The PTZ profile token of the channel, when its first stream has a PTZ
// configuration.
bool ptz_profile(st_devNode *node, int32_t channel, char token[ONVIFC_TOKEN_SIZE])
{
    const int32_t count = onvifc_channel_count(node);
    if (count < 1)
        return false;
    if (channel < 0) {
        onvifc_trace("\r\n Parameter error !\r\n");
        return false;
    }
    // Channels count from 0, so a device with 4 channels accepts 0 to 3.
    if (channel >= count) {
        onvifc_trace("\r\n Parameter channel %d error , it shoud be less than the max channelnum "
                     "%d of the device!\r\n",
                     channel, count);
        return false;
    }
    onvifc_stream_entry entry;
    // Stream 0 speaks for the whole channel: a PTZ configuration found only on another stream is
    // not considered.
    if (onvifc_copy_stream(node, channel, 0, &entry) != ONVIF_SDK_OK || !entry.has_ptz) {
        onvifc_trace("\r\n Do not have any information of PTZ configuration\n");
        return false;
    }
    // The entry is a local copy that ends with this function, so the token is copied out to the
    // caller's buffer.
    memcpy(token, entry.token, ONVIFC_TOKEN_SIZE);
    return true;
}

// Sends the preset number as decimal text. The parameter argument is only traced, and a stop value
// never reaches this function, so it has no effect on presets.
int preset_request(struct soap *soap, const char *address, char *profile, int32_t command,
                   int32_t number, int32_t parameter)
{
    char preset[7];
    snprintf(preset, sizeof preset, "%d", number);
    onvifc_trace("\r\n preset_name [%s]\n", preset);
    if (command == PTZ_SET_PRESET) {
        _tptz__SetPreset request{};
        _tptz__SetPresetResponse response{};
        request.ProfileToken = profile;
        request.PresetName = preset;
        // Name and token carry the same text, so preset 5 is "5" in both. Remove and goto send
        // that text as the token again, which is why no table of presets is kept here.
        request.PresetToken = preset;
        onvifc_trace("tptz__SetPreset.PresetName:%s;  tptz__SetPreset.PresetToken:%s; \n", preset,
                     preset);
        return soap_call___tptz__SetPreset(soap, address, nullptr, &request, &response);
    }
    if (command == PTZ_REMOVE_PRESET) {
        _tptz__RemovePreset request{};
        _tptz__RemovePresetResponse response{};
        request.ProfileToken = profile;
        request.PresetToken = preset;
        onvifc_trace("tptz__RemovePreset.PresetToken:%s; \n", preset);
        return soap_call___tptz__RemovePreset(soap, address, nullptr, &request, &response);
    }
    if (command == PTZ_GOTO_PRESET) {
        onvifc_trace("\n__%d,%d_\n", number, parameter);
        _tptz__GotoPreset request{};
        _tptz__GotoPresetResponse response{};
        request.ProfileToken = profile;
        request.PresetToken = preset;
        onvifc_trace("tptz__GotoPreset.PresetToken:%s; \n", preset);
        return soap_call___tptz__GotoPreset(soap, address, nullptr, &request, &response);
    }
    // A command above 18 ends here without a request, and the caller reports it as success.
    return SOAP_OK;
}

int move_request(struct soap *soap, const char *address, char *profile, int32_t command,
                 int32_t speed, int32_t stop, const char *manufacturer)
{
    // Stop is tested before the direction is looked up, so it works for commands 10 to 15 too.
    // Only the value 1 stops; any other value starts a move.
    if (stop == 1) {
        onvifc_trace("\r\n stop move %d; [file: %s; func: %s; line: %d;]\n", command, __FILE__,
                     __func__, __LINE__);
        _tptz__Stop request{};
        _tptz__StopResponse response{};
        // The request fields are pointers, so this variable has to live until the call returns.
        // Both axes are stopped, whichever command started the movement.
        enum xsd__boolean yes = xsd__boolean__true_;
        request.ProfileToken = profile;
        request.PanTilt = &yes;
        request.Zoom = &yes;
        return soap_call___tptz__Stop(soap, address, nullptr, &request, &response);
    }
    const onvifc_ptz_velocity v = onvifc_ptz_velocity_of(command, speed, manufacturer);
    tt__Vector2D pan_tilt{v.pan, v.tilt, };
    tt__Vector1D zoom{v.zoom};
    // A null part is left out of the message. Command 4 at speed 5 sends pan -0.5 and tilt 0.5
    // with no zoom element.
    tt__PTZSpeed velocity{v.has_pan_tilt ? &pan_tilt : nullptr, v.has_zoom ? &zoom : nullptr};
    _tptz__ContinuousMove request{};
    _tptz__ContinuousMoveResponse response{};
    request.ProfileToken = profile;
    // Commands without a direction move without a velocity; no time-out is
    // sent, so every move lasts until a stop.
    request.Velocity = (v.has_pan_tilt || v.has_zoom) ? &velocity : nullptr;
    return soap_call___tptz__ContinuousMove(soap, address, nullptr, &request, &response);
}

} // namespace

extern "C" {

onvifc_ptz_velocity onvifc_ptz_velocity_of(int32_t command, int32_t speed,
                                           const char *manufacturer)
{
    onvifc_ptz_velocity v{};
    // Commands outside the table return the zeroed struct with both flags clear, which the move
    // request turns into a missing velocity.
    if (command < 0 || command >= 10)
        return v;
    // Command 7 at speed 3 reads {1, -1, 0}, and with factor 0.3 gives pan 0.3, tilt -0.3 and no
    // zoom.
    const Direction &d = kDirections[command];
    const float factor = speed_factor(speed, manufacturer);
    v.has_pan_tilt = d.pan != 0 || d.tilt != 0;
    v.pan = static_cast<float>(d.pan) * factor;
    v.tilt = static_cast<float>(d.tilt) * factor;
    v.has_zoom = d.zoom != 0;
    v.zoom = static_cast<float>(d.zoom) * factor;
    return v;
}

int32_t onvifc_ptz_control(int32_t login_id, int32_t channel, int32_t command,
                           int32_t speed_or_preset, int32_t parameter, int32_t stop)
{
    onvifc_trace("\r\n========>onvifc  Step ptz, [bStop:%d;]\n", stop);
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, __func__);
    if (!node)
        return ONVIF_SDK_ERR_FAILED;
    char profile[ONVIFC_TOKEN_SIZE];
    // A null soap means either no usable PTZ profile or no context, and both leave through the
    // same exit. The profile buffer is filled only when ptz_profile succeeds, so nothing may read
    // it otherwise.
    struct soap *soap = ptz_profile(node, channel, profile) ? onvifc_device_soap(node) : nullptr;
    if (!soap) {
        onvifc_release_node(node);
        return ONVIF_SDK_ERR_FAILED;
    }
    onvifc_trace("\r\n Parameter %d !lPTZCommand [%d];  \r\n", speed_or_preset, command);
    const char *address = onvifc_service_url(node, ONVIFC_SERVICE_PTZ);
    // speed_or_preset changes meaning here: a preset number from command 16 up, a speed below it.
    const int code = command >= PTZ_MOVES
                         ? preset_request(soap, address, profile, command, speed_or_preset,
                                          parameter)
                         : move_request(soap, address, profile, command, speed_or_preset, stop,
                                        node->info.manufacturer);
    // The fault is read from the soap context, so it has to be traced before the context is freed.
    if (code != SOAP_OK)
        onvifc_trace_fault(soap, "", __func__, __LINE__);
    onvifc_free_soap(soap);
    onvifc_release_node(node);
    return code == SOAP_OK ? ONVIF_SDK_OK : ONVIF_SDK_ERR_FAILED;
}

} // extern "C"
