#pragma once

class ZorGallery;
class ZorMagazine;
class ZorFile;
class ZorLoadingScreen;
class ZorMusic;
class ZorButtons;
class ZorMenu;
class ZorScreen;

// The application object: owns one of each subsystem for the whole run.
struct ZorApp {
  static ZorApp& instance();

  int catalogueCount;
  ZorGallery* gallery;
  ZorMagazine* magazine;
  ZorFile* catalogue;
  ZorLoadingScreen* loadingScreen;
  ZorMusic* music;
  ZorButtons* buttons;
  ZorMenu* menu;
  ZorScreen* screen;
};

// The start-up steps, in the order runViewer takes them.
void initVideo(bool fullScreen);
bool initAudio();
void initCatalogue();
bool initContent();

// The whole viewer: question, start-up and event loop. Never returns.
[[noreturn]] void runViewer();
