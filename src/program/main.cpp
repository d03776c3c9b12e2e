// The program: the game in a real window. Exit status 1 only when the window cannot be set up
// or a recording cannot be written, 2 for a bad command line; 0 otherwise. --play ends with the
// replay tool's status for the recording, or 5 when stopped before its end.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/skarrow_cave.h"
#include "olc/sdl_audio.h"
#include "olc/sdl_window.h"
#include "program/notice.h"
#include "program/options.h"
#include "program/output_path.h"
#include "program/set_up.h"
#include "program/signals.h"
#include "progress/window_progress.h"
#include "replay/play.h"
#include "replay/race.h"
#include "replay/recording.h"
#include "sound/director.h"
#include "sound/player.h"

namespace {

// The recording played back, its outcome shown over its last picture once it has ended.
class ShownOutcome : public olc::PixelGameEngine::FrameSource {
 public:
  ShownOutcome(replay::RecordingPlay& play, olc::PixelGameEngine& engine)
      : play_(play), engine_(engine) {}
  bool NextFrame(float* fElapsedTime) override {
    if (play_.NextFrame(fElapsedTime)) return true;
    engine_.SetNotice(NoticeTexts(play_.Outcome()));
    return false;
  }

 private:
  replay::RecordingPlay& play_;
  olc::PixelGameEngine& engine_;
};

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

  SetUpProgramSignals();

  // The progress and the settings kept in the save folder; a recording or a race (which
  // records) starts from the start and leaves the progress alone.
  ProgramOptions options = parsed.options;
  ProgressChoices choices;
  choices.bKeep = options.sRecordPath.empty() && options.sPlayPath.empty() && !options.bTimer;
  choices.bNew = options.bNew;
  choices.bMuteGiven = options.bMute;
  choices.bSoundGiven = options.bSound;
  choices.bFullScreenGiven = options.bFullScreen;
  choices.bWindowedGiven = options.bWindowed;
  choices.bLanguageGiven = options.bLanguageGiven;
  choices.language = options.language;
  choices.bTimerGiven = options.bTimer;
  choices.bGhostGiven = options.bGhost;
  choices.bPlaying = !options.sPlayPath.empty();
  WindowProgress progress(program, choices, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  options.bMute = progress.Start().bMuted;
  options.bFullScreen = progress.Start().bFullScreen;
  options.language = progress.Start().language;
  options.bTimer = progress.Start().bTimer;
  options.bGhost = progress.Start().bGhost;

  SkarrowCave game;
  ProgramSide side;
  game.program = &side;
  if (SetUpProgram(game, options) != olc::OK) return 0;
  progress.Attach(game);
  side.raceRunning = side.raceChosen = {options.bTimer, options.bGhost};
  std::string why;
  const bool bPlaying = !parsed.options.sPlayPath.empty();
  std::string recordPath =
      parsed.options.sRecordPath.empty() ? "" : ResolveOutputPath(parsed.options.sRecordPath);
  // With the timer, every run is recorded, so that a faster one can be kept as the best.
  replay::Race race;
  if (options.bTimer) {
    std::vector<replay::RaceNote> notes;
    replay::StartRace(race, game, options.bGhost, recordPath, &notes);
    for (const replay::RaceNote& note : notes) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), note.line.c_str());
      race.runTimer.Note(note.screen);
    }
    if (bPlaying) race.recordingPath.clear();
    recordPath = race.recordingPath;
  }
  // A recording that cannot be written on or reaches its limit is said on the window too.
  TimedNotice notice(game, &side.notice);
  RecordingFile recording;
  if (!recordPath.empty() &&
      !recording.Start(recordPath, game, &why, [&](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
        notice.Show(line);
      })) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    return 1;
  }
  replay::RecordingPlay play;
  ShownOutcome shown(play, game);
  if (bPlaying) {
    if (!play.Load(ResolveOutputPath(parsed.options.sPlayPath), game, &why)) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
      return replay::kBadScript;
    }
    game.SetFrameSource(&shown);
  }
  olc::SetBackend(game, olc::MakeSdlWindow());

  // The sound: opened on the first frame, once the window stands; without a device the game
  // plays silent.
  sound::SoundDirector director(options.bMute);
  sound::SoundPlayer player;
  std::unique_ptr<olc::AudioOutput> audio;
  bool bAudioTried = false;
  game.AddFrameObserver([&](olc::PixelGameEngine&, float fElapsedTime, const olc::InputSnapshot&) {
    notice.Frame(fElapsedTime);
    if (!bAudioTried) {
      bAudioTried = true;
      std::string why;
      audio = olc::OpenSdlAudio(player, sound::kSampleRate, &why);
      if (!audio) std::fprintf(stderr, "%s: no sound: %s\n", program.c_str(), why.c_str());
    }
    const sound::FrameSound frame = director.Frame(game.controls, game.events);
    if (audio && audio->Running()) player.Post(frame);
    side.bSoundMutedShown = director.Muted();
    if (side.requests.bFullScreen) game.AskFullScreenToggle();
    if (side.requests.bQuit) game.AskClose();
  });
  side.bSoundMutedShown = director.Muted();
  const bool bRan = game.Start() == olc::OK;
  audio.reset();
  if (bRan) {
    progress.End(game, {director.Muted(), game.FullScreenNow(), game.language,
                        side.raceChosen.bTimer, side.raceChosen.bGhost});
  }
  if (bPlaying) return bRan ? play.Finish() : 1;
  if (!recording.End(game, bRan, &why)) {
    if (!why.empty()) std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
    return 1;
  }
  std::string note;
  if (bRan && options.bTimer && !replay::FinishRace(race, &note)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), note.c_str());
    return 1;
  }
  if (!note.empty()) std::fprintf(stderr, "%s: %s\n", program.c_str(), note.c_str());
  return bRan ? 0 : 1;
}
