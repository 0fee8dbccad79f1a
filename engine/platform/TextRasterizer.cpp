#include "engine/platform/TextRasterizer.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_MODULE_H
#include FT_SYSTEM_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/FontRunSplitter.h"

namespace engine {
namespace {

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::min(std::max(channel, 0.0f), 1.0f) * 255.0f));
}

int ScaledWidth(int width, int height, int targetHeight) {
  return height <= 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(width) * targetHeight / height));
}

int Floor26(FT_Pos value) { return static_cast<int>((value & -64) / 64); }
int Ceil26(FT_Pos value) { return static_cast<int>(((value + 63) & -64) / 64); }

// A font file as FreeType reads it: small reads that hop between a few tables (an outline, its
// entry in the location table, its metrics). A handful of recently read blocks serves almost all
// of them without a system call, and large reads (the emoji font's PNG bitmaps) go straight to
// the caller; the file stays unmapped, so its pages never count as the program's own.
class FontFile {
 public:
  // Null with errno set if the file cannot be opened.
  static std::unique_ptr<FontFile> Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return nullptr;
    }
    return std::unique_ptr<FontFile>(new FontFile(fd, info.st_size));
  }

  ~FontFile() { ::close(fd_); }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  int64_t Size() const { return size_; }

  size_t Read(int64_t position, uint8_t* out, size_t wanted) {
    if (position >= size_) return 0;
    wanted = std::min<size_t>(wanted, static_cast<size_t>(size_ - position));
    size_t done = 0;
    if (wanted >= kBlockSize) {
      while (done < wanted) {
        const ssize_t got = pread(fd_, out + done, wanted - done, position + static_cast<int64_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
      }
      return done;
    }
    while (done < wanted) {
      const int64_t at = position + static_cast<int64_t>(done);
      const Block* block = Load(at / static_cast<int64_t>(kBlockSize));
      const size_t offset = static_cast<size_t>(at % static_cast<int64_t>(kBlockSize));
      if (!block || block->length <= offset) break;
      const size_t n = std::min(wanted - done, block->length - offset);
      std::memcpy(out + done, block->bytes.data() + offset, n);
      done += n;
    }
    return done;
  }

 private:
  static constexpr size_t kBlockSize = 4096;
  struct Block {
    int64_t index = -1;
    size_t length = 0;
    uint64_t lastUse = 0;
    std::array<uint8_t, kBlockSize> bytes{};
  };

  FontFile(int fd, int64_t size) : fd_(fd), size_(size) {}

  // The block, read now unless it is one of the recent ones (which replaces the least recent).
  const Block* Load(int64_t index) {
    Block* oldest = &blocks_[0];
    for (Block& block : blocks_) {
      if (block.index == index) {
        block.lastUse = ++clock_;
        return &block;
      }
      if (block.lastUse < oldest->lastUse) oldest = &block;
    }
    ssize_t got = 0;
    do {
      got = pread(fd_, oldest->bytes.data(), kBlockSize, index * static_cast<int64_t>(kBlockSize));
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return nullptr;
    oldest->index = index;
    oldest->length = static_cast<size_t>(got);
    oldest->lastUse = ++clock_;
    return oldest;
  }

  const int fd_;
  const int64_t size_;
  uint64_t clock_ = 0;
  std::array<Block, 8> blocks_;
};

}  // namespace
}  // namespace engine

// The three FreeType modules the game's fonts need (FreeType is linked in, not shared).
extern "C" {
extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;
}

