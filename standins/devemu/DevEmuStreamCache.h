#pragma once
// Encoded loops shared by every stream: one per (size, fps, GOP, codec,
// marker, and for scenes the name drawn in), encoded once on first use;
// G.711 audio blocks of a tone likewise.

#include "DevEmuTypes.h"
#include "StreamGenerator.h"

#include <memory>
#include <mutex>
#include <tuple>

struct SDevEmuVideoLoop {
    EDevEmuCodec codec = EDevEmuCodec::H264;    // H.264 when no H.265 encoder exists
    std::vector<SAccessUnit> units;
};

class CDevEmuStreamCache {
public:
    static CDevEmuStreamCache& Instance();

    // Null when no encoder could make the loop. A scene shows the title.
    std::shared_ptr<const SDevEmuVideoLoop> Video(const SDevEmuStreamSpec& spec, int deviceId,
                                                 int channel, int stream,
                                                 EDevEmuPicture picture = EDevEmuPicture::Marker,
                                                 const QString& title = QString());
    // One second of a 1 kHz tone at 8000 samples/s, cut into 40 ms blocks.
    std::shared_ptr<const std::vector<std::vector<uint8_t>>> Audio(EDevEmuAudio law);
    static bool HasEncoder(EDevEmuCodec codec);

private:
    using VideoKey = std::tuple<int, int, int, int, int, int, int, int, int, QString>;
    std::mutex m_mutex;   // guards both maps; held while encoding so each loop is made once
    std::map<VideoKey, std::shared_ptr<const SDevEmuVideoLoop>> m_video;
    std::map<int, std::shared_ptr<const std::vector<std::vector<uint8_t>>>> m_audio;
};
