/*
 * Stands up the whole application inside the process-wide ZorApp singleton for tests. startApp
 * opens the screen, hands fresh menu, buttons, viewer and catalogue objects to the singleton, and
 * then wraps it in a ZorInput dispatcher. The add* helpers write a file under MAG and also push a
 * matching entry straight into the catalogue's lists, so a test decides exactly what the lists
 * hold. Events are built by hand as SDL_Event values and sent through input->dispatch, without
 * going through SDL's event queue. TearDown frees what startApp created before the base class
 * replaces the singleton and quits SDL.
 */
#include "support/app_fixture.h"

#include <cstring>

#include "app/app.h"
#include "catalogue/file.h"
#include "ui/buttons.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

namespace fixture {

void AppTest::SetUp() {
  ScreenTest::SetUp();
  // SDL's ticks start again with every SDL_Init; a pacing tick from an earlier test would stall.
  slideNextTick = 0;
}

void AppTest::TearDown() {
  ZorApp& app = ZorApp::instance();
  // The viewer's current picture is freed by hand while the gallery pointer can still reach it,
  // before the gallery itself is deleted.
  if (app.gallery && app.gallery->picture) SDL_FreeSurface(app.gallery->picture);
  delete app.gallery;
  delete app.menu;
  delete app.buttons;
  delete app.catalogue;
  // The dispatcher is dropped before ScreenTest::TearDown replaces the ZorApp singleton it was
  // built around.
  input.reset();
  ScreenTest::TearDown();
}

void AppTest::startApp() {
  startScreen();
  ZorApp& app = ZorApp::instance();
  app.menu = new ZorMenu();
  app.buttons = new ZorButtons();
  app.gallery = new ZorGallery();
  app.catalogue = new ZorFile();
  // Created last, once every part of the app is in place.
  input = std::make_unique<ZorInput>(app);
}

void AppTest::addArtist(const std::string& section, const std::string& name) {
  // The entry carries an absolute path, because MAG lies inside the temporary working directory.
  // No folder is created for the artist.
  catalogue().artistEntries.push_back(ZorArtistEntry{section, name, mag() + "/" + section + "/" + name});
}

std::string AppTest::addWork(const std::string& section, const std::string& artist, const std::string& name,
                             int width, int height, Rgb colour) {
  addPicture(mag(), section, artist, name, width, height, colour);
  const std::string path = mag() + "/" + section + "/" + artist + "/" + name;
  catalogue().artEntries.push_back(ZorArtEntry{section, artist, name, path});
  return path;
}

std::string AppTest::addTextWork(const std::string& section, const std::string& artist, const std::string& name) {
  const std::string folder = mag() + "/" + section + "/" + artist;
  makeDirs(folder);
  writeFile(folder + "/" + name, "not a picture, just words\n");
  catalogue().artEntries.push_back(ZorArtEntry{section, artist, name, folder + "/" + name});
  return folder + "/" + name;
}

std::string AppTest::addTwoToneWork(const std::string& section, const std::string& artist, const std::string& name,
                                    int width, int height, Rgb colour, int bottomRows, Rgb bottomColour) {
  const std::string folder = mag() + "/" + section + "/" + artist;
  makeDirs(folder);
  const std::string path = folder + "/" + name;
  // A 24-bit surface with red in the lowest byte, like the shared solid helper. The bottom band is
  // then painted over the full fill.
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xff, 0xff00, 0xff0000, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
  // For example, height 100 and bottomRows 10 give a band starting at y 90 that is 10 rows tall.
  SDL_Rect bottom{0, Sint16(height - bottomRows), Uint16(width), Uint16(bottomRows)};
  SDL_FillRect(s, &bottom, SDL_MapRGB(s->format, bottomColour.r, bottomColour.g, bottomColour.b));
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
  catalogue().artEntries.push_back(ZorArtEntry{section, artist, name, path});
  return path;
}

namespace {
SDL_Event buttonEvent(Uint8 type, Uint8 state, int x, int y, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.button = button;
  event.button.state = state;
  event.button.x = Uint16(x);
  event.button.y = Uint16(y);
  return event;
}
}  // namespace

void AppTest::click(int x, int y, Uint8 button) {
  // Only a button-down is sent; a test that needs the release calls release separately. The wheel
  // helpers reuse this path with the wheel buttons, because SDL 1.2 reports wheel steps as button
  // presses.
  input->dispatch(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_PRESSED, x, y, button));
}

void AppTest::release(int x, int y, Uint8 button) {
  input->dispatch(buttonEvent(SDL_MOUSEBUTTONUP, SDL_RELEASED, x, y, button));
}

void AppTest::key(SDLKey symbol) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  // Only the symbol is set; modifiers and unicode stay zero from the value-initialised event.
  event.key.keysym.sym = symbol;
  input->dispatch(event);
}

void AppTest::motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = Uint16(x);
  event.motion.y = Uint16(y);
  input->dispatch(event);
}

void AppTest::openArtist(Point tab, int line) {
  click(tab);
  click(kListX + 100, kFirstLineY + kLinePitch * line + kCellHeight / 2);
}

void AppTest::openItem(int line) { click(kListX + 100, kFirstLineY + kLinePitch * line + kCellHeight / 2); }

SDL_Surface* AppTest::surface() const { return ZorApp::instance().screen->surface; }

Rgb AppTest::cellColour(int lineY, int index) const {
  // Samples the centre of the cell. For example, index 2 on a line at y 186 reads pixel (190 + 64
  // + 16, 186 + 14) = (270, 200).
  return pixel(kListX + kCellWidth * index + kCellWidth / 2, lineY + kCellHeight / 2);
}

std::vector<Uint32> AppTest::snapshot() const {
  SDL_Surface* s = surface();
  SDL_LockSurface(s);
  // Sized from pitch rather than width, so row padding is copied too. Two snapshots compare equal
  // only if the whole pixel buffer matches.
  std::vector<Uint32> pixels(std::size_t(s->pitch) * s->h / sizeof(Uint32));
  std::memcpy(pixels.data(), s->pixels, pixels.size() * sizeof(Uint32));
  SDL_UnlockSurface(s);
  return pixels;
}

ZorMenu& AppTest::menu() const { return *ZorApp::instance().menu; }
ZorGallery& AppTest::gallery() const { return *ZorApp::instance().gallery; }
ZorFile& AppTest::catalogue() const { return *ZorApp::instance().catalogue; }

}  // namespace fixture