namespace engine {
namespace {

// FreeType itself, started with the first face and stopped with the last. It starts only the
// TrueType driver, the table loader and the grey-scale renderer, rather than every module
// (other font formats, the auto-hinter, other renderers), so the link leaves the rest out.
struct Library {
  Library() {
    memory.alloc = [](FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); };
    memory.free = [](FT_Memory, void* block) { std::free(block); };
    memory.realloc = [](FT_Memory, long, long size, void* block) { return std::realloc(block, static_cast<size_t>(size)); };
    if (FT_New_Library(&memory, &library) != 0) {
      library = nullptr;
      return;
    }
    for (const FT_Module_Class* module : {&sfnt_module_class, &tt_driver_class, &ft_smooth_renderer_class}) {
      if (FT_Add_Module(library, module) != 0) {
        FT_Done_Library(std::exchange(library, nullptr));
        return;
      }
    }
  }
  ~Library() {
    if (library) FT_Done_Library(library);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  static std::shared_ptr<Library> Shared() {
    static std::weak_ptr<Library> shared;
    auto library = shared.lock();
    if (!library) {
      library = std::make_shared<Library>();
      shared = library;
    }
    return library;
  }
  FT_MemoryRec_ memory{};
  FT_Library library = nullptr;
};

std::filesystem::path& DefaultFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Code points no font draws on their own (selectors, joiners, tags): they take part in an emoji
// font's ligatures and are dropped from whatever they do not join.
bool IsDefaultIgnorable(char32_t cp) {
  return cp == 0x00AD || cp == 0x034F || cp == 0x061C || (cp >= 0x115F && cp <= 0x1160) ||
         (cp >= 0x17B4 && cp <= 0x17B5) || (cp >= 0x180B && cp <= 0x180F) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFF8) ||
         (cp >= 0x1BCA0 && cp <= 0x1BCA3) || (cp >= 0x1D173 && cp <= 0x1D17A) || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

bool IsVariationSelector(char32_t cp) { return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF); }

// The run's code points; the splitter has already replaced invalid bytes.
std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> cps;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    cps.push_back(cp);
    i += length;
  }
  return cps;
}

