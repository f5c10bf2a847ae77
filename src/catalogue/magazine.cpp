#include "catalogue/magazine.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>
#include <SDL/SDL_thread.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "catalogue/layout.h"
#include "loading/loading_screen.h"
#include "ui/screen.h"

namespace {

constexpr unsigned kMaxWorkers = 4;

// The GIF and XPM decoders of the image library keep global state.
std::mutex& unsafeDecoderMutex() {
  static std::mutex mutex;
  return mutex;
}

bool isSerialFormat(const char* head, size_t size) {
  return (size >= 4 && std::memcmp(head, "GIF8", 4) == 0) || (size >= 9 && std::memcmp(head, "/* XPM */", 9) == 0);
}

// Opened without blocking, so a named pipe among the works cannot stall the build.
int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

bool needsSerialDecode(const std::string& path) {
  const int fd = openForReading(path);
  if (fd < 0) return false;
  char head[9] = {};
  const ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  return got > 0 && isSerialFormat(head, size_t(got));
}

// The whole of a regular file into `memory` (grown only, so a reused buffer costs nothing new).
bool readWholeFile(const std::string& path, std::vector<Uint32>& memory, size_t& length) {
  length = 0;
  const int fd = openForReading(path);
  if (fd < 0) return false;
  struct stat info {};
  const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= INT_MAX;
  if (ok) {
    const size_t size = size_t(info.st_size);
    const size_t words = (size + sizeof(Uint32) - 1) / sizeof(Uint32);
    if (memory.size() < words) {
      memory.clear();  // nothing to copy over
      memory.resize(words);
    }
    char* bytes = reinterpret_cast<char*>(memory.data());
    while (length < size) {
      const ssize_t n = ::read(fd, bytes + length, size - length);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // shorter than it said: decode what is there
      length += size_t(n);
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

SDL_Surface* loadPictureFile(const std::string& path, std::vector<Uint32>& memory) {
  size_t length = 0;
  if (!readWholeFile(path, memory, length) || length == 0) return nullptr;
  const char* file = reinterpret_cast<const char*>(memory.data());
  // IMG_Load's hint: whatever follows the path's last dot.
  const char* dot = std::strrchr(path.c_str(), '.');
  std::string hint = dot ? dot + 1 : "";
  char* type = dot ? &hint[0] : nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(file, int(length));
  if (!source) return nullptr;
  std::unique_lock<std::mutex> serial(unsafeDecoderMutex(), std::defer_lock);
  if (isSerialFormat(file, length)) serial.lock();
  return IMG_LoadTyped_RW(source, 1, type);
}

namespace {

// The zoom rounds source * factor to the nearest pixel: give it a factor that lands on `target`.
double factorFor(int source, int target) {
  double factor = double(target) / source;
  while (int(std::floor(source * factor + 0.5)) > target) factor = std::nextafter(factor, 0.0);
  while (int(std::floor(source * factor + 0.5)) < target) factor = std::nextafter(factor, 2.0 * factor + 1.0);
  return factor;
}

bool hasByteChannels(const SDL_PixelFormat* f) {
  return f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && f->Rshift % 8 == 0 && f->Gshift % 8 == 0 &&
         f->Bshift % 8 == 0;
}

// Rows of `bytes`-byte pixels whose red, green and blue stand at byte offsets R, G, B, into
// 32-bit pixels ordered 0x00RRGGBB. Fixed offsets let the compiler vectorise the loop.
template <int bytes, int R, int G, int B>
void convertRows(SDL_Surface* source, SDL_Surface* out) {
  for (int y = 0; y < source->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < source->w; ++x, in += bytes) {
      row[x] = Uint32(in[R]) << 16 | Uint32(in[G]) << 8 | Uint32(in[B]);
    }
  }
}

// The library's general 24/32 to 32-bit blit takes pixels apart channel by channel, which
// costs as much as a quarter of a JPEG decode; for 8-bit channels a shift per channel does.
// Written into `scratch` when given (reused from picture to picture, which spares the
// allocation and page faults of a full-size picture each time).
// A 32-bit surface of `source`'s size in `target`'s channel layout, without alpha: in `scratch`
// when given (grown only: a resize down and up again would clear the memory each time).
SDL_Surface* convertedSurface(const SDL_Surface* source, const SDL_PixelFormat* target,
                              std::vector<Uint32>* scratch) {
  if (!scratch) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, source->w, source->h, 32, target->Rmask, target->Gmask,
                                target->Bmask, 0);
  }
  const size_t pixels = size_t(source->w) * size_t(source->h);
  if (scratch->size() < pixels) {
    scratch->clear();  // nothing to copy over
    scratch->resize(pixels);
  }
  return SDL_CreateRGBSurfaceFrom(scratch->data(), source->w, source->h, 32, source->w * 4, target->Rmask,
                                  target->Gmask, target->Bmask, 0);
}

SDL_Surface* convertByteChannels(SDL_Surface* source, const SDL_PixelFormat* target, std::vector<Uint32>* scratch) {
  SDL_Surface* out = convertedSurface(source, target, scratch);
  if (!out) return nullptr;
  SDL_LockSurface(source);
  const SDL_PixelFormat* from = source->format;
  const bool screenOrder = target->Rshift == 16 && target->Gshift == 8 && target->Bshift == 0;
  const int bytes = from->BytesPerPixel;
  if (screenOrder && from->Rshift == 0 && from->Gshift == 8 && from->Bshift == 16) {
    // R, G, B in byte order: the decoders' usual layout (JPEG, PNG with or without alpha).
    if (bytes == 3) convertRows<3, 0, 1, 2>(source, out);
    else convertRows<4, 0, 1, 2>(source, out);
  } else if (screenOrder && bytes == 3 && from->Rshift == 16 && from->Gshift == 8 && from->Bshift == 0) {
    convertRows<3, 2, 1, 0>(source, out);  // B, G, R: 24-bit BMP
  } else {
    for (int y = 0; y < source->h; ++y) {
      const Uint8* in = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < source->w; ++x, in += bytes) {
        const Uint32 v = Uint32(in[0]) | Uint32(in[1]) << 8 | Uint32(in[2]) << 16;
        row[x] = ((v >> from->Rshift) & 0xff) << target->Rshift | ((v >> from->Gshift) & 0xff) << target->Gshift |
                 ((v >> from->Bshift) & 0xff) << target->Bshift;
      }
    }
  }
  SDL_UnlockSurface(source);
  return out;
}

// Paletted pixels through a table of their colours in the target layout. Like the library's
// own 8-bit blit, but into `scratch`: a picture's worth of fresh memory less for each worker.
SDL_Surface* convertPaletted(SDL_Surface* source, const SDL_PixelFormat* target, std::vector<Uint32>* scratch) {
  SDL_Surface* out = convertedSurface(source, target, scratch);
  if (!out) return nullptr;
  Uint32 colours[256] = {};  // indices past the palette come out black
  const SDL_Palette* palette = source->format->palette;
  for (int i = 0; i < palette->ncolors && i < 256; ++i) {
    const SDL_Color& c = palette->colors[i];
    colours[i] = Uint32(c.r) << target->Rshift | Uint32(c.g) << target->Gshift | Uint32(c.b) << target->Bshift;
  }
  SDL_LockSurface(source);
  for (int y = 0; y < source->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < source->w; ++x) row[x] = colours[in[x]];
  }
  SDL_UnlockSurface(source);
  return out;
}

