/*
 * Follows save records from their fields to the preferences store and back. A record gives its
 * values as a string map, the handler passes the map on under a key made of type name and version,
 * and the encryption service stores it as enciphered JSON in base64 under that key plus "_data".
 * Loading goes the other way and takes missing keys from the record's base data. A handler loads
 * its records on waking in play, and the static SaveService forwards to a handler that has woken.
 * Key text and preferences are shared state, so the order of writes, flushes and resets matters in
 * these tests.
 */
#include "framework/core/SaveDatasHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/core/EncryptedPrefsService.h"
#include "framework/core/SampleData.h"
#include "framework/core/SaveService.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The stored text of SampleData's base values under the default key text, as a standard AES
// tool writes it; entries written by earlier builds look exactly like this.
constexpr const char* StoredBaseSample = "jhQXEbp/xKHVtQCoOsgY6l3BKaPoNgKSpJ+ymNqZzxCl6DZmYFaRbsGk/xUQ15+s";

// Adds nothing to its base, so whatever differs between the two comes from the run-time type
// alone.
class BigSampleData : public SampleData {};

// A record whose version a test can raise.
class VersionedData : public SaveData {
 public:
  // Part of the data key, so changing it points the same record at a different entry.
  int version = 1;
  std::string value;
  int DataVersion() const override { return version; }
  SaveDataMap GetBaseData() const override { return {{"value", "none"}}; }
  SaveDataMap GetCurrentData() const override { return {{"value", value}}; }
  // at() throws for a missing key. That is fine as long as the map has been completed from
  // GetBaseData() first, as the handler's load does.
  void LoadData(const SaveDataMap& data) override { value = data.at("value"); }
};

ENGINE_REGISTER_TYPE(BigSampleData, SampleData)
ENGINE_REGISTER_TYPE(VersionedData, SaveData)

class SaveDataTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    sample_ = MakeAsset<SampleData>("SampleData");
    versioned_ = MakeAsset<VersionedData>("Versioned");
  }

  // A handler listing the records; it wakes in play when `playing`.
  SaveDatasHandler* MakeHandler(std::vector<engine::Ref<SaveData>> records, bool playing = true,
                                const std::string& name = "Saves") {
    // Must come before the object is activated, because the handler decides in its wake whether to
    // load. Once booted, the engine stays so, and a later call with `playing` false does not undo
    // it.
    if (playing && !engine::Engine::Booted()) engine::Engine::Boot();
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* handler = go->AddComponent<SaveDatasHandler>();
    // The field is reached by its name as text, so renaming dataCollection breaks this at run
    // time, not at compile time. The object is still inactive here, so the wake finds the list
    // filled.
    FieldOf<std::vector<engine::Ref<SaveData>>>(*handler, "dataCollection") = std::move(records);
    go->SetActive(true);
    return handler;
  }

  // Writes an entry in the service's own format without any record or handler. The key is given
  // without "_data", and nothing is flushed.
  static void Store(const std::string& key, const SaveDataMap& data) { EncryptedPrefsService::ModifyData(key, data); }

  std::shared_ptr<SampleData> sample_;
  std::shared_ptr<VersionedData> versioned_;
};

TEST_F(SaveDataTest, DataKeyIsTheTypeNameAndVersion) {
  EXPECT_EQ(sample_->DataKey(), "SampleData_1");
  // The namespace is not part of the key, so two record types of the same name in different
  // namespaces would share an entry.
  EXPECT_EQ(MakeAsset<BigSampleData>("Big")->DataKey(), "BigSampleData_1");
  versioned_->version = 12;
  EXPECT_EQ(versioned_->DataKey(), "VersionedData_12");
}

TEST_F(SaveDataTest, SavedRecordIsTheKnownCipherTextOfCompactJsonAndFlushed) {
  auto* handler = MakeHandler({sample_.get()});
  sample_->stringValue = "DefaultString";
  sample_->intValue = 0;

  handler->SaveProgress(sample_.get());

  EXPECT_EQ(engine::PlayerPrefs::GetString("SampleData_1_data"), StoredBaseSample);
  // Ints are stored as quoted text because the map holds only strings. Order and spacing of the
  // JSON matter, since a change in either gives another cipher text.
  EXPECT_EQ(EncryptedPrefsService::Decrypt(StoredBaseSample), R"({"stringValue":"DefaultString","intValue":"0"})");
  // Reads what has reached the disk, so this passes only if SaveProgress flushed by itself.
  auto disk = OnDisk();
  ASSERT_TRUE(disk);
  EXPECT_EQ(std::get<std::string>(disk->at("SampleData_1_data")), StoredBaseSample);
}