// A layout table of a face (GSUB, GPOS), read a few bytes at a time through the face's stream
// when a run needs it, rather than held whole: the game's labels draw one character at a time,
// which neither joins nor kerns anything.
class LayoutTable {
 public:
  LayoutTable(FT_Face face, FT_ULong tag) : face_(face), tag_(tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0) length_ = length;
  }

  uint16_t U16(FT_ULong at) const {
    std::array<FT_Byte, 2> b{};
    FT_ULong n = b.size();
    if (at + n > length_ || FT_Load_Sfnt_Table(face_, tag_, static_cast<FT_Long>(at), b.data(), &n) != 0) return 0;
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
  }
  int16_t S16(FT_ULong at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(FT_ULong at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }

  // The lookups (in the order they apply) of `feature` for text of no particular script: the
  // default script's default language.
  std::vector<uint16_t> FeatureLookups(uint32_t feature) const {
    std::vector<uint16_t> lookups;
    if (length_ == 0) return lookups;
    const FT_ULong scripts = U16(4);
    const FT_ULong features = U16(6);
    FT_ULong langSys = 0;
    for (uint32_t wanted : {Tag("DFLT"), Tag("dflt"), Tag("latn")}) {
      for (uint16_t i = 0, n = U16(scripts); i < n && !langSys; ++i) {
        const FT_ULong record = scripts + 2 + i * 6u;
        if (U32(record) != wanted) continue;
        const FT_ULong script = scripts + U16(record + 4);
        if (U16(script) != 0) langSys = script + U16(script);
      }
      if (langSys) break;
    }
    if (!langSys) return lookups;
    for (uint16_t i = 0, n = U16(langSys + 4); i < n; ++i) {
      const FT_ULong record = features + 2 + U16(langSys + 6 + i * 2u) * 6u;
      if (U32(record) != feature) continue;
      const FT_ULong table = features + U16(record + 4);
      for (uint16_t k = 0, m = U16(table + 2); k < m; ++k) lookups.push_back(U16(table + 4 + k * 2u));
    }
    std::sort(lookups.begin(), lookups.end());
    return lookups;
  }

  // (type, subtable offsets) of a lookup, through extension subtables.
  std::pair<uint16_t, std::vector<FT_ULong>> Lookup(uint16_t index, uint16_t extensionType) const {
    const FT_ULong list = U16(8);
    if (index >= U16(list)) return {};
    const FT_ULong lookup = list + U16(list + 2 + index * 2u);
    uint16_t type = U16(lookup);
    std::vector<FT_ULong> subtables;
    for (uint16_t i = 0, n = U16(lookup + 4); i < n; ++i) {
      FT_ULong subtable = lookup + U16(lookup + 6 + i * 2u);
      if (type == extensionType) {
        const uint16_t real = U16(subtable + 2);
        subtable += U32(subtable + 4);
        if (i + 1 == n) type = real;
      }
      subtables.push_back(subtable);
    }
    return {type, std::move(subtables)};
  }

  // The glyph's index in a coverage table, or -1.
  int Coverage(FT_ULong table, FT_UInt glyph) const {
    const uint16_t format = U16(table);
    int lo = 0;
    int hi = static_cast<int>(U16(table + 2)) - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (format == 1) {
        const uint16_t at = U16(table + 4 + mid * 2u);
        if (glyph < at) hi = mid - 1;
        else if (glyph > at) lo = mid + 1;
        else return mid;
      } else {
        const FT_ULong range = table + 4 + mid * 6u;
        if (glyph < U16(range)) hi = mid - 1;
        else if (glyph > U16(range + 2)) lo = mid + 1;
        else return U16(range + 4) + static_cast<int>(glyph - U16(range));
      }
    }
    return -1;
  }

  uint16_t ClassOf(FT_ULong table, FT_UInt glyph) const {
    const uint16_t format = U16(table);
    if (format == 1) {
      const uint16_t first = U16(table + 2);
      return glyph >= first && glyph - first < U16(table + 4) ? U16(table + 6 + (glyph - first) * 2u) : 0;
    }
    int lo = 0;
    int hi = static_cast<int>(U16(table + 2)) - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const FT_ULong range = table + 4 + mid * 6u;
      if (glyph < U16(range)) hi = mid - 1;
      else if (glyph > U16(range + 2)) lo = mid + 1;
      else return U16(range + 4);
    }
    return 0;
  }

  static constexpr uint32_t Tag(const char (&t)[5]) {
    return static_cast<uint32_t>(t[0]) << 24 | static_cast<uint32_t>(t[1]) << 16 | static_cast<uint32_t>(t[2]) << 8 |
           static_cast<uint32_t>(t[3]);
  }

 private:
  FT_Face face_;
  FT_ULong tag_;
  FT_ULong length_ = 0;
};

struct ShapedGlyph {
  FT_UInt index = 0;
  bool ignorable = false;  // joins a ligature, or is dropped
  FT_Pos kern = 0;         // added to the advance, 26.6
};

// The emoji font's ligatures: skin tones, ZWJ sequences, flags and keycaps become one glyph. A
// default-ignorable glyph between two components (a selector) is passed over.
void ApplyLigatures(const LayoutTable& gsub, const std::vector<uint16_t>& lookups, std::vector<ShapedGlyph>& glyphs) {
  for (uint16_t index : lookups) {
    const auto [type, subtables] = gsub.Lookup(index, 7);
    if (type != 4) continue;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      if (glyphs[i].ignorable) continue;
      bool done = false;
      for (FT_ULong subtable : subtables) {
        const int coverage = gsub.Coverage(subtable + gsub.U16(subtable + 2), glyphs[i].index);
        if (coverage < 0 || coverage >= gsub.U16(subtable + 4)) continue;
        const FT_ULong set = subtable + gsub.U16(subtable + 6 + coverage * 2u);
        for (uint16_t l = 0, n = gsub.U16(set); l < n && !done; ++l) {
          const FT_ULong ligature = set + gsub.U16(set + 2 + l * 2u);
          const uint16_t components = gsub.U16(ligature + 2);
          std::vector<size_t> matched;
          size_t j = i + 1;
          for (uint16_t c = 1; c < components; ++c, ++j) {
            while (j < glyphs.size() && glyphs[j].ignorable && glyphs[j].index != gsub.U16(ligature + 2 + c * 2u)) ++j;
            if (j >= glyphs.size() || glyphs[j].index != gsub.U16(ligature + 2 + c * 2u)) break;
            matched.push_back(j);
          }
          if (matched.size() + 1 != components) continue;
          glyphs[i].index = gsub.U16(ligature);
          for (auto it = matched.rbegin(); it != matched.rend(); ++it) glyphs.erase(glyphs.begin() + static_cast<ptrdiff_t>(*it));
          done = true;
        }
        if (done) break;
      }
    }
  }
}

