#pragma once

#include <QString>

// Settings an installation fixes when the program is built (CMake cache variables VELMORA_WEBSITE,
// VELMORA_CONTACT, VELMORA_SPLASH_CAPTION and VELMORA_SPLASH_PICTURE), not stored anywhere the
// user could change them.
namespace velmora::installation {

// The maker's web page, opened by the start menu's banner and the splash window.
QString makerWebsite();
// The maker's contact address (the information window's "mailto:" link).
QString makerContact();
// The caption of the splash window.
QString splashCaption();
// The splash window's picture, compiled in from the file the installation names.
QString splashPicture();

} // namespace velmora::installation
