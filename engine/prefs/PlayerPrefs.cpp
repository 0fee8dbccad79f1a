/*
 * Keeps one process-wide set of typed values in memory, filled from a file by Open and written
 * back by Save. Setters and deletions only change memory and mark it dirty; the disk is reached by
 * Save, by Close, or by an Open that closes the previous file. A file that cannot be read or
 * decoded is moved aside, or, if that fails, left in place with saving blocked.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PrefsCodec.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Store {
  PrefsEntries entries;
  fs::path file;
  // Set while the entries hold unsaved changes; a failed save leaves it set, so the next Save
  // tries again.
  bool dirty = false;
  // Limits the warning to one until the next Reset.
  bool warnedNoFile = false;
  bool blocked = false;  // an unusable file was left in place; saving would destroy it
  AtomicFile::BeforeRename beforeRename;
  std::function<void()> afterSave;
};

// Built on first use, so the setters and getters work in memory even before Open.
Store& S() {
  static Store store;
  return store;
}

// Back to an empty, unblocked store with no file. The hooks are carried over, so one set before
// Open still runs for the file it opens.
void Reset() {
  auto hook = std::move(S().beforeRename);
  auto afterSave = std::move(S().afterSave);
  S() = Store{};
  S().beforeRename = std::move(hook);
  S().afterSave = std::move(afterSave);
}

std::optional<std::string> ReadWhole(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fmt::format("cannot open it: {}", std::strerror(errno));
  // An empty file sets the fail state of `buffer`, not the bad state of `in`, so it gives empty
  // text and is left to the decoder to judge.
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::string("cannot read it");
  text = std::move(buffer).str();
  return std::nullopt;
}

// Never an existing name, so an earlier bad file is never overwritten. Empty if none is found.
fs::path FreeAsideName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += fmt::format(".corrupt-{}", n);
    std::error_code ec;
    // The link itself is looked at, so a dangling link counts as a taken name. The type is tested
    // before `ec`, which may be set for a missing file too.
    fs::file_status status = fs::symlink_status(candidate, ec);
    if (status.type() == fs::file_type::not_found) return candidate;
    if (ec) return {};
  }
}

void SetAside(const fs::path& file, const std::string& what) {
  fs::path aside = FreeAsideName(file);
  std::error_code ec;
  // With ".corrupt-1" already there, the file becomes ".corrupt-2".
  if (!aside.empty()) fs::rename(file, aside, ec);
  if (aside.empty() || ec) {
    // Holds until the next Reset; meanwhile values can be set and read, but Save refuses to write
    // them.
    S().blocked = true;
    Log::Error(fmt::format("PlayerPrefs: '{}' is unusable ({}) and could not be moved aside ({}); "
                           "starting empty and not saving over it",
                           file.string(), what, ec ? ec.message() : "no free name"));
    return;
  }
  Log::Error(fmt::format("PlayerPrefs: '{}' is unusable ({}); kept it as '{}' and starting empty",
                         file.string(), what, aside.string()));
}

// The temporary file of a save that was cut off before its rename: that save never happened, so
// nothing may ever take the file for the store's contents.
void RemoveInterruptedSave(const fs::path& file) {
  const fs::path temp = AtomicFile::TempPathFor(file);
  std::error_code ec;
  // Only a regular file is removed; a folder or a link of that name stays.
  if (fs::symlink_status(temp, ec).type() == fs::file_type::regular) fs::remove(temp, ec);
}

void Load(const fs::path& file) {
  std::error_code ec;
  fs::file_type type = fs::symlink_status(file, ec).type();
  // No file yet is the normal first run: the store stays empty and unblocked, and the first save
  // creates the file.
  if (type == fs::file_type::not_found) return;
  if (type == fs::file_type::directory) {  // likely the data folder itself; never move that
    S().blocked = true;
    Log::Error(fmt::format("PlayerPrefs.Open: '{}' is a folder; pass a file path inside it", file.string()));
    return;
  }
  std::string text;
  std::string what;
  // Either failure leaves its reason in `what` and falls through to SetAside. Success does not
  // mark the store dirty, so loading alone never causes a write.
  if (auto readError = ReadWhole(file, text)) {
    what = *readError;
  } else if (auto entries = PrefsCodec::Decode(text, what)) {
    S().entries = std::move(*entries);
    return;
  }
  SetAside(file, what);
}

bool Write() {
  auto& s = S();
  std::optional<std::string> error;
  // Anything thrown while encoding or writing is reported like a returned error, and the store
  // stays dirty.
  try {
    error = AtomicFile::Write(s.file, PrefsCodec::Encode(s.entries), s.beforeRename);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error) {
    Log::Error(fmt::format("PlayerPrefs.Save: could not save '{}': {}; the values are kept in memory",
                           s.file.string(), *error));
    return false;
  }
  s.dirty = false;
  // Runs only once the new file is in place and the store is marked as saved.
  if (s.afterSave) s.afterSave();
  return true;
}

void Put(const std::string& key, PrefsValue value, std::string_view caller) {
  const auto* text = std::get_if<std::string>(&value);
  // Checked before anything changes, so a refused call keeps the key's old value. Numbers have no
  // text, and only their key is checked.
  if (!PrefsCodec::IsValidUtf8(key) || (text && !PrefsCodec::IsValidUtf8(*text))) {
    Log::Error(fmt::format("PlayerPrefs.{}: the key or value is not valid UTF-8; nothing was stored", caller));
    return;
  }
  // The new value replaces one of any type: SetInt and then SetString on one key leaves just the
  // string.
  S().entries.insert_or_assign(key, std::move(value));
  S().dirty = true;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
  auto it = S().entries.find(key);
  if (it == S().entries.end()) return defaultValue;
  // No conversion between types: with the int 3 stored, GetFloat(key, 0.5f) gives 0.5, although
  // HasKey is true.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

}  // namespace

void PlayerPrefs::Open(const fs::path& file) {
  // Close must come before Reset, while the old path and entries are still there to be saved.
  // Opening the same file again therefore saves it and then reads it back.
  if (!S().file.empty()) {
    Close();
  } else if (S().dirty) {
    Log::Warning(fmt::format("PlayerPrefs.Open: discarding changes made before Open('{}'); "
                             "call Open before using the store",
                             file.string()));
  }
  Reset();
  if (file.empty()) {
    Log::Error("PlayerPrefs.Open: empty path; pass the preference file inside the user's data folder");
    return;
  }
  S().file = file;
  RemoveInterruptedSave(file);
  Load(file);
}

void PlayerPrefs::Close() {
  // The result is not looked at: changes that could not be saved go with the Reset below.
  if (S().dirty) Save();
  Reset();
}

fs::path PlayerPrefs::FilePath() { return S().file; }

bool PlayerPrefs::Save() {
  auto& s = S();
  if (s.file.empty()) {
    if (!s.warnedNoFile)
      Log::Warning("PlayerPrefs.Save: no file is open, so nothing is written; call PlayerPrefs::Open(path) first");
    s.warnedNoFile = true;
    return false;
  }
  // Without changes this succeeds and leaves the disk alone, even when saving is blocked.
  if (!s.dirty) return true;
  if (s.blocked) {
    Log::Error(fmt::format("PlayerPrefs.Save: not saving over '{}', which was unusable and left in place "
                           "(see the error from Open); move it away and restart",
                           s.file.string()));
    return false;
  }
  return Write();
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value, "SetInt"); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value, "SetFloat"); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value, "SetString"); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().entries.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  // Deleting an absent key changes nothing, so it causes no write.
  if (S().entries.erase(key) > 0) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
  // Likewise, an already empty store is not marked dirty.
  if (S().entries.empty()) return;
  S().entries.clear();
  S().dirty = true;
}

// Replaces the earlier hook; an empty function removes it.
void PlayerPrefs::SetAfterSaveHook(std::function<void()> hook) { S().afterSave = std::move(hook); }

// A throw from this hook makes Save return false, with the old file untouched and the changes
// still unsaved in memory.
void PlayerPrefs::SetBeforeRenameHookForTesting(std::function<void(const fs::path& tempFile)> hook) {
  S().beforeRename = std::move(hook);
}

}  // namespace engine
