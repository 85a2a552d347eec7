#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace velmora {

// A Code 128 symbol as libzint lays it out. The bars are in modules, x from the symbol's left
// edge, y and height as fractions of the bar height, so a print scales them to any module width
// and height and paints them as rectangles: vectors stay sharp at any printer resolution.
struct Code128
{
    QList<QRectF> bars = {};
    int modules = 0; // the symbol's width, quiet zones left out
};

// The quiet zone Code 128 asks for on either side of the symbol, in modules.
inline constexpr int kCode128QuietModules = 10;

// The symbol of `text` as it is, every character sent to the encoder; nullopt when the text is
// empty, holds a character outside printable ASCII (32 to 126, which a barcode reader typing on
// any keyboard layout can give back), or the encoder refuses it.
std::optional<Code128> code128(const QString &text);

} // namespace velmora
