#include "viewer/gallery.h"

bool ZorGallery::collectPictures() { return true; }
bool ZorGallery::openAt(int, int) { return false; }
bool ZorGallery::page(int, int) { return false; }
bool ZorGallery::showFramed(const std::string&) { return false; }
bool ZorGallery::showFullScreen(const std::string&) { return false; }
bool ZorGallery::slideIn(const std::string&) { return false; }
bool ZorGallery::scrollUp() { return false; }
bool ZorGallery::scrollDown() { return false; }
bool ZorGallery::toggleFullScreen(int, int) { return false; }
bool ZorGallery::redraw() { return false; }
