/*
 * Checks how a component turns its object towards or away from the main camera and shifts it from
 * its start position. The fixture sets up a tagged camera and a label, Face adds the component
 * with JSON fields, and ToCamera works out the expected direction from the current positions. The
 * first frame after adding it applies the start state. Later refreshes fall on global frame
 * numbers that are multiples of the interval, so the tests watch the frame count and not the time
 * since the start.
 */
#include "framework/arttoolkit/LookAtCamera.h"

#include <gtest/gtest.h>

#include "ArtToolkitTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace arttoolkittest {
namespace {

using engine::Quaternion;
using engine::Vector3;

class LookAtCameraTest : public ArtToolkitTest {
 protected:
  void SetUp() override {
    ArtToolkitTest::SetUp();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    // The component finds its camera by this tag; one test takes it away to run without a camera.
    cameraObject->setTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    camera_ = cameraObject->transform();
    camera_->setPosition({3, 4, -10});
    board_ = engine::GameObject::Create("Label")->transform();
    board_->setPosition({1, 1, 0});
  }

  void Face(const std::string& fields = "{}") {
    Fill(*board_->gameObject()->AddComponent<LookAtCamera>(), fields);
  }
  // Read from the positions at the time of the call, so it has to be called after the camera has
  // moved and before an offset moves the label.
  Vector3 ToCamera() const { return (camera_->position() - board_->position()).normalized(); }
  // Steps to the first frame whose number is a multiple of 30 (the default refresh).
  static void StepToRefresh() {
    // Steps before it tests, so a call made on a multiple of 30 goes on to the next one.
    do Frames(1);
    while (engine::Time::frameCount() % 30 != 0);
  }

  engine::Transform* camera_ = nullptr;
  engine::Transform* board_ = nullptr;
};

TEST_F(LookAtCameraTest, ByDefaultItFacesAwayAtStartAndFollowsOnlyOnEveryThirtiethFrame) {
  Face();
  Frames(1);
  EXPECT_EQ(board_->forward(), -ToCamera());
  const Quaternion atStart = board_->rotation();

  camera_->setPosition({-6, 2, -3});
  // Stops one frame short of a multiple of 30, so the single frame after the loop is the refresh.
  while (engine::Time::frameCount() % 30 != 29) {
    Frames(1);
    ASSERT_EQ(board_->rotation(), atStart) << "frame " << engine::Time::frameCount();
  }
  Frames(1);
  EXPECT_EQ(board_->forward(), -ToCamera());
}

TEST_F(LookAtCameraTest, WithoutInvertingItsForwardAxisPointsAtTheCamera) {
  Face(R"({"_invertZ": false})");
  Frames(1);
  EXPECT_EQ(board_->forward(), ToCamera());
}

TEST_F(LookAtCameraTest, LockedAxesKeepTheStartAnglesForACylindricalBillboard) {
  board_->setRotation(Quaternion::Euler(10, 0, 20));
  Face(R"({"_lockX": true, "_lockZ": true})");
  Frames(1);
  // Only the yaw is taken from the full turn; 10 and 20 are the start angles of the locked axes.
  const float yaw = Quaternion::LookRotation(-ToCamera()).eulerAngles().y;
  EXPECT_EQ(board_->rotation(), Quaternion::Euler(10, yaw, 20));
  EXPECT_NE(board_->forward(), -ToCamera());
}

TEST_F(LookAtCameraTest, OffsetsAreMeasuredAlongWorldUpAndTheCamerasAxesFromTheStartPosition) {
  // With this turn the camera's right is world -z. From (1, 1, 0), an offset of -1 along z steps
  // back along x to 0, and 2 along x gives z = -2.
  camera_->setRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
  struct Case {
    const char* fields;
    Vector3 expected;
  };
  const Case cases[] = {
      {R"({"_offset": [0, 0.5, 0]})", {1, 1.5f, 0}},
      {R"({"_offset": [0, 0, -1]})", {0, 1, 0}},
      {R"({"_offset": [2, 0, 0]})", {1, 1, -2}},
  };
  std::vector<engine::Transform*> boards;
  for (const Case& c : cases) {
    auto* board = engine::GameObject::Create("Label")->transform();
    board->setPosition({1, 1, 0});
    Fill(*board->gameObject()->AddComponent<LookAtCamera>(), c.fields);
    boards.push_back(board);
  }
  Frames(1);
  for (size_t i = 0; i < boards.size(); ++i) {
    EXPECT_EQ(boards[i]->localPosition(), cases[i].expected) << cases[i].fields;
    // Moved away so that the refresh has to write the position again.
    boards[i]->setLocalPosition({9, 9, 9});
  }
  StepToRefresh();
  for (size_t i = 0; i < boards.size(); ++i)
    EXPECT_EQ(boards[i]->localPosition(), cases[i].expected)
        << cases[i].fields << ": recomputed from the start position, never accumulated";
}

TEST_F(LookAtCameraTest, WithoutAutoUpdateItTurnsOnceAtStart) {
  Face(R"({"_autoUpdate": false})");
  Frames(1);
  const Quaternion atStart = board_->rotation();
  camera_->setPosition({-6, 2, -3});
  // Any 61 frames in a row contain at least two multiples of 30.
  Frames(61);
  EXPECT_EQ(board_->rotation(), atStart);
}

TEST_F(LookAtCameraTest, WithoutAMainCameraNothingChangesUntilOneExists) {
  camera_->gameObject()->setTag("Untagged");
  board_->setRotation(Quaternion::Euler(0, 45, 0));
  Face(R"({"_offset": [0, 3, 0], "_frameInterval": 1})");
  Frames(5);
  EXPECT_EQ(board_->rotation(), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(board_->localPosition(), Vector3(1, 1, 0));
  camera_->gameObject()->setTag("MainCamera");
  // Taken before the frame, because the offset then lifts the label by 3 and changes the
  // direction.
  const Vector3 fromStart = (camera_->position() - board_->position()).normalized();
  Frames(1);
  EXPECT_EQ(board_->forward(), -fromStart) << "turned from where it stood, then offset";
  EXPECT_EQ(board_->localPosition(), Vector3(1, 4, 0));
}

}  // namespace
}  // namespace arttoolkittest
