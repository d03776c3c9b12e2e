#include "program/session.h"

#include <utility>

#include "replay/replay.h"

// The recording made as the game plays: streamed to its file, or kept in memory until it stops.
struct Session::MadeRecording {
  RecordingFile file;
  std::string text;
  std::unique_ptr<RunRecorder> inMemory;
  bool bStopped = false;
};

// The recording played as the game's frame source; at its end, its outcome shown.
struct Session::PlaySource : olc::PixelGameEngine::FrameSource {
  explicit PlaySource(Session& session) : s(session) {}
  bool NextFrame(float* fElapsedTime) override {
    if (s.play_->NextFrame(fElapsedTime)) return true;
    s.platform_.Played(s.play_->Finish(), s.play_->Outcome(), s.game_->runTimer != nullptr
                                                                  ? s.game_->runTimer->GetSplits()
                                                                  : timer::Splits{});
    return false;
  }
  Session& s;
};

namespace {

SettingsAsked Asked(SessionChoices choices) {
  choices.settings.bPlaying = !choices.sPlayPath.empty() || choices.bPlayText;
  return choices.settings;
}

}  // namespace

Session::Session(Platform& platform, const SessionChoices& choices)
    : platform_(platform),
      choices_(choices),
      // A recording played keeps nothing, and so leaves the files to a game that does.
      bOwner_(Asked(choices).bPlaying || platform.Own()),
      settings_(platform, Asked(choices), [this](const std::string& line) { Say(line, false); }) {
  if (!bOwner_) {
    const PlayerTexts& texts = PlayerTextsOf(Start().language);
    otherGame_ = std::string(texts.sOtherGame) + platform.Folder();
    Say(otherGame_, false);
  }
  director_ =
      sound::SoundDirector(settings_.Start().bMuted, settings_.StartAdjusted().nVolume);
}

Session::~Session() = default;

void Session::Say(const std::string& line, bool bOnGame) {
  // A line said before the game stands is drawn on its first frames (afterCreate).
  if (bOnGame || game_ == nullptr) {
    platform_.SayOnGame(line, kNoticeSeconds);
  } else {
    platform_.Say(line, false);
  }
  if (bOnGame && game_ != nullptr) {
    side_.notice = {line, kNoticeSeconds};
  } else {
    pending_ = line;
  }
}

