// The run: the commands on the real game, frame by frame, with the prints, checks and files
// they ask for.
#include <limits>
#include <memory>
#include <string>

#include "game/restart_control.h"
#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "game/state_fields.h"
#include "olc/headless.h"
#include "replay/replay.h"
#include "replay/script_words.h"
#include "replay/trail.h"
#include "sound/wav.h"

namespace replay {

namespace {

constexpr uint32_t kLeftButton = 0;

// Each item gives lines of the form name=value, in the same formats ExpectHolds hands back as the
// value found. Two kinds may give several lines: state prints one for each entry of StateFields(),
// in that order, and text prints one for each text in h.Texts(), so nothing when there is none.
void PrintItem(const Item& item, const SkarrowCave& game, const olc::Headless& h,
               uint64_t trail, TextOut& out) {
  switch (item.kind) {
    case Item::Kind::kTrail:
      out << "trail=" << FormatTrail(trail) << "\n";
      break;
    case Item::Kind::kField:
      out << item.field->name << "=" << FormatField(game.State(), game.GetPictures(), *item.field)
          << "\n";
      break;
    case Item::Kind::kTitle:
      out << "title=" << h.Title() << "\n";
      break;
    case Item::Kind::kTile:
      out << TileName(item.x, item.y) << "=" << Narrow(game.GetTile(item.x, item.y)) << "\n";
      break;
    case Item::Kind::kState:
      for (const StateField& f : StateFields()) {
        out << f.name << "=" << FormatField(game.State(), game.GetPictures(), f) << "\n";
      }
      break;
    case Item::Kind::kText:
      for (const olc::DecalText& t : h.Texts()) {
        out << "text=" << FormatFloat(t.pos.x) << "," << FormatFloat(t.pos.y) << ","
            << int(t.colour.r) << "," << int(t.colour.g) << "," << int(t.colour.b) << ","
            << int(t.colour.a) << "," << FormatFloat(t.scale.x) << "," << FormatFloat(t.scale.y)
            << "," << t.text << "\n";
      }
      break;
  }
}

// Whether the expectation holds; got is the value found, as print shows it.
bool ExpectHolds(const Command& cmd, const SkarrowCave& game, const olc::Headless& h,
                 uint64_t trail, std::string* got) {
  // Only the first item counts, so an expect command must arrive with at least one.
  const Item& item = cmd.items.front();
  switch (item.kind) {
    case Item::Kind::kTrail:
      *got = FormatTrail(trail);
      return trail == cmd.trail;
    case Item::Kind::kTitle:
      *got = h.Title();
      return *got == cmd.text;
    case Item::Kind::kTile:
      *got = Narrow(game.GetTile(item.x, item.y));
      return *got == cmd.text;
    case Item::Kind::kField:
      *got = FormatField(game.State(), game.GetPictures(), *item.field);
      // A field that can be set is compared as a value by FieldHolds; one that is read only has
      // just its printed form to compare, so the script's text must match it exactly.
      if (!IsSettable(*item.field)) return *got == cmd.text;
      return FieldHolds(game.State(), *item.field, cmd.value);
    // These stand for many values at once and have no single one to compare: they fail, with got
    // left as it came.
    case Item::Kind::kState:
    case Item::Kind::kText:
      break;
  }
  return false;
}

std::string ItemName(const Item& item) {
  switch (item.kind) {
    case Item::Kind::kField:
      return std::string(item.field->name);
    case Item::Kind::kTitle:
      return "title";
    case Item::Kind::kTile:
      return TileName(item.x, item.y);
    case Item::Kind::kState:
      return "state";
    case Item::Kind::kText:
      return "text";
    case Item::Kind::kTrail:
      return "trail";
  }
  return {};
}

// Takes the same branch as ExpectHolds, so the message shows what was really compared: the parsed
// number for a field that can be set, the script's own text for the rest.
std::string ExpectedText(const Command& cmd) {
  const Item& item = cmd.items.front();
  if (item.kind != Item::Kind::kField || !IsSettable(*item.field)) return Shown(cmd.text);
  if (item.field->kind == FieldKind::kFloat) return FormatFloat(cmd.value.f);
  return std::to_string(cmd.value.n);
}

}  // namespace

ScriptRun::ScriptRun(const std::vector<Command>& commands, SkarrowCave& game, TextOut out,
                     TextOut err)
    : commands_(commands), game_(game), h_(game), out_(out), err_(err), director_(false) {
  // The sound of the run, heard as the program hears it: after each frame.
  game.AddFrameObserver([this](olc::PixelGameEngine&, float fElapsedTime,
                               const olc::InputSnapshot&) {
    // A stall is heard as long as it plays (PlayedFrameTime), not as hours of silence.
    track_.AddFrame(PlayedFrameTime(fElapsedTime), director_.Frame(game_.controls, game_.events));
  });
}

// The game may outlive the run, so it must not keep a pointer to timer_. A timer that came from
// elsewhere stays in place.
ScriptRun::~ScriptRun() {
  if (game_.runTimer == &timer_) game_.runTimer = nullptr;
}

// Closes the frame that just ran. It needs dt_ as that frame had it, so NextFrame calls it before
// a command or the next listed time can change dt_.
void ScriptRun::AfterFrame() {
  trail_ = AdvanceTrail(trail_, dt_, game_.State(), game_.GetPictures());
  for (const olc::Key k : upAfterFrame_) h_.KeyUp(k);
  upAfterFrame_.clear();
  if (bReleaseClick_) h_.MouseUp(kLeftButton);
  bReleaseClick_ = false;
}

// Returns false so that Run and NextFrame can end the run and report it in one statement.
bool ScriptRun::Stop(int status) {
  status_ = status;
  bDone_ = true;
  return false;
}

// Runs commands until one asks for frames, then hands out one frame a call. With "frames 2" and
// then a print, the first two calls return true with framesLeft_ going to 1 and 0; the third
// closes the second frame, prints, finds no more commands and stops with kRunOk.
bool ScriptRun::NextFrame(float* fElapsedTime) {
  if (bDone_) return false;
  // The caller runs the frame between two calls, so its results are first there to take now, and
  // must be taken before a print or expect reads the trail.
  if (bFrameRan_) AfterFrame();
  bFrameRan_ = false;
  // A loop and not a single test, since most commands give no frame and "frames 0" leaves the
  // count at zero.
  while (framesLeft_ == 0) {
    if (next_ >= commands_.size()) return Stop(kRunOk);
    const Command& cmd = commands_[next_++];
    line_ = cmd.line;
    if (!Run(cmd)) return false;
  }
  --framesLeft_;
  // dt_ keeps the last listed time once the list is used up, so a later frames command goes on
  // with it; ScriptLength counts the same way.
  if (times_ != nullptr) dt_ = (*times_)[nextTime_++];
  bFrameRan_ = true;
  *fElapsedTime = dt_;
  return true;
}

// Carries out one command and returns false only when it ends the run. The frame commands run
// nothing themselves: they set the count that NextFrame works down.
bool ScriptRun::Run(const Command& cmd) {
  olc::Headless& h = h_;
  switch (cmd.op) {
    case Op::kDt:
      dt_ = cmd.seconds;
      break;
    case Op::kFrames:
      framesLeft_ = cmd.count;
      times_ = nullptr;
      break;
    case Op::kFrameTimes:
      // The count equals the length of the list, which keeps nextTime_ inside it. times_ points
      // into the command itself, so the commands must stay where they are while the frames run.
      framesLeft_ = int64_t(cmd.times.size());
      times_ = &cmd.times;
      nextTime_ = 0;
      break;
    case Op::kDown:
      // A key of NONE marks the command as one for a mouse button.
      if (cmd.key == olc::Key::NONE) {
        h.MouseDown(cmd.button);
      } else {
        h.KeyDown(cmd.key);
      }
      break;
    case Op::kUp:
      if (cmd.key == olc::Key::NONE) {
        h.MouseUp(cmd.button);
      } else {
        h.KeyUp(cmd.key);
      }
      break;
    case Op::kTap:
      h.KeyDown(cmd.key);
      // The key is released after one frame, however many follow: a tap before "frames 3" is down
      // for the first and up for the other two. Several taps before a frame are held together.
      upAfterFrame_.push_back(cmd.key);
      break;
    case Op::kMouse:
      h.MouseMove(cmd.x, cmd.y);
      break;
    case Op::kClick:
      h.MouseDown(kLeftButton);
      bReleaseClick_ = true;
      break;
    case Op::kPad:
      if (cmd.padDown) {
        game_.Input().PadDown(cmd.pad);
      } else {
        game_.Input().PadUp(cmd.pad);
      }
      break;
    case Op::kTouch:
      if (cmd.touchDown) {
        game_.Input().TouchDown(cmd.touch);
      } else {
        game_.Input().TouchUp(cmd.touch);
      }
      break;
    case Op::kStick:
      game_.Input().PadRightStick(cmd.stickX, cmd.stickY);
      break;
    case Op::kFocus:
      h.SetFocus(cmd.focus);
      break;
    case Op::kLang:
      game_.SetLanguage(cmd.language);
      break;
    case Op::kBind:
      game_.bindings.Rebind(cmd.control, cmd.keys);
      break;
    case Op::kSet:
      StoreFieldValue(game_.State(), *cmd.field, cmd.value);  // raises no event: makes no sound
      break;
    case Op::kTile:
      game_.SetTile(cmd.x, cmd.y, cmd.c);
      break;
    case Op::kPrint:
      for (const Item& item : cmd.items) PrintItem(item, game_, h, trail_, out_);
      break;
    case Op::kExpect: {
      std::string got;
      if (!ExpectHolds(cmd, game_, h, trail_, &got)) {
        // Sends out what was printed so far first, so that it comes before the message where both
        // go to the same place.
        out_.flush();
        const Item& item = cmd.items.front();
        const bool bNumber = item.kind == Item::Kind::kField && IsSettable(*item.field);
        err_ << "line " << cmd.line << ": expected " << ItemName(item) << " " << ExpectedText(cmd)
             << ", got " << (bNumber ? got : Shown(got)) << "\n";
        return Stop(kExpectFailed);
      }
      break;
    }
    case Op::kShot:
      if (h.WritePicturePng(cmd.text) != olc::OK) {
        err_ << "line " << cmd.line << ": cannot write " << Shown(cmd.text, kShownPathBytes)
             << "\n";
        return Stop(kCannotWrite);
      }
      break;
    case Op::kScreen:
      if (h.WriteScreenPng(cmd.text) != olc::OK) {
        err_ << "line " << cmd.line << ": cannot write " << Shown(cmd.text, kShownPathBytes)
             << "\n";
        return Stop(kCannotWrite);
      }
      break;
    case Op::kSound: {
      std::string why;
      if (!sound::WriteWav(cmd.text, track_, &why)) {
        err_ << "line " << cmd.line << ": cannot write " << Shown(cmd.text, kShownPathBytes)
             << ": " << why << "\n";
        return Stop(kCannotWrite);
      }
      break;
    }
    case Op::kRecording:
      bRecording_ = true;
      // Recorded in the window, which asks before F5 throws progress away.
      if (game_.program != nullptr) game_.program->bAskBeforeRestart = true;
      break;
    case Op::kEnd:
      break;
    case Op::kTimer:
      // A timer set up around the run (--time, the ghost) keeps counting.
      if (game_.runTimer == nullptr) game_.runTimer = &timer_;
      break;
    case Op::kCut:
      // The reader puts this command where a cut recording stops, so all before it has run and
      // been checked by the time the run fails here.
      out_.flush();
      err_ << "line " << cmd.line << ": " << cmd.text << "\n";
      return Stop(kExpectFailed);
  }
  return true;
}

// The order of the members matters: they are destroyed from the last to the first, so run goes
// while the game its destructor touches is still there, and h goes before the game it was built
// on.
struct HeadlessReplay::Game {
  SkarrowCave game;
  // As the program hands it its side: the pause menu and the notice work as in the window.
  ProgramSide side;
  olc::Headless h{game};
  std::unique_ptr<ScriptRun> run;
  ReplayHooks hooks;
  bool bEnded = false;
  int status = kRunOk;
};

HeadlessReplay::HeadlessReplay(const std::vector<Command>& commands, TextOut out, TextOut err,
                               const ReplayHooks& hooks)
    : g_(std::make_unique<Game>()) {
  Game& g = *g_;
  g.hooks = hooks;
  g.game.program = &g.side;
  if (ConstructGameScreen(g.game) != olc::OK) {
    err << "the game could not be constructed\n";
    // The run is already over here and g.run stays null; bEnded keeps Step from ever using it.
    g.bEnded = true;
    g.status = kBadScript;
    return;
  }
  // Set before any command runs, so that a timer command finds this one and leaves it counting.
  g.game.runTimer = hooks.runTimer;
  g.game.bDrawn = hooks.bDrawn;
  if (hooks.constructed) hooks.constructed(g.game);
  g.h.Create();
  // As the program has them: the pad's pointer speed, and F5 starting the game again.
  g.game.Input().SetPadSettings(GamePadSettings());
  AddRestartControl(g.game);
  g.run = std::make_unique<ScriptRun>(commands, g.game, out, err);
}

HeadlessReplay::~HeadlessReplay() = default;

// Runs at most nMostFrames frames and returns whether the run goes on. Finding the end takes a
// turn of its own: after Step(2) on a script of two frames the answer is still true, and the next
// call with at least 1 ends the run.
bool HeadlessReplay::Step(int64_t nMostFrames) {
  Game& g = *g_;
  for (int64_t i = 0; i < nMostFrames && !g.bEnded; ++i) {
    float dt = 0.0f;
    if (g.run->NextFrame(&dt)) {
      g.h.Step(dt);
      continue;
    }
    g.bEnded = true;
    g.status = g.run->Status();
    // The hook gets the game before Destroy, with the state the run ended in.
    if (g.hooks.ended) g.hooks.ended(g.game);
    g.h.Destroy();
  }
  return !g.bEnded;
}

// Reads kRunOk while the run is still going, so it tells the outcome only once Step has returned
// false.
int HeadlessReplay::Status() const {
  return g_->status;
}

int RunReplay(const std::vector<Command>& commands, TextOut out, TextOut err,
              const ReplayHooks& hooks) {
  HeadlessReplay replay(commands, out, err, hooks);
  while (replay.Step(std::numeric_limits<int64_t>::max())) {
  }
  return replay.Status();
}

}  // namespace replay
