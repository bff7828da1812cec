#pragma once
// The bitmap font of the emulated cameras' on-screen text: printable ASCII
// in cells of 5 x 9 dots (7 above the base line, 2 below), drawn by the
// picture generator without any font file or text library.

#include <cstdint>
#include <string>

class COsdFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 9;
    static constexpr int kAdvance = kGlyphWidth + 1;    // a dot of space between letters
    static constexpr int kLineHeight = kGlyphHeight + 1;

    // Whether the dot at (column, row) of a character's glyph is set; a
    // character outside printable ASCII draws as '?'.
    static bool Dot(char32_t character, int column, int row);
    // The characters of UTF-8 text, one per code point (bad bytes read as '?').
    static std::u32string Decode(const std::string& utf8);
    // Width in dots of a line of text, without the trailing space.
    static int Width(const std::u32string& text);
};