TEST_F(SaveDataTest, SaveThenLoadAfterARestartGivesTheSameValues) {
  auto* handler = MakeHandler({sample_.get()});
  // Mixes non-ASCII letters, quotes, a backslash and a line break, each of which could be lost in
  // the JSON escaping or the UTF-8 handling.
  sample_->stringValue = "Ünïcode \"quoted\" \\ line\nbreak";
  // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
  sample_->intValue = -2147483647 - 1;
  handler->SaveProgress(sample_.get());
  ReopenPrefs();

  sample_->stringValue = "changed";
  sample_->intValue = 5;
  handler->LoadProgress(sample_.get());
  EXPECT_EQ(sample_->stringValue, "Ünïcode \"quoted\" \\ line\nbreak");
  EXPECT_EQ(sample_->intValue, -2147483647 - 1);
}

// One stored map and the field values the record must hold after loading it. `what` names the case
// in a failure message.
struct StoredCase {
  const char* what;
  SaveDataMap stored;
  std::string stringValue;
  int intValue;
};

TEST_F(SaveDataTest, LoadingFillsMissingKeysFromTheBaseAndRejectsIntsThatDoNotParse) {
  // An int that does not parse becomes 0 and is not clamped: "2147483648" is one above the largest
  // int and gives 0, while " +7 " is accepted as 7. A key that is present wins over the base even
  // when its text is empty.
  const StoredCase cases[] = {
      {"nothing stored", {}, "DefaultString", 0},
      {"int not a number", {{"stringValue", "s"}, {"intValue", "abc"}}, "s", 0},
      {"negative int", {{"intValue", "-12"}}, "DefaultString", -12},
      {"sign and white space", {{"intValue", " +7 "}}, "DefaultString", 7},
      {"beyond 32 bits", {{"intValue", "2147483648"}}, "DefaultString", 0},
      {"empty string kept", {{"stringValue", ""}}, "", 0},
  };
  auto* handler = MakeHandler({sample_.get()});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's entry. For an empty map nothing is written afterwards, so that
    // case tests a missing entry and not a stored empty object.
    EncryptedPrefsService::DeleteData("SampleData_1");
    if (!c.stored.empty()) Store("SampleData_1", c.stored);
    // No case expects these two values, so a field that the load leaves alone shows up as a
    // failure.
    sample_->stringValue = "before";
    sample_->intValue = 99;

    handler->LoadProgress(sample_.get());

    EXPECT_EQ(sample_->stringValue, c.stringValue);
    EXPECT_EQ(sample_->intValue, c.intValue);
  }
}

TEST_F(SaveDataTest, HandlerWakingInPlayLoadsEveryRecordAndBecomesTheServicesHandler) {
  engine::PlayerPrefs::SetString("SampleData_1_data", StoredBaseSample);
  Store("VersionedData_1", {{"value", "stored"}});
  // Differs from the stored 0, so the check below can tell a load from an untouched field.
  sample_->intValue = 3;

  auto* handler = MakeHandler({sample_.get(), versioned_.get()});

  EXPECT_EQ(sample_->stringValue, "DefaultString");
  EXPECT_EQ(sample_->intValue, 0);
  EXPECT_EQ(versioned_->value, "stored");
  EXPECT_TRUE(SaveService::Config() == handler);
}

TEST_F(SaveDataTest, HandlerOutsidePlayLoadsNothing) {
  Store("VersionedData_1", {{"value", "stored"}});
  MakeHandler({versioned_.get()}, false);
  // Still the member's initial text and not the base value "none", so the wake did not even apply
  // the base data.
  EXPECT_EQ(versioned_->value, "");
}

TEST_F(SaveDataTest, UnreadableEntryFailsTheLoadKeepsTheRecordAndStopsLoadAll) {
  // The first entry fails in base64 and the second decodes to three bytes, which is no whole
  // cipher block. The third is just a marker that selects the wrong-key case below.
  const char* entries[] = {"not base64!", "QUJD", StoredBaseSample};
  for (const char* stored : entries) {
    SCOPED_TRACE(stored);
    versioned_->value = "kept";
    sample_->intValue = 8;
    // Compares pointers, which works because the array holds the very pointer of the constant. The
    // value written for the marker case is replaced by Store a few lines down.
    engine::PlayerPrefs::SetString("VersionedData_1_data", stored == StoredBaseSample ? "" : stored);
    if (stored == StoredBaseSample) {
      // Deciphers, but under another key text: the padding is wrong.
      EncryptedPrefsService::SetKeyText("abcdefghijklmnop");
      Store("VersionedData_1", {{"value", "other"}});
      // Brings back the default key text, so the entry just written under the other key is now
      // read with the wrong one.
      EncryptedPrefsService::ResetForTests();
    }
    Store("SampleData_1", {{"intValue", "4"}});
    // Created outside play, so the wake does not load and the exception comes from the explicit
    // call below. The unreadable record is listed first: sample_ staying at 8 instead of becoming
    // 4 shows that the loop ended at the failure.
    auto* handler = MakeHandler({versioned_.get(), sample_.get()}, false);

    EXPECT_THROW(handler->LoadAllProgress(), std::runtime_error);
    EXPECT_EQ(versioned_->value, "kept");
    EXPECT_EQ(sample_->intValue, 8);
    // Removes the handler so that handlers do not pile up from round to round.
    engine::Object::DestroyImmediate(handler->gameObject());
  }
}

