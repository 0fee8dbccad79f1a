/*
 * Checks a store of typed values that lives in memory and is saved to one JSON file. PlayerPrefs
 * is used through static calls, so the tests share a single store, which the fixture closes and
 * frees of hooks after each of them. A save writes a temporary file beside the real one and
 * renames it into place; Close saves what has changed, and Open reads the file back. The tests
 * follow values through that round trip, then break it with failing saves, leftover temporary
 * files and corrupt contents, looking at the files on disk and at the captured log.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/log/Log.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Flushing here brings out a failed open or write; left to the destructor, the error would be
  // lost.
  if (!out.flush()) ADD_FAILURE() << "cannot write test file " << path;
}

// Appends to the whole name without a separator, so "prefs.json" becomes "prefs.json.tmp" and
// keeps its ".json". The path is taken by value, so the caller's stays as it was.
fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The hooks go before Close, because Close may save and would then call lambdas that refer to
    // locals of a test body already finished.
    PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);
    PlayerPrefs::SetAfterSaveHook(nullptr);
    PlayerPrefs::Close();
  }

  // Forget everything in memory and read the file back, as a restart would.
  void Reopen() {
    // Close writes pending changes first, so a test can call Reopen without saving.
    PlayerPrefs::Close();
    PlayerPrefs::Open(file_);
  }

  LogCapture log_;
  // The order of the fields matters: dir_ is initialised from folder_, and file_ from dir_.
  testsupport::TempDataFolder folder_{"prefs-test"};
  const fs::path dir_ = folder_.path();
  const fs::path file_ = dir_ / "prefs.json";
};

TEST_F(PlayerPrefsTest, EachTypeRoundTripsAndMissingKeysGiveTheDefault) {
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");

  PlayerPrefs::SetInt("LEVEL_INDEX", 3);
  PlayerPrefs::SetFloat("VOLUME", 0.25f);
  PlayerPrefs::SetString("NAME", "Ann");
  PlayerPrefs::SetInt("LEVEL_INDEX", 4);  // overwrite keeps the last value
  // The first pass reads the values just set, and the Reopen at its end makes the second pass read
  // them from the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX", -1), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("VOLUME", -1), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("NAME", "none"), "Ann");
    Reopen();
  }
  EXPECT_EQ(log_.Entries().size(), 0u);
}

TEST_F(PlayerPrefsTest, GettingAKeyAsAnotherTypeGivesTheDefaultAlsoAfterReopen) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("int", 3);
  // A whole number is the hard case: written as a plain JSON number, 3.0 could come back as an
  // int, so the file has to keep the type.
  PlayerPrefs::SetFloat("whole float", 3.0f);
  PlayerPrefs::SetString("digits", "5");
  PlayerPrefs::SetInt("retyped", 1);
  // A key holds one value of one type, so setting it as text also removes the int.
  PlayerPrefs::SetString("retyped", "now text");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("whole float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("whole float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("digits", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("digits", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
    EXPECT_TRUE(PlayerPrefs::HasKey("int"));
    Reopen();
  }
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAllPersist) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("b", 2);
  PlayerPrefs::SetString("c", "3");
  // Saved first, so that the deletion below is the one change pending when Reopen closes the
  // store.
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::HasKey("d"));

  PlayerPrefs::DeleteKey("a");
  // Deleting a key that does not exist is allowed and changes nothing.
  PlayerPrefs::DeleteKey("never set");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  Reopen();  // the deletion alone must count as a change to save
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(PlayerPrefs::HasKey("c"));

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, ArbitraryKeysAndStringsPersist) {
  const std::vector<std::string> texts = {
      "",          " spaced key ", "quote\" and \\ backslash", "emoji \xF0\x9F\x98\x80 \xC3\xBC",
      "line\nbreak\ttab", "format",  "entries", std::string("nul\0inside", 10), "{\"int\":1}"};
  PlayerPrefs::Open(file_);
  for (size_t i = 0; i < texts.size(); ++i) {
    // Each text is the key for the next one, and the last holds the first, so every text is tried
    // both as key and as value. The empty key holds " spaced key ", for example.
    PlayerPrefs::SetString(texts[i], texts[(i + 1) % texts.size()]);
  }
  Reopen();
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(fmt::format("key #{}", i));
    // The default differs from all the texts, so a lost key is not mistaken for a stored empty
    // string.
    EXPECT_EQ(PlayerPrefs::GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]);
  }
  EXPECT_EQ(log_.Entries().size(), 0u);
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsRefusedWithoutSpoilingTheStore) {
  PlayerPrefs::Open(file_);
  // The byte FF occurs nowhere in UTF-8, and C3 starts a two-byte character that is cut off here.
  // Both are refused when set, so the store stays fit to save.
  PlayerPrefs::SetInt("bad key \xFF", 1);
  PlayerPrefs::SetString("bad value", "truncated \xC3");
  EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log_.ContainsSubstring("not valid UTF-8"));
  EXPECT_FALSE(PlayerPrefs::HasKey("bad key \xFF"));
  EXPECT_FALSE(PlayerPrefs::HasKey("bad value"));

  PlayerPrefs::SetInt("good", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
}

TEST_F(PlayerPrefsTest, FloatsAndIntsPersistBitExactly) {
  const std::vector<uint32_t> floatBits = {
      0x00000000,  // 0
      0x80000000,  // -0
      0x00000001,  // smallest denormal
      0x807fffff,  // largest negative denormal
      0x00800000,  // smallest normal
      0x7f7fffff,  // largest finite
      0xff7fffff,  // lowest finite
      0x3dcccccd,  // 0.1f, not exact in decimal
      0x3eaaaaab,  // 1/3
      0x4b800001,  // 16777218, beyond exact integer floats
      0x7f800000,  // inf
      0xff800000,  // -inf
      0x7fc00000,  // quiet NaN
      0xffc12345,  // negative NaN with payload
      0x7f800001,  // signalling NaN
  };
  const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  PlayerPrefs::Open(file_);
  // The key is made from the bits, not the value, since both zeros and the different NaNs need
  // keys of their own.
  for (uint32_t bits : floatBits) PlayerPrefs::SetFloat(fmt::format("f{:08x}", bits), std::bit_cast<float>(bits));
  for (int value : ints) PlayerPrefs::SetInt(fmt::format("i{}", value), value);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  for (uint32_t bits : floatBits) {
    float read = PlayerPrefs::GetFloat(fmt::format("f{:08x}", bits), 12345.0f);
    // Compared as bits, because a NaN equals nothing, itself included, and -0 equals 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(read), bits) << fmt::format("stored 0x{:08x}", bits);
  }
  for (int value : ints) EXPECT_EQ(PlayerPrefs::GetInt(fmt::format("i{}", value), 42), value);
  EXPECT_EQ(log_.Entries().size(), 0u);
}

TEST_F(PlayerPrefsTest, CloseSavesUnsavedChangesAndOpeningAnotherFileClosesTheFirst) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("first", 1);
  // Opening another file must save the first one, then start with that file's entries alone.
  PlayerPrefs::Open(dir_ / "other.json");
  EXPECT_EQ(PlayerPrefs::FilePath(), dir_ / "other.json");
  EXPECT_FALSE(PlayerPrefs::HasKey("first"));
  PlayerPrefs::SetInt("second", 2);
  PlayerPrefs::Close();
  // After Close there is neither a path nor any values left in memory.
  EXPECT_TRUE(PlayerPrefs::FilePath().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("second"));

  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("second"));
  PlayerPrefs::Open(dir_ / "other.json");
  EXPECT_EQ(PlayerPrefs::GetInt("second"), 2);
}

TEST_F(PlayerPrefsTest, ReadsTheDocumentedFormatAndWritesReadableJson) {
  // Written by hand, not by Save, so a change of format that reader and writer made together would
  // still fail here. The infinity is a string, as JSON has no number for it.
  WriteFile(file_, R"({"format": 1, "entries": {
      "LEVEL_INDEX": {"int": 3}, "VOLUME": {"float": 0.5}, "BEST": {"float": "-inf"},
      "NAME": {"string": "Ann"}}})");
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("VOLUME"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("BEST"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("NAME"), "Ann");

  PlayerPrefs::SetFloat("VOLUME", 0.75f);
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string text = ReadFile(file_);
  // Looks for parts of the text only, which leaves spacing and the order of entries free.
  for (std::string_view part : {"\"format\"", "\"LEVEL_INDEX\"", "\"int\"", "0.75", "\"-inf\"", "\"Ann\""})
    EXPECT_NE(text.find(part), std::string::npos) << part << " missing in\n" << text;
  EXPECT_EQ(log_.Entries().size(), 0u);
}

TEST_F(PlayerPrefsTest, WithoutOpenTheStoreIsMemoryOnlyAndSaveWarnsOnce) {
  EXPECT_TRUE(PlayerPrefs::FilePath().empty());
  PlayerPrefs::SetInt("coins", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  // With no file there is nowhere to write, so Save returns false both times but warns once.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.ContainsSubstring("Open"));

  log_.Clear();
  PlayerPrefs::Open(file_);  // unsaved values set before Open are not kept silently
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, CrashBetweenWriteAndRenameLeavesTheOldFile) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetString("progress", "old-value");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = ReadFile(file_);

  PlayerPrefs::SetString("progress", "new-value");
  bool hookRan = false;
  // The hook runs after the temporary file is written and before the rename. Throwing from it
  // stops the save there, and Save must turn the exception into false and a logged error.
  PlayerPrefs::SetBeforeRenameHookForTesting([&](const fs::path& temp) {
    hookRan = true;
    // The temporary file shares the folder because a rename replaces its target in one step only
    // within a file system.
    EXPECT_EQ(temp.parent_path(), file_.parent_path());
    EXPECT_NE(ReadFile(temp).find("new-value"), std::string::npos);  // fully written first
    EXPECT_EQ(ReadFile(file_), before);
    throw std::runtime_error("simulated crash");
  });
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(hookRan);
  EXPECT_EQ(ReadFile(file_), before);
  // The failed save leaves the new value in memory, though the file still has the old one.
  EXPECT_EQ(PlayerPrefs::GetString("progress"), "new-value");
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.ContainsSubstring(file_.string()));

  PlayerPrefs::Close();  // its save crashes too, so the process ends with the old file
  PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetString("progress"), "old-value");
}

TEST_F(PlayerPrefsTest, TheTemporaryFileOfACutOffSaveIsRemovedWhenTheStoreOpens) {
  const fs::path temp = WithSuffix(file_, ".tmp");
  // Cut off before the first rename: there is only the temporary file, and nothing was saved.
  WriteFile(temp, R"({"format":1,"entries":{"coins":{"int":10}}})");
  PlayerPrefs::Open(file_);
  // Even a complete temporary file is not read as data: a save counts once the rename is done.
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_FALSE(fs::exists(temp));
  PlayerPrefs::Close();

  WriteFile(file_, R"({"format":1,"entries":{"coins":{"int":9}}})");
  // This time the temporary file is cut off in the middle of a word and a good file lies beside
  // it. The good one must load, and the leftover must go without a log entry.
  WriteFile(temp, R"({"format":1,"entr)");
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
  EXPECT_FALSE(fs::exists(temp));
  PlayerPrefs::SetInt("coins", 10);
  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
  EXPECT_EQ(log_.Entries().size(), 0u);
}

// A way to make saving to a file fail and the way to undo it, so that the same store can try again
// afterwards.
struct SaveFailure {
  const char* name;
  std::function<void(const fs::path& file)> breakIt;
  std::function<void(const fs::path& file)> fixIt;
};

TEST_F(PlayerPrefsTest, FailedSaveReturnsFalseLogsTheFileAndKeepsTheChanges) {
  const std::vector<SaveFailure> failures = {
      {"folder is a file",
       [](const fs::path& file) {
         // This removes the folder because it is empty: the store has been opened but nothing
         // saved yet. A plain file then takes the folder's name, so no file can be created beneath
         // it.
         fs::remove(file.parent_path());
         WriteFile(file.parent_path(), "not a folder");
       },
       [](const fs::path& file) {
         fs::remove(file.parent_path());
         fs::create_directory(file.parent_path());
       }},
      {"file is a folder",
       [](const fs::path& file) { fs::create_directories(file / "child"); },
       [](const fs::path& file) { fs::remove_all(file); }},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.name);
    log_.Clear();
    // The index in the list names a separate folder, such as "case-0/prefs.json", so what one case
    // breaks cannot reach the next.
    const fs::path file = dir_ / fmt::format("case-{}", &failure - failures.data()) / "prefs.json";
    fs::create_directories(file.parent_path());
    PlayerPrefs::Open(file);
    // Broken after Open, so the error counted below comes from saving and not from loading.
    failure.breakIt(file);
    PlayerPrefs::SetInt("coins", 5);

    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log_.ContainsSubstring(file.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    // A failed save must also clear away its temporary file.
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".tmp")));

    failure.fixIt(file);
    EXPECT_TRUE(PlayerPrefs::Save());  // still unsaved, so the retry writes it
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    PlayerPrefs::Close();
  }
}

TEST_F(PlayerPrefsTest, OpeningAFolderReportsItAndNeverMovesOrReplacesIt) {
  WriteFile(dir_ / "keep.txt", "user data");
  // Corrupt files get moved aside, but a folder given by mistake may hold someone's data, so it
  // must be reported and left where it is, before and after a Save.
  PlayerPrefs::Open(dir_);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.ContainsSubstring(dir_.string()));
  PlayerPrefs::SetInt("coins", 5);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::is_directory(dir_));
  EXPECT_EQ(ReadFile(dir_ / "keep.txt"), "user data");
  EXPECT_FALSE(fs::exists(WithSuffix(dir_, ".corrupt-1")));
}

struct CorruptCase {
  const char* name;
  std::string text;
  const char* what;  // part of the reported reason
};

// GoogleTest finds this by its name and the argument's type, and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

// PlayerPrefsTest has no parameter, so the parameter comes in through this second base.
class PlayerPrefsCorruptTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerPrefsCorruptTest, IsReportedOnceKeptAsideAndTheStoreStartsEmpty) {
  const auto& param = GetParam();
  WriteFile(file_, param.text);
  PlayerPrefs::Open(file_);

  const fs::path aside = WithSuffix(file_, ".corrupt-1");
  // Fatal, because front() below needs at least one message.
  ASSERT_EQ(log_.Count(LogLevel::Error), 1u);
  const std::string message = log_.Messages(LogLevel::Error).front();
  EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
  EXPECT_NE(message.find(param.what), std::string::npos) << message;
  EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(ReadFile(aside), param.text);
  // In many of the cases "A" is a good entry ahead of the bad one, so it would be found if entries
  // were kept as they are read.
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));  // nothing half-loaded

  PlayerPrefs::SetInt("A", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
  // The file written after the corrupt one is good, so reopening adds no second error, and the
  // copy set aside stays untouched.
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_EQ(ReadFile(aside), param.text);
}

// Doubled braces are how fmt writes a single one, so WithEntryB("3") gives
// {"format":1,"entries":{"A":{"int":1},"B":3}}.
std::string WithEntryB(std::string_view entry) {
  return fmt::format(R"({{"format":1,"entries":{{"A":{{"int":1}},"B":{}}}}})", entry);
}

// Several values lie just past a limit: 2147483648 is one above the largest 32-bit int, and 1e39
// fits a double but not a float. The last argument makes the case name part of the test name, so
// it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, PlayerPrefsCorruptTest,
    ::testing::Values(
        CorruptCase{"Empty", "", "not valid JSON"},
        CorruptCase{"Truncated", R"({"format":1,"entries":{"A":{"int")", "not valid JSON"},
        CorruptCase{"InvalidUtf8", "{\"format\":1,\"entries\":{\"A\":{\"string\":\"\xFF\"}}}", "not valid JSON"},
        CorruptCase{"TopLevelArray", R"([{"format":1}])", "top level is not an object"},
        CorruptCase{"MissingFormat", R"({"entries":{"A":{"int":1}}})", "\"format\" must be 1"},
        CorruptCase{"OtherFormat", R"({"format":2,"entries":{}})", "\"format\" must be 1"},
        CorruptCase{"EntriesIsArray", R"({"format":1,"entries":[]})", "\"entries\""},
        CorruptCase{"EntryIsBareNumber", WithEntryB("3"), "entry \"B\""},
        CorruptCase{"EntryHasTwoTypes", WithEntryB(R"({"int":1,"float":1})"), "entry \"B\""},
        CorruptCase{"UnknownType", WithEntryB(R"({"bool":true})"), "unknown type \"bool\""},
        CorruptCase{"IntTooLarge", WithEntryB(R"({"int":2147483648})"), "32-bit integer"},
        CorruptCase{"IntTooSmall", WithEntryB(R"({"int":-2147483649})"), "32-bit integer"},
        CorruptCase{"IntWithFraction", WithEntryB(R"({"int":1.5})"), "32-bit integer"},
        CorruptCase{"FloatIsBool", WithEntryB(R"({"float":true})"), "\"float\" must be"},
        CorruptCase{"FloatOutOfRange", WithEntryB(R"({"float":1e39})"), "\"float\" must be"},
        CorruptCase{"NumberBeyondDouble", WithEntryB(R"({"float":22222222e22223})"), "number overflow"},
        CorruptCase{"NanTagHoldsANumber", WithEntryB(R"({"float":"nan:0x3f800000"})"), "\"float\" must be"},
        CorruptCase{"StringIsNumber", WithEntryB(R"({"string":5})"), "\"string\" must be a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, EachCorruptFileGetsItsOwnAsideName) {
  WriteFile(file_, "first bad file");
  PlayerPrefs::Open(file_);
  PlayerPrefs::Close();
  // The first bad file has been moved away, so this creates a new one under the same name. Its
  // copy takes the next number and does not overwrite the earlier one.
  WriteFile(file_, "second bad file");
  PlayerPrefs::Open(file_);

  EXPECT_EQ(ReadFile(WithSuffix(file_, ".corrupt-1")), "first bad file");
  EXPECT_EQ(ReadFile(WithSuffix(file_, ".corrupt-2")), "second bad file");
  EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
}

TEST_F(PlayerPrefsTest, TheAfterSaveHookSeesEveryWrittenSaveAndNoOther) {
  std::vector<std::string> seen;  // the file as each call found it
  // Reading the file inside the hook records what was on disk at that moment, which shows that the
  // hook comes after the rename.
  PlayerPrefs::SetAfterSaveHook([&] { seen.push_back(ReadFile(file_)); });
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("coins", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("coins"), std::string::npos) << "the hook runs once the file is in place";

  EXPECT_TRUE(PlayerPrefs::Save());  // nothing changed: nothing written
  EXPECT_EQ(seen.size(), 1u);

  PlayerPrefs::SetInt("coins", 4);
  PlayerPrefs::SetBeforeRenameHookForTesting([](const fs::path&) { throw std::runtime_error("simulated crash"); });
  // The change to 4 stays pending after this failure, which is why the Reopen below has something
  // to save and raises the count to 2.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(seen.size(), 1u) << "a failed save wrote nothing to copy";
  PlayerPrefs::SetBeforeRenameHookForTesting(nullptr);

  Reopen();  // Close saves the unsaved change; the hook stays installed across it
  EXPECT_EQ(seen.size(), 2u);
  PlayerPrefs::SetInt("coins", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace engine
