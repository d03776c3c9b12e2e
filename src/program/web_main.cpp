// The program in a web page: the game on the browser's canvas, over the session (session.h) with
// the page's platform (page_platform.h). The page has its pictures ready (decoded by the
// browser) before this runs; the frames then come from the browser.
//
// The page's record key reloads it as ?record, so that a recording starts with the game; the
// key again ends it and offers the file. A recording dropped on the page reloads it as ?play and
// plays it at its recorded pace, ending with its own check, as --play does in the window. The
// progress is kept in the page's origin storage and written whenever the page is hidden or
// left; ?new starts afresh. A storage that refuses (a private window) means one line and a game
// that plays on.
#include <emscripten.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "game/controls.h"
#include "game/pictures.h"
#include "game/player_texts.h"
#include "game/restart_control.h"
#include "game/skarrow_cave.h"
#include "olc/web_audio.h"
#include "olc/web_canvas.h"
#include "olc/web_page_files.h"
#include "olc/web_touch.h"
#include "program/page_platform.h"
#include "program/session.h"
#include "progress/save_format.h"
#include "sound/player.h"

namespace {

SkarrowCave& Game() {
  // The browser calls the frames after main has returned: the game lives as long as the page.
  static SkarrowCave game;
  return game;
}
Session* gSession = nullptr;

// Langue chosen in this frame switches the worded pictures at the start of the next. The page
// prepared its own language's only (the other's would weigh on every first visit), so the other's
// missing ones are fetched now and the next frame waits for them; the game's state is untouched,
// so recordings stay exact. One that cannot be fetched is said as any missing picture.
void FetchTheOtherLanguagesPictures(SkarrowCave& game) {
  game.AddFrameObserver([](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    if (!gSession->Side().pause.bSwitchLanguage) return;
    for (const PictureInfo& p : kPictures) {
      if (!IsWorded(p.id)) continue;
      const std::string path = PicturePath(p, OtherLanguage(Game().language));
      // Asked with access(): a stream here would link iostream into the page's wasm.
      if (access(path.c_str(), R_OK) != 0) olc::WebFetchPicture(path);
    }
  });
}

}  // namespace

// The page's Importer (web/carry.js) puts a file's progress in Module.skarrowImported.progress;
// the game checks it as it checks a stored save, on a copy of its state, and says why not there.
EM_JS(int, skarrow_imported_size, (), { return lengthBytesUTF8(Module.skarrowImported.progress); });
EM_JS(void, skarrow_imported_take, (char* out, int size), {
  stringToUTF8(Module.skarrowImported.progress, out, size + 1);
});
EM_JS(void, skarrow_imported_why, (const char* why), {
  Module.skarrowImported.why = UTF8ToString(why);
});

extern "C" EMSCRIPTEN_KEEPALIVE void skarrow_check_import() {
  const int size = skarrow_imported_size();
  std::string text(size_t(size) + 1, '\0');
  skarrow_imported_take(text.data(), size);
  text.resize(size_t(size));
  GameState copy = Game().State();
  std::string why;
  if (LoadSaveText(text, copy, &why)) why.clear();
  else if (why.empty()) why = "not a save";
  skarrow_imported_why(why.c_str());
}

int main() {
  SkarrowCave& game = Game();
  if (ConstructGameScreen(game) != olc::OK) return 0;
  olc::SetBackend(game, olc::MakeWebCanvas());
  game.Input().SetPadSettings(GamePadSettings());
  game.SetTouchSettings(GameTouchSettings());
  olc::WebListenTouch(game);
  // As in the window: Recommencer (and F5, which the browser also takes to reload) starts the
  // game again after the frame, F5 asking first where progress would be lost, as recordings
  // replay it.
  AddRestartControl(game);

  static PagePlatform platform;
  SessionChoices choices;
  choices.bNew = PageAsks("new");
  choices.continued = &PlayerTexts::sContinuedPage;
  if (PageAsks("play")) {
    // A dropped recording plays in its own language, without a race.
    choices.bPlayText = TakeDroppedFile(&choices.sPlayName, &choices.sPlayText);
    if (!choices.bPlayText) {
      platform.Say("?play, but no recording was dropped on the page: the game starts as it is",
                   false);
    }
  }
  choices.bRecordInMemory = !choices.bPlayText && PageAsks("record");
  static Session session(platform, choices);
  gSession = &session;
  session.Begin(game);
  if (choices.bRecordInMemory) olc::WebMarkRecording(true, [] { gSession->StopRecording(); });
  if (session.Start().bTimer && !choices.bPlayText) {
    ListenForBestKey([] { gSession->OfferBest("?timer"); });
  }
  olc::WebOnPageHidden([] { gSession->Hidden(); });
  if (!choices.bPlayText) FetchTheOtherLanguagesPictures(game);

  // The sound starts with the page's first key or click. Its sounds are rendered one a frame
  // from the second frame on, not before the first (on a phone the whole set costs some
  // 100 ms); the page's pump runs on this thread too.
  static sound::SoundPlayer player(false);
  static const std::unique_ptr<olc::AudioOutput> audio =
      olc::OpenWebAudio(player, sound::kSampleRate);
  game.AddFrameObserver([](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    static bool bFirstFrame = true;
    if (!bFirstFrame) player.Prepare();
    bFirstFrame = false;
    const sound::FrameSound frame = gSession->Sound();
    if (audio->Running()) player.Post(frame);
    if (gSession->Side().requests.bFullScreen) olc::WebToggleFullScreen();
    // A page cannot close its tab: it says how.
    if (gSession->Side().requests.bQuit) {
      olc::WebShowLine(std::string(PlayerTextsOf(Game().language).sQuitPage), true);
    }
  });
  return game.Start() == olc::OK ? 0 : 1;
}
