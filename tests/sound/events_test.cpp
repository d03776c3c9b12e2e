// The frame's events as the phases raise them, each from a small scene: the frame on which it
// fires, once, and nothing on the frames around it; nothing from paused or unchanged frames, nor
// from a scene written between frames; the mute key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_rig.h"
#include "sound/director.h"

namespace {

using sound::EventSet;
using sound::SoundEvent;

constexpr float kDt = 1.0f / 60.0f;  // s
constexpr int kQuietFrames = 5;      // frames looked at around the one that fires

EventSet Set(std::initializer_list<SoundEvent> events) {
  EventSet s;
  for (const SoundEvent e : events) s.Add(e);
  return s;
}

// A fresh game for each scene, so that a table can have many.
class Events : public GameRig {
 public:
  olc::Headless& twin = h;

  // Keeps a placed player where it was put.
  void Hold() { game.nPlayMode = 0; }

  // The player at rest on the floor of row 6, with control.
  void Stand() {
    Place(2.0f, 5.0f);
    for (int i = 0; i < 3; ++i) Frame(kDt);
  }

  void OpenMenu(int32_t nCoins, int32_t nTab, int32_t nHints) {
    Hold();
    game.bMenuOpen = 1;
    game.fMenuTimer = 2.0f;
    game.nCoins = nCoins;
    game.nMenuTab = nTab;
    game.nHintsUnlocked = nHints;
  }

