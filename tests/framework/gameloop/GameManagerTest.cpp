/*
 * Pins down the state machine: the order of its phases, the transition rules, and what happens
 * when a change is requested or fails in the middle of another. A change runs exit for the old
 * state, writes the new state, then runs awake, enter and late, and in each phase the registered
 * behaviours come before the event. Tests register recorders by hand, initialize the manager with
 * a configuration, clear the journal where the entry phases don't matter, and compare journal and
 * log after a request. Manager state is static, so the fixture's reset before and after each test
 * keeps them independent.
 */
#include "framework/gameloop/GameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "GameLoopTest.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace gamelooptest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::GameStateConfigSO;
using Transition = GameStateConfigSO::Transition;

// An empty table places no limit on changes. The manager is handed a raw pointer, so the caller
// keeps the returned shared pointer for as long as the configuration is meant to be in force.
std::shared_ptr<GameStateConfigSO> MakeConfig(GameState initial, std::vector<Transition> table = {}) {
  auto config = engine::MakeObject<GameStateConfigSO>();
  config->InitialState = initial;
  config->ValidTransitions = std::move(table);
  return config;
}

// The transitions the game needs, without Playing -> Paused.
std::vector<Transition> TableWithoutPause() {
  return {{GameState::Paused, GameState::Playing},
          {GameState::Playing, GameState::Victory},
          {GameState::Playing, GameState::Defeat},
          {GameState::Defeat, GameState::Playing}};
}

// Registers the recorder directly, as no initializer runs here; the order of these calls is the
// order in which the phases reach the recorders.
StateRecorder* AddRecorder(engine::GameObject* go, const std::string& label) {
  auto* r = go->AddComponent<StateRecorder>();
  r->label = label;
  GameManager::RegisterBehaviour(r);
  return r;
}

// Adds one listener per event, each under a fresh key, so journal entries show where the event
// falls relative to the behaviours. The lambda keeps only the phase pointer, which is fine for
// string literals but not for temporary text.
void RecordEvents() {
  auto note = [](const char* phase) {
    return [phase](GameState s) { Journal().push_back(std::string("event.") + phase + "(" + ToString(s) + ")"); };
  };
  GameManager::OnExitState.Add(engine::EventKey(), note("Exit"));
  GameManager::OnAwakeState.Add(engine::EventKey(), note("Awake"));
  GameManager::OnEnterState.Add(engine::EventKey(), note("Enter"));
  GameManager::OnLateState.Add(engine::EventKey(), note("Late"));
}

using GameManagerTest = GameLoopTest;

