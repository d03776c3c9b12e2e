// The program: the game in a real window. Exit status 1 only when the window cannot be set up,
// 2 for a bad command line; 0 otherwise.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/options.h"
#include "game/skarrow_cave.h"
#include "olc/sdl_audio.h"
#include "olc/sdl_window.h"
#include "sound/director.h"
#include "sound/player.h"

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

  SkarrowCave game;
  if (ConstructGameScreen(game) != olc::OK) return 0;
  game.SetBackend(olc::MakeSdlWindow());

  // The sound: opened on the first frame, once the window stands; without a device the game
  // plays silent.
  sound::SoundDirector director(game, parsed.options.bMute);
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
    const sound::FrameSound frame = director.Frame(game);
    if (audio && audio->Running()) player.Post(frame);
  });
  const olc::rcode started = game.Start();
  audio.reset();
  return started == olc::OK ? 0 : 1;
}
