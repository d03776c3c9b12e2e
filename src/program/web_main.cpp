// The program in a web page: the game on the browser's canvas. The page has its pictures ready
// (decoded by the browser) before this runs; the frames then come from the browser.
//
// The page's record key reloads it as ?record, so that a recording starts with the game; the
// key again ends it and offers the file. A recording dropped on the page reloads it as ?play and
// plays it at its recorded pace, ending with its own check, as --play does in the window. The
// page's language is the game's, as --lang sets it in the window.
//
// The progress is kept in the page's origin storage and written whenever the page is hidden or
// left; ?new starts afresh. A storage that refuses (a private window) means one line and a game
// that plays on.
#include <unistd.h>

#include <memory>
#include <string>

#include "game/controls.h"
#include "game/language.h"
#include "game/pictures.h"
#include "game/restart_control.h"
#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "olc/web_audio.h"
#include "olc/web_canvas.h"
#include "game/player_texts.h"
#include "olc/web_page_files.h"
#include "olc/web_touch.h"
#include "program/web_race.h"
#include "progress/keeper.h"
#include "replay/play.h"
#include "replay/recording.h"
#include "replay/run_time.h"
#include "timer/run_timer.h"
#include "sound/director.h"
#include "sound/player.h"

namespace {

constexpr const char* kRecordingDownloadName = "skarrow-cave-recording.replay";

// The browser calls the frames after main has returned: the game and its program side live as
// long as the page.
ProgramSide& Side() {
  static ProgramSide side;
  return side;
}

SkarrowCave& Game() {
  static SkarrowCave game;
  return game;
}

struct PageRecording {
  std::string text;
  RunRecorder recorder{text};
  bool bStopped = false;
};
std::unique_ptr<PageRecording> gRecording;

// The dropped recording as the canvas's frame source; at its end, its check on the page.
class PagePlay : public olc::PixelGameEngine::FrameSource {
 public:
  bool Load(const std::string& name, const std::string& text, std::string* error) {
    // The time counted as the run plays, unseen (the pictures stay the recording's); it is
    // proved once the whole run checks.
    timer_.bShown = false;
    Game().runTimer = &timer_;
    return play_.LoadText(text, name, Game(), error);
  }
  bool NextFrame(float* fElapsedTime) override {
    if (play_.NextFrame(fElapsedTime)) return true;
    const int status = play_.Finish();
    olc::WebShowLine(status == 0 ? "Recording played to its end: its frames and input give the "
                                   "trail and the state it recorded; its time " +
                                       replay::SplitsLine(timer_.GetSplits())
                                 : "Recording played: its check failed (status " +
                                       std::to_string(status) + ", see the console)",
                     status == 0);
    olc::WebMarkPlayEnded();
    return false;
  }

 private:
  replay::RecordingPlay play_;
  timer::RunTimer timer_;
};

// The save in the page's origin storage, under one key; a bad one is kept under another.
class PageSaveStorage : public SaveStorage {
 public:
  ReadResult Read(std::string* text, std::string* why) override {
    switch (olc::WebStorageRead(kKey, text, why)) {
      case olc::WebStored::kNone:
        return ReadResult::kNone;
      case olc::WebStored::kRead:
        return ReadResult::kRead;
      case olc::WebStored::kRefused:
        break;
    }
    return ReadResult::kBad;
  }
  bool SetAside(std::string* where, std::string* why) override {
    *where = std::string(kKey) + kBadSuffix;
    return olc::WebStorageMove(kKey, *where, why);
  }
  bool Write(const std::string& text, std::string* why) override {
    return olc::WebStorageWrite(kKey, text, why);
  }

 private:
  static constexpr const char* kKey = "skarrow-cave-progress";
};

ProgressKeeper& Keeper() {
  static PageSaveStorage storage;
  static ProgressKeeper keeper(storage, [](const std::string& line) {
    olc::WebShowLine(line, false);
    Side().notice = {line, kNoticeSeconds};
  }, &PlayerTexts::sContinuedPage);
  return keeper;
}

// The page's record key while recording: the recording ends and is offered as a file.
void StopRecording() {
  if (!gRecording || gRecording->bStopped) return;
  gRecording->bStopped = true;
  gRecording->recorder.Finish(Game(), Game().Title());
  olc::WebMarkRecording(false);
  olc::WebOfferDownload(kRecordingDownloadName, gRecording->text);
}

// The pause menu's language and race, handed to the page as the player changes them: the page's
// buttons and words follow, and it remembers them as it remembers its own buttons' choice.
void TellThePageTheMenusChoices(SkarrowCave& game) {
  static Language told = game.language;
  static RaceChoices toldRace = Side().raceChosen;
  game.AddFrameObserver([](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    if (Game().language != told) {
      told = Game().language;
      olc::WebTellPageSetting("lang", std::string(LanguageCode(told)));
    }
    if (Side().raceChosen != toldRace) {
      toldRace = Side().raceChosen;
      olc::WebTellPageSetting("race", PageRaceWord(toldRace));
    }
  });
}

// Langue chosen in this frame switches the worded pictures at the start of the next. The page
// prepared its own language's only (the other's would weigh on every first visit), so the other's
// missing ones are fetched now and the next frame waits for them; the game's state is untouched,
// so recordings stay exact. One that cannot be fetched is said as any missing picture.
void FetchTheOtherLanguagesPictures(SkarrowCave& game) {
  game.AddFrameObserver([](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    if (!Side().pause.bSwitchLanguage) return;
    for (const PictureInfo& p : kPictures) {
      if (!IsWorded(p.id)) continue;
      const std::string path = PicturePath(p, OtherLanguage(Game().language));
      // Asked with access(): a stream here would link iostream into the page's wasm.
      if (access(path.c_str(), R_OK) != 0) olc::WebFetchPicture(path);
    }
  });
}

}  // namespace

