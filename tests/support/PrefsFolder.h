#pragma once
// A temporary data folder with the preference store opened on prefs.json in it, as a run of the
// game has it; closed (and the folder removed) when the object goes.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsCodec.h"
#include "support/TempDataFolder.h"

namespace testsupport {

// The decoded content of a preference file, or nothing when there is none (or it is corrupt).
inline std::optional<engine::PrefsEntries> ReadPrefsFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  return engine::PrefsCodec::Decode(text.str(), error);
}

class PrefsFolder : public TempDataFolder {
 public:
  // With `recordFlushes`, the content of every save is kept, in order (read from the temporary
  // file just before it replaces the real one).
  explicit PrefsFolder(std::string_view purpose = "prefs", bool recordFlushes = false)
      : TempDataFolder(purpose), recordFlushes_(recordFlushes) {
    Open();
  }
  ~PrefsFolder() { Close(); }

  std::filesystem::path PrefsFile() const { return path() / "prefs.json"; }
  // Closes the store (writing what is pending) and opens it again, as a restart would.
  void Reopen() {
    Close();
    Open();
  }
  void Close() {
    engine::PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);
    engine::PlayerPrefs::Close();
  }
  void Open() {
    engine::PlayerPrefs::Open(PrefsFile());
    if (recordFlushes_)
      engine::PlayerPrefs::SetBeforeRenameHookForTesting([this](const std::filesystem::path& temp) {
        if (auto entries = ReadPrefsFile(temp)) flushes_.push_back(*entries);
      });
  }
  // What the file on disk holds now, i.e. what the last save wrote.
  std::optional<engine::PrefsEntries> Stored() const { return ReadPrefsFile(PrefsFile()); }
  const std::vector<engine::PrefsEntries>& Flushes() const { return flushes_; }

 private:
  bool recordFlushes_;
  std::vector<engine::PrefsEntries> flushes_;
};

}  // namespace testsupport
