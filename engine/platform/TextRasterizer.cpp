#include "engine/platform/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/log/Log.h"
#include "engine/platform/FontRunSplitter.h"

namespace engine {
namespace {

// The emoji font's only bitmap size; SDL_ttf picks the nearest strike anyway.
constexpr int kEmojiStrike = 109;

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::min(std::max(channel, 0.0f), 1.0f) * 255.0f));
}

// Converted straight into the image's pixels, without a converted surface in between.
Image FromSurface(SDL_Surface* surface) {
  Image image(surface->w, surface->h);
  if (image.Empty()) return image;
  SDL_LockSurface(surface);
  const int converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                          surface->pitch, SDL_PIXELFORMAT_RGBA32, image.Bytes().data(), surface->w * 4);
  SDL_UnlockSurface(surface);
  return converted == 0 ? image : Image{};
}

int ScaledWidth(int width, int height, int targetHeight) {
  return height <= 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(width) * targetHeight / height));
}

// A font file as FreeType reads it: small reads that hop between a few tables (an outline, its
// entry in the location table, its metrics), each a seek and a refill of a whole buffer through
// stdio. A handful of recently read blocks serves almost all of them without a system call, and
// large reads (the emoji font's PNG bitmaps) go straight to the caller; the file stays unmapped,
// so its pages never count as the program's own.
class FontFile {
 public:
  // An SDL stream over the file that frees itself on close; null with errno set if it cannot open.
  static SDL_RWops* Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    SDL_RWops* stream = fstat(fd, &info) == 0 ? SDL_AllocRW() : nullptr;
    if (!stream) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new FontFile(fd, info.st_size);
    stream->size = [](SDL_RWops* rw) -> Sint64 { return Of(rw)->size_; };
    stream->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 { return Of(rw)->Seek(offset, whence); };
    stream->read = [](SDL_RWops* rw, void* out, size_t size, size_t count) -> size_t {
      return size == 0 ? 0 : Of(rw)->Read(static_cast<uint8_t*>(out), size * count) / size;
    };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* rw) -> int {
      delete Of(rw);
      SDL_FreeRW(rw);
      return 0;
    };
    return stream;
  }

  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

 private:
  static constexpr size_t kBlockSize = 4096;
  struct Block {
    int64_t index = -1;
    size_t length = 0;
    uint64_t lastUse = 0;
    std::array<uint8_t, kBlockSize> bytes{};
  };

  FontFile(int fd, int64_t size) : fd_(fd), size_(size) {}
  ~FontFile() { ::close(fd_); }
  static FontFile* Of(SDL_RWops* rw) { return static_cast<FontFile*>(rw->hidden.unknown.data1); }

  Sint64 Seek(Sint64 offset, int whence) {
    const int64_t base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? position_ : size_;
    if (base + offset < 0) return SDL_SetError("FontFile: seek before the start");
    position_ = base + offset;
    return position_;
  }

  size_t Read(uint8_t* out, size_t wanted) {
    if (position_ >= size_) return 0;
    wanted = std::min<size_t>(wanted, static_cast<size_t>(size_ - position_));
    size_t done = 0;
    if (wanted >= kBlockSize) {
      while (done < wanted) {
        const ssize_t got = pread(fd_, out + done, wanted - done, position_ + static_cast<int64_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
      }
    } else {
      while (done < wanted) {
        const int64_t at = position_ + static_cast<int64_t>(done);
        const Block* block = Load(at / static_cast<int64_t>(kBlockSize));
        const size_t offset = static_cast<size_t>(at % static_cast<int64_t>(kBlockSize));
        if (!block || block->length <= offset) break;
        const size_t n = std::min(wanted - done, block->length - offset);
        std::memcpy(out + done, block->bytes.data() + offset, n);
        done += n;
      }
    }
    position_ += static_cast<int64_t>(done);
    return done;
  }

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
  int64_t position_ = 0;
  uint64_t clock_ = 0;
  std::array<Block, 8> blocks_;
};

std::filesystem::path& DefaultFolder() {
  static std::filesystem::path folder;
  return folder;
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

// One SDL_ttf face per font file for the whole program, shared by every point size and every
// rasterizer: a face holds its own copies of the font's tables and a glyph cache (about 180 KB for
// the text font), so a face per size and per rasterizer cost megabytes. The size is set at each use.
// The face reads the file (FontFile) rather than a mapping of it: a mapped page counts as the
// program's own once touched, 64 KB at a time around each glyph, which for the 11 MB emoji font
// was 0.7 MB.
struct TextRasterizer::FontHandle {
  FontHandle(TTF_Font* f, int size) : font(f), pointSize(size) {}
  ~FontHandle() { TTF_CloseFont(font); }
  FontHandle(const FontHandle&) = delete;
  FontHandle& operator=(const FontHandle&) = delete;

  // This face at `size`; null if the font cannot take that size.
  FontHandle* At(int size) {
    if (size != pointSize) {
      if (TTF_SetFontSize(font, size) != 0) return nullptr;
      pointSize = size;
    }
    return this;
  }

  TTF_Font* font = nullptr;
  int pointSize = 0;
};

TextRasterizer::TextRasterizer(FontPaths paths) : paths_(std::move(paths)) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) Log::Error(fmt::format("TextRasterizer: cannot start SDL_ttf: {}", TTF_GetError()));
}

