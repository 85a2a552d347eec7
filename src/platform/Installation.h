#pragma once

#include <QString>

// Settings an installation fixes when the program is built (CMake cache variables
// VELMORA_WEBSITE and VELMORA_CONTACT), not stored anywhere the user could change them.
namespace velmora::installation {

// The maker's web page, opened by the start menu's banner and the information windows.
QString makerWebsite();
// The maker's contact address (for "mailto:" links).
QString makerContact();

} // namespace velmora::installation