  // The events the frame raised.
  EventSet Step(float dt = kDt) {
    Frame(dt);
    return game.events;
  }
};

struct SceneCase {
  const char* name;
  std::function<void(Events&)> setup;  // writes the scene
  std::function<void(Events&)> press;  // input down before the frame that should fire
  std::function<void(Events&)> release;
  EventSet want;
};

void KeyDown(Events& t, olc::Key k) { t.twin.KeyDown(k); }

std::function<void(Events&)> Down(olc::Key k) {
  return [k](Events& t) { KeyDown(t, k); };
}
std::function<void(Events&)> Up(olc::Key k) {
  return [k](Events& t) { t.twin.KeyUp(k); };
}
std::function<void(Events&)> ClickDown(int32_t x, int32_t y) {
  return [x, y](Events& t) {
    t.twin.MouseMove(x, y);
    t.twin.MouseDown(0);
  };
}
void ClickUp(Events& t) { t.twin.MouseUp(0); }

// Screen pixels inside the hint menu's areas.
constexpr int32_t kOuiX = 90, kOuiY = 165;
constexpr int32_t kNonX = 160, kNonY = 165;
constexpr int32_t kNoCoinX = 100, kNoCoinY = 102;
constexpr int32_t kTab2X = 160, kTab2Y = 70;
constexpr int32_t kTab0X = 40, kTab0Y = 70;
constexpr int32_t kNowhereX = 20, kNowhereY = 220;

TEST(SoundEvents, EachFiresOnceOnItsFrameAndNotAround) {
  const std::vector<SceneCase> cases = {
      {"jump from the floor", [](Events& t) { t.Stand(); }, Down(olc::Key::SPACE),
       Up(olc::Key::SPACE), Set({SoundEvent::kJump})},
      {"the first lamp: coin and popup",
       [](Events& t) {
         t.Hold();
         t.Place(4.0f, 1.5f);
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kCoinTaken, SoundEvent::kPopupOpened})},
      {"another lamp: the coin alone",
       [](Events& t) {
         t.Hold();
         t.Place(12.5f, 4.0f);
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kCoinTaken})},
      {"chest",
       [](Events& t) {
         t.Hold();
         t.Place(2.8f, 9.0f);
         t.game.nPlayerCol = 1;
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kChestOpened})},
      {"pensement",
       [](Events& t) {
         t.game.SetTile(6, 3, kHiddenSpot);
         t.game.nCarry = 2;
         t.game.nPlayerCol = 3;
         t.Hold();
         t.Place(6.0f, 3.0f);
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kPensementPlaced})},
      {"trapdoor (the room's hints go back to 0: no purchase)",
       [](Events& t) {
         t.game.nCarry = 4;
         t.game.nHintsUnlocked = 2;
         t.Hold();
         t.Place(5.0f, 14.0f);
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kTrapdoorOpened})},
      {"door, with G held on",
       [](Events& t) {
         t.game.nRoom = 2;
         t.Hold();
         t.Place(10.0f, 25.0f);
       },
       Down(olc::Key::G), [](Events&) {}, Set({SoundEvent::kDoorOpened})},
      {"clue stone",
       [](Events& t) {
         t.game.nRoom = 3;
         t.Hold();
         t.Place(22.0f, 25.0f);
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kPassageOpened})},
      {"hint menu opens", [](Events& t) { t.Stand(); }, Down(olc::Key::H), Up(olc::Key::H),
       Set({SoundEvent::kMenuOpened})},
      {"hint menu closes with H", [](Events& t) { t.OpenMenu(0, 0, 0); }, Down(olc::Key::H),
       Up(olc::Key::H), Set({SoundEvent::kMenuClosed})},
      {"hint menu closes with Esc", [](Events& t) { t.OpenMenu(0, 0, 0); },
       Down(olc::Key::ESCAPE), Up(olc::Key::ESCAPE), Set({SoundEvent::kMenuClosed})},
      {"hint menu closes with Non", [](Events& t) { t.OpenMenu(1, 0, 0); },
       ClickDown(kNonX, kNonY), ClickUp, Set({SoundEvent::kMenuClosed})},
      {"a tab chosen", [](Events& t) { t.OpenMenu(0, 0, 0); }, ClickDown(kTab2X, kTab2Y), ClickUp,
       Set({SoundEvent::kTabChosen})},
      {"a hint bought", [](Events& t) { t.OpenMenu(1, 0, 0); }, ClickDown(kOuiX, kOuiY), ClickUp,
       Set({SoundEvent::kHintBought})},
      {"the third hint bought", [](Events& t) { t.OpenMenu(3, 2, 2); }, ClickDown(kOuiX, kOuiY),
       ClickUp, Set({SoundEvent::kHintBought})},
      {"no coin: a click where Oui stands with coins", [](Events& t) { t.OpenMenu(0, 0, 0); },
       ClickDown(kOuiX, kOuiY), ClickUp, Set({SoundEvent::kPurchaseRefused})},
      {"no coin: a click on the no-coin line", [](Events& t) { t.OpenMenu(0, 1, 1); },
       ClickDown(kNoCoinX, kNoCoinY), ClickUp, Set({SoundEvent::kPurchaseRefused})},
      {"hint sign panel opens",
       [](Events& t) {
         t.Stand();
         t.Place(4.0f, 5.0f);
         t.Frame(kDt);
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kPanelOpened})},
      {"dinosaur sign panel opens",
       [](Events& t) {
         t.Hold();
         t.Place(23.5f, 10.0f);
         t.game.nPlayMode = 1;
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kPanelOpened})},
      {"hint sign panel closes",
       [](Events& t) {
         t.Hold();
         t.game.bHintPanelOpen = 1;
         t.game.fPopupTimer = 2.0f;
       },
       Down(olc::Key::E), Up(olc::Key::E), Set({SoundEvent::kPanelClosed})},
      {"dinosaur sign panel closes with Esc",
       [](Events& t) {
         t.Hold();
         t.game.bDinoPanelOpen = 1;
         t.game.fPopupTimer = 2.0f;
       },
       Down(olc::Key::ESCAPE), Up(olc::Key::ESCAPE), Set({SoundEvent::kPanelClosed})},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Events t;
    c.setup(t);
    for (int i = 0; i < kQuietFrames; ++i) {
      const EventSet got = t.Step();
      EXPECT_TRUE(got.Empty()) << "frame " << i << " before the action: " << sound::Describe(got);
    }
    c.press(t);
    const EventSet got = t.Step();
    EXPECT_EQ(got, c.want) << "expected " << sound::Describe(c.want) << ", got "
                           << sound::Describe(got);
    c.release(t);
    // The jump's rising frames, a held G, an open panel: nothing fires again.
    for (int i = 0; i < kQuietFrames; ++i) {
      const EventSet after = t.Step();
      EXPECT_TRUE(after.Empty()) << "frame " << i << " after the action: " << sound::Describe(after);
    }
  }
}