int Session::Begin(SkarrowCave& game) {
  game_ = &game;
  game.program = &side_;
  side_.bAskBeforeRestart = true;
  side_.raceRunning = side_.raceChosen = {Start().bTimer, Start().bGhost};
  side_.bSoundMutedShown = director_.Muted();
  side_.nVolumeShown = director_.Volume();
  game.SetLanguage(Start().language);
  game.bindings = settings_.StartAdjusted().keys;

  if (Start().bTimer) {
    race_ = std::make_unique<Race>(platform_, game, Start().bGhost, !Playing() && bOwner_);
  }
  // A recording, a race or a recording played starts from the start and leaves the progress
  // alone.
  if (choices_.sRecordPath.empty() && !choices_.bRecordInMemory && !Playing() && !race_) {
    keeper_ = std::make_unique<ProgressKeeper>(
        platform_, [this](const std::string& line) { Say(line, true); }, choices_.continued);
    if (!bOwner_) keeper_->KeepNothing();
  }
  side_.afterCreate = [this](SkarrowCave& g) {
    // A line said before the game stood (the settings) shows on its first frames.
    if (!pending_.empty()) side_.notice = {pending_, kNoticeSeconds};
    if (keeper_) keeper_->Start(g, choices_.bNew);
    // That this game saves nothing outweighs that it continues.
    if (!bOwner_) side_.notice = {otherGame_, kNoticeSeconds};
  };

  // With the timer, every run is recorded, so that the player has it beside the best.
  std::string recordPath = choices_.sRecordPath;
  if (recordPath.empty() && race_ && !Playing() && !choices_.bRecordInMemory && bOwner_) {
    std::string why;
    recordPath = platform_.StreamPath(kLastRunFile, &why);
    if (!why.empty()) platform_.Say(why + ": the run is not recorded", false);
  }
  if (!recordPath.empty()) {
    recording_ = std::make_unique<MadeRecording>();
    std::string why;
    const auto said = [this](const std::string& line) {
      platform_.Say(line, false);
      platform_.ShowOver(line);
    };
    if (!recording_->file.Start(recordPath, game, &why, said)) {
      recording_.reset();
      platform_.Say(why, false);
      return 1;
    }
  } else if (choices_.bRecordInMemory) {
    recording_ = std::make_unique<MadeRecording>();
    recording_->inMemory = std::make_unique<RunRecorder>(recording_->text);
  }

  if (Playing()) {
    play_ = std::make_unique<replay::RecordingPlay>();
    std::string why;
    const bool bLoaded = choices_.bPlayText
                             ? play_->LoadText(choices_.sPlayText, choices_.sPlayName, game, &why)
                             : play_->Load(choices_.sPlayPath, game, &why);
    if (!bLoaded) {
      play_.reset();
      platform_.Say(why, false);
      return replay::kBadScript;
    }
    // The time counted as the run plays, unseen (the pictures stay the recording's); it is
    // proved once the whole run checks.
    if (!race_) {
      playTimer_.bShown = false;
      game.runTimer = &playTimer_;
    }
    playSource_ = std::make_unique<PlaySource>(*this);
    game.SetFrameSource(playSource_.get());
  }

  game.AddFrameObserver([this](olc::PixelGameEngine&, float dt, const olc::InputSnapshot& input) {
    if (keeper_) keeper_->Frame(*game_, dt);
    if (race_) race_->Frame(dt, input);
    if (recording_ && recording_->inMemory && !recording_->bStopped) {
      recording_->inMemory->Frame(dt, input, *game_);
      // At the most a recording holds the recorder has ended it whole: offered as a stop would.
      if (recording_->inMemory->LimitReached()) {
        StopRecording();
        platform_.Say("The recording holds the most a recording may (" + LimitText() +
                          "): it ends here, and the game plays on",
                      false);
      }
    }
    KeepSettings(dt);
  });
  return 0;
}

sound::FrameSound Session::Sound() {
  const sound::FrameSound frame = director_.Frame(game_->controls, game_->events);
  side_.bSoundMutedShown = director_.Muted();
  side_.nVolumeShown = director_.Volume();
  return frame;
}

void Session::KeepSettings(float fElapsedTime) {
  if (!bOwner_) return;
  settings_.Keep({director_.Muted(), game_->FullScreenNow(), game_->language,
                  side_.raceChosen.bTimer, side_.raceChosen.bGhost},
                 Adjustments{game_->bindings, director_.Volume()},
                 fElapsedTime, [this](const std::string& line) { Say(line, true); });
}

bool Session::Recording() const {
  return recording_ && recording_->inMemory && !recording_->bStopped;
}

void Session::StopRecording() {
  if (!Recording()) return;
  recording_->bStopped = true;
  recording_->inMemory->Finish(*game_, game_->Title());
  platform_.Recorded(recording_->text);
}

void Session::OfferBest(const std::string& sHowToRace) {
  OfferBestRun(platform_, sHowToRace);
}

void Session::Hidden() {
  if (keeper_ && game_ != nullptr) keeper_->End(*game_);
}

int Session::End(bool bRan) {
  if (bRan) {
    if (keeper_) keeper_->End(*game_);
    KeepSettings(kSettingsRetryPeriod);
  }
  if (play_) return bRan ? play_->Finish() : 1;
  int status = bRan ? 0 : 1;
  if (recording_ && !recording_->inMemory) {
    std::string why;
    if (!recording_->file.End(*game_, bRan, &why)) {
      if (!why.empty()) platform_.Say(why, false);
      status = 1;
    }
  }
  if (race_ && race_->Failed()) status = 1;
  return status;
}
