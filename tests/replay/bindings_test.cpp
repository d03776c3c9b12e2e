// Recordings of the keys in force: a run made with keys other than the key table's is written
// with bind lines and replays the same in a game that has the key table; without them it would
// not. A run made with the key table is written as every recording before bindings were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/controls.h"
#include "recorded_game.h"
#include "replay/recording.h"
#include "replay/replay.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;  // s

std::string Without(std::string text, const std::string& line) {
  const size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << "no '" << line << "' in\n" << text;
  if (at != std::string::npos) text.erase(at, line.size());
  return text;
}

int Replay(const std::string& text, std::string* err) {
  std::vector<replay::Command> commands;
  if (!replay::ParseScriptText(text, &commands, err, replay::Reader::kPlayback)) {
    return replay::kBadScript;
  }
  std::string out;
  return replay::RunReplay(commands, out, *err);
}

// A short run: walk left, jump, walk right, by the keys the game has for them.
void Play(RecordedGame& r, olc::Key left, olc::Key jump, olc::Key right) {
  r.h.KeyDown(left);
  for (int i = 0; i < 20; ++i) r.h.Step(kDt);
  r.h.KeyUp(left);
  r.Tap(jump, kDt);
  r.h.KeyDown(right);
  for (int i = 0; i < 30; ++i) r.h.Step(kDt);
  r.h.KeyUp(right);
  for (int i = 0; i < 30; ++i) r.h.Step(kDt);
}

TEST(Bindings, ARunMadeWithOtherKeysCarriesThemAndReplaysTheSame) {
  RecordedGame r([](SkarrowCave& game) {
    game.bindings.Rebind(&Controls::left, {olc::Key::J});
    game.bindings.Rebind(&Controls::jump, {olc::Key::K, olc::Key::I});
    game.bindings.Rebind(&Controls::door, {});
  });
  const float fStartX = r.game.fPlayerPosX;
  Play(r, olc::Key::J, olc::Key::K, olc::Key::D);
  ASSERT_NE(r.game.fPlayerPosX, fStartX) << "the rebound keys moved the explorer";
  const std::string recording = r.Finish();
  const std::string binds = "bind left J\nbind jump K I\nbind door\n";
  const std::string opening = "recording " + std::to_string(kRecordingVersion) + "\n";
  const size_t body = recording.find(opening);
  ASSERT_NE(body, std::string::npos) << recording;
  ASSERT_EQ(recording.substr(body, opening.size() + binds.size()), opening + binds) << recording;

  std::string err;
  EXPECT_EQ(Replay(recording, &err), replay::kRunOk) << err;
  // The same input read through the key table (J and K drive nothing there) ends elsewhere.
  const std::string table = Without(recording, binds);
  EXPECT_EQ(Replay(table, &err), replay::kExpectFailed) << "replayed without its bind lines";
}

TEST(Bindings, ARunMadeWithTheKeyTableHasNoBindLine) {
  RecordedGame r;
  Play(r, olc::Key::Q, olc::Key::SPACE, olc::Key::D);
  const std::string recording = r.Finish();
  EXPECT_EQ(recording.find("bind"), std::string::npos) << recording;
  std::string err;
  EXPECT_EQ(Replay(recording, &err), replay::kRunOk) << err;
}

// Bind lines between two sets of bindings turn the one into the other, control by control.
TEST(Bindings, BindLinesTakeOneSetOfKeysToAnother) {
  KeyBindings from;
  from.Rebind(&Controls::use, {olc::Key::F});
  KeyBindings to = from;
  to.Rebind(&Controls::use, {olc::Key::E});  // back to the table's
  to.Rebind(&Controls::menu, {olc::Key::M, olc::Key::H});
  const std::vector<std::string> lines = BindLines(from, to);
  EXPECT_EQ(lines, (std::vector<std::string>{"bind use E", "bind menu M H"}));
  KeyBindings replayed = from;
  for (const std::string& line : lines) {
    std::vector<replay::Command> commands;
    std::string why;
    ASSERT_TRUE(replay::ParseScriptText(line + "\n", &commands, &why)) << line << ": " << why;
    ASSERT_EQ(commands.size(), 1u);
    replayed.Rebind(commands[0].control, commands[0].keys);
  }
  for (const ControlName& n : kControlNames) {
    SCOPED_TRACE(std::string(n.name));
    EXPECT_EQ(replayed.KeysOf(n.control), to.KeysOf(n.control));
  }
  EXPECT_TRUE(BindLines(to, to).empty());
}

TEST(Bindings, ABadBindLineIsRefusedAtItsLine) {
  const struct {
    const char* line;
    const char* why;
  } kCases[] = {
      {"bind", "line 1: bind needs a control and its keys"},
      {"bind nosuch Q", "line 1: unknown control 'nosuch'"},
      {"bind jump NOTAKEY", "line 1: unknown key 'NOTAKEY'"},
      {"bind pointer Q", "line 1: unknown control 'pointer'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    std::vector<replay::Command> commands;
    std::string why;
    EXPECT_FALSE(replay::ParseScriptText(std::string(c.line) + "\n", &commands, &why));
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
