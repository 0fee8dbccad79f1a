/*
 * Loads template, scene and asset files, from the fixtures or from a scratch folder, and checks
 * the object trees, references and log messages that come out. Holder components carry the
 * references under test. Journal() collects wake callbacks and scene notifications in one list, so
 * their order can be compared and an empty list shows that nothing woke. LoadSceneImmediate
 * finishes inside the call, while LoadScene and LoadSceneAsync need an Engine::Step before their
 * result can be checked. The failure tests also check that the error is logged once or that the
 * scene loaded before is still there.
 */
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFiles.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;

namespace datatest {
namespace {

// Goes through the direct children only, in sibling order, so the result can be matched with
// ElementsAre.
std::vector<std::string> ChildNames(const GameObject* go) {
  std::vector<std::string> out;
  for (Transform* t : go->transform()->children()) out.push_back(t->gameObject()->name());
  return out;
}

TEST_F(DataTest, ATemplateFileBecomesAHierarchyOfTemplateObjects) {
  GameObject* box = Assets::LoadTemplate("templates/box.template.json").get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsTemplate());
  EXPECT_EQ(box->layer(), 3);
  EXPECT_EQ(box->tag(), "Crate");
  EXPECT_EQ(box->transform()->localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(box->transform()->localScale(), Vector3(2, 2, 1));
  EXPECT_THAT(ChildNames(box), ElementsAre("Lid", "Hidden", "Off"));
  GameObject* lid = box->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(lid->IsTemplate());
  EXPECT_FALSE(box->transform()->GetChild(1)->gameObject()->activeSelf());

  auto* holder = box->GetComponent<Holder>();
  EXPECT_EQ(holder->value, 7);
  EXPECT_EQ(holder->secret(), 42) << "private fields through ENGINE_DATA_FRIEND";
  EXPECT_EQ(holder->other.get(), lid->GetComponent<Holder>()) << "a local id of a component";
  EXPECT_EQ(holder->target.get(), lid) << "a local id of an object";
  EXPECT_EQ(holder->anchor.get(), lid->transform()) << "an object's id in a Transform field";
  EXPECT_EQ(lid->GetComponent<Holder>()->other.get(), holder) << "references may point back up";
  EXPECT_FALSE(box->transform()->GetChild(2)->gameObject()->GetComponent<Holder>()->enabled());

  EXPECT_TRUE(Journal().empty()) << "template objects never wake";
  EXPECT_EQ(GameObject::Find("Box"), nullptr) << "nor are they found by searches";
}

TEST_F(DataTest, NestedTemplatesAreCopiedPerPlacementWithTheirOverrides) {
  GameObject* board = Assets::LoadTemplate("templates/board.template.json").get();
  ASSERT_NE(board, nullptr);
  ASSERT_THAT(ChildNames(board), ElementsAre("SlotA", "SlotB", "SlotC"));
  GameObject* slots[3];
  for (int i = 0; i < 3; ++i) slots[i] = board->transform()->GetChild(i)->gameObject();

  EXPECT_EQ(slots[0]->transform()->localPosition(), Vector3(-1, 0, 0));
  EXPECT_EQ(slots[1]->transform()->localPosition(), Vector3(0, 0, 0)) << "the template's own pose";
  int values[3];
  for (int i = 0; i < 3; ++i) values[i] = slots[i]->GetComponent<Holder>()->value;
  // The template's own value is 1, as checked at the end, so three different numbers show that
  // each placement has its own Holder and its own override.
  EXPECT_THAT(values, ElementsAre(10, 20, 30));

  // Inside each copy, the slot's references point to that copy's own marker.
  for (GameObject* slot : {slots[0], slots[1]}) {
    GameObject* marker = slot->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(slot->GetComponent<Holder>()->target.get(), marker);
    EXPECT_EQ(slot->GetComponent<Holder>()->other.get(), marker->GetComponent<Holder>());
    EXPECT_EQ(marker->GetComponent<Holder>()->value, 2);
  }
  // Overrides of objects and of references, resolved in the placing file.
  GameObject* markerB = slots[1]->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(markerB->activeSelf());
  EXPECT_EQ(markerB->name(), "Shown");
  EXPECT_FALSE(slots[0]->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(slots[1]->GetComponent<Holder>()->config->title, "Other");
  // SlotC's reference is overridden to point out of the copy, at the board's Holder, which is why
  // the loop above takes only the first two slots.
  EXPECT_EQ(slots[2]->GetComponent<Holder>()->other.get(), board->GetComponent<Holder>());
  EXPECT_FALSE(slots[2]->GetComponent<Holder>()->enabled());

  // The board reaches into its placements.
  auto& list = board->GetComponent<Holder>()->list;
  // The loop below indexes list up to 2, so a wrong size has to end the test here.
  ASSERT_EQ(list.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i].get(), slots[i]->GetComponent<Holder>());
  EXPECT_EQ(board->GetComponent<Holder>()->target.get(), markerB);

  // The placed template itself is untouched.
  GameObject* slot = Assets::LoadTemplate("templates/slot.template.json").get();
  // Asked for after the board was built from it: an override written through to the source would
  // show here as a changed name, a value of 10, 20 or 30, or an active marker.
  EXPECT_EQ(slot->name(), "slot");
  EXPECT_EQ(slot->GetComponent<Holder>()->value, 1);
  EXPECT_FALSE(slot->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(DataTest, ASceneFileLoadsThroughTheSceneManagerBetweenTheNotifications) {
  // Both handlers write to the journal that the components use, which puts scene notifications and
  // wake callbacks into a single order.
  SceneManager::sceneUnloaded().Add(EventKey(), [](Scene s) { Journal().push_back("unloaded:" + s.name()); });
  SceneManager::sceneLoaded().Add(EventKey(), [](Scene s, LoadSceneMode) {
    Journal().push_back("loaded:" + s.name() + ":" + std::to_string(s.rootCount()));
  });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Second"));
  // Drops what loading Second has recorded, so the list below holds only the change to Sample.
  Journal().clear();

  SceneManager::LoadScene("Sample");
  EXPECT_TRUE(Journal().empty()) << "a load never completes inside the call that asked for it";
  Engine::Step();
  // Second is gone before anything in Sample wakes, and the loaded notification comes last, when
  // all three roots exist. Each component gets Awake directly followed by its OnEnable, and
  // PlacedBox comes before its child Lid. Off gets Awake alone, in line with the disabled Holder
  // that the box template has on that child.
  EXPECT_THAT(Journal(),
              ElementsAre("unloaded:Second", "Panel:Awake", "Panel:OnEnable", "Button:Awake", "Button:OnEnable",
                          "Banner:Awake", "Banner:OnEnable", "PlacedBox:Awake", "PlacedBox:OnEnable", "Lid:Awake",
                          "Lid:OnEnable", "Off:Awake", "loaded:Sample:3"));

  Scene scene = SceneManager::GetActiveScene();
  EXPECT_EQ(scene.name(), "Sample");
  std::vector<GameObject*> roots = scene.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_FALSE(roots[2]->IsTemplate());
  EXPECT_EQ(roots[2]->name(), "PlacedBox");
  EXPECT_EQ(roots[0]->GetComponent<Holder>()->target.get(), roots[0]->transform()->GetChild(0)->gameObject());
  // Comparing pointers shows that the scene refers to the shared asset and has not made a copy of
  // it.
  EXPECT_EQ(roots[0]->GetComponent<Holder>()->config.get(), Assets::LoadAsset("configs/main.asset.json").get());
}

TEST_F(DataTest, TheBuildListComesFromTheBuildFile) {
  // Has to come first: the load below asks for index 1, which is Second only once the list from
  // the file, with Sample at 0, is in place.
  SceneFiles::ApplyBuildList();
  EXPECT_THAT(SceneManager::BuildList(), ElementsAre("Sample", "Second"));
  SceneManager::LoadSceneAsync(1);
  Engine::Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(DataTest, AMissingSceneFileIsReportedOnceAndCreatesNothing) {
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Nowhere"));
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "fixtures/scenes/Nowhere.scene.json: missing scene: there is no file for the scene 'Nowhere'"));
  EXPECT_TRUE(World::AllObjects().empty());
}

TEST_F(DataTest, LoadAllAcceptsTheFixturesWithoutWakingAnything) {
  EXPECT_NO_THROW(DataLayer::LoadAll());
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(World::AllObjects().empty()) << "scenes are checked, not loaded";
  // The test never asks for this asset by name, so finding it loaded shows that LoadAll brought it
  // in.
  EXPECT_TRUE(Assets::IsLoaded("configs/special.asset.json"));
  EXPECT_THAT(SceneManager::BuildList(), ElementsAre("Sample", "Second"));
}

TEST_F(DataTest, LoadAllOrReportSaysSoOnceWhenTheDataIsBroken) {
  ScratchAssets scratch;
  scratch.Write("build.json", R"({"scenes": ["Main"]})");
  scratch.Write("scenes/Main.scene.json",
                R"({"objects": [{"components": [{"type": "Holder", "fields": {"value": "x"}}]}]})");
  LogCapture log;
  EXPECT_FALSE(DataLayer::LoadAllOrReport());
  // An ASSERT, because the next check reads the first message and there must be one.
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(log.Messages(LogLevel::Error)[0],
            "The game data cannot be loaded: assets/scenes/Main.scene.json: "
            "objects[0].components[0].fields.value: expected an integer, got a string");
}

TEST_F(DataTest, LoadAllChecksTheDataFilesUnderTheRootAndNotThroughLinkedFolders) {
  const char* kBroken = R"({"type": "Nope"})";
  // One arrangement of files on disk, together with what LoadAllOrReport should make of it.
  struct Case {
    const char* name;
    const char* brokenFile;  // written outside the root unless linked is empty
    const char* linked;      // link under the root to brokenFile (or its folder, when it ends in '/')
    const char* error;       // the start of the one error, or nullptr when LoadAll passes
  };
  // The first two cases must fail: a broken file is found three folders down, and also through a
  // link to the file itself. The last two must pass: a linked folder is not entered, and a folder
  // whose name ends in .asset.json is not read as an asset.
  const Case kCases[] = {
      {"a file folders down", "a/b/c/deep.asset.json", "", "The game data cannot be loaded: assets/a/b/c/deep.asset.json: type:"},
      {"a linked file", "elsewhere/real.asset.json", "linked.asset.json",
       "The game data cannot be loaded: assets/linked.asset.json: type:"},
      {"a linked folder", "elsewhere/inside.asset.json", "folder/", nullptr},
      {"a folder named as an asset", "dir.asset.json/readme.txt", "", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchAssets scratch;
    scratch.Write("build.json", R"({"scenes": []})");
    // A valid asset in every case lets the passing ones prove, through IsLoaded below, that the
    // files were really gone through and not just skipped.
    scratch.Write("configs/good.asset.json", R"({"type": "ConfigSO"})");
    // The folder above the root is not searched, so a broken file placed there can be reached only
    // through the link.
    const std::filesystem::path outside = scratch.root().parent_path();
    if (*c.linked == 0) {
      // The pattern with a slash is found only where .asset.json names a folder, as in
      // dir.asset.json/readme.txt. That file gets plain text, since the folder's name is what is
      // tested; a/b/c/deep.asset.json has no such slash and gets the broken JSON.
      scratch.Write(c.brokenFile, std::string(c.brokenFile).find(".asset.json/") == std::string::npos ? kBroken : "x");
    } else {
      // An ofstream does not create folders, so the parent has to exist before the file is
      // written.
      std::filesystem::create_directories((outside / c.brokenFile).parent_path());
      std::ofstream(outside / c.brokenFile) << kBroken;
      const std::string link = c.linked;
      // The final slash only marks a link to a folder and is cut from its name: "folder/" gives a
      // link called folder that points to elsewhere, the parent of the broken file.
      if (link.back() == '/')
        std::filesystem::create_directory_symlink((outside / c.brokenFile).parent_path(), scratch.root() / link.substr(0, link.size() - 1));
      else
        std::filesystem::create_symlink(outside / c.brokenFile, scratch.root() / link);
    }
    LogCapture log;
    EXPECT_EQ(DataLayer::LoadAllOrReport(), c.error == nullptr);
    if (c.error) {
      ASSERT_EQ(log.Count(LogLevel::Error), 1u);
      // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
      // the wording after "type:" open.
      EXPECT_EQ(log.Messages(LogLevel::Error)[0].rfind(c.error, 0), 0u) << log.Messages(LogLevel::Error)[0];
    } else {
      EXPECT_EQ(log.Count(LogLevel::Error), 0u);
      EXPECT_TRUE(Assets::IsLoaded("configs/good.asset.json"));
    }
    // All cases run in one test body, with no fixture set-up between them, so statics are reset
    // here before the next case makes its own scratch folder.
    testsupport::ResetStatics();
  }
}

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

TEST_F(DataTest, ABrokenSceneFileLeavesTheCurrentSceneAsItWas) {
  // Loaded before the scratch folder is made, because Second is one of the fixture scenes.
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Second"));
  // The same count afterwards means that Second lost no objects and that no part of Broken was
  // left behind.
  size_t before = World::AllObjects().size();
  ScratchAssets scratch;
  scratch.Write("scenes/Broken.scene.json", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "NoSuchType"}]}]})");
  int loads = 0;
  // Added after Second has loaded, so the counter can only be raised by the attempt to load
  // Broken.
  SceneManager::sceneLoaded().Add(EventKey(), [&](Scene, LoadSceneMode) { ++loads; });
  LogCapture log;
  SceneManager::LoadScene("Broken");
  Engine::Step();
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("Broken.scene.json"));
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(World::AllObjects().size(), before);
}