// Pair kerning of the text font (pair adjustment lookups), in font units on each first glyph.
void ApplyKerning(const LayoutTable& gpos, const std::vector<uint16_t>& lookups, std::vector<ShapedGlyph>& glyphs,
                  std::vector<int>& units) {
  auto valueSize = [](uint16_t format) { return static_cast<FT_ULong>(std::popcount(format)) * 2; };
  auto xAdvance = [&](FT_ULong record, uint16_t format) -> int {
    if (!(format & 4)) return 0;
    return gpos.S16(record + valueSize(format & 3));
  };
  for (uint16_t index : lookups) {
    const auto [type, subtables] = gpos.Lookup(index, 9);
    if (type != 2) continue;
    for (size_t i = 0; i + 1 < glyphs.size(); ++i) {
      const FT_UInt first = glyphs[i].index;
      const FT_UInt second = glyphs[i + 1].index;
      for (FT_ULong subtable : subtables) {
        const int coverage = gpos.Coverage(subtable + gpos.U16(subtable + 2), first);
        if (coverage < 0) continue;
        const uint16_t format = gpos.U16(subtable);
        const uint16_t format1 = gpos.U16(subtable + 4);
        const uint16_t format2 = gpos.U16(subtable + 6);
        bool applied = false;
        if (format == 1) {
          const FT_ULong set = subtable + gpos.U16(subtable + 10 + coverage * 2u);
          const FT_ULong recordSize = 2 + valueSize(format1) + valueSize(format2);
          int lo = 0;
          int hi = static_cast<int>(gpos.U16(set)) - 1;
          while (lo <= hi && !applied) {
            const int mid = (lo + hi) / 2;
            const FT_ULong record = set + 2 + mid * recordSize;
            const uint16_t glyph = gpos.U16(record);
            if (second < glyph) hi = mid - 1;
            else if (second > glyph) lo = mid + 1;
            else {
              units[i] += xAdvance(record + 2, format1);
              applied = true;
            }
          }
        } else if (format == 2) {
          const uint16_t class1 = gpos.ClassOf(subtable + gpos.U16(subtable + 8), first);
          const uint16_t class2 = gpos.ClassOf(subtable + gpos.U16(subtable + 10), second);
          const uint16_t class1Count = gpos.U16(subtable + 12);
          const uint16_t class2Count = gpos.U16(subtable + 14);
          if (class1 < class1Count && class2 < class2Count) {
            const FT_ULong record =
                subtable + 16 + (class1 * static_cast<FT_ULong>(class2Count) + class2) * (valueSize(format1) + valueSize(format2));
            units[i] += xAdvance(record, format1);
            applied = true;
          }
        }
        if (applied) break;
      }
    }
  }
}

}  // namespace

FontPaths FontPaths::Default() {
  FontPaths paths;
  const std::filesystem::path& folder = DefaultFolder();
  if (folder.empty()) return paths;
  for (auto* path : {&paths.regular, &paths.bold, &paths.emoji}) *path = folder / path->filename();
  return paths;
}

void FontPaths::SetDefaultFolder(const std::filesystem::path& folder) { DefaultFolder() = folder; }

