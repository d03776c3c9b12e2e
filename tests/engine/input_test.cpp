// Per-frame key and mouse states from the input fed between frames.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "test_engine.h"

namespace engine_test {
namespace {

// Events are scripted as data, fed to a headless engine between frames, and compared with what the
// game callback reads during the next frame. Each Step turns whatever was fed since the last one
// into pressed, released and held flags, so the order is feed, step, check. One table of sequences
// drives both the keys and the touch controls, which must obey the same rules. The remaining tests
// cover the mouse, values outside the valid range, the bare queue fed from a second thread, and
// the key names.
enum class Event { kDown, kUp, kFocusLost, kFocusGained };

// The tables and the update callbacks fill this by position, so reordering the fields would
// silently swap their meanings.
struct Seen {
  bool pressed, released, held, focused;
};

struct FrameStep {
  std::vector<Event> before;  // fed to the queue before the frame
  Seen expected;              // the watched key's state inside OnUserUpdate
};

// The frames run in order on one engine, so each step starts from the state the step before it
// left behind.
struct SequenceCase {
  const char* name;
  std::vector<FrameStep> frames;
};

// The tests compare these strings rather than the structs, so a failure prints all four flags of
// both sides at once.
std::string Describe(const Seen& s) {
  return std::string("pressed=") + (s.pressed ? "1" : "0") +
         " released=" + (s.released ? "1" : "0") + " held=" + (s.held ? "1" : "0") +
         " focused=" + (s.focused ? "1" : "0");
}

// Pressed and released tell whether a transition happened since the last frame, held tells the
// state after the last event. So an up then a down on a held key gives {true, true, true}, while a
// down then an up on a free key gives {true, true, false}. Losing the focus counts as the release,
// and the real key-up that arrives later must not give a second one.
const SequenceCase kKeyCases[] = {
    {"press, hold, release",
     {{{Event::kDown}, {true, false, true, true}},
      {{}, {false, false, true, true}},
      {{}, {false, false, true, true}},
      {{Event::kUp}, {false, true, false, true}},
      {{}, {false, false, false, true}}}},
    {"a tap between two frames counts as pressed and released",
     {{{Event::kDown, Event::kUp}, {true, true, false, true}}, {{}, {false, false, false, true}}}},
    {"auto-repeat while held is ignored",
     {{{Event::kDown}, {true, false, true, true}},
      {{Event::kDown, Event::kDown}, {false, false, true, true}},
      {{Event::kUp}, {false, true, false, true}}}},
    {"released and pressed again between frames",
     {{{Event::kDown}, {true, false, true, true}},
      {{Event::kUp, Event::kDown}, {true, true, true, true}},
      {{}, {false, false, true, true}}}},
    {"key-up with no key-down",
     {{{Event::kUp}, {false, false, false, true}}, {{}, {false, false, false, true}}}},
    {"focus loss releases a held key once",
     {{{Event::kDown}, {true, false, true, true}},
      {{Event::kFocusLost}, {false, true, false, false}},
      {{Event::kUp}, {false, false, false, false}},
      {{Event::kFocusGained}, {false, false, false, true}}}},
    {"focus lost and back between frames still releases",
     {{{Event::kDown}, {true, false, true, true}},
      {{Event::kFocusLost, Event::kFocusGained}, {false, true, false, true}},
      {{Event::kDown}, {true, false, true, true}}}},
};

// Neither pressed, released nor held: what a key, control or button the input did not touch reads.
::testing::AssertionResult Untouched(const olc::HWButton& b) {
  if (!b.bPressed && !b.bReleased && !b.bHeld) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected untouched, got pressed=" << b.bPressed
                                       << " released=" << b.bReleased << " held=" << b.bHeld;
}

// The focus belongs to the whole window, so the key is ignored for those two events.
void Feed(olc::Headless& h, Event e, olc::Key key) {
  switch (e) {
    case Event::kDown:
      h.KeyDown(key);
      break;
    case Event::kUp:
      h.KeyUp(key);
      break;
    case Event::kFocusLost:
      h.SetFocus(false);
      break;
    case Event::kFocusGained:
      h.SetFocus(true);
      break;
  }
}

TEST(InputTest, KeySequencesGiveThePerFrameStates) {
  constexpr olc::Key kWatched = olc::Key::E;
  constexpr olc::Key kBystander = olc::Key::G;
  for (const SequenceCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps a key left down by one sequence from leaking into the next.
    TestEngine engine;
    ASSERT_EQ(engine.Construct(8, 8, 1, 1), olc::OK);
    olc::Headless h(engine);
    Seen seen{};
    olc::HWButton bystander;
    // The states are read inside the frame, where a game reads them, and copied to locals that
    // outlive the call. The bystander is read in the same frame to show that only the watched key
    // moves.
    engine.update = [&](float) {
      const olc::HWButton b = engine.GetKey(kWatched);
      seen = {b.bPressed, b.bReleased, b.bHeld, engine.IsFocused()};
      bystander = engine.GetKey(kBystander);
      return true;
    };
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
      // All of a step's events go in before the single Step, which is how a whole tap can fall
      // between two frames.
      for (Event e : c.frames[i].before) Feed(h, e, kWatched);
      h.Step(0.01f);
      EXPECT_EQ(Describe(seen), Describe(c.frames[i].expected));
      EXPECT_TRUE(Untouched(bystander)) << "another key changed";
    }
  }
}

// An on-screen control of a touch screen is latched as a key is, by its number.
TEST(InputTest, TouchControlsFollowTheKeysRules) {
  constexpr uint32_t kWatched = 3;
  constexpr uint32_t kBystander = 4;
  for (const SequenceCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    TestEngine engine;
    ASSERT_EQ(engine.Construct(8, 8, 1, 1), olc::OK);
    olc::Headless h(engine);
    Seen seen{};
    olc::HWButton bystander, key;
    engine.update = [&](float) {
      const olc::HWButton b = engine.GetTouch(kWatched);
      seen = {b.bPressed, b.bReleased, b.bHeld, engine.IsFocused()};
      bystander = engine.GetTouch(kBystander);
      // Control 3 and the key with value 3 are read together: touching the one must not show up as
      // the other.
      key = engine.GetKey(olc::Key(kWatched));
      return true;
    };
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
      for (Event e : c.frames[i].before) {
        if (e == Event::kDown) {
          engine.Input().TouchDown(kWatched);
        } else if (e == Event::kUp) {
          engine.Input().TouchUp(kWatched);
        } else {
          // Only the focus events get here, and for them Feed does not look at the key.
          Feed(h, e, olc::Key::NONE);
        }
      }
      h.Step(0.01f);
      EXPECT_EQ(Describe(seen), Describe(c.frames[i].expected));
      EXPECT_TRUE(Untouched(bystander)) << "another control changed";
      EXPECT_FALSE(key.bPressed || key.bHeld) << "a key of the same number changed";
    }
  }
  // Numbers past the engine's are nothing.
  TestEngine engine;
  ASSERT_EQ(engine.Construct(8, 8, 1, 1), olc::OK);
  olc::Headless h(engine);
  // The count itself is used as the number, the first one past the end. Both the feeding and the
  // reading call must cope with it.
  engine.Input().TouchDown(uint32_t(olc::kTouchButtons));
  h.Step(0.01f);
  const olc::HWButton none = engine.GetTouch(uint32_t(olc::kTouchButtons));
  EXPECT_TRUE(Untouched(none));
}

