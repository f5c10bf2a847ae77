// zorbench: start-up build and drawing costs of the viewer on a large generated issue.
// Prints one figure a line as "name: value".
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "catalogue/file.h"
#include "gen/music.h"
#include "platform/sound/sound_system.h"
#include "catalogue/magazine.h"
#include "gen/issue.h"
#include "loading/loading_screen.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

namespace issue = gen;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPictures = 200;
constexpr int kEventRounds = 200;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
  return seconds + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void print(const char* name, double value) { std::printf("%s: %.3f\n", name, value); }

double peakRssMib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

double mib(const SDL_Surface* s) { return double(s->pitch) * s->h / (1024.0 * 1024.0); }

// IMG_Load alone, one thread, the same files in the same order.
double decodeOnlySeconds(const std::vector<std::string>& paths) {
  const Clock::time_point start = Clock::now();
  for (const std::string& path : paths) SDL_FreeSurface(IMG_Load(path.c_str()));
  return secondsSince(start);
}

void readAll(const std::vector<std::string>& paths) {
  std::vector<char> buffer(1 << 20);
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    while (in.read(buffer.data(), std::streamsize(buffer.size()))) {
    }
  }
}

// Microseconds to fault in one fresh 4 KiB page: the price of every page the build touches
// for the first time (the kept copies, each worker's buffers). Large on some virtual machines.
double freshPageMicroseconds() {
  constexpr size_t kBytes = size_t(64) << 20, kPage = 4096;
  void* block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return -1.0;
  const Clock::time_point start = Clock::now();
  for (size_t at = 0; at < kBytes; at += kPage) static_cast<volatile char*>(block)[at] = 1;
  const double seconds = secondsSince(start);
  munmap(block, kBytes);
  return seconds * 1e6 / double(kBytes / kPage);
}

double medianMs(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2] * 1000.0;
}

double timeOnce(const std::function<void()>& action) {
  const Clock::time_point start = Clock::now();
  action();
  return secondsSince(start);
}

// The works of the picture sections in catalogue order (section, artist, name).
ZorFile listPictures(const std::string& magDir) {
  namespace fs = std::filesystem;
  auto sorted = [](const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
  };
  ZorFile catalogue;
  for (const char* section : {"ASCII", "HIRES"}) {
    if (!fs::is_directory(magDir + "/" + section)) continue;
    for (const fs::path& artist : sorted(magDir + "/" + section)) {
      for (const fs::path& work : sorted(artist)) {
        catalogue.artEntries.push_back(
            {section, artist.filename().string(), work.filename().string(), work.string()});
      }
    }
  }
  return catalogue;
}

// The x of thumbnail `index` at scroll 0, from the thumbnail widths.
int thumbnailX(const ZorMagazine& magazine, size_t index) {
  int x = striplayout::kLeft;
  for (size_t i = 0; i < index; ++i) x += magazine.previews[i]->thumbnail->w + striplayout::kGap;
  return x;
}

}  // namespace

// Render time over audio time of 60 seconds of each demo tune, the worst tune.
double worstTuneRenderRatio(const std::string& dir) {
  constexpr double kSeconds = 60.0;
  double worst = 0.0;
  for (const gen::DemoTune& tune : gen::demoTunes()) {
    const std::string path = dir + "/" + tune.file;
    if (!gen::writeDemoTune(tune.file, path)) return -1.0;
    const double ratio = sound::renderCpuRatio(path, kSeconds);
    if (ratio < 0) return -1.0;
    worst = std::max(worst, ratio);
  }
  return worst;
}