// One face per font file for the whole program, shared by every point size and every rasterizer;
// the size is set at each use. The face reads the file (FontFile) rather than a mapping of it: a
// mapped page counts as the program's own once touched, 64 KB at a time around each glyph, which
// for the 11 MB emoji font was 0.7 MB.
struct TextRasterizer::FontHandle {
  // What a load tells of a glyph at one size, kept so that no glyph is loaded twice for it.
  struct Metrics {
    FT_Pos advance = 0;  // 26.6
    int left = 0;
    int top = 0;
    int width = 0;
    // The hinted outline of a text glyph measured but not drawn yet, which drawing it takes; the
    // glyph cache draws every character it has just measured.
    FT_Glyph outline = nullptr;
  };
  struct Placed {
    const Metrics* metrics = nullptr;
    FT_UInt index = 0;
    FT_Pos x = 0;  // pen position, 26.6
  };
  // A run laid out: its glyphs, its picture's width (the pictures and the advances, from the
  // leftmost picture) and how far a glyph above the ascent moves the whole run down.
  struct Line {
    std::vector<Placed> glyphs;
    int minX = 0;
    int width = 0;
    int shift = 0;
  };

  FontHandle() = default;
  ~FontHandle() {
    for (auto& [key, m] : metrics)
      if (m.outline) FT_Done_Glyph(m.outline);
    if (face) FT_Done_Face(face);
  }
  FontHandle(const FontHandle&) = delete;
  FontHandle& operator=(const FontHandle&) = delete;

  // This face at `size`; null if the font cannot take that size.
  FontHandle* At(int size) {
    if (size == pixelSize) return this;
    const FT_Error error = FT_IS_SCALABLE(face) ? FT_Set_Char_Size(face, 0, size * 64, 0, 0) : SelectNearestStrike(size);
    if (error != 0) return nullptr;
    pixelSize = size;
    if (FT_IS_SCALABLE(face)) {
      const FT_Fixed scale = face->size->metrics.y_scale;
      ascent = Ceil26(FT_MulFix(face->ascender, scale));
      height = Ceil26(FT_MulFix(face->ascender - face->descender, scale));
    } else {
      ascent = Ceil26(face->size->metrics.ascender);
      height = Ceil26(face->size->metrics.height);
    }
    return this;
  }

  FT_Error SelectNearestStrike(int size) {
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
      if (std::abs(face->available_sizes[i].height - size) < std::abs(face->available_sizes[best].height - size))
        best = i;
    return FT_Select_Size(face, best);
  }

  // A glyph's entry in `metrics`, at the current size.
  uint64_t KeyOf(FT_UInt index) const { return (static_cast<uint64_t>(pixelSize) << 32) | index; }

  // Text is hinted; the emoji font's glyphs are colour bitmaps.
  FT_Int32 LoadFlags() const { return color ? FT_LOAD_COLOR : FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL; }

  const Metrics* MetricsOf(FT_UInt index) {
    const uint64_t key = KeyOf(index);
    if (auto it = metrics.find(key); it != metrics.end()) return &it->second;
    // An emoji's size is in its bitmap's header: its PNG is not decoded to measure it.
    if (FT_Load_Glyph(face, index, color ? LoadFlags() | FT_LOAD_BITMAP_METRICS_ONLY : LoadFlags()) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    Metrics m{slot->advance.x, slot->bitmap_left, slot->bitmap_top, static_cast<int>(slot->bitmap.width)};
    // The emoji strike's pictures are wider than their advance, which comes unrounded from the
    // metrics table: a row of emoji overlaps by a pixel now and then.
    FT_Fixed advance = 0;
    if (color && FT_Get_Advance(face, index, FT_LOAD_TARGET_LIGHT, &advance) == 0) m.advance = (advance + 512) >> 10;
    if (!color && slot->format == FT_GLYPH_FORMAT_OUTLINE && FT_Get_Glyph(slot, &m.outline) == 0) {
      // Labels measure more than they draw (every size a label tries): only the latest few wait.
      if (pending.size() == kMaxPending) {
        if (auto oldest = metrics.find(pending.front()); oldest != metrics.end() && oldest->second.outline)
          FT_Done_Glyph(std::exchange(oldest->second.outline, nullptr));
        pending.pop_front();
      }
      pending.push_back(key);
    }
    return &metrics.emplace(key, m).first->second;
  }

  // Calls `draw(bitmap, left, top)` with the glyph's picture at the current size.
  template <typename Draw>
  void Render(FT_UInt index, Draw&& draw) {
    const uint64_t key = KeyOf(index);
    if (auto it = metrics.find(key); it != metrics.end() && it->second.outline) {
      FT_Glyph glyph = std::exchange(it->second.outline, nullptr);
      if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        draw(bitmap->bitmap, bitmap->left, bitmap->top);
      }
      FT_Done_Glyph(glyph);
      return;
    }
    if (FT_Load_Glyph(face, index, LoadFlags() | FT_LOAD_RENDER) != 0) return;
    draw(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top);
  }

