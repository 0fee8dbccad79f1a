/*
 * Keeps maps of strings as enciphered text in the preference store. Writing goes from map to JSON,
 * through the cipher and on to Base64; reading runs the same steps backwards and checks each one.
 * The key text is shared static state, so it must be set before the first read or write and match
 * the one an entry was written with. Changes are flushed only by ApplyModifiedData.
 */
#include "framework/core/EncryptedPrefsService.h"

// The block cipher's own calls rather than the EVP layer: EVP fetches its ciphers through the
// provider machinery, whose tables (about 0.9 MB of code and relocated data) would be loaded into
// every run for the few entries the store enciphers.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using Bytes = std::vector<unsigned char>;

// AES block size as well as key length, so it also sizes the IV and the padding.
constexpr size_t KeyBytes = 16;

const unsigned char* Raw(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// AES-128-CBC with PKCS#7 padding, key and IV from the key text.
Bytes Cipher(const unsigned char* input, size_t size, const std::string& keyText, bool encrypt) {
  AES_KEY key;
  if ((encrypt ? AES_set_encrypt_key(Raw(keyText), 128, &key) : AES_set_decrypt_key(Raw(keyText), 128, &key)) != 0)
    throw std::runtime_error("EncryptedPrefsService: the cipher does not start");
  unsigned char iv[KeyBytes];
  // A local copy is needed because AES_cbc_encrypt overwrites the IV as it runs. Exactly 16 bytes
  // are read, which SetKeyText guarantees.
  std::copy(Raw(keyText), Raw(keyText) + KeyBytes, iv);
  if (encrypt) {
    // Padding is always added: 20 bytes get 12 bytes of value 12, making 32, and 16 bytes get a
    // whole extra block of 16s.
    const size_t pad = KeyBytes - size % KeyBytes;
    Bytes padded(input, input + size);
    padded.insert(padded.end(), pad, static_cast<unsigned char>(pad));
    Bytes output(padded.size());
    AES_cbc_encrypt(padded.data(), output.data(), padded.size(), &key, iv, AES_ENCRYPT);
    return output;
  }
  const auto fail = [] { throw std::runtime_error("the entry does not decipher with the store's key text"); };
  // Even empty text enciphers to one block, so a valid input is never empty or a partial block.
  if (size == 0 || size % KeyBytes != 0) fail();
  Bytes output(size);
  AES_cbc_encrypt(input, output.data(), size, &key, iv, AES_DECRYPT);
  const size_t pad = output.back();
  // The last byte tells how many to strip: a 12 means the final twelve bytes must all be 12. A
  // wrong key usually shows up here, though not with certainty.
  if (pad == 0 || pad > KeyBytes) fail();
  for (size_t i = size - pad; i < size; ++i)
    if (output[i] != pad) fail();
  output.resize(size - pad);
  return output;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsBase64Digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard alphabet with "=" padding; white space between the digits is ignored.
Bytes FromBase64(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (!IsBase64Space(c)) digits.push_back(c);
  // At most two "=" count as padding; a third is left among the digits and fails the test below.
  size_t padding = 0;
  while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;
  bool valid = digits.size() % 4 == 0;
  for (size_t i = 0; valid && i < digits.size() - padding; ++i) valid = IsBase64Digit(digits[i]);
  if (!valid) throw std::runtime_error("the entry is not Base64 text");
  Bytes out(digits.size() / 4 * 3 + 1);
  int size = EVP_DecodeBlock(out.data(), Raw(digits), static_cast<int>(digits.size()));
  if (size < 0) throw std::runtime_error("the entry is not Base64 text");
  // EVP_DecodeBlock counts padding as decoded zero bytes: "QUI=" returns 3, and taking off 1
  // leaves the two bytes "AB".
  out.resize(static_cast<size_t>(size) - padding);
  return out;
}

std::string ToBase64(const Bytes& bytes) {
  // Four characters for every started group of three bytes, plus one for the terminating NUL that
  // EVP_EncodeBlock writes: 16 bytes need 24 + 1. The resize then drops the NUL.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(size));
  return out;
}

SaveDataMap ParseRecord(const std::string& json) {
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    // Rethrown as std::runtime_error because JSON exceptions do not derive from it, and LoadData
    // catches only that type to add the entry's name.
    throw std::runtime_error(std::string("the entry is not JSON: ") + e.what());
  }
  if (!parsed.is_object()) throw std::runtime_error("the entry is not a JSON object");
  SaveDataMap data;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    if (!it.value().is_string()) throw std::runtime_error("the entry's member '" + it.key() + "' is not a string");
    data[it.key()] = it.value().get<std::string>();
  }
  return data;
}

}  // namespace

const std::string& EncryptedPrefsService::KeyText() { return keyText_; }

void EncryptedPrefsService::SetKeyText(const std::string& keyText) {
  // Counts bytes, not characters, so accented letters take more than one. A refused text leaves
  // the current key in place.
  if (keyText.size() != KeyBytes)
    throw std::invalid_argument("EncryptedPrefsService: the key text must be 16 bytes of UTF-8");
  keyText_ = keyText;
}

void EncryptedPrefsService::ModifyData(const std::string& key, const SaveDataMap& data) {
  // Starting from an explicit object makes an empty map "{}" rather than "null", which ParseRecord
  // would reject.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [name, value] : data) json[name] = value;
  // Bytes that are not UTF-8 become U+FFFD, as a text encoder would write them.
  std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  engine::PlayerPrefs::SetString(EntryKey(key), Encrypt(text));
}

std::optional<SaveDataMap> EncryptedPrefsService::LoadData(const std::string& key) {
  std::string stored = engine::PlayerPrefs::GetString(EntryKey(key), "");
  // An entry holding empty text counts as absent too; ModifyData never writes one, as padding
  // yields at least one block.
  if (stored.empty()) return std::nullopt;
  try {
    return ParseRecord(Decrypt(stored));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("Save data '" + EntryKey(key) + "' is unreadable: " + e.what());
  }
}

void EncryptedPrefsService::DeleteData(const std::string& key) { engine::PlayerPrefs::DeleteKey(EntryKey(key)); }

void EncryptedPrefsService::ApplyModifiedData() { engine::PlayerPrefs::Save(); }

std::string EncryptedPrefsService::Encrypt(const std::string& text) {
  return ToBase64(Cipher(Raw(text), text.size(), keyText_, true));
}

std::string EncryptedPrefsService::Decrypt(const std::string& text) {
  Bytes cipherText = FromBase64(text);
  Bytes plain = Cipher(cipherText.data(), cipherText.size(), keyText_, false);
  return std::string(plain.begin(), plain.end());
}

void EncryptedPrefsService::ResetForTests() { keyText_ = DefaultKeyText; }

// Registers the reset that puts the default key text back in the static state.
ENGINE_STATIC_RESET(EncryptedPrefsService, &EncryptedPrefsService::ResetForTests)
