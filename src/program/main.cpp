// The program: the game in a real window, over the session (session.h) with the window's platform.
// Exit status 1 only when the window cannot be set up or a recording cannot be written, 2 for a
// bad command line; 0 otherwise. --play ends with the replay tool's status for the recording, or
// 5 when stopped before its end.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "olc/sdl_audio.h"
#include "olc/sdl_window.h"
#include "program/options.h"
#include "program/output_path.h"
#include "program/session.h"
#include "program/set_up.h"
#include "program/signals.h"
#ifdef SKARROW_HAVE_SUBMIT
#include "program/submit.h"
#endif
#include "program/window_platform.h"
#include "sound/player.h"

namespace {

SessionChoices ChoicesOf(const ProgramOptions& options) {
  SessionChoices choices;
  choices.bNew = options.bNew;
  SettingsAsked& asked = choices.settings;
  if (options.bMute) asked.muted = true;
  if (options.bSound) asked.muted = false;
  if (options.bFullScreen) asked.fullScreen = true;
  if (options.bWindowed) asked.fullScreen = false;
  if (options.bLanguageGiven) asked.language = options.language;
  asked.bTimer = options.bTimer;
  asked.bGhost = options.bGhost;
  choices.sRecordPath = ResolveOutputPath(options.sRecordPath);
  choices.sPlayPath = ResolveOutputPath(options.sPlayPath);
  return choices;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::string program = argc > 0 ? argv[0] : "skarrow-cave";
  const ParsedOptions parsed = ParseProgramOptions(args);
  if (!parsed.ok) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(),
                 ProgramUsage(program).c_str());
    return kBadUsageStatus;
  }
  if (parsed.options.bHelp) {
    std::fputs(ProgramUsage(program).c_str(), stdout);
    return 0;
  }

  if (!parsed.options.sSubmitUrl.empty()) {
#ifdef SKARROW_HAVE_SUBMIT
    WindowPlatform platform(program, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return SubmitBestRun(platform, parsed.options.sSubmitUrl, parsed.options.sBoardName);
#else
    std::fprintf(stderr, "%s: --submit is not in this build (built without cpp-httplib)\n",
                 program.c_str());
    return kBadUsageStatus;
#endif
  }

  SetUpProgramSignals();
  WindowPlatform platform(program, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  // The game outlives the session: a recording played or a race holds it to the last.
  SkarrowCave game;
  Session session(platform, ChoicesOf(parsed.options));
  // The remembered settings, the options applied, set the window up.
  ProgramOptions options = parsed.options;
  options.bFullScreen = session.Start().bFullScreen;
  options.language = session.Start().language;

  if (SetUpProgram(game, options) != olc::OK) return 0;
  platform.Show(game, &session.Side().notice);
  if (const int status = session.Begin(game); status != 0) return status;
  olc::SetBackend(game, olc::MakeSdlWindow());

  // The sound: opened on the first frame, once the window stands; without a device the game
  // plays silent.
  sound::SoundPlayer player;
  std::unique_ptr<olc::AudioOutput> audio;
  bool bAudioTried = false;
  game.AddFrameObserver([&](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    if (!bAudioTried) {
      bAudioTried = true;
      std::string why;
      audio = olc::OpenSdlAudio(player, sound::kSampleRate, &why);
      if (!audio) std::fprintf(stderr, "%s: no sound: %s\n", program.c_str(), why.c_str());
    }
    const sound::FrameSound frame = session.Sound();
    if (audio && audio->Running()) player.Post(frame);
    if (session.Side().requests.bFullScreen) game.AskFullScreenToggle();
    if (session.Side().requests.bQuit) game.AskClose();
  });
  const bool bRan = game.Start() == olc::OK;
  audio.reset();
  return session.End(bRan);
}
