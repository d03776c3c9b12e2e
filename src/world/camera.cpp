// The camera: the view follows the committed position and stops at the map's edges.
#include "game/phases.h"
#include "world/cells.h"

namespace {
constexpr float kFocusInView = 0.5f;  // the focus sits half a view from the left and top edges
}  // namespace

View ComputeView(float fFocusX, float fFocusY, int32_t nScreenW, int32_t nScreenH, int32_t nLevelW,
                 int32_t nLevelH) {
  View v;
  v.nViewCols = nScreenW / kCellPixels;
  v.nViewRows = nScreenH / kCellPixels;
  v.fViewLeft = fFocusX - static_cast<float>(v.nViewCols) * kFocusInView;
  v.fViewTop = fFocusY - static_cast<float>(v.nViewRows) * kFocusInView;
  // The upper bound comes last and wins on a map smaller than the view.
  if (v.fViewLeft < 0.0f) v.fViewLeft = 0.0f;
  if (v.fViewTop < 0.0f) v.fViewTop = 0.0f;
  if (v.fViewLeft > static_cast<float>(nLevelW - v.nViewCols)) {
    v.fViewLeft = static_cast<float>(nLevelW - v.nViewCols);
  }
  if (v.fViewTop > static_cast<float>(nLevelH - v.nViewRows)) {
    v.fViewTop = static_cast<float>(nLevelH - v.nViewRows);
  }
  v.fPixelShiftX = (v.fViewLeft - static_cast<float>(Trunc(v.fViewLeft))) * kCellPixelsF;
  v.fPixelShiftY = (v.fViewTop - static_cast<float>(Trunc(v.fViewTop))) * kCellPixelsF;
  return v;
}

View StepCamera(GameState& s, Canvas& canvas) {
  s.fCameraPosX = s.fPlayerPosX;
  s.fCameraPosY = s.fPlayerPosY;
  // Every frame, before anything is drawn: only opaque image pixels reach the screen.
  canvas.SetPixelMode(olc::Pixel::MASK);
  return ComputeView(s.fCameraPosX, s.fCameraPosY, canvas.ScreenWidth(), canvas.ScreenHeight(),
                     s.nLevelWidth, s.nLevelHeight);
}
