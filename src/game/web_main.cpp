// The program in a web page: the game on the browser's canvas. The page has its pictures ready
// (decoded by the browser) before this runs; the frames then come from the browser.
#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "olc/web_audio.h"
#include "olc/web_canvas.h"
#include "sound/director.h"
#include "sound/player.h"

int main() {
  // The browser calls the frames after main has returned: the game lives as long as the page.
  static SkarrowCave game;
  if (ConstructGameScreen(game) != olc::OK) return 0;
  game.SetBackend(olc::MakeWebCanvas());

  // The sound starts with the page's first key or click; the page remembers M.
  static sound::SoundDirector director(game, olc::WebRememberedMute());
  static sound::SoundPlayer player;
  static const std::unique_ptr<olc::AudioOutput> audio =
      olc::OpenWebAudio(player, sound::kSampleRate);
  game.AddFrameObserver([](olc::PixelGameEngine&, float, const olc::InputSnapshot&) {
    const bool bWasMuted = director.Muted();
    const sound::FrameSound frame = director.Frame(game);
    if (director.Muted() != bWasMuted) olc::WebRememberMute(director.Muted());
    if (audio->Running()) player.Post(frame);
  });
  return game.Start() == olc::OK ? 0 : 1;
}
