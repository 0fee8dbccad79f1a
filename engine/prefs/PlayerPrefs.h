#pragma once
// The device preference store for progress and settings: typed values under string keys, kept
// in memory and written to one JSON file on Save (and on Close when something changed).
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // Loads `file` (closing any open one first). A missing file is an empty store; a corrupt one
  // is reported, kept aside as `<file>.corrupt-N` and the store starts empty. The temporary file
  // of a save that was cut off is removed.
  static void Open(const std::filesystem::path& file);
  // Saves unsaved changes, then forgets the file and every value.
  static void Close();
  static std::filesystem::path FilePath();
  // False when nothing could be persisted; the values stay in memory either way.
  static bool Save();

  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Runs after every save that wrote the file, so a host can copy it where it lasts (the browser
  // build's folder lives in memory until it is copied to the page's storage). Kept across Open
  // and Close; pass nullptr to remove.
  static void SetAfterSaveHook(std::function<void()> hook);

  // Runs between writing the temporary file and renaming it; a throw aborts that save,
  // as a crash would. Pass nullptr to remove.
  static void SetBeforeRenameHookForTesting(std::function<void(const std::filesystem::path& tempFile)> hook);
};

}  // namespace engine
