// The player's notice: one line at the foot of the screen, for a few seconds.
#include "game/phases.h"
#include "overlays/page.h"

namespace {
constexpr olc::vf2d kNoticePos{4.0f, 228.0f};  // screen pixels
constexpr olc::vf2d kNoticeLineScale{0.5f, 0.8f};
constexpr olc::Pixel kNoticeColour(255, 255, 255);
// A dark band under the line, so that it reads over any cell.
constexpr int32_t kBandTop = kPlayerNoticeTop;
constexpr int32_t kBandHeight = 15;  // screen pixels
constexpr olc::Pixel kBandColour(20, 12, 4);
}  // namespace

void DrawNotice(ProgramSide* side, Canvas& canvas, float fElapsedTime) {
  if (side == nullptr || side->notice.sText.empty()) return;
  PlayerNotice& notice = side->notice;
  canvas.FillRect(0, kBandTop, kScreenWidth, kBandHeight, kBandColour);
  canvas.DrawStringDecal(kNoticePos, notice.sText, kNoticeColour, kNoticeLineScale);
  notice.fSecondsLeft -= fElapsedTime;
  if (notice.fSecondsLeft <= 0.0f) notice = PlayerNotice{};
}