TEST(InputTest, MouseButtonsAndPositionFollowTheSameRules) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(8, 8, 1, 1), olc::OK);
  olc::Headless h(engine);
  h.MouseMove(5, 7);
  h.MouseDown(0);
  h.MouseDown(0);  // a second down while held is not a second press
  h.Step(0.01f);
  // Read after Step has returned: the flags of a frame stay readable until the next Step replaces
  // them.
  EXPECT_TRUE(engine.GetMouse(0).bPressed);
  EXPECT_TRUE(engine.GetMouse(0).bHeld);
  EXPECT_FALSE(engine.GetMouse(1).bHeld);
  EXPECT_EQ(engine.GetMouseX(), 5);
  EXPECT_EQ(engine.GetMouseY(), 7);

  h.MouseMove(-3, 200);  // positions off the screen are passed on as they are
  h.Step(0.01f);
  EXPECT_FALSE(engine.GetMouse(0).bPressed);
  EXPECT_TRUE(engine.GetMouse(0).bHeld);
  EXPECT_EQ(engine.GetMouseX(), -3);
  EXPECT_EQ(engine.GetMouseY(), 200);

  // No mouse-up is fed, so the release seen in the next frame comes from the focus loss alone.
  h.SetFocus(false);
  h.Step(0.01f);
  EXPECT_TRUE(engine.GetMouse(0).bReleased);
  EXPECT_FALSE(engine.GetMouse(0).bHeld);

  h.MouseDown(uint32_t(olc::kMouseButtons));
  h.Step(0.01f);
  const olc::HWButton none = engine.GetMouse(uint32_t(olc::kMouseButtons));
  EXPECT_TRUE(Untouched(none));
}

