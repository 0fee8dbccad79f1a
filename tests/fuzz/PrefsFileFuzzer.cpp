// A preference file from the fuzzer, opened by the store as a start of the game would. It either
// loads, and then saves and loads back to the same entries, or is reported and kept aside byte
// for byte while the store starts empty; nothing stored is lost either way.
#include <bit>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsCodec.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

bool SameEntries(const PrefsEntries& a, const PrefsEntries& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
    if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
  return true;
}

void ClearFolder(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleEnabled(false);
  fs::create_directories(fuzz::ScratchDir() / "data");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = fuzz::ScratchDir() / "data";
  const fs::path file = dir / "prefs.json";
  ClearFolder(dir);
  fuzz::WriteFile(file, data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto decoded = PrefsCodec::Decode(text, why);

  LogCapture log;
  PlayerPrefs::Open(file);
  const bool setAside = !fs::exists(file);
  fuzz::Expect(setAside == !decoded.has_value(), "the store refuses exactly the files that do not decode");
  if (setAside) {
    const fs::path aside = dir / "prefs.json.corrupt-1";
    fuzz::Expect(fuzz::ReadFile(aside) == text, "a refused file is kept aside byte for byte");
    fuzz::Expect(log.Count(LogLevel::Error) == 1 && log.ContainsSubstring("prefs.json"),
                 "a refused file is reported once, by name");
    PlayerPrefs::SetInt("after", 1);
    fuzz::Expect(PlayerPrefs::Save(), "the store saves again after setting a bad file aside");
    PlayerPrefs::Close();
    return 0;
  }
  fuzz::Expect(log.Count(LogLevel::Error) == 0, "a good file loads without an error");
  // Every loaded value reads back as stored.
  for (const auto& [key, value] : *decoded) {
    fuzz::Expect(PlayerPrefs::HasKey(key), "every stored key is there");
    if (const int* i = std::get_if<int>(&value)) fuzz::Expect(PlayerPrefs::GetInt(key, ~*i) == *i, "int reads back");
    if (const std::string* s = std::get_if<std::string>(&value))
      fuzz::Expect(PlayerPrefs::GetString(key, *s + "x") == *s, "string reads back");
    if (const float* f = std::get_if<float>(&value))
      fuzz::Expect(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(key, 0.5f)) == std::bit_cast<uint32_t>(*f),
                   "float reads back bit for bit");
  }
  // Rewriting it keeps every entry exactly. The store is made dirty through a key the file does not
  // hold, since the fuzzer finds the harness's own words too.
  std::string dirty = "fuzz-dirty";
  while (decoded->contains(dirty)) dirty += '+';
  PlayerPrefs::SetInt(dirty, 1);
  PlayerPrefs::DeleteKey(dirty);
  fuzz::Expect(PlayerPrefs::Save(), "a loaded store saves");
  PlayerPrefs::Close();
  std::string again;
  const auto reread = PrefsCodec::Decode(fuzz::ReadFile(file), again);
  fuzz::Expect(reread.has_value(), "what the store writes, it reads: " + again);
  fuzz::Expect(SameEntries(*decoded, *reread), "a save keeps every entry exactly");
  fuzz::Expect(!fs::exists(dir / "prefs.json.tmp"), "no temporary file is left after a save");
  return 0;
}
