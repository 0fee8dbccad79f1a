#pragma once
// Save-data records as enciphered text entries of the preference store: key + "_data" holds
// Base64 of AES-128-CBC (PKCS#7) over the UTF-8 of a compact JSON object of strings. The key
// text's 16 UTF-8 bytes are both the AES key and the IV; changing it makes older entries unreadable.
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/core/SaveDataMap.h"

class EncryptedPrefsService {
 public:
  EncryptedPrefsService() = delete;

  static constexpr const char* DefaultKeyText = "9081726354637281";

  // The store's key text; anything but exactly 16 bytes of UTF-8 is refused (std::invalid_argument).
  static const std::string& KeyText();
  static void SetKeyText(const std::string& keyText);

  // Writes the entry without flushing.
  static void ModifyData(const std::string& key, const SaveDataMap& data);
  // Nothing when the entry is absent; throws std::runtime_error for an entry that is not
  // Base64, does not decipher, or is not a JSON object of strings.
  static std::optional<SaveDataMap> LoadData(const std::string& key);
  // Deletes the entry without flushing.
  static void DeleteData(const std::string& key);
  // Flushes the preference store.
  static void ApplyModifiedData();

  static std::string Encrypt(const std::string& text);
  static std::string Decrypt(const std::string& text);

  // The default key text again.
  static void ResetForTests();

 private:
  static std::string EntryKey(const std::string& key) { return key + "_data"; }
  static inline std::string keyText_ = DefaultKeyText;
};
