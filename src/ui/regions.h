#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Section ids of the menu: index into sectionNames.
enum SectionId { kSectionMain = 0, kSectionAscii = 1, kSectionHires = 2, kSectionMusic = 3, kSectionInfo = 4 };
extern const char* const sectionNames[5];

class ZorRegions {
 public:
  ZorRegions(int id, int x1, int x2, int y1, int y2) : id(id), x1(x1), x2(x2), y1(y1), y2(y2) {}
  virtual ~ZorRegions() = default;
  bool containsStrictly(int x, int y) const { return x1 < x && y1 < y && x < x2 && y < y2; }
  bool containsInclusive(int x, int y) const { return x1 <= x && y1 <= y && x <= x2 && y <= y2; }

  int id;
  int x1;
  int x2;
  int y1;
  int y2;
};

class ZorArtistRegions : public ZorRegions {
 public:
  static constexpr int kRightEdge = 742;
  ZorArtistRegions(int id, int x1, int y1, int y2, std::string name)
      : ZorRegions(id, x1, kRightEdge, y1, y2), name(std::move(name)) {}
  std::string nameAt(int x, int y) const { return containsStrictly(x, y) ? name : std::string(); }

  std::string name;
};

class ZorArtistArtRegions : public ZorArtistRegions {
 public:
  using ZorArtistRegions::ZorArtistRegions;
};

class ZorButtonRegions : public ZorRegions {
 public:
  using ZorRegions::ZorRegions;
};

class ZorScrollButtonRegions : public ZorButtonRegions {
 public:
  using ZorButtonRegions::ZorButtonRegions;
};

class ZorPreviewScrollButtonRegions : public ZorButtonRegions {
 public:
  using ZorButtonRegions::ZorButtonRegions;
};

class ZorMusicButtonRegions : public ZorRegions {
 public:
  using ZorRegions::ZorRegions;
};

class ZorPreviewImageRegions : public ZorRegions {
 public:
  using ZorRegions::ZorRegions;
};

// Scroll button ids.
enum ScrollButtonId { kArrowUp = 4, kArrowDown = 5, kArrowLeft = 10, kArrowRight = 11 };
// Preview strip arrow ids.
enum PreviewScrollId { kStripBack = 1, kStripForward = 2 };

// Every clickable rectangle of the screen, one list per kind.
class RegionRegistry {
 public:
  static RegionRegistry& instance();

  void registerFixedRegions();
  void addArtistRegion(int id, int x1, int y1, int y2, const std::string& name);
  void addArtistArtRegion(int id, int x1, int y1, int y2, const std::string& name);
  void addScrollButtonRegion(int id, int x1, int x2, int y1, int y2);
  void addPreviewScrollButtonRegion(int id, int x1, int x2, int y1, int y2);
  void addPreviewImageRegion(int id, int x1, int x2);

  void clearPreviewImageRegions();
  void clearArtistRegions();
  void clearArtistArtRegions();
  void clearScrollButtonRegions();

  // Id of the first appended region that holds the point strictly inside its edges; regions
  // with id -1 are passed over; -1 when none does.
  int buttonAt(int x, int y) const;
  int musicButtonAt(int x, int y) const;
  int previewScrollButtonAt(int x, int y) const;
  int scrollButtonAt(int x, int y) const;
  // The same, but a thumbnail's edges count as inside.
  int previewImageAt(int x, int y) const;
  // The thumbnail region appended last. Only while previewImageRegions is not empty: callers
  // check first (an empty strip has nothing to scroll).
  const ZorPreviewImageRegions& lastPreviewImageRegion() const;
  // Name of the first appended region under the point (strictly inside); empty when none.
  std::string artistAt(int x, int y) const;
  std::string artistArtAt(int x, int y) const;

  // Empties every list, the fixed regions too (tests start from a clean registry).
  void reset();

  std::vector<std::unique_ptr<ZorPreviewImageRegions>> previewImageRegions;
  std::vector<std::unique_ptr<ZorArtistRegions>> artistRegions;
  std::vector<std::unique_ptr<ZorArtistArtRegions>> artistArtRegions;
  std::vector<std::unique_ptr<ZorButtonRegions>> buttonRegions;
  std::vector<std::unique_ptr<ZorMusicButtonRegions>> musicButtonRegions;
  std::vector<std::unique_ptr<ZorPreviewScrollButtonRegions>> previewScrollButtonRegions;
  std::vector<std::unique_ptr<ZorScrollButtonRegions>> scrollButtonRegions;
};