// Every padding length: none of the text's own, one short of a block, a whole block, one over.
TEST_F(SaveDataTest, TextsOfEveryPaddingLengthEncipherToTheKnownTextAndBack) {
  // Padding is added even when the text fills its blocks: 15 characters give 16 bytes of cipher
  // text, but 16 characters give 32. The last two texts share their first 16 characters, and so
  // the start of their cipher text.
  const std::pair<const char*, const char*> cases[] = {
      {"", "ugEKSHDZp5TU8Rd9N0M2Ww=="},
      {"0123456789abcde", "JNqXRvYjPlaLkd8ILq/YDw=="},
      {"0123456789abcdef", "1cHdbErTEpGfuOpsIAuy6e92ureB6Pogihg6tM9lb5E="},
      {"0123456789abcdefg", "1cHdbErTEpGfuOpsIAuy6VnB2iOtZ3sJ5LpWD2ny46s="},
  };
  for (const auto& [text, stored] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(EncryptedPrefsService::Encrypt(text), stored);
    EXPECT_EQ(EncryptedPrefsService::Decrypt(stored), text);
  }
  // Not whole blocks, or none at all.
  for (const char* stored : {"", "1cHdbErTEpGfuOpsIAuy6e92", "AAAA"}) {
    // The 24 characters decode to 18 bytes and "AAAA" to 3, and neither is a multiple of the
    // 16-byte block.
    SCOPED_TRACE(stored);
    EXPECT_THROW(EncryptedPrefsService::Decrypt(stored), std::runtime_error);
  }
}

TEST_F(SaveDataTest, EntriesThatAreNotJsonObjectsOfStringsAreRefused) {
  // A value that is no string, an array, a bare null and a cut-off object. Each deciphers
  // correctly, so the refusal has to come from the JSON step.
  for (const char* json : {R"({"intValue":4})", R"(["a"])", "null", "{"}) {
    SCOPED_TRACE(json);
    engine::PlayerPrefs::SetString("SampleData_1_data", EncryptedPrefsService::Encrypt(json));
    EXPECT_THROW(EncryptedPrefsService::LoadData("SampleData_1"), std::runtime_error);
  }
}

TEST_F(SaveDataTest, KeyTextIsASettingAndOnlySixteenBytesAreAccepted) {
  EXPECT_EQ(EncryptedPrefsService::KeyText(), "9081726354637281");
  EXPECT_THROW(EncryptedPrefsService::SetKeyText("short"), std::invalid_argument);
  EncryptedPrefsService::SetKeyText("abcdefghijklmnop");
  // The expected text was made with the new key, which shows that the setting reaches the cipher
  // and is not merely stored.
  EXPECT_EQ(EncryptedPrefsService::Encrypt(R"({"stringValue":"Hello","intValue":"42"})"),
            "L/IexDGode8l1XvWQZT53paCTDONxvsI4+LkNJNd2xIcPXu/5C8guXZpGLmufC8B");
}

TEST_F(SaveDataTest, WritesWaitForAFlushExceptSaveProgress) {
  auto* handler = MakeHandler({sample_.get(), versioned_.get()});
  EncryptedPrefsService::ModifyData("VersionedData_1", {{"value", "x"}});
  handler->ClearProgress(sample_.get());
  // Neither the load in the handler's wake, nor ModifyData, nor ClearProgress has written to disk
  // so far.
  EXPECT_THAT(Flushes(), IsEmpty());

  // Stores every record first and flushes once at the end, so both keys turn up in the same single
  // flush.
  handler->SaveAllProgress();
  ASSERT_EQ(Flushes().size(), 1u);
  EXPECT_EQ(Flushes()[0].count("SampleData_1_data"), 1u);
  EXPECT_EQ(Flushes()[0].count("VersionedData_1_data"), 1u);
}

