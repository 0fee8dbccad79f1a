#pragma once
// Paths of data files, relative to the assets root; the file kind follows from the extension:
// ".asset.json" configuration assets, ".template.json" templates, ".scene.json" scenes.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
 public:
  enum class Kind { Asset, Template, Scene, Other };

  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // "levels/./a.asset.json" and "levels//a.asset.json" are "levels/a.asset.json".
  static std::string Normalize(std::string_view path);
  static Kind KindOf(std::string_view path);
  static std::filesystem::path Absolute(const std::string& path);
  // The name errors use: the root folder's name joined with the path ("assets/levels/a.asset.json").
  static std::string Display(const std::string& path);
  static bool Exists(const std::string& path);
  // Opens a file under the root as ::open does (a descriptor, or -1 with errno set).
  static int Open(const std::string& path, int flags);

  // While one lives (the start-up load), files under the root are opened and looked up relative
  // to a descriptor of the root folder, so each open walks only the file's own folders. Held for
  // a load only: a root folder made anew later at the same path is still found.
  class HeldRoot {
   public:
    HeldRoot();
    ~HeldRoot();
    HeldRoot(const HeldRoot&) = delete;
    HeldRoot& operator=(const HeldRoot&) = delete;
  };
  // The file name without folder and kind extension: the default name of what it holds.
  static std::string Stem(const std::string& path);
};

}  // namespace engine
