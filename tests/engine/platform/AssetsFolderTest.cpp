/*
 * Checks how the assets folder is located, using a throwaway directory tree laid out like an
 * installation. The tests create or leave out the candidate folders, then check the folder found
 * or the error text. A chosen folder is passed to Find, while FindBeside searches relative to the
 * program's directory.
 */
#include "engine/platform/AssetsFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class AssetsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not share a tree.
    root_ = fs::path(::testing::TempDir()) / ("assets_folder_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since a stray folder would change the
    // search.
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(AssetsFolderTest, AnInstalledCopyFindsTheShareFolderBesideBin) {
  fs::create_directories(root_ / "share" / "emoji_puzzle" / "assets");
  auto found = AssetsFolder::FindBeside(root_ / "bin");
  EXPECT_EQ(found.folder, root_ / "share" / "emoji_puzzle" / "assets") << found.error;
}

TEST_F(AssetsFolderTest, AssetsBesideTheProgramComeFirst) {
  fs::create_directories(root_ / "share" / "emoji_puzzle" / "assets");
  fs::create_directories(root_ / "bin" / "assets");
  EXPECT_EQ(AssetsFolder::FindBeside(root_ / "bin").folder, root_ / "bin" / "assets");
}

TEST_F(AssetsFolderTest, NeitherPlaceNamesBothAndTheOption) {
  // A plain file with the right name must not count as the assets folder.
  std::ofstream(root_ / "bin" / "assets") << "a file, not a folder";
  auto found = AssetsFolder::FindBeside(root_ / "bin");
  EXPECT_TRUE(found.folder.empty());
  EXPECT_NE(found.error.find((root_ / "bin" / "assets").string()), std::string::npos) << found.error;
  EXPECT_NE(found.error.find((root_ / "share" / "emoji_puzzle" / "assets").string()), std::string::npos) << found.error;
  EXPECT_NE(found.error.find("--assets-dir"), std::string::npos) << found.error;
}

TEST_F(AssetsFolderTest, AChosenFolderWinsAndMustExist) {
  fs::create_directories(root_ / "mine");
  EXPECT_EQ(AssetsFolder::Find(root_ / "mine").folder, root_ / "mine");
  auto missing = AssetsFolder::Find(root_ / "elsewhere");
  EXPECT_TRUE(missing.folder.empty());
  EXPECT_NE(missing.error.find("the assets folder '" + (root_ / "elsewhere").string() + "' does not exist"),
            std::string::npos)
      << missing.error;
}

TEST(AssetsFolder, TheProgramFolderIsWhereThisProgramIs) {
  // Compares the directories themselves, so different spellings of one path still match.
  EXPECT_TRUE(fs::equivalent(AssetsFolder::ProgramFolder(), fs::read_symlink("/proc/self/exe").parent_path()));
}

}  // namespace
}  // namespace engine