TextRasterizer::~TextRasterizer() {
  textFonts_.clear();  // faces close before SDL_ttf stops, unless another rasterizer still uses them
  emojiFont_.reset();
  if (ttfStarted_) TTF_Quit();
}

std::shared_ptr<TextRasterizer::FontHandle> TextRasterizer::Open(const std::filesystem::path& path, int pointSize) {
  if (!ttfStarted_ || missing_.contains(path)) return nullptr;
  static std::map<std::filesystem::path, std::weak_ptr<FontHandle>> open;
  if (auto face = open[path].lock()) return face;
  SDL_RWops* file = FontFile::Open(path);
  const bool opened = file != nullptr;
  const std::string error = opened ? std::string() : std::strerror(errno);
  // SDL_ttf closes the file itself, on failure too.
  if (TTF_Font* font = opened ? TTF_OpenFontRW(file, 1, pointSize) : nullptr) {
    auto face = std::make_shared<FontHandle>(font, pointSize);
    open[path] = face;
    return face;
  }
  missing_.insert(path);
  Log::Error(fmt::format("TextRasterizer: cannot open the font '{}': {}; text in it renders nothing", path.string(),
                         opened ? TTF_GetError() : error.c_str()));
  return nullptr;
}

TextRasterizer::FontHandle* TextRasterizer::TextFont(int pointSize, FontStyle style) {
  pointSize = std::max(pointSize, 1);
  auto& face = textFonts_[style];
  if (!face) face = Open(style == FontStyle::Bold ? paths_.bold : paths_.regular, pointSize);
  return face ? face->At(pointSize) : nullptr;
}

TextRasterizer::FontHandle* TextRasterizer::EmojiFont() {
  if (!emojiFont_) {
    emojiFont_ = Open(paths_.emoji, kEmojiStrike);
    // Light hinting lets the shaper take each glyph's advance from the metrics table, where the
    // default has it load the glyph, which for this font means decoding its PNG once more. The
    // bitmaps have no hinting to apply, so the pictures are the same to the byte.
    if (emojiFont_) TTF_SetFontHinting(emojiFont_->font, TTF_HINTING_LIGHT);
  }
  return emojiFont_ ? emojiFont_->At(kEmojiStrike) : nullptr;
}

Image TextRasterizer::RenderRun(FontHandle* font, std::string_view utf8) {
  if (!font || utf8.empty()) return {};
  const std::string text(utf8);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font->font, text.c_str(), SDL_Color{255, 255, 255, 255});
  // SDL_ttf keeps every glyph it has drawn, a 136x128 colour bitmap for each emoji, while every
  // caller here keeps what it gets; setting the hinting (unchanged) empties that glyph cache.
  if (font == emojiFont_.get()) TTF_SetFontHinting(font->font, TTF_GetFontHinting(font->font));
  if (!surface) return {};
  Image image = FromSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

int TextRasterizer::LineHeight(int pointSize, FontStyle style) {
  const auto key = std::make_pair(pointSize, style);
  if (auto it = lineHeights_.find(key); it != lineHeights_.end()) return it->second;
  FontHandle* font = TextFont(pointSize, style);
  const int height = font ? TTF_FontHeight(font->font) : 0;
  // A failure is kept too, so that a missing font is not retried every frame.
  lineHeights_.emplace(key, height);
  return height;
}

Image TextRasterizer::RenderEmoji(std::string_view emoji) { return RenderRun(EmojiFont(), emoji); }

void TextRasterizer::MeasureEmoji(std::string_view emoji) {
  FontHandle* font = EmojiFont();
  if (!font || emoji.empty()) return;
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(font->font, std::string(emoji).c_str(), &w, &h);
}

TextSize TextRasterizer::MeasureText(std::string_view utf8, int pointSize, FontStyle style) {
  const int lineHeight = LineHeight(pointSize, style);
  TextSize size{0, lineHeight};
  for (const FontRun& run : FontRunSplitter::Split(utf8)) {
    FontHandle* font = run.font == RunFont::Emoji ? EmojiFont() : TextFont(pointSize, style);
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font->font, run.text.c_str(), &w, &h) != 0) continue;
    size.width += run.font == RunFont::Emoji ? ScaledWidth(w, h, lineHeight) : w;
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