// zorbench [DIR]: with DIR, the issue is written there once and kept, so that repeated runs
// measure the same files without generating them again.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const bool keep = argc > 1;
  std::string dir;
  if (keep) {
    dir = std::filesystem::absolute(argv[1]).string();
    std::filesystem::create_directories(dir);
  } else {
    char pattern[] = "/tmp/zorbench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    dir = pattern;
  }
  if (chdir(dir.c_str()) != 0) return 1;

  SDL_Init(SDL_INIT_VIDEO);
  const bool written = keep && std::filesystem::exists(dir + "/MAG/.complete");
  if (!written) {
    if (!issue::writeLargeIssue(dir, kPictures)) return 1;  // resources included
    if (keep) std::ofstream(dir + "/MAG/.complete");
  }
  const ZorFile catalogue = listPictures(dir + "/MAG");
  std::vector<std::string> paths;
  for (const ZorArtEntry& entry : catalogue.artEntries) paths.push_back(entry.path);
  readAll(paths);

  ZorApp& app = ZorApp::instance();
  app.screen = new ZorScreen();
  if (!app.screen->init(false)) return 1;
  app.menu = new ZorMenu();
  app.gallery = new ZorGallery();
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF);
  const double decodeOnly = decodeOnlySeconds(paths);
  const double oneThread = timeOnce([&] {
    DecodeBuffers buffers;
    for (const std::string& path : paths) {
      ScaledPicture picture;
      if (!loadScaledPicture(path, app.screen->surface->format, picture, &buffers)) continue;
      SDL_FreeSurface(picture.thumbnail);
      SDL_FreeSurface(picture.preview);
    }
  });

  // The build runs with the loading animation live, as at start-up; it ends where the
  // build asks the loading screen to stop (the fade after it is fixed at about 0.5 s).
  app.loadingScreen = new ZorLoadingScreen(*app.screen);
  std::atomic<bool> watching{true};
  Clock::time_point stopAsked{};
  std::thread watcher([&] {
    while (watching && !app.loadingScreen->stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopAsked = Clock::now();
  });
  const double cpuBefore = cpuSeconds();
  rusage faultsBefore{};
  getrusage(RUSAGE_SELF, &faultsBefore);
  const Clock::time_point buildStart = Clock::now();
  app.magazine = new ZorMagazine(catalogue, *app.gallery, *app.loadingScreen, *app.menu, *app.screen);
  watching = false;
  watcher.join();
  const double buildCpu = cpuSeconds() - cpuBefore;
  rusage faultsAfter{};
  getrusage(RUSAGE_SELF, &faultsAfter);
  const double build = std::chrono::duration<double>(stopAsked - buildStart).count();
  ZorMagazine& magazine = *app.magazine;

  double stripMib = 0, largestMib = 0;
  for (const auto& p : magazine.previews) stripMib += mib(p->thumbnail) + mib(p->preview);
  for (const std::string& path : paths) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s) largestMib = std::max(largestMib, double(s->w) * s->h * 4 / (1024.0 * 1024.0));
    SDL_FreeSurface(s);
  }
  const unsigned workers = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));

  // Events on the section list page.
  app.menu->level = 0;
  std::vector<double> hovers, repaints, scrolls;
  const int y = striplayout::kTop + 20;
  for (int round = 0; round < kEventRounds; ++round) {
    const size_t index = size_t(round % 2);
    const int x = thumbnailX(magazine, index) + 5;
    hovers.push_back(timeOnce([&] { magazine.hover(x, y); }));
    repaints.push_back(timeOnce([&] {
      magazine.restoreView();
      magazine.layoutStrip(false);
    }));
    scrolls.push_back(timeOnce([&] { magazine.scrollForward(); }));
    scrolls.push_back(timeOnce([&] { magazine.scrollBack(); }));
  }

  print("pictures", double(magazine.previews.size()));
  print("build_seconds", build);
  print("decode_only_seconds", decodeOnly);
  print("build_vs_decode_ratio", build / decodeOnly);
  print("one_thread_load_scale_seconds", oneThread);
  print("build_cpu_seconds", buildCpu);
  print("build_page_faults", double(faultsAfter.ru_minflt - faultsBefore.ru_minflt));
  print("peak_rss_mib", peakRssMib());
  print("strip_pictures_mib", stripMib);
  print("peak_budget_mib", stripMib + 2.0 * workers * largestMib + 64.0);
  print("fresh_page_us", freshPageMicroseconds());  // after the peak: it maps 64 MiB of its own
  print("hover_ms_median", medianMs(hovers));
  print("repaint_ms_median", medianMs(repaints));
  print("strip_scroll_ms_median", medianMs(scrolls));
  print("audio_render_cpu_ratio", worstTuneRenderRatio(dir));

  std::fflush(stdout);
  if (!keep) std::filesystem::remove_all(dir);
  // The viewer's objects live until the process ends, as in the viewer.
  std::_Exit(0);
}