// The two values are both fed and read, so neither the queue nor the look-up may treat them as
// ordinary keys.
TEST(InputTest, KeysOutsideTheEnumReadAsUp) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(8, 8, 1, 1), olc::OK);
  olc::Headless h(engine);
  h.KeyDown(olc::Key::NONE);
  h.KeyDown(olc::Key::ENUM_END);
  h.Step(0.01f);
  for (olc::Key k : {olc::Key::NONE, olc::Key::ENUM_END}) {
    SCOPED_TRACE(std::string(olc::KeyName(k)));
    const olc::HWButton b = engine.GetKey(k);
    EXPECT_TRUE(Untouched(b));
  }
}

// The window's event thread feeds the queue while the frame takes from it: no transition may
// be lost or counted twice.
TEST(InputTest, QueueKeepsEveryTransitionUnderConcurrentFeeding) {
  constexpr uint32_t kTaps = 20000;
  olc::InputQueue queue;
  std::thread feeder([&] {
    for (uint32_t i = 0; i < kTaps; ++i) {
      queue.KeyDown(olc::Key::A);
      queue.KeyUp(olc::Key::A);
    }
  });
  uint64_t presses = 0;
  uint64_t releases = 0;
  // How the taps spread over these snapshots depends on the scheduler, so only the sums are
  // checked. A Take may fall between a down and its up; the press is then counted in one snapshot
  // and the release in a later one.
  for (int i = 0; i < 1000; ++i) {
    const olc::InputSnapshot s = queue.Take();
    presses += s.keys[size_t(olc::Key::A)].presses;
    releases += s.keys[size_t(olc::Key::A)].releases;
  }
  // The join must come before the last Take: only then has every tap been queued, and the final
  // snapshot picks up all that the loop left over.
  feeder.join();
  const olc::InputSnapshot last = queue.Take();
  presses += last.keys[size_t(olc::Key::A)].presses;
  releases += last.keys[size_t(olc::Key::A)].releases;
  EXPECT_EQ(presses, kTaps);
  EXPECT_EQ(releases, kTaps);
  // The feeder's last event is an up, so the key must end free however the snapshots fell.
  EXPECT_FALSE(last.keys[size_t(olc::Key::A)].down);
}

TEST(KeyNameTest, EveryKeyRoundTripsThroughItsName) {
  for (size_t i = 0; i < olc::kKeyCount; ++i) {
    const olc::Key k = olc::Key(i);
    // This also proves the names distinct: if two keys shared one, the look-up could give back
    // only one of them and the other would fail.
    const std::string name(olc::KeyName(k));
    SCOPED_TRACE(::testing::Message() << "key " << i << " named \"" << name << "\"");
    EXPECT_FALSE(name.empty());
    olc::Key back = olc::Key::ENUM_END;
    EXPECT_TRUE(olc::KeyFromName(name, &back));
    EXPECT_EQ(size_t(back), i);
  }
  // The round trip would accept any consistent naming, so these pin the actual spelling, such as
  // K0 for the digit key.
  const struct {
    olc::Key key;
    const char* name;
  } spelled[] = {
      {olc::Key::A, "A"},           {olc::Key::Z, "Z"},         {olc::Key::K0, "K0"},
      {olc::Key::F12, "F12"},       {olc::Key::LEFT, "LEFT"},   {olc::Key::SPACE, "SPACE"},
      {olc::Key::ESCAPE, "ESCAPE"}, {olc::Key::ENTER, "ENTER"}, {olc::Key::NONE, "NONE"}};
  for (const auto& s : spelled) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(olc::KeyName(s.key), s.name);
  }
  // The match is exact: lower case, a trailing space, an empty name and the end marker are all
  // refused.
  for (const char* unknown : {"", "a", "Esc", "ENUM_END", "LEFT "}) {
    SCOPED_TRACE(::testing::Message() << "\"" << unknown << "\"");
    olc::Key k = olc::Key::Q;
    EXPECT_FALSE(olc::KeyFromName(unknown, &k));
    EXPECT_EQ(k, olc::Key::Q) << "a failed look-up leaves the key alone";
  }
}

}  // namespace
}  // namespace engine_test
