#include "ui/menu.h"

#include "ui/regions.h"

ZorMenu::ZorMenu() { RegionRegistry::instance().registerFixedRegions(); }
bool ZorMenu::showSectionList(int, int, int, bool) { return false; }
bool ZorMenu::showItemList(int, int, int, bool) { return false; }
bool ZorMenu::scrollActiveList(int, int, int) { return false; }
std::string upperCased(const std::string& text) { return text; }
std::string itemLabel(const std::string& fileName) { return fileName; }
