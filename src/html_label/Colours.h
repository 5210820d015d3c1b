#pragma once

// Colours of an HTMLLabel document, its three-dimensional frames and its tiled background.
//
// A colour is a packed value: red + 256 x green + 65536 x blue (pure red 255, pure blue
// 255 x 65536). Two system colours stand for the desktop's button face and button shadow; they
// are resolved only when drawn, from the window's palette.

#include "html_label/Surface.h"

#include <QString>

#include <optional>

namespace html {

inline constexpr qint32 kColourBlack = 0;
inline constexpr qint32 kColourWhite = 0xFFFFFF;
inline constexpr qint32 kColourBlue = 0xFF0000; // blue in the third byte
inline constexpr qint32 kSystemButtonFace = qint32(0x8000000Fu);
inline constexpr qint32 kSystemButtonShadow = qint32(0x80000010u);

inline constexpr qint32 packedColour(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
inline constexpr bool isSystemColour(qint32 colour) { return (quint32(colour) & 0x80000000u) != 0; }

// The colour of one of the sixteen HTML 4.01 colour names, matched whole and in lower case
// ("teal", "TEAL"); any other text is black ("grey", " red", "Dark Red").
qint32 mlngColorValue(const QString &name);

// The colour of an attribute value (BODY BGCOLOR, TEXT, LINK; FONT COLOR). With the "#"s removed,
// a value of hexadecimal digits only is cut into three slices: the first two digits red, the
// third and fourth green, the last two blue ("#abc" is red 0xab, green 0x0c, blue 0xbc); any
// other value is a colour name, "#" included ("#Red" is black). A value of fewer than three
// digits leaves a slice empty: nothing, which ends the interpretation of its element.
std::optional<qint32> colourOfAttribute(const QString &value);

// A frame drawn with four lines: sunken (pressed into the page) has the shadow at the top and
// left and the highlight at the right and bottom; raised the other way round. The highlight is
// white, or the button face when the background itself is exactly white.
void mDrawBorder3D(DrawingSurface &surface, qint32 backColour, bool sunken, int left, int top, int right,
                   int bottom);

// Tiles the picture that source names over the whole surface, the first row starting at or above
// the top, moved up by offset modulo the picture's height so that the pattern scrolls with the
// document. No picture, or one 0 pixels wide or high: nothing is drawn.
void mDrawBackground(DrawingSurface &surface, const QString &source, int offset);

} // namespace html