// Scene files are kept parsed between loads; a file edited since, even one that looks as old,
// is read again, and a broken edit is still caught before the current scene goes.
TEST_F(DataTest, AnEditedSceneFileIsReadAgainAtTheNextLoad) {
  ScratchAssets scratch;
  // In a fmt format string doubled braces stand for single ones, so only the {} inside the quotes
  // is replaced by the name.
  const auto scene = [](const char* name) {
    return fmt::format(R"({{"objects": [{{"id": 1, "name": "{}"}}]}})", name);
  };
  // Written a while ago, so the file counts as settled.
  const auto age = [&](std::chrono::minutes ago) {
    std::filesystem::last_write_time(scratch.root() / "scenes/Edited.scene.json",
                                     std::filesystem::file_time_type::clock::now() - ago);
  };
  // Lists every object in the world, so leftovers of an earlier load would appear beside the
  // expected name.
  const auto names = [] {
    std::vector<std::string> out;
    for (GameObject* go : World::AllObjects()) out.push_back(go->name());
    return out;
  };
  scratch.Write("scenes/Edited.scene.json", scene("First"));
  age(std::chrono::minutes(60));
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Edited"));
  EXPECT_EQ(names(), std::vector<std::string>{"First"});
  // Loading the unchanged file again must still end with exactly one First: the old scene's object
  // is gone and the new load has made its own.
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Edited"));
  EXPECT_EQ(names(), std::vector<std::string>{"First"});

  scratch.Write("scenes/Edited.scene.json", scene("Later"));  // the same size
  // First and Later have five letters each, so the size gives no sign of the edit. The write time
  // moves from 60 to 30 minutes ago.
  age(std::chrono::minutes(30));
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Edited"));
  EXPECT_EQ(names(), std::vector<std::string>{"Later"});

  scratch.Write("scenes/Edited.scene.json", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "NoSuchType"}]}]})");
  age(std::chrono::minutes(10));
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Edited"));
  EXPECT_TRUE(log.ContainsSubstring("NoSuchType"));
  // The failed load has left the objects of the last good version in place.
  EXPECT_EQ(names(), std::vector<std::string>{"Later"});
}

TEST_F(DataTest, TypeTestsOnObjectsMadeInCodeSurviveTheirMemory) {
  Ref<Component> ref;
  {
    GameObject* go = GameObject::Create("Go");
    ref = go->AddComponent<Holder>();
    Object::DestroyImmediate(go);
  }
  // After this step the memory is gone, as the check on Peek confirms, so the type tests below
  // cannot be reading the object itself.
  Engine::Step();
  EXPECT_EQ(ref.Peek(), nullptr) << "memory freed";
  EXPECT_TRUE(ref.Is<Holder>());
  EXPECT_TRUE(ref.Is<Behaviour>());
  EXPECT_FALSE(ref.Is<Transform>());
}

}  // namespace
}  // namespace datatest
