#pragma once
// Fixed paths of an issue, relative to the working directory (resolvePath makes them absolute).

namespace layout {
constexpr const char* kMagazine = "MAG";
constexpr const char* kBackground = "MAG/zorResources/Images/zor.jpg";
constexpr const char* kLoadingPicture = "MAG/zorResources/Images/loading.png";
constexpr const char* kButtonUp = "MAG/zorResources/Images/btn_up.png";
constexpr const char* kButtonDown = "MAG/zorResources/Images/btn_down.png";
constexpr const char* kButtonLeft = "MAG/zorResources/Images/btn_left.png";
constexpr const char* kButtonRight = "MAG/zorResources/Images/btn_right.png";
constexpr const char* kLargeFont = "MAG/zorResources/Fonts/275.bmp";
constexpr const char* kSmallFont = "MAG/zorResources/Fonts/164.bmp";
constexpr const char* kInfoPicture = "MAG/INFO/zor.png";

// Folders directly inside MAG that are not sections, and files inside artist folders
// that are not works.
constexpr const char* kResourcesFolder = "zorResources";
constexpr const char* kInfoFolder = "INFO";
constexpr const char* kThumbsDb = "Thumbs.db";
constexpr const char* kDesktopIni = "Desktop.ini";

constexpr const char* kAsciiSection = "ASCII";
constexpr const char* kHiresSection = "HIRES";
constexpr const char* kMusicSection = "MUSIC";
}  // namespace layout
