#pragma once
// The pictures of an emulated camera that look like one: a street, a shop or
// a yard (chosen by device and channel) with things moving in it, the
// device's name and the channel in the corners, and the marker of the
// picture in a small block at the bottom right, where CPictureMarker reads it.

#include "PictureCanvas.h"
#include "PictureMarker.h"

#include <memory>
#include <string>
#include <vector>

struct SSceneSettings {
    int width = 352;          // even
    int height = 288;         // even
    int fps = 25;
    int frameCount = 50;      // length of the loop the motion fits into
    uint32_t device = 0;      // with channel, chooses the place and its colours
    uint32_t channel = 0;
    std::string title;        // UTF-8, the device's name
};

class CScene;

class CScenePicture {
public:
    explicit CScenePicture(const SSceneSettings& settings);
    ~CScenePicture();

    // Draws the loop's picture `frame` with `marker` into the planes, which
    // are of the settings' size.
    void Draw(int frame, const SPictureMarker& marker, const SYuvPlanes& planes) const;

private:
    struct SCaption {
        std::u32string text;
        int left = 0, top = 0;
        int dot = 1;                      // pixels a dot of the font
    };
    void DrawStill();
    void PlaceCaptions();

    SSceneSettings m_settings;
    std::unique_ptr<CScene> m_scene;
    std::vector<uint8_t> m_y, m_u, m_v;   // what stands still
    SCaption m_title, m_channel;
};