bool isPlainTarget(const SDL_PixelFormat* f) {
  return SDL_BYTEORDER == SDL_LIL_ENDIAN && f->BytesPerPixel == 4 && hasByteChannels(f) && f->Rshift < 24 &&
         f->Gshift < 24 && f->Bshift < 24;
}

// The picture in the screen's format, without alpha or colour key.
SDL_Surface* convertToScreenFormat(SDL_Surface* loaded, const SDL_PixelFormat* format, std::vector<Uint32>* scratch) {
  const SDL_PixelFormat* from = loaded->format;
  const int bytes = from->BytesPerPixel;
  const bool plain = isPlainTarget(format) && (bytes == 3 || bytes == 4) && hasByteChannels(from) &&
                     from->Rshift < 24 && from->Gshift < 24 && from->Bshift < 24;
  if (plain) return convertByteChannels(loaded, format, scratch);
  // A keyed paletted picture keeps the library's conversion, which carries the key over.
  if (isPlainTarget(format) && bytes == 1 && from->palette && !(loaded->flags & SDL_SRCCOLORKEY)) {
    return convertPaletted(loaded, format, scratch);
  }
  // The display format of a 32-bit screen, built without touching the video state.
  SDL_PixelFormat target = *format;
  return SDL_ConvertSurface(loaded, &target, SDL_SWSURFACE);
}

