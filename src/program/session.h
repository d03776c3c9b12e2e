// One program session, the window's and the page's: the settings remembered, the progress kept,
// a recording made or played, the race and its best run. Each entry hands it its platform
// (platform.h) and its game, and keeps to its back end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/player_texts.h"
#include "game/program_side.h"
#include "program/platform.h"
#include "program/race.h"
#include "program/recording_file.h"
#include "progress/keeper.h"
#include "progress/settings.h"
#include "replay/play.h"
#include "replay/recording.h"
#include "sound/director.h"

// What the command line or the page's address asks of this run; an option given holds for its
// run over the remembered setting, and is not written back.
struct SessionChoices {
  bool bNew = false;  // --new, ?new
  SettingsAsked settings;  // its bPlaying is the session's to set
  // A recording made as the game plays: to this file (the window's --record), or in memory and
  // offered as a file when it stops (the page's record key).
  std::string sRecordPath;
  bool bRecordInMemory = false;
  // A recording played in place of the player: from this file, or this text named so. It plays
  // as it was made (settings.h: SettingsAsked::bPlaying).
  std::string sPlayPath;
  bool bPlayText = false;
  std::string sPlayName, sPlayText;
  // The start's line of a game that continues.
  std::string_view PlayerTexts::*continued = &PlayerTexts::sContinued;
};

class Session {
 public:
  // Reads the settings (a bad file is set aside, with one line): Start() holds them for this run.
  Session(Platform& platform, const SessionChoices& choices);
  ~Session();
  const Settings& Start() const { return settings_.Start(); }
  // The program's side of the game, handed to it by Begin: its requests, its notice.
  ProgramSide& Side() { return side_; }

  // Once the game is constructed and its program keys set: the program's side handed to it, and
  // the progress, the race, the recording and the play on it. 0, or the status the window exits with when the recording
  // cannot be written (1) or the recording to play cannot be read (the replay tool's), said.
  int Begin(SkarrowCave& game);
  // The frame's sound, once a frame, after it: M mutes it.
  sound::FrameSound Sound();

  // The page's record key: the recording ends and is offered as a file.
  void StopRecording();
  bool Recording() const;
  // The page's F8: the best run kept offered as a file.
  void OfferBest(const std::string& sHowToRace);
  // The page hidden: the progress written, as at the end.
  void Hidden();
  // The game has closed (bRan: it ran, rather than failing): the progress, the settings and
  // the recording ended. The window's exit status.
  int End(bool bRan);

 private:
  struct MadeRecording;
  void Say(const std::string& line, bool bOnGame);
  void KeepSettings(float fElapsedTime);
  bool Playing() const { return !choices_.sPlayPath.empty() || choices_.bPlayText; }

  Platform& platform_;
  SessionChoices choices_;
  SkarrowCave* game_ = nullptr;
  ProgramSide side_;
  std::string pending_;  // a line said before the game stood, for its first frames
  bool bOwner_;          // this game keeps the files; else another does and this one saves nothing
  std::string otherGame_;  // the line that says so
  RunSettings settings_;
  sound::SoundDirector director_{false};
  std::unique_ptr<ProgressKeeper> keeper_;
  std::unique_ptr<Race> race_;
  std::unique_ptr<MadeRecording> recording_;
  std::unique_ptr<replay::RecordingPlay> play_;
  struct PlaySource;
  std::unique_ptr<PlaySource> playSource_;
  timer::RunTimer playTimer_;  // a played recording's time, counted unseen
};
