// What the program says on the window as well as on the terminal: a recording's outcome at the
// end of --play, a recording that could not be written or reached its limit. A few rows of
// small text along the bottom of the screen, outlined so that any picture leaves them legible.
#pragma once

#include <string>
#include <vector>

#include "olc/pixel_game_engine.h"
#include "overlays/pause_state.h"

constexpr olc::vf2d kNoticeScale{0.5f, 0.5f};  // a glyph is 4 x 4 screen pixels
constexpr int kNoticeGlyphs = 62;               // per row: the screen's width less a margin
constexpr int kNoticeRows = 4;                  // at most; what does not fit ends in "..."
constexpr float kNoticeRowStep = 6.0f;          // screen pixels between two rows
constexpr float kNoticeLeft = 3.0f;             // screen pixels
constexpr float kNoticeBottom = 237.0f;         // screen pixels: under the last row's outline
constexpr olc::Pixel kNoticeColour(255, 236, 170);
constexpr olc::Pixel kNoticeOutline(0, 0, 0);
constexpr double kWindowNoticeSeconds = 6.0;  // s of frames a failed recording's note stays

// The line's rows: words wrapped at kNoticeGlyphs, a longer word broken, characters the font
// lacks shown as '?'.
std::vector<std::string> NoticeRows(const std::string& line);

// The texts that show the line, the outline first, its last row's outline ending at `bottom`;
// *top gets the screen row where they start.
std::vector<olc::DecalText> NoticeTexts(const std::string& line, float* top = nullptr,
                                        float bottom = kNoticeBottom);

// A note shown for kWindowNoticeSeconds of frames, then gone: Show at any time on the engine's
// thread, Frame from a frame observer. While the game shows its own notice (`below`: a save that
// failed as the recording did, on a full disk), the note stands above the game's band, so that
// both are read.
class TimedNotice {
 public:
  explicit TimedNotice(olc::PixelGameEngine& engine, const PlayerNotice* below = nullptr)
      : engine_(engine), below_(below) {}
  void Show(const std::string& line);
  void Frame(float fElapsedTime);

 private:
  float Bottom() const;
  olc::PixelGameEngine& engine_;
  const PlayerNotice* below_;
  std::string line_;
  float bottom_ = kNoticeBottom;  // screen pixels: where the texts shown end
  double left_ = 0.0;             // s
};