bool isPictureSection(const std::string& section) {
  return section == layout::kAsciiSection || section == layout::kHiresSection;
}

}  // namespace

ZorPreviewContainer::~ZorPreviewContainer() {
  SDL_FreeSurface(thumbnail);
  SDL_FreeSurface(preview);
}

ScaledSizes scaledSizes(int width, int height) {
  using namespace striplayout;
  const bool landscape = width > height;
  const double thumbFactor = landscape ? double(kThumbLandscapeWidth) / width : double(kThumbPortraitHeight) / height;
  const double previewFactor =
      landscape ? double(kPreviewLandscapeWidth) / width : double(kPreviewPortraitHeight) / height;
  auto scaled = [](int dimension, double factor) { return std::max(1, int(dimension * factor)); };
  return {scaled(width, thumbFactor), scaled(height, thumbFactor), scaled(width, previewFactor),
          scaled(height, previewFactor)};
}

SDL_Surface* zoomToSize(SDL_Surface* source, int width, int height) {
  SDL_Surface* zoomed =
      zoomSurface(source, factorFor(source->w, width), factorFor(source->h, height), SMOOTHING_ON);
  if (zoomed && (zoomed->w != width || zoomed->h != height)) {
    SDL_FreeSurface(zoomed);
    return nullptr;
  }
  return zoomed;
}

bool loadScaledPicture(const std::string& path, const SDL_PixelFormat* format, ScaledPicture& result,
                       DecodeBuffers* buffers) {
  std::vector<Uint32> ownMemory;
  SDL_Surface* loaded = loadPictureFile(path, buffers ? buffers->memory : ownMemory);
  if (!loaded) return false;
  // The file's bytes are no longer needed: the same memory takes the converted picture.
  SDL_Surface* converted = convertToScreenFormat(loaded, format, buffers ? &buffers->memory : nullptr);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  const ScaledSizes sizes = scaledSizes(converted->w, converted->h);
  result.thumbnail = zoomToSize(converted, sizes.thumbWidth, sizes.thumbHeight);
  result.preview = zoomToSize(converted, sizes.previewWidth, sizes.previewHeight);
  SDL_FreeSurface(converted);
  if (result.thumbnail && result.preview) return true;
  SDL_FreeSurface(result.thumbnail);
  SDL_FreeSurface(result.preview);
  result = {};
  return false;
}

ZorMagazine::ZorMagazine(const ZorFile& catalogue, ZorGallery& gallery, ZorLoadingScreen& loadingScreen,
                         ZorMenu& menu, ZorScreen& screen)
    : gallery(gallery), loadingScreen(loadingScreen), menu(menu), screen(screen), items(catalogue.artEntries) {
  if (!items.empty()) {
    ready = build();
  } else {
    ready = false;
    loadingScreen.stop();
  }
  if (ready) {
    scrollOffset = 0;
    layoutX = 0;
    layoutStrip(false);
  }
  openedIndex = -1;
}

bool ZorMagazine::addPicture(const std::string& picturePath) {
  ScaledPicture picture;
  if (!loadScaledPicture(picturePath, screen.surface->format, picture)) return false;
  previews.push_back(std::make_unique<ZorPreviewContainer>(picture.thumbnail, picture.preview, picturePath));
  return true;
}

