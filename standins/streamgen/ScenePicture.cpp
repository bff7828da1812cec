/*
 * Makes a camera-like picture in layers. The constructor picks a scene, draws its still part once
 * into planes of its own and works out where the captions go. Draw then copies those planes out
 * and adds the moving things, the captions and the marker, in that order. It changes no member, so
 * pictures can be drawn in any order.
 */
#include "ScenePicture.h"

#include "OsdFont.h"
#include "ShopScene.h"
#include "StreetScene.h"
#include "YardScene.h"

#include <algorithm>
#include <cstring>

namespace {

const SRgb kCaption{245, 245, 245};

// Neighbouring channels of a device show different kinds of place: for device 1, channels 0, 1 and
// 2 give shop, yard and street. The seed sets the details within the kind.
std::unique_ptr<CScene> SceneFor(uint32_t device, uint32_t channel) {
    const uint32_t seed = device * 131u + channel;
    switch ((device + channel) % 3) {
    case 0: return std::make_unique<CStreetScene>(seed);
    case 1: return std::make_unique<CShopScene>(seed);
    default: return std::make_unique<CYardScene>(seed);
    }
}

// The largest whole dot size up to `wanted` at which text fits into `room`
// pixels; text too long even at one pixel a dot is cut and ends in "..".
int FitText(std::u32string& text, int room, int wanted) {
    for (int dot = wanted; dot > 1; --dot)
        if (COsdFont::Width(text) * dot <= room) return dot;
    // Reached when no dot size above 1 fits, or when wanted is 1 already. Room is kept for the
    // dots while cutting; if even they are too wide, they alone remain.
    if (COsdFont::Width(text) > room) {
        while (!text.empty() && COsdFont::Width(text + U"..") > room) text.pop_back();
        text += U"..";
    }
    return 1;
}

// Channels count from 0 but are shown from 1, with at least two digits: 0 gives "CH 01", 9 gives
// "CH 10".
std::u32string ChannelCaption(uint32_t channel) {
    const std::string number = std::to_string(channel + 1);
    return COsdFont::Decode("CH " + std::string(number.size() < 2 ? "0" : "") + number);
}

}  // namespace

CScenePicture::CScenePicture(const SSceneSettings& settings)
    : m_settings(settings), m_scene(SceneFor(settings.device, settings.channel)) {
    DrawStill();
    PlaceCaptions();
}

// Defined here, where CScene is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
CScenePicture::~CScenePicture() = default;

void CScenePicture::DrawStill() {
    const int w = m_settings.width, h = m_settings.height;
    // Starts from video black, luma 16 with neutral chroma 128. The planes have no padding, so
    // their strides are the width and half of it.
    m_y.assign(size_t(w) * size_t(h), 16);
    m_u.assign(size_t(w / 2) * size_t(h / 2), 128);
    m_v.assign(size_t(w / 2) * size_t(h / 2), 128);
    CPictureCanvas canvas({m_y.data(), m_u.data(), m_v.data(), w, w / 2, w / 2, w, h});
    CSceneCanvas scene(canvas);
    m_scene->DrawStill(scene);
}

// The device's name at the bottom left, the channel at the top right, as a
// camera's on-screen display puts them; the marker's corner stays free.
void CScenePicture::PlaceCaptions() {
    const int w = m_settings.width, h = m_settings.height;
    const int wanted = std::max(1, h / 144);
    const int margin = std::max(2, h / 48);
    m_title.text = COsdFont::Decode(m_settings.title);
    // The title may only use the space left of the marker block, less a margin on either side. At
    // a height of 288 the wanted dot is 2 pixels and the margin 6.
    m_title.dot = FitText(m_title.text, CPictureMarker::Corner(w, h).x - 2 * margin, wanted);
    m_title.left = margin;
    m_title.top = h - margin - COsdFont::kGlyphHeight * m_title.dot;
    m_channel.text = ChannelCaption(m_settings.channel);
    m_channel.dot = FitText(m_channel.text, w - 2 * margin, wanted);
    m_channel.left = w - margin - COsdFont::Width(m_channel.text) * m_channel.dot;
    m_channel.top = margin;
}

void CScenePicture::Draw(int frame, const SPictureMarker& marker, const SYuvPlanes& planes) const {
    const int w = m_settings.width, h = m_settings.height;
    // Copied row by row because the target's strides may be wider than its rows.
    for (int row = 0; row < h; ++row)
        std::memcpy(planes.y + row * planes.yStride, m_y.data() + size_t(row) * size_t(w), size_t(w));
    for (int row = 0; row < h / 2; ++row) {
        std::memcpy(planes.u + row * planes.uStride, m_u.data() + size_t(row) * size_t(w / 2), size_t(w / 2));
        std::memcpy(planes.v + row * planes.vStride, m_v.data() + size_t(row) * size_t(w / 2), size_t(w / 2));
    }
    CPictureCanvas canvas(planes);
    CSceneCanvas scene(canvas);
    m_scene->DrawMoving(scene, SLoopTime{frame, m_settings.frameCount, m_settings.fps});
    // The captions over whatever passes them.
    for (const SCaption* caption : {&m_title, &m_channel})
        canvas.DrawText(caption->left, caption->top, caption->dot, caption->text, kCaption, true);
    // Black and white cells without colour, as the marker reader expects.
    const SMarkerCorner corner = CPictureMarker::Corner(w, h);
    // Drawn last, so that neither a moving figure nor a caption can cover a cell.
    CPictureMarker::DrawLuma(marker, planes.y + corner.y * planes.yStride + corner.x, planes.yStride, corner.width,
                             corner.height);
    // Clears chroma from the block's corner to the picture's right and bottom edges. Halving
    // rounds down, so a chroma sample shared with the block's first column or row is cleared too.
    for (int row = corner.y / 2; row < h / 2; ++row) {
        std::memset(planes.u + row * planes.uStride + corner.x / 2, 128, size_t(w / 2 - corner.x / 2));
        std::memset(planes.v + row * planes.vStride + corner.x / 2, 128, size_t(w / 2 - corner.x / 2));
    }
}
