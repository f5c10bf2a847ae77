#include "catalogue/magazine.h"

ZorPreviewContainer::~ZorPreviewContainer() = default;

ZorMagazine::ZorMagazine(const ZorFile& catalogue, ZorGallery& gallery, ZorLoadingScreen& loadingScreen,
                         ZorMenu& menu, ZorScreen& screen)
    : gallery(gallery), loadingScreen(loadingScreen), menu(menu), screen(screen), items(catalogue.artEntries) {}
bool ZorMagazine::build() { return true; }
bool ZorMagazine::addPicture(const std::string&) { return false; }
ScaledSizes scaledSizes(int, int) { return {1, 1, 1, 1}; }