namespace {

// Decodes the pictures of a build on worker threads, in catalogue order, while the main thread
// commits them in that order. Workers may run any distance ahead of the commit point: a
// finished picture holds only its two scaled copies, which are kept anyway, so a slow picture
// never leaves a worker idle. Only one GIF or XPM decode runs at a time; meanwhile the other
// workers take later pictures instead of waiting.
class PictureDecodePool {
 public:
  PictureDecodePool(std::vector<std::string> paths, const SDL_PixelFormat* format)
      : paths_(std::move(paths)), format_(format) {
    const size_t total = paths_.size();
    results_.resize(total);
    claimed_.assign(total, false);
    done_.assign(total, false);
    for (const std::string& path : paths_) serial_.push_back(needsSerialDecode(path));
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>({cores, kMaxWorkers, total});
    // SDL's own threads: each keeps its own SDL error text, which a failed load writes.
    for (size_t i = 0; i < count; ++i) {
      if (SDL_Thread* worker = SDL_CreateThread(runWorker, this)) workers_.push_back(worker);
    }
  }
  ~PictureDecodePool() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      cancelled_ = true;
    }
    changed_.notify_all();
    for (SDL_Thread* worker : workers_) SDL_WaitThread(worker, nullptr);
    for (const ScaledPicture& left : results_) {  // the ones taken are empty
      SDL_FreeSurface(left.thumbnail);
      SDL_FreeSurface(left.preview);
    }
  }
  PictureDecodePool(const PictureDecodePool&) = delete;
  PictureDecodePool& operator=(const PictureDecodePool&) = delete;

  // Waits for picture `index` (taken in order, from 0) and hands its result over.
  bool take(size_t index, ScaledPicture& result) {
    if (workers_.empty()) {
      // No thread could be started: decode here.
      loadScaledPicture(paths_[index], format_, result);
      return result.thumbnail != nullptr;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return done_[index]; });
    result = results_[index];
    results_[index] = {};
    return result.thumbnail != nullptr;
  }

 private:
  static constexpr size_t kNone = size_t(-1);

  // The first unclaimed picture that may start now; kNone when there is none.
  size_t pick() {
    while (firstUnclaimed_ < paths_.size() && claimed_[firstUnclaimed_]) ++firstUnclaimed_;
    for (size_t i = firstUnclaimed_; i < paths_.size(); ++i) {
      if (!claimed_[i] && !(serial_[i] && serialBusy_)) return i;
    }
    return kNone;
  }

  static int runWorker(void* pool) {
    static_cast<PictureDecodePool*>(pool)->work();
    return 0;
  }

  void work() {
    DecodeBuffers buffers;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      size_t index = kNone;
      changed_.wait(lock, [&] {
        if (cancelled_) return true;
        index = pick();
        return index != kNone || firstUnclaimed_ >= paths_.size();
      });
      if (index == kNone) return;
      claimed_[index] = true;
      if (serial_[index]) serialBusy_ = true;
      lock.unlock();
      ScaledPicture picture;
      loadScaledPicture(paths_[index], format_, picture, &buffers);
      lock.lock();
      if (serial_[index]) serialBusy_ = false;
      results_[index] = picture;
      done_[index] = true;
      changed_.notify_all();
    }
  }

  std::vector<std::string> paths_;
  const SDL_PixelFormat* format_;
  std::vector<ScaledPicture> results_;
  std::vector<bool> serial_, claimed_, done_;
  std::vector<SDL_Thread*> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t firstUnclaimed_ = 0;
  bool serialBusy_ = false;
  bool cancelled_ = false;
};

}  // namespace

bool ZorMagazine::build() {
  loadingScreen.setProgress(0);
  const int total = int(items.size());
  std::vector<std::string> paths;
  for (const ZorArtEntry& item : items) {
    if (isPictureSection(item.section)) paths.push_back(item.path);
  }
  // The decoders load their libraries on first use; do that here, before any worker runs.
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF);
  {
    PictureDecodePool pool(paths, screen.surface->format);
    size_t next = 0;
    for (int i = 0; i < total; ++i) {
      loadingScreen.setProgress(i * 100 / total);
      if (!isPictureSection(items[i].section)) continue;
      ScaledPicture picture;
      if (pool.take(next++, picture)) {
        previews.push_back(std::make_unique<ZorPreviewContainer>(picture.thumbnail, picture.preview, items[i].path));
      }
    }
  }
  loadingScreen.stop();
  return true;
}
