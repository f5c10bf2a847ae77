#pragma once
#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/file.h"

class ZorGallery;
class ZorLoadingScreen;
class ZorMenu;
class ZorScreen;

namespace striplayout {
constexpr int kLeft = 205;          // first thumbnail's x at scroll 0
constexpr int kRight = 820;         // thumbnails end (gap included) at most here
constexpr int kGap = 20;            // gap after each thumbnail, and the scroll step
constexpr int kTop = 700;
constexpr int kBottom = 750;
constexpr int kHoverLeft = 206, kHoverRight = 799;  // inclusive
constexpr int kHoverTop = 700, kHoverBottom = 1100;  // exclusive
constexpr int kForwardSlack = 5;
constexpr int kThumbLandscapeWidth = 40, kPreviewLandscapeWidth = 300;
constexpr int kThumbPortraitHeight = 50, kPreviewPortraitHeight = 400;
}  // namespace striplayout

// One loaded picture of the issue: its thumbnail and its preview.
class ZorPreviewContainer {
 public:
  ZorPreviewContainer(SDL_Surface* thumbnail, SDL_Surface* preview, std::string path)
      : thumbnail(thumbnail), preview(preview), path(std::move(path)) {}
  virtual ~ZorPreviewContainer();

  bool visible = false;
  SDL_Surface* thumbnail = nullptr;
  SDL_Surface* preview = nullptr;
  std::string path;
};

// The content model (a thumbnail and a preview of every picture) and the preview strip.
class ZorMagazine {
 public:
  ZorMagazine(const ZorFile& catalogue, ZorGallery& gallery, ZorLoadingScreen& loadingScreen, ZorMenu& menu,
              ZorScreen& screen);

  // Loads every picture of "ASCII" and "HIRES" on a pool of worker threads, commits them in
  // catalogue order with the progress, then stops the loading screen.
  bool build();
  // Loads one picture on the calling thread and appends it.
  bool addPicture(const std::string& picturePath);

  bool layoutStrip(bool noPresent);
  void hover(int x, int y);
  bool click(int x, int y);
  bool scrollBack();
  bool scrollForward();
  bool showPreview(int index, int x, int y);
  void drawPreview(SDL_Surface* picture, int x, int top);
  void restoreView();
  // The mouse left the strip's band: a preview shown by hovering is removed.
  void leaveBand();

  bool previewShown = false;
  bool pictureOpened = false;
  bool ready = false;
  int openedIndex = -1;
  int layoutX = 0;
  int scrollOffset = 0;
  ZorGallery& gallery;
  ZorLoadingScreen& loadingScreen;
  ZorMenu& menu;
  ZorScreen& screen;
  std::vector<std::unique_ptr<ZorPreviewContainer>> previews;
  std::vector<ZorArtEntry> items;
};

// Thumbnail and preview sizes of a w x h picture: the scaled product truncated, at least 1.
struct ScaledSizes {
  int thumbWidth, thumbHeight, previewWidth, previewHeight;
};
ScaledSizes scaledSizes(int width, int height);

// A picture file loaded, converted to `format` (no alpha) and scaled to its thumbnail and
// preview. Safe on any thread once IMG_Init has run; GIF and XPM decodes are serialised.
struct ScaledPicture {
  SDL_Surface* thumbnail = nullptr;
  SDL_Surface* preview = nullptr;
};
// Memory one thread reuses from picture to picture: the file's bytes while it decodes, then
// the full-size converted picture. Grown only, which spares the allocation and the page
// faults of each picture.
struct DecodeBuffers {
  std::vector<Uint32> memory;
};
bool loadScaledPicture(const std::string& path, const SDL_PixelFormat* format, ScaledPicture& result,
                       DecodeBuffers* buffers = nullptr);
// The picture file decoded by SDL_image as IMG_Load does (the type taken from the contents,
// the name's extension as the hint), from its bytes read in one go into `memory`: a decoder's
// many small reads then cost no calls. Null when the file cannot be read or decoded.
SDL_Surface* loadPictureFile(const std::string& path, std::vector<Uint32>& memory);
// `source` zoomed with smoothing to exactly width x height; null on failure.
SDL_Surface* zoomToSize(SDL_Surface* source, int width, int height);
