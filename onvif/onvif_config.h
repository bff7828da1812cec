/* Abilities and configuration of a login in the layout of the maker's own
 * device configuration: the general and encoding ability blocks, the general
 * block, the two encoder stream blocks (read, and written back field by field
 * as the last read filled them), the colour block and the I-frame range. All
 * of them work on the channel model of the last live start, on the streams of
 * its first channel. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Commands and their buffer sizes. */
#define ONVIFC_ABILITY_GENERAL 0
#define ONVIFC_ABILITY_GENERAL_SIZE 160
#define ONVIFC_ABILITY_ENCODING 3
#define ONVIFC_ABILITY_ENCODING_SIZE 4500
#define ONVIFC_CONFIG_GENERAL 0
#define ONVIFC_CONFIG_GENERAL_SIZE 368
#define ONVIFC_CONFIG_ENCODER 53
#define ONVIFC_CONFIG_ENCODER_SIZE 2816
#define ONVIFC_CONFIG_COLOUR 6
#define ONVIFC_CONFIG_COLOUR_SIZE 4608
#define ONVIFC_IFRAME_RANGE_SIZE 16

/* The encoding ability block has room for 32 channels. */
#define ONVIFC_ABILITY_CHANNELS 32

/* Byte offsets of an encoder stream block (44 bytes; main at 0, sub at 44). */
#define ONVIFC_ENC_BLOCK_SIZE 44
#define ONVIFC_ENC_COMPRESSION 0
#define ONVIFC_ENC_RESOLUTION 4
#define ONVIFC_ENC_QUALITY 12
#define ONVIFC_ENC_FPS 16
#define ONVIFC_ENC_BITRATE 20
#define ONVIFC_ENC_GOP 24
#define ONVIFC_ENC_LIVE 40
#define ONVIFC_ENC_AUDIO 41

/* Bits of a stream's field mask: what the last read filled. */
#define ONVIFC_MASK_COMPRESSION 0x01
#define ONVIFC_MASK_RESOLUTION 0x02
#define ONVIFC_MASK_FPS 0x04
#define ONVIFC_MASK_QUALITY 0x08
#define ONVIFC_MASK_BITRATE 0x10
#define ONVIFC_MASK_GOP 0x20

/* Byte offsets of the colour block. */
#define ONVIFC_COLOUR_ENABLE 0
#define ONVIFC_COLOUR_BRIGHTNESS 4
#define ONVIFC_COLOUR_CONTRAST 8
#define ONVIFC_COLOUR_SATURATION 12
#define ONVIFC_COLOUR_HUE 16
#define ONVIFC_COLOUR_SHARPNESS 20

#define ONVIFC_COMPRESSION_H264 7
#define ONVIFC_COMPRESSION_H265 8

/* Each checks the login, the buffer, the channel (0 to channelnum - 1, and
 * below 32 for the encoding ability) and the channel model first: -10009.
 * Commands not listed above return 1 and leave the buffer untouched. */
int32_t onvifc_get_dev_ability(int32_t login_id, int32_t command, int32_t channel, void *buffer,
                               int32_t size);
int32_t onvifc_get_dev_config(int32_t login_id, int32_t command, int32_t channel, void *buffer,
                              int32_t size);
int32_t onvifc_set_dev_config(int32_t login_id, int32_t command, int32_t channel,
                              const void *buffer, int32_t size);
int32_t onvifc_get_iframe_range(int32_t login_id, int32_t channel, void *buffer, int32_t size);

#ifdef __cplusplus
}
#endif