  // The run's glyphs: code points through the character map (a variation selector's own glyph
  // where the font has one), the emoji font's ligatures, the text font's kerning.
  Line Layout(std::string_view utf8) {
    const std::vector<char32_t> cps = CodePoints(utf8);
    std::vector<ShapedGlyph> shaped;
    shaped.reserve(cps.size());
    for (size_t i = 0; i < cps.size(); ++i) {
      FT_UInt index = 0;
      if (i + 1 < cps.size() && IsVariationSelector(cps[i + 1]))
        index = FT_Face_GetCharVariantIndex(face, cps[i], cps[i + 1]);
      if (index == 0) index = FT_Get_Char_Index(face, cps[i]);
      shaped.push_back({index, IsDefaultIgnorable(cps[i])});
    }
    if (color && shaped.size() > 1) {
      if (!gsub) {
        gsub.emplace(face, TTAG_GSUB);
        ligatureLookups = gsub->FeatureLookups(LayoutTable::Tag("ccmp"));
      }
      ApplyLigatures(*gsub, ligatureLookups, shaped);
    }
    std::erase_if(shaped, [](const ShapedGlyph& g) { return g.ignorable; });
    std::vector<int> kerning(shaped.size());
    if (!color && shaped.size() > 1) {
      if (!gpos) {
        gpos.emplace(face, TTAG_GPOS);
        kerningLookups = gpos->FeatureLookups(LayoutTable::Tag("kern"));
      }
      ApplyKerning(*gpos, kerningLookups, shaped, kerning);
    }
    // Kerning in font units to 26.6 at this size, rounded as the advances are.
    const int64_t em = face->units_per_EM;
    const int64_t scale = (static_cast<int64_t>(face->size->metrics.x_scale) * em + 0x8000) >> 16;
    const int64_t mult = em > 0 ? (scale << 16) / em : 0;
    Line line;
    line.glyphs.reserve(shaped.size());
    FT_Pos x = 0;
    int maxX = 0;
    for (size_t i = 0; i < shaped.size(); ++i) {
      const Metrics* m = MetricsOf(shaped[i].index);
      if (!m) continue;
      line.glyphs.push_back({m, shaped[i].index, x});
      const int left = Floor26(x) + m->left;
      line.minX = std::min(line.minX, left);
      maxX = std::max(maxX, left + m->width);
      line.shift = std::max(line.shift, m->top - ascent);
      x += m->advance + static_cast<FT_Pos>((kerning[i] * mult + 0x8000) >> 16);
    }
    line.width = std::max(maxX, Floor26(x)) - line.minX;
    return line;
  }

  static constexpr size_t kMaxPending = 48;

