// Full-screen pages: the one way every overlay holds the game, and the lines of text they draw
// with the sizes, colours and scales they share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/canvas.h"
#include "game/controls.h"
#include "game/events.h"
#include "game/picture_table.h"
#include "game/screen.h"
#include "game/state.h"
#include "game/state_values.h"
#include "game/timers.h"
#include "olc/pixel_game_engine.h"

namespace overlays {

// Every overlay is one page the size of the screen.
constexpr int32_t kPageWidth = kScreenWidth;    // pixels
constexpr int32_t kPageHeight = kScreenHeight;  // pixels

// A page may be closed only once it has been shown this long.
constexpr float kPageMinSeconds = 1.0f;  // s

// What a page is in the state record: the flag that keeps it open, its picture (one page per
// sheet row), the timer of how long it has been shown, and the control that closes it besides
// back, and the event its closing raises, if any.
struct Page {
  int32_t GameState::*bOpen;
  olc::Sprite* Pictures::*picture;
  float GameState::*fShown;
  ControlState Controls::*close;
  std::optional<GameEvent> closed;
};

// Gives the game back to the player; the page's timer keeps its count.
inline void GiveBack(GameState& s, GameEvents& events, const Page& page) {
  if (page.closed && s.*page.bOpen == kFlagSet) events.Add(*page.closed);
  s.*page.bOpen = kFlagClear;
  s.nPlayMode = kPlayerHasControl;
}

// One frame of an open page: it holds the game, covers the screen with its picture, lets the
// contents draw over it, then counts the frame and, once shown long enough, closes on its key or
// back (and starts its timer again).
template <typename Contents>
void ShowPage(GameState& s, const Controls& c, GameEvents& events, Canvas& canvas, const Page& page,
              int32_t nSheetRow, float fElapsedTime, Contents&& contents) {
  s.nPlayMode = kOverlayHolds;
  canvas.DrawPartialSprite(0, 0, canvas.pictures.*page.picture, 0, nSheetRow * kPageHeight,
                           kPageWidth, kPageHeight);
  contents();
  if (LastedLongerThan(s.*page.fShown, fElapsedTime, kPageMinSeconds) &&
      ((c.*page.close).bPressed || c.back.bPressed)) {
    GiveBack(s, events, page);
    s.*page.fShown = 0.0f;
  }
}

struct TextLine {
  std::string_view sText;
  olc::vf2d pos;  // screen pixels: top-left of the line
};

constexpr olc::Pixel kBrown(61, 36, 10);
constexpr olc::Pixel kBlack(0, 0, 0);
constexpr olc::vf2d kNoticeScale{0.7f, 0.9f};  // popup, purchase lines, sign panel
constexpr olc::vf2d kHintScale{0.7f, 0.8f};
// A character of DrawStringDecal at scale 1.
constexpr float kGlyphAdvance = 8.0f;  // screen pixels
constexpr float kGlyphHeight = 8.0f;   // screen pixels

inline void DrawLine(Canvas& canvas, const TextLine& line, olc::Pixel colour, olc::vf2d scale) {
  if (canvas.Shown()) canvas.DrawStringDecal(line.pos, std::string(line.sText), colour, scale);
}

template <typename Lines>
void DrawLines(Canvas& canvas, const Lines& lines, olc::Pixel colour, olc::vf2d scale) {
  for (const TextLine& line : lines) DrawLine(canvas, line, colour, scale);
}

}  // namespace overlays
