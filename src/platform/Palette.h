#pragma once

#include <QColor>

// Every colour the program paints with, named once: the windows (through kit/Look and the field
// conventions), the print templates and the chart painter take them from here. A colour written
// as a literal anywhere else fails scripts/check-colours.sh.
namespace velmora::palette {

// Window grounds, boxes and text.
inline constexpr QColor kSteelBlue(0x40, 0x8A, 0xB3);    // window gradients, top
inline constexpr QColor kLightBlue(0xBB, 0xCF, 0xE0);    // fields behind tiles and panels
inline constexpr QColor kPictureBlue(0x42, 0x7A, 0xA8);  // the blue of the program's pictures
inline constexpr QColor kDarkBlue(0x1F, 0x4E, 0x79);     // text on light grounds, dark bars
inline constexpr QColor kBoxBorder(0x9D, 0xB9, 0xD3);    // border of the white boxes
inline constexpr QColor kCaptionBrown(0x80, 0x40, 0x00); // captions above the card fields
inline constexpr QColor kFileBrown(0x7B, 0x3F, 0x00);    // captions of the attachment window
inline constexpr QColor kPositionBlue(0x1F, 0x3F, 0x5F); // lblPosizione, the card status line
inline constexpr QColor kStatusBlue(0x1F, 0x3F, 0x6F);   // the statistics' status line
inline constexpr QColor kDarkCyan(0x00, 0x8B, 0x8B);     // "please wait" of the searches and summary
inline constexpr QColor kCrimson(0xDC, 0x14, 0x3C);      // list banners' count, help topic title
inline constexpr QColor kExpiredRed(0xD1, 0x3B, 0x2E);   // expiry list banners, "no webcam"
inline constexpr QColor kDarkRed(0x8B, 0x00, 0x00);      // the values of the summary's header
inline constexpr QColor kSlateBlue(0x6A, 0x5A, 0xCD);    // the statistics' title
inline constexpr QColor kLightGrey(0xD3, 0xD3, 0xD3);    // the export windows' ground
inline constexpr QColor kPaleBlue(0xE6, 0xEE, 0xF6);     // every other row of the export grids

// The check-in strip panStato: the ground of each level and the text written on it.
inline constexpr QColor kStatusGreen(0x2E, 0x7D, 0x32); // VERDE
inline constexpr QColor kStatusAmber(0xF9, 0xC2, 0x2E); // GIALLO
inline constexpr QColor kStatusRed(0xC6, 0x28, 0x28);   // ROSSO
inline constexpr QColor kStatusInk(0x1A, 0x1A, 0x1A);   // text on the amber ground

// Input fields.
inline constexpr QColor kWhite(0xFF, 0xFF, 0xFF);
inline constexpr QColor kAliceBlue(0xF0, 0xF8, 0xFF);  // fields at rest
inline constexpr QColor kBeige(0xF5, 0xF5, 0xDC);      // the shooter's name at rest
inline constexpr QColor kYellow(0xFF, 0xFF, 0x00);     // the field with the focus
inline constexpr QColor kSkyBlue(0x87, 0xCE, 0xEB);    // border of the highlighted fields
inline constexpr QColor kFrameBlue(0x7F, 0x9D, 0xB9);  // border of the register's framed fields
inline constexpr QColor kSandyBrown(0xF4, 0xA4, 0x60); // the register's paid mark

// Links of the help and information windows.
inline constexpr QColor kLinkBlue(0x00, 0x00, 0x8B);   // at rest
inline constexpr QColor kLinkOrange(0xFF, 0xA5, 0x00); // while pressed

// Print templates.
inline constexpr QColor kRoyalBlue(0x41, 0x69, 0xE1);      // card and register title bars
inline constexpr QColor kBisque(0xFF, 0xE4, 0xC4);         // the register sheet's provisions
inline constexpr QColor kLightSteelBlue(0xB0, 0xC4, 0xDE); // the weapon card's title bar
inline constexpr QColor kLavender(0xE6, 0xE6, 0xFA);       // the weapon card's notes bar
inline constexpr QColor kGold(0xFF, 0xD7, 0x00);           // the weapon card's foot
inline constexpr QColor kSlateGrey(0x70, 0x80, 0x90);      // list prints' title and foot bars
inline constexpr QColor kAccentOrange(0xE8, 0x86, 0x2A);   // the pictures' accent: the membership card's stripe

// The chart painter.
inline constexpr QColor kChartWall(0xF4, 0xF6, 0xFA);
inline constexpr QColor kChartWallEdge(0x90, 0x98, 0xA8);
inline constexpr QColor kChartGrid(0xC8, 0xCE, 0xD8);
inline constexpr QColor kChartMarkFill(0xFF, 0xFF, 0xE1);
inline constexpr QColor kChartTitle(0xD0, 0x44, 0x98);
inline constexpr QColor kChartFoot(0x72, 0x94, 0xF9);
// The bars and slices of the monthly chart, January to December.
inline constexpr QColor kMonthColours[12] = {
    {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0xFF, 0xE4, 0xC4}, {0xFF, 0x00, 0xFF},
    {0xC0, 0xDC, 0xC0}, {0xFF, 0xFF, 0x00}, {0x00, 0xFF, 0x00}, {0xC0, 0xC0, 0xC0},
    {0xF0, 0xFB, 0xFF}, {0x87, 0xCE, 0xEB}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00},
};

} // namespace velmora::palette