  std::shared_ptr<Library> library;  // first: it goes last
  std::unique_ptr<FontFile> file;
  FT_StreamRec stream{};
  FT_Face face = nullptr;
  bool color = false;
  int pixelSize = 0;
  int ascent = 0;
  int height = 0;
  std::unordered_map<uint64_t, Metrics> metrics;  // by (size, glyph)
  std::deque<uint64_t> pending;                   // the keys of the latest outlines kept
  std::optional<LayoutTable> gsub;
  std::optional<LayoutTable> gpos;
  std::vector<uint16_t> ligatureLookups;
  std::vector<uint16_t> kerningLookups;
};

TextRasterizer::TextRasterizer(FontPaths paths) : paths_(std::move(paths)) {}

TextRasterizer::~TextRasterizer() = default;

std::shared_ptr<TextRasterizer::FontHandle> TextRasterizer::Open(const std::filesystem::path& path, int pointSize) {
  if (missing_.contains(path)) return nullptr;
  static std::map<std::filesystem::path, std::weak_ptr<FontHandle>> open;
  if (auto face = open[path].lock()) return face;
  auto face = std::make_shared<FontHandle>();
  face->library = Library::Shared();
  face->file = FontFile::Open(path);
  std::string error;
  if (!face->library->library) {
    error = "cannot start FreeType";
  } else if (!face->file) {
    error = std::strerror(errno);
  } else {
    face->stream.size = static_cast<unsigned long>(face->file->Size());
    face->stream.descriptor.pointer = face->file.get();
    face->stream.read = [](FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) -> unsigned long {
      auto* file = static_cast<FontFile*>(stream->descriptor.pointer);
      // A read of nothing is a seek, which FreeType takes as failed when it returns non-zero.
      if (count == 0) return static_cast<int64_t>(offset) <= file->Size() ? 0 : 1;
      return file->Read(static_cast<int64_t>(offset), buffer, count);
    };
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &face->stream;
    const FT_Error failed = FT_Open_Face(face->library->library, &args, 0, &face->face);
    if (failed != 0) {
      face->face = nullptr;
      error = "Couldn't load font file";
    } else {
      face->color = FT_HAS_COLOR(face->face);
      if (face->At(pointSize)) {
        open[path] = face;
        return face;
      }
      error = "the font has no size to draw at";
    }
  }
  missing_.insert(path);
  Log::Error(fmt::format("TextRasterizer: cannot open the font '{}': {}; text in it renders nothing", path.string(), error));
  return nullptr;
}

TextRasterizer::FontHandle* TextRasterizer::TextFont(int pointSize, FontStyle style) {
  pointSize = std::max(pointSize, 1);
  auto& face = textFonts_[style];
  if (!face) face = Open(style == FontStyle::Bold ? paths_.bold : paths_.regular, pointSize);
  return face ? face->At(pointSize) : nullptr;
}

TextRasterizer::FontHandle* TextRasterizer::EmojiFont() {
  if (!emojiFont_) emojiFont_ = Open(paths_.emoji, kEmojiStrike);
  return emojiFont_ ? emojiFont_->At(kEmojiStrike) : nullptr;
}

TextSize TextRasterizer::RunSize(FontHandle* font, std::string_view utf8) {
  if (!font || utf8.empty()) return {};
  return {font->Layout(utf8).width, font->height};
}

