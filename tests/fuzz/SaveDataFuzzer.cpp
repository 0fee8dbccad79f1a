// A stored save-data entry from the fuzzer, loaded into the framework's sample record through the
// handler. The first byte picks what the rest is: the stored text itself (Base64 of the cipher
// text), or the plain text that the store's key enciphers first, so the JSON reading behind the
// cipher is reached too. A load either fills the record, and a save and load give it back the
// same, or fails with an error that names the entry while the record keeps its values.
#include <filesystem>
#include <string>

#include "../powercut/SampleSaves.h"
#include "FuzzSupport.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/EngineRuntime.h"
#include "framework/core/EncryptedPrefsService.h"

using namespace engine;

namespace {

SampleSaves saves;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleEnabled(false);
  EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
  saves = SampleSaves::Make();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string stored = rest;
  if (data[0] & 1) stored = EncryptedPrefsService::Encrypt(rest);
  // The store refuses text that is not UTF-8; the entry is then absent, not the last one.
  PlayerPrefs::DeleteKey("SampleData_1_data");
  PlayerPrefs::SetString("SampleData_1_data", stored);
  saves.record->stringValue = "before";
  saves.record->intValue = 7;
  try {
    saves.handler->LoadProgress(saves.Record());
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    fuzz::Expect(message.rfind("Save data 'SampleData_1_data' is unreadable: ", 0) == 0,
                 "the error names the entry: " + message);
    fuzz::Expect(saves.record->stringValue == "before" && saves.record->intValue == 7,
                 "a failed load leaves the record as it was");
    return 0;
  } catch (const std::exception& e) {
    fuzz::Fail(std::string("a load failed with something other than a runtime_error: ") + e.what());
  }
  fuzz::Expect(stored.empty() || !(data[0] & 1) || EncryptedPrefsService::Decrypt(stored) == rest,
               "the cipher gives back the plain text");
  const std::string text = saves.record->stringValue;
  const int number = saves.record->intValue;
  saves.handler->SaveProgress(saves.Record());
  saves.record->stringValue.clear();
  saves.record->intValue = -1;
  saves.handler->LoadProgress(saves.Record());
  fuzz::Expect(saves.record->stringValue == text && saves.record->intValue == number,
               "a saved record loads back the same");
  return 0;
}