// Winning a sub-level with a successor: a behaviour's enter phase of Victory requests Loading.
TEST_F(GameManagerTest, ChangeRequestedInsideEnterPhaseRunsAtOnceAndLaterStepsSeeItsState) {
  auto config = MakeConfig(GameState::Playing, TableWithoutPause());
  auto* go = engine::GameObject::Create("States");
  AddRecorder(go, "A");
  // B sits between A and C, so the journal shows one recorder called before the nested change and
  // one called after it.
  AddRecorder(go, "B")->react = [](const std::string& phase, GameState s) {
    if (phase == "Enter" && s == GameState::Victory) GameManager::ChangeState(GameState::Loading);
  };
  // Disabled components are called like any other.
  AddRecorder(go, "C")->setEnabled(false);
  GameManager::Initialize(config.get());
  RecordEvents();
  Journal().clear();
  engine::LogCapture log;

  GameManager::ChangeState(GameState::Victory);

  // The nested change left from Victory, since the outer one had already written that state before
  // its enter phase.
  EXPECT_EQ(GameManager::CurrentState(), GameState::Loading);
  EXPECT_EQ(GameManager::PreviousState(), GameState::Victory);
  EXPECT_THAT(log.Messages(), ElementsAre("[GameManager] New state: Victory", "[GameManager] New state: Loading"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 2u);
  // The outer change is not cancelled by the nested one. It resumes with C and goes on to its own
  // late phase, so Loading gets its late calls twice.
  EXPECT_THAT(Journal(), ElementsAreArray({
                             "A.Exit(Playing)", "B.Exit(Playing)", "C.Exit(Playing)", "event.Exit(Playing)",
                             "A.Awake(Victory)", "B.Awake(Victory)", "C.Awake(Victory)", "event.Awake(Victory)",
                             "A.Enter(Victory)", "B.Enter(Victory)",
                             // the nested change, complete, inside B's enter call
                             "A.Exit(Victory)", "B.Exit(Victory)", "C.Exit(Victory)", "event.Exit(Victory)",
                             "A.Awake(Loading)", "B.Awake(Loading)", "C.Awake(Loading)", "event.Awake(Loading)",
                             "A.Enter(Loading)", "B.Enter(Loading)", "C.Enter(Loading)", "event.Enter(Loading)",
                             "A.Late(Loading)", "B.Late(Loading)", "C.Late(Loading)", "event.Late(Loading)",
                             // back in the outer enter phase: its argument, then fresh reads
                             "C.Enter(Victory)", "event.Enter(Loading)",
                             "A.Late(Loading)", "B.Late(Loading)", "C.Late(Loading)", "event.Late(Loading)",
                         }));
}

TEST_F(GameManagerTest, ChangeRequestedInsideExitPhaseDecidesThePreviousState) {
  auto config = MakeConfig(GameState::Playing);
  auto* go = engine::GameObject::Create("States");
  // The nested change starts while the state is still Playing, so A gets Exit(Playing) a second
  // time. Without this flag it would request Loading again and recurse without end.
  bool once = false;
  AddRecorder(go, "A")->react = [&](const std::string& phase, GameState s) {
    if (phase != "Exit" || s != GameState::Playing || once) return;
    once = true;
    GameManager::ChangeState(GameState::Loading);
  };
  GameManager::Initialize(config.get());
  engine::LogCapture log;

  GameManager::ChangeState(GameState::Paused);

  // The nested change finishes first, Playing to Loading. The outer one then reads the current
  // state only after its exit phase, so it records Loading as previous and moves on to Paused.
  EXPECT_EQ(GameManager::PreviousState(), GameState::Loading);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  EXPECT_THAT(log.Messages(), ElementsAre("[GameManager] New state: Loading", "[GameManager] New state: Paused"));
}

struct TransitionCase {
  const char* name;
  std::vector<Transition> table;
  GameState from;
  GameState to;
  bool accepted;
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class TransitionRuleTest : public GameLoopTest, public ::testing::WithParamInterface<TransitionCase> {};

// The state names as the log lines write them.
std::string Named(GameState state) {
  // Indexed by the enum's numeric value, so the order must follow the enum: value 4 gives Victory.
  // The names are spelled out here so that the expected log text doesn't depend on the ToString
  // under test.
  static const char* const names[] = {"None", "Loading", "Menu", "Playing", "Victory", "Defeat", "Paused"};
  return names[static_cast<int>(state)];
}

TEST_P(TransitionRuleTest, AcceptsOrRefusesWithTheWarning) {
  const TransitionCase& c = GetParam();
  // Starting in the source state puts the machine there without a transition, so the table can't
  // interfere with the setup.
  auto config = MakeConfig(c.from, c.table);
  AddRecorder(engine::GameObject::Create("States"), "A");
  GameManager::Initialize(config.get());
  Journal().clear();
  engine::LogCapture log;

  GameManager::ChangeState(c.to);

  if (c.accepted) {
    EXPECT_EQ(GameManager::CurrentState(), c.to);
    EXPECT_EQ(GameManager::PreviousState(), c.from);
    EXPECT_THAT(log.Messages(), ElementsAre("[GameManager] New state: " + Named(c.to)));
    // One recorder and four phases: exit, awake, enter and late.
    EXPECT_EQ(Journal().size(), 4u);
  } else {
    EXPECT_EQ(GameManager::CurrentState(), c.from);
    // Initialize left from None, and a refused request must not touch the previous state either.
    EXPECT_EQ(GameManager::PreviousState(), GameState::None);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GameManager] Invalid transition: " + Named(c.from) + " - " + Named(c.to)));
    EXPECT_THAT(Journal(), IsEmpty());
  }
}

// The table lists no pair with Loading or None, so the last four cases show that changes into or
// out of those states skip the table. Victory to Playing is refused although Playing to Victory is
// listed. The case name becomes the test name suffix, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TransitionRuleTest,
    ::testing::Values(
        TransitionCase{"EmptyTableAllowsPause", {}, GameState::Playing, GameState::Paused, true},
        TransitionCase{"EmptyTableAllowsAnything", {}, GameState::Menu, GameState::Defeat, true},
        TransitionCase{"MissingEntryRefused", TableWithoutPause(), GameState::Playing, GameState::Paused, false},
        TransitionCase{"EntriesHaveADirection", TableWithoutPause(), GameState::Victory, GameState::Playing, false},
        TransitionCase{"ListedEntryAllowed", TableWithoutPause(), GameState::Playing, GameState::Victory, true},
        TransitionCase{"IntoLoading", TableWithoutPause(), GameState::Victory, GameState::Loading, true},
        TransitionCase{"OutOfLoading", TableWithoutPause(), GameState::Loading, GameState::Playing, true},
        TransitionCase{"OutOfNone", TableWithoutPause(), GameState::None, GameState::Defeat, true},
        TransitionCase{"IntoNone", TableWithoutPause(), GameState::Defeat, GameState::None, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, RequestsBeforeInitializeAndForTheCurrentStateAreIgnoredSilently) {
  AddRecorder(engine::GameObject::Create("States"), "A");
  // The capture covers both ignored requests and the Initialize between them, so the single check
  // at the end speaks for all three.
  engine::LogCapture log;
  GameManager::ChangeState(GameState::Playing);
  EXPECT_EQ(GameManager::CurrentState(), GameState::None);

  auto config = MakeConfig(GameState::Playing);
  GameManager::Initialize(config.get());
  Journal().clear();
  GameManager::ChangeState(GameState::Playing);

  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(GameManagerTest, InitializeRunsOnlyTheEntryPhasesWithoutLogAndOnlyTheFirstCounts) {
  auto first = MakeConfig(GameState::Playing, TableWithoutPause());
  // With its empty table this configuration would allow the pause requested at the end, so the
  // refusal there proves that the second call changed nothing.
  auto second = MakeConfig(GameState::Menu);
  AddRecorder(engine::GameObject::Create("States"), "A");
  RecordEvents();
  engine::LogCapture log;

  GameManager::Initialize(first.get());
  GameManager::Initialize(second.get());

  EXPECT_THAT(Journal(), ElementsAre("A.Awake(Playing)", "event.Awake(Playing)", "A.Enter(Playing)",
                                     "event.Enter(Playing)", "A.Late(Playing)", "event.Late(Playing)"));
  // Checked before the last request, because that refusal writes a warning of its own.
  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  // The first table stays in force.
  GameManager::ChangeState(GameState::Paused);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
}

TEST_F(GameManagerTest, DestroyedConfigurationCountsAsAbsentSoTheNextInitializeTakesEffect) {
  auto first = MakeConfig(GameState::Playing);
  auto second = MakeConfig(GameState::None);
  GameManager::Initialize(first.get());
  // The shared pointer still holds the memory, so the manager's pointer is neither null nor
  // dangling; the object merely counts as destroyed. The request that follows is then ignored as
  // if Initialize had never run.
  engine::Object::DestroyImmediate(first.get());
  GameManager::ChangeState(GameState::Paused);
  EXPECT_EQ(GameManager::CurrentState(), GameState::Playing);
  // Registered only now, so the journal holds nothing from the first Initialize.
  AddRecorder(engine::GameObject::Create("States"), "A");

  GameManager::Initialize(second.get());

  // Initial state None still runs its phases, and the former state becomes the previous one.
  EXPECT_EQ(GameManager::PreviousState(), GameState::Playing);
  EXPECT_EQ(GameManager::CurrentState(), GameState::None);
  EXPECT_THAT(Journal(), ElementsAre("A.Awake(None)", "A.Enter(None)", "A.Late(None)"));
}

TEST_F(GameManagerTest, FailingBehaviourStopsTheChangeAfterTheStateWasWritten) {
  auto config = MakeConfig(GameState::Playing);
  auto* go = engine::GameObject::Create("States");
  auto* a = AddRecorder(go, "A");
  AddRecorder(go, "B");
  GameManager::Initialize(config.get());
  // This change moves the previous state off None, and it runs before A is told to throw, so it
  // completes normally.
  GameManager::ChangeState(GameState::Loading);
  a->react = [](const std::string& phase, GameState) {
    if (phase == "Enter") throw std::runtime_error("enter failed");
  };
  RecordEvents();
  Journal().clear();

  // The exception leaves ChangeState with no rollback: the states are already written, while B's
  // enter call, the enter event and the whole late phase are skipped. A.Enter is still in the
  // journal because the recorder notes the call before it reacts.
  EXPECT_THROW(GameManager::ChangeState(GameState::Paused), std::runtime_error);

  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  EXPECT_EQ(GameManager::PreviousState(), GameState::Loading);
  EXPECT_THAT(Journal(), ElementsAre("A.Exit(Loading)", "B.Exit(Loading)", "event.Exit(Loading)", "A.Awake(Paused)",
                                     "B.Awake(Paused)", "event.Awake(Paused)", "A.Enter(Paused)"));
}

TEST_F(GameManagerTest, RegistrationKeepsOneEntryPerComponentInOrder) {
  auto* go = engine::GameObject::Create("States");
  auto* a = AddRecorder(go, "A");
  auto* b = AddRecorder(go, "B");
  auto* stranger = go->AddComponent<StateRecorder>();

  // Registering again must neither add a second entry nor move the first, and removing a component
  // that was never registered must leave the list alone.
  GameManager::RegisterBehaviour(a);
  GameManager::UnregisterBehaviour(stranger);
  EXPECT_THAT(GameManager::Behaviours(), ElementsAre(a, b));

  // Removal gives up the place in the order, so A comes back behind B.
  GameManager::UnregisterBehaviour(a);
  GameManager::RegisterBehaviour(a);
  EXPECT_THAT(GameManager::Behaviours(), ElementsAre(b, a));
  GameManager::ClearAllBehaviours();
  EXPECT_THAT(GameManager::Behaviours(), IsEmpty());
}

}  // namespace
}  // namespace gamelooptest