TEST(SoundEvents, ClicksAndKeysThatChangeNothingAreSilent) {
  const std::vector<SceneCase> cases = {
      {"the tab already chosen", [](Events& t) { t.OpenMenu(0, 0, 0); },
       ClickDown(kTab0X, kTab0Y), ClickUp, {}},
      {"no coin, a click beside the purchase area", [](Events& t) { t.OpenMenu(0, 0, 0); },
       ClickDown(kNowhereX, kNowhereY), ClickUp, {}},
      {"no coin, on a tab whose hint is bought", [](Events& t) { t.OpenMenu(0, 0, 1); },
       ClickDown(kOuiX, kOuiY), ClickUp, {}},
      {"no coin, on the general tab", [](Events& t) { t.OpenMenu(0, 3, 0); },
       ClickDown(kOuiX, kOuiY), ClickUp, {}},
      {"no coin, the menu closed", [](Events& t) { t.Stand(); }, ClickDown(kOuiX, kOuiY), ClickUp,
       {}},
      {"H within the menu's first second", [](Events& t) {
         t.OpenMenu(0, 0, 0);
         t.game.fMenuTimer = 0.1f;
       },
       Down(olc::Key::H), Up(olc::Key::H), {}},
      {"E at a spent lamp",
       [](Events& t) {
         t.game.SetTile(4, 1, kSpentLamp);
         t.Hold();
         t.Place(4.0f, 1.5f);
       },
       Down(olc::Key::E), Up(olc::Key::E), {}},
      {"E at the clue stone once more",
       [](Events& t) {
         t.Hold();
         t.Place(22.0f, 25.0f);
         t.Tap(olc::Key::E);
       },
       Down(olc::Key::E), Up(olc::Key::E), {}},
      {"jump held in the air", [](Events& t) {
         t.Stand();
         t.Place(2.0f, 3.0f);
         t.game.bPlayerOnGround = false;
       },
       Down(olc::Key::SPACE), Up(olc::Key::SPACE), {}},
      {"jump while the menu holds the game",
       [](Events& t) {
         t.Stand();
         t.game.bMenuOpen = 1;
         t.Frame(kDt);
       },
       Down(olc::Key::SPACE), Up(olc::Key::SPACE), {}},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Events t;
    c.setup(t);
    c.press(t);
    const EventSet got = t.Step();
    EXPECT_TRUE(got.Empty()) << "got " << sound::Describe(got);
    c.release(t);
  }
}

struct FallCase {
  float fFromY;  // top-left y the player drops from, at rest, onto the floor of row 6 (y 5)
  bool bLands;
};

TEST(SoundEvents, LandingSoundsAfterAFallOfMoreThanACellOnTheLandingFrame) {
  const FallCase cases[] = {{0.0f, true}, {3.5f, true}, {3.99f, true}, {4.0f, false},
                            {4.5f, false}};
  for (const FallCase& c : cases) {
    SCOPED_TRACE("from y " + std::to_string(c.fFromY) + (c.bLands ? ", lands" : ", silent"));
    Events t;
    t.Place(2.0f, c.fFromY);
    int nLandedFrame = -1;
    int nSoundFrame = -1;
    for (int i = 0; i < 120; ++i) {
      const bool bWasOnGround = t.game.bPlayerOnGround;
      const EventSet got = t.Step();
      if (!bWasOnGround && t.game.bPlayerOnGround && nLandedFrame < 0) nLandedFrame = i;
      if (got.Has(SoundEvent::kLanding)) {
        EXPECT_EQ(nSoundFrame, -1) << "a second landing sound on frame " << i;
        nSoundFrame = i;
      }
      EXPECT_TRUE(got.Empty() || got == Set({SoundEvent::kLanding}))
          << "frame " << i << ": " << sound::Describe(got);
    }
    ASSERT_GE(nLandedFrame, 0) << "never landed";
    EXPECT_EQ(t.game.fPlayerPosY, 5.0f);
    EXPECT_EQ(nSoundFrame, c.bLands ? nLandedFrame : -1) << "landed on frame " << nLandedFrame;
  }
}

