// When the progress is written, and what a bad save or a refused write becomes.
#include "progress/keeper.h"

#include "game/player_texts.h"
#include "game/progress.h"
#include "game/skarrow_cave.h"
#include "progress/save_format.h"

ProgressKeeper::ProgressKeeper(Storage& storage, std::function<void(const std::string&)> say,
                               std::string_view PlayerTexts::*continued)
    : storage_(storage), say_(std::move(say)), continued_(continued) {}

void ProgressKeeper::Start(SkarrowCave& game, bool bNew) {
  lastKey_ = ProgressKey(game.State());
  if (bNew) return;
  std::string text, why;
  const ReadResult read = storage_.Read(kSaveFileName, kMostSaveBytes, &text, &why);
  if (read == ReadResult::kNone) return;
  if (read == ReadResult::kRefused) {
    // Not the game's to move or write over: it stays as it is, and this run keeps nothing.
    bSaving_ = false;
    say_(std::string(PlayerTextsOf(game.language).sCannotSave) + why);
    return;
  }
  if (read == ReadResult::kRead && LoadSaveText(text, game.State(), &why)) {
    bContinued_ = true;
    bWrote_ = true;
    lastKey_ = ProgressKey(game.State());
    say_(std::string(PlayerTextsOf(game.language).*continued_));
    return;
  }
  std::string where, aside;
  if (storage_.SetAside(kSaveFileName, &where, &aside)) {
    say_(std::string(PlayerTextsOf(game.language).sBadSave) + where + " (" + why + ")");
  } else {
    // What stands in the save's place cannot be moved: writing over it would fail too.
    bSaving_ = false;
    say_(std::string(PlayerTextsOf(game.language).sCannotSave) + why + "; " + aside);
  }
}

void ProgressKeeper::Write(const SkarrowCave& game) {
  if (!bSaving_) return;
  std::string why;
  sinceWrite_ = 0.0f;
  if (!storage_.Write(kSaveFileName, SaveText(game.State()), &why)) {
    // Said once; tried again at the next period and at the close, since a disk fills and frees.
    if (!bFailing_) say_(std::string(PlayerTextsOf(game.language).sCannotSave) + why);
    bFailing_ = true;
    return;
  }
  if (bFailing_) say_(std::string(PlayerTextsOf(game.language).sSavingAgain));
  bFailing_ = false;
  bWrote_ = true;
  lastKey_ = ProgressKey(game.State());
}

void ProgressKeeper::Frame(const SkarrowCave& game, float fElapsedTime) {
  sinceWrite_ += fElapsedTime;
  if (sinceWrite_ < kSavePeriod || !bSaving_) return;
  if (bFailing_ || ProgressKey(game.State()) != lastKey_) Write(game);
}

void ProgressKeeper::End(const SkarrowCave& game) {
  // A first run that made no progress leaves nothing behind, and --new leaves the old save
  // until there is progress to replace it with.
  if (bWrote_ || HasProgress(game.State())) Write(game);
}