int main() {
  SkarrowCave& game = Game();
  game.program = &Side();
  if (ConstructGameScreen(game) != olc::OK) return 0;
  olc::SetBackend(game, olc::MakeWebCanvas());
  game.Input().SetPadSettings(GamePadSettings());
  game.SetTouchSettings(GameTouchSettings());
  olc::WebListenTouch(game);
  // As in the window: Recommencer (and F5, which the browser also takes to reload) starts the
  // game again after the frame, F5 asking first where progress would be lost, as recordings
  // replay it.
  AddRestartControl(game);
  Side().bAskBeforeRestart = true;

  static PagePlay play;
  std::string name, text;
  const bool bPlay = olc::WebPageAsks("play") && olc::WebTakeDroppedFile(&name, &text);
  const bool bRecord = !bPlay && olc::WebPageAsks("record");
  // The menu's timer and ghost show the page's race (its address's, else its buttons').
  const RaceChoices race = PageRaceChoice();
  const bool bRace = race.bTimer;
  Side().raceRunning = Side().raceChosen = race;
  // A recording, a race or a recording played starts from the start and leaves the progress
  // alone.
  if (!olc::WebPageAsks("play") && !bRecord && !bRace) {
    Side().afterCreate = [](SkarrowCave& g) { Keeper().Start(g, olc::WebPageAsks("new")); };
    game.AddFrameObserver([](olc::PixelGameEngine&, float dt, const olc::InputSnapshot&) {
      Keeper().Frame(Game(), dt);
    });
    olc::WebOnPageHidden([] { Keeper().End(Game()); });
  }
  if (bPlay) {
    std::string why;
    if (play.Load(name, text, &why)) {
      game.SetFrameSource(&play);
    } else {
      olc::WebShowLine(why, false);
    }
  } else {
    // The page's language (its ?lang= or the one it remembers), as --lang sets the window's; a
    // dropped recording plays in its own.
    Language language = kDefaultLanguage;
    if (ParseLanguage(olc::WebPageSetting("lang"), &language)) game.SetLanguage(language);
  }
  if (bRecord) {
    gRecording = std::make_unique<PageRecording>();
    olc::WebMarkRecording(true, &StopRecording);
    game.AddFrameObserver([](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& input) {
      if (gRecording->bStopped) return;
      gRecording->recorder.Frame(dt, input, Game());
      // At the most a recording holds the recorder has ended it whole: offered as F9 would.
      if (gRecording->recorder.LimitReached()) {
        StopRecording();
        olc::WebShowLine("The recording holds the most a recording may (" + LimitText() +
                             "): it ends here, and the game plays on",
                         false);
      }
    });
  }

  // The race, beside F9's recording or without it; a dropped recording plays alone, and what its
  // lines switch is not the player's choice.
  if (!bPlay) {
    StartPageRace(game);
    TellThePageTheMenusChoices(game);
    FetchTheOtherLanguagesPictures(game);
  }

  // The sound starts with the page's first key or click; the page remembers M.
  static sound::SoundDirector director(olc::WebRememberedMute());
  // Its sounds are rendered one a frame from the second frame on, not before the first (on a
  // phone the whole set costs some 100 ms); the page's pump runs on this thread too.
  static sound::SoundPlayer player(false);
  static const std::unique_ptr<olc::AudioOutput> audio =
      olc::OpenWebAudio(player, sound::kSampleRate);
  game.AddFrameObserver([](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    static bool bFirstFrame = true;
    if (!bFirstFrame) player.Prepare();
    bFirstFrame = false;
    const bool bWasMuted = director.Muted();
    const sound::FrameSound frame = director.Frame(Game().controls, Game().events);
    if (director.Muted() != bWasMuted) olc::WebRememberMute(director.Muted());
    if (audio->Running()) player.Post(frame);
    Side().bSoundMutedShown = director.Muted();
    if (Side().requests.bFullScreen) olc::WebToggleFullScreen();
    // A page cannot close its tab: it says how.
    if (Side().requests.bQuit) {
      olc::WebShowLine(std::string(PlayerTextsOf(Game().language).sQuitPage), true);
    }
  });
  return game.Start() == olc::OK ? 0 : 1;
}