TEST_F(SaveDataTest, ClearProgressDeletesTheEntryAndGivesTheBaseValues) {
  auto* handler = MakeHandler({sample_.get()});
  sample_->stringValue = "mine";
  handler->SaveProgress(sample_.get());

  handler->ClearProgress(sample_.get());

  // The entry is removed, not rewritten with base values, so the next load again starts from
  // whatever base the code then has.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SampleData_1_data"));
  EXPECT_EQ(sample_->stringValue, "DefaultString");
}

TEST_F(SaveDataTest, ClearAllProgressEmptiesTheWholeStoreAndResetsEveryRecord) {
  auto* handler = MakeHandler({sample_.get(), versioned_.get()});
  // Keys that belong to no record. ClearAllProgress deletes them too, so its reach is the entire
  // preferences store, wallet balances and settings included.
  for (const char* key : {"WALLET_COIN", "LEVEL_INDEX", "VOLUME_MUSIC"}) engine::PlayerPrefs::SetInt(key, 1);
  sample_->intValue = 6;
  versioned_->value = "v";
  handler->SaveAllProgress();

  handler->ClearAllProgress();

  for (const char* key : {"WALLET_COIN", "LEVEL_INDEX", "VOLUME_MUSIC", "SampleData_1_data", "VersionedData_1_data"})
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(sample_->intValue, 0);
  EXPECT_EQ(versioned_->value, "none");
}

TEST_F(SaveDataTest, RaisingTheVersionReadsANewEntryAndLeavesTheOldOne) {
  auto* handler = MakeHandler({versioned_.get()});
  versioned_->value = "v1";
  handler->SaveProgress(versioned_.get());

  // The key changes from VersionedData_1 to VersionedData_2. Nothing is stored there and nothing
  // is carried over, so the load gives the base value.
  versioned_->version = 2;
  handler->LoadProgress(versioned_.get());

  EXPECT_EQ(versioned_->value, "none");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("VersionedData_1_data"));
}

TEST_F(SaveDataTest, GetProgressMatchesTheExactTypeOnly) {
  auto big = MakeAsset<BigSampleData>("Big");
  auto* onlyBig = MakeHandler({big.get()}, false, "OnlyBig");
  // The only record derives from SampleData, yet the result is an unset reference, because a
  // derived record does not stand in for its base.
  EXPECT_FALSE(onlyBig->GetProgress<SampleData>().IsSet());
  EXPECT_TRUE(onlyBig->GetProgress<BigSampleData>() == big.get());

  // The search has to step over an empty slot and a derived record before it reaches the exact
  // match.
  auto* both = MakeHandler({nullptr, big.get(), sample_.get()}, false, "Both");
  EXPECT_TRUE(both->GetProgress<SampleData>() == sample_.get());
}

TEST_F(SaveDataTest, ServiceReachesTheRemainingHandlerOnceADuplicateIsGone) {
  auto* first = MakeHandler({sample_.get()}, false, "First");
  auto* duplicate = MakeHandler({versioned_.get()}, false, "Duplicate");
  // The later wake takes over as the service's handler, even though an earlier one exists.
  EXPECT_TRUE(SaveService::Config() == duplicate);
  // The duplicate goes when the frame ends. The service must then find the remaining handler
  // instead of holding on to the destroyed one.
  engine::Engine::Step();

  EXPECT_TRUE(SaveService::Config() == first);
  EXPECT_TRUE(SaveService::GetProgress<SampleData>() == sample_.get());
  sample_->intValue = 21;
  SaveService::SaveProgress(sample_.get());
  sample_->intValue = 0;
  SaveService::LoadProgress(sample_.get());
  EXPECT_EQ(sample_->intValue, 21);
}

TEST_F(SaveDataTest, ServiceWithoutAnyHandlerFailsPlainly) {
  EXPECT_FALSE(SaveService::Config().IsSet());
  // With no handler to forward to, the call throws std::logic_error and does not return quietly,
  // so progress is not lost unnoticed.
  EXPECT_THROW(SaveService::SaveAllProgress(), std::logic_error);
}

TEST_F(SaveDataTest, DictToStringListsEntriesInOrder) {
  SaveDataMap one{{"a", "b"}};
  SaveDataMap two{{"z", "1"}, {"a", "2"}};
  SaveDataMap none;
  EXPECT_EQ(SaveDatasHandler::DictToString(&one), "a : b\n");
  // "z" stays ahead of "a": the map keeps insertion order and does not sort. The stored JSON
  // depends on the same property.
  EXPECT_EQ(SaveDatasHandler::DictToString(&two), "z : 1\na : 2\n");
  EXPECT_EQ(SaveDatasHandler::DictToString(&none), "");
  // A null pointer prints as the word null, which keeps it apart from an empty map.
  EXPECT_EQ(SaveDatasHandler::DictToString(nullptr), "null");
}

}  // namespace
}  // namespace coretest