Image TextRasterizer::RenderRun(FontHandle* font, std::string_view utf8) {
  if (!font || utf8.empty()) return {};
  const FontHandle::Line line = font->Layout(utf8);
  const int width = line.width;
  const int height = font->height;
  if (width <= 0 || height <= 0) return {};
  // White where the text covers, with its coverage as alpha; emoji keep their colours.
  Image image(width, height, Rgba8{255, 255, 255, 0});
  std::vector<uint8_t>& out = image.Bytes();
  for (const FontHandle::Placed& glyph : line.glyphs) {
    font->Render(glyph.index, [&](const FT_Bitmap& bitmap, int bitmapLeft, int bitmapTop) {
      const int left = Floor26(glyph.x) + bitmapLeft - line.minX;
      const int top = font->ascent - bitmapTop + line.shift;
      const int fromX = std::max(0, -left);
      const int toX = std::min(static_cast<int>(bitmap.width), width - left);
      const int fromY = std::max(0, -top);
      const int toY = std::min(static_cast<int>(bitmap.rows), height - top);
      const bool colour = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
      if (!colour && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
      for (int row = fromY; row < toY; ++row) {
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* dst = out.data() + (static_cast<size_t>(top + row) * width + (left + fromX)) * 4;
        if (colour) {
          for (int col = fromX; col < toX; ++col, dst += 4) {
            const uint8_t* bgra = src + col * 4;
            dst[0] = bgra[2];
            dst[1] = bgra[1];
            dst[2] = bgra[0];
            dst[3] = bgra[3];
          }
        } else {
          // Where two glyphs overlap, their coverages are or-ed.
          for (int col = fromX; col < toX; ++col, dst += 4) dst[3] |= src[col];
        }
      }
    });
  }
  return image;
}

int TextRasterizer::LineHeight(int pointSize, FontStyle style) {
  const auto key = std::make_pair(pointSize, style);
  if (auto it = lineHeights_.find(key); it != lineHeights_.end()) return it->second;
  FontHandle* font = TextFont(pointSize, style);
  const int height = font ? font->height : 0;
  // A failure is kept too, so that a missing font is not retried every frame.
  lineHeights_.emplace(key, height);
  return height;
}

Image TextRasterizer::RenderEmoji(std::string_view emoji) { return RenderRun(EmojiFont(), emoji); }

void TextRasterizer::MeasureEmoji(std::string_view emoji) { RunSize(EmojiFont(), emoji); }

TextSize TextRasterizer::MeasureText(std::string_view utf8, int pointSize, FontStyle style) {
  const int lineHeight = LineHeight(pointSize, style);
  TextSize size{0, lineHeight};
  for (const FontRun& run : FontRunSplitter::Split(utf8)) {
    const bool emoji = run.font == RunFont::Emoji;
    const TextSize piece = RunSize(emoji ? EmojiFont() : TextFont(pointSize, style), run.text);
    size.width += emoji ? ScaledWidth(piece.width, piece.height, lineHeight) : piece.width;
  }
  if (size.width == 0) size.height = 0;
  return size;
}

Image TextRasterizer::RenderText(std::string_view utf8, int pointSize, const Color& colour, FontStyle style) {
  const int lineHeight = LineHeight(pointSize, style);
  std::vector<std::pair<Image, bool>> pieces;  // (image, is emoji)
  int width = 0;
  for (const FontRun& run : FontRunSplitter::Split(utf8)) {
    const bool emoji = run.font == RunFont::Emoji;
    Image piece = RenderRun(emoji ? EmojiFont() : TextFont(pointSize, style), run.text);
    if (piece.Empty()) continue;
    if (emoji) piece = piece.Resized(ScaledWidth(piece.Width(), piece.Height(), lineHeight), lineHeight);
    width += piece.Width();
    pieces.emplace_back(std::move(piece), emoji);
  }
  if (width == 0 || lineHeight == 0) return {};
  const Rgba8 textTint{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
  // One piece a line high in plain white blends onto the empty line as itself, with its clear
  // pixels cleared to black: the glyph cache's every picture, without the blend's arithmetic.
  if (pieces.size() == 1 && pieces.front().first.Height() == lineHeight && textTint == Rgba8{255, 255, 255, 255}) {
    Image line = std::move(pieces.front().first);
    std::vector<uint8_t>& bytes = line.Bytes();
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
      if (bytes[i + 3] == 0) bytes[i] = bytes[i + 1] = bytes[i + 2] = 0;
    return line;
  }
  Image line(width, lineHeight);
  const Rgba8 emojiTint{255, 255, 255, ToByte(colour.a)};
  int x = 0;
  for (const auto& [piece, emoji] : pieces) {
    line.Blend(piece, x, 0, emoji ? emojiTint : textTint);
    x += piece.Width();
  }
  return line;
}

}  // namespace engine