// A fall is measured from where the player really was: one put lower in mid-fall from outside
// (a replay's set, a test's scene) falls from there, while a write of another field changes
// nothing of the fall under way.
TEST(SoundEvents, AFallCountsFromWhereThePlayerWasPut) {
  const struct {
    const char* name;
    bool bPutLower;  // else nCoins is written
    bool bLands;
  } cases[] = {{"put 0.8 cells above the floor in mid-fall", true, false},
               {"the coins written in mid-fall", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Events t;
    t.Place(2.0f, 0.0f);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(t.Step().Empty()) << "frame " << i;
    ASSERT_FALSE(t.game.bPlayerOnGround);
    ASSERT_LT(t.game.fPlayerPosY, 4.0f);
    if (c.bPutLower) {
      t.game.fPlayerPosY = 4.2f;
    } else {
      t.game.nCoins = 3;
    }
    bool bLanded = false;
    for (int i = 0; i < 120 && !t.game.bPlayerOnGround; ++i) {
      bLanded = t.Step().Has(SoundEvent::kLanding);
    }
    ASSERT_TRUE(t.game.bPlayerOnGround) << "never landed";
    EXPECT_EQ(bLanded, c.bLands);
  }
}

TEST(SoundEvents, AJumpFromTheFloorTakesOffAndLandsOnce) {
  Events t;
  t.Stand();
  t.twin.KeyDown(olc::Key::SPACE);
  const EventSet takeOff = t.Step();
  t.twin.KeyUp(olc::Key::SPACE);
  EXPECT_EQ(takeOff, Set({SoundEvent::kJump})) << sound::Describe(takeOff);
  int nLandings = 0;
  for (int i = 0; i < 120; ++i) {
    const EventSet got = t.Step();
    if (got.Has(SoundEvent::kLanding)) ++nLandings;
    EXPECT_FALSE(got.Has(SoundEvent::kJump)) << "frame " << i;
  }
  EXPECT_EQ(nLandings, 1);
  EXPECT_TRUE(t.game.bPlayerOnGround);
}

TEST(SoundEvents, PausedAndUnchangedFramesAreSilent) {
  Events t;
  // Standing: the first paused frame clears the ground flag, which is not a jump.
  t.Stand();
  t.twin.KeyDown(olc::Key::H);
  EXPECT_EQ(t.Step(), Set({SoundEvent::kMenuOpened}));
  t.twin.KeyUp(olc::Key::H);
  for (int i = 0; i < 120; ++i) {
    const EventSet got = t.Step();
    EXPECT_TRUE(got.Empty()) << "paused frame " << i << ": " << sound::Describe(got);
  }
  // Frames of no time change nothing, paused or not.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(t.Step(0.0f).Empty()) << "paused, dt 0, frame " << i;
  t.twin.KeyDown(olc::Key::H);
  EXPECT_EQ(t.Step(), Set({SoundEvent::kMenuClosed}));
  t.twin.KeyUp(olc::Key::H);
  // Back on the floor it left in the pause: no landing.
  for (int i = 0; i < 60; ++i) {
    const EventSet got = t.Step(i % 2 == 0 ? kDt : 0.0f);
    EXPECT_TRUE(got.Empty()) << "frame " << i << " after the pause: " << sound::Describe(got);
  }
}

// Held in mid-fall (a coin taken in a jump opens its popup): the paused collision still finds the
// floor under the stored velocity and sets the ground flag, but the player has not moved.
TEST(SoundEvents, AHeldFallThatFindsTheFloorIsNoLanding) {
  constexpr float kHeldDt = 1.0f / 30.0f;  // s: one collision step that reaches the floor
  Events t;
  t.Place(2.0f, 2.0f, 0.0f, 0.0f, false);
  while (t.game.fPlayerPosY + t.game.fPlayerVelY * kHeldDt < 5.0f) {
    const EventSet falling = t.Step();
    ASSERT_TRUE(falling.Empty()) << "falling at y " << t.game.fPlayerPosY;
  }
  const float fHeldY = t.game.fPlayerPosY;
  t.game.nPlayMode = 0;  // a page opens in mid-fall; a frame of no time shows it
  ASSERT_TRUE(t.Step(0.0f).Empty());
  ASSERT_FALSE(t.game.bPlayerOnGround);
  const EventSet got = t.Step(kHeldDt);
  ASSERT_TRUE(t.game.bPlayerOnGround) << "the scene: the paused collision reached the floor";
  EXPECT_EQ(t.game.fPlayerPosY, fHeldY) << "held in the air";
  EXPECT_TRUE(got.Empty()) << sound::Describe(got);
  for (int i = 0; i < 5; ++i) {
    const EventSet later = t.Step();
    EXPECT_TRUE(later.Empty()) << "held frame " << i << ": " << sound::Describe(later);
  }
}

// M toggles the sound; muted frames start nothing, and the frame that mutes silences what plays.
TEST(SoundEvents, MuteKeyTogglesAndMutedEventsAreNotReplayed) {
  Events t;
  t.Stand();
  sound::SoundDirector director(false);
  auto frame = [&](std::initializer_list<olc::Key> taps) {
    for (const olc::Key k : taps) t.twin.KeyDown(k);
    t.Frame(kDt);
    for (const olc::Key k : taps) t.twin.KeyUp(k);
    return director.Frame(t.game.controls, t.game.events);
  };
  sound::FrameSound s = frame({olc::Key::H});
  EXPECT_EQ(s.start, Set({SoundEvent::kMenuOpened}));
  EXPECT_FALSE(s.bStop);

  s = frame({olc::Key::M});
  EXPECT_TRUE(director.Muted());
  EXPECT_TRUE(s.bStop) << "muting silences what still plays";
  EXPECT_TRUE(s.start.Empty());

  t.game.fMenuTimer = 2.0f;
  s = frame({olc::Key::H});  // closes the menu, muted
  EXPECT_TRUE(s.start.Empty()) << sound::Describe(s.start);
  EXPECT_EQ(t.game.bMenuOpen, 0);

  s = frame({olc::Key::M});
  EXPECT_FALSE(director.Muted());
  EXPECT_FALSE(s.bStop);
  EXPECT_TRUE(s.start.Empty()) << "the closing heard while muted stays unheard: "
                               << sound::Describe(s.start);

  s = frame({olc::Key::H});
  EXPECT_EQ(s.start, Set({SoundEvent::kMenuOpened}));
}

// The menu's volume steps: each press a step of 10 %, held between 0 and 100, every frame's gain
// the volume's share; the volume remembered is where it starts.
TEST(SoundEvents, VolumeStepsDownAndUpBetweenNothingAndTheWhole) {
  sound::SoundDirector director(false, 30);
  Controls down, up, none;
  down.volumeDown.bPressed = true;
  up.volumeUp.bPressed = true;
  const struct {
    const Controls* controls;
    int nVolume;
  } steps[] = {{&none, 30}, {&down, 20}, {&down, 10}, {&down, 0}, {&down, 0},
               {&up, 10},   {&none, 10}, {&up, 20}};
  for (const auto& step : steps) {
    const sound::FrameSound s = director.Frame(*step.controls, GameEvents{});
    EXPECT_EQ(director.Volume(), step.nVolume);
    EXPECT_EQ(s.fGain, float(step.nVolume) / 100.0f);
  }
  sound::SoundDirector whole(false);
  for (int i = 0; i < 12; ++i) whole.Frame(up, GameEvents{});
  EXPECT_EQ(whole.Volume(), 100) << "past the whole";
  EXPECT_EQ(whole.Frame(none, GameEvents{}).fGain, 1.0f);
}

TEST(SoundEvents, StartedMutedThePressUnmutes) {
  Events t;
  t.Stand();
  sound::SoundDirector director(true);
  t.twin.KeyDown(olc::Key::H);
  t.Frame(kDt);
  t.twin.KeyUp(olc::Key::H);
  EXPECT_TRUE(director.Frame(t.game.controls, t.game.events).start.Empty());
  t.twin.KeyDown(olc::Key::M);
  t.Frame(kDt);
  t.twin.KeyUp(olc::Key::M);
  const sound::FrameSound s = director.Frame(t.game.controls, t.game.events);
  EXPECT_FALSE(director.Muted());
  EXPECT_FALSE(s.bStop);
  // M held on: only its press counts.
  t.twin.KeyDown(olc::Key::M);
  t.Frame(kDt);
  EXPECT_TRUE(director.Frame(t.game.controls, t.game.events).bStop);
  for (int i = 0; i < 10; ++i) {
    t.Frame(kDt);
    director.Frame(t.game.controls, t.game.events);
  }
  t.twin.KeyUp(olc::Key::M);
  EXPECT_TRUE(director.Muted());
}

}  // namespace
