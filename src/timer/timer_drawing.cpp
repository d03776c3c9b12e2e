// The timer's phases of the frame: the count at its top, the ghost under the explorer, the
// splits and the corner at its end. Each does nothing while the game has no timer.
#include "timer/timer_drawing.h"

#include <string>

#include "game/phases.h"
#include "game/state_values.h"
#include "timer/run_timer.h"
#include "world/cells.h"

namespace timer {

namespace {

olc::vf2d Plus(olc::vf2d a, olc::vf2d b) {
  return {a.x + b.x, a.y + b.y};
}

void DrawShadowed(Canvas& pge, olc::vf2d pos, const std::string& text, olc::Pixel colour) {
  pge.DrawStringDecal(Plus(pos, kShadowOffset), text, kShadowColour, kTimeScale);
  pge.DrawStringDecal(pos, text, colour, kTimeScale);
}

// One row of the end's table: the label, the run's time, the best known.
void DrawTableRow(Canvas& pge, int32_t nRow, const char* label, double fTime, double fBest,
                  bool bHaveBest) {
  const olc::vf2d pos = Plus(kCornerPos, {0.0f, kRowStep * float(nRow)});
  DrawShadowed(pge, pos, label, kTimeColour);
  const float fTimeX = kGlyphAdvance * float(kLabelGlyphs);
  DrawShadowed(pge, Plus(pos, {fTimeX, 0.0f}), FormatRunTime(fTime), kTimeColour);
  if (!bHaveBest) return;
  const float fBestX = fTimeX + kGlyphAdvance * float(kTimeGlyphs);
  DrawShadowed(pge, Plus(pos, {fBestX, 0.0f}), FormatRunTime(fBest), kBestColour);
}

}  // namespace

// Fills the rows greedily, word by word. There is at least one row, empty for an empty note, so
// UpdateRunTimer may call front() on the result.
std::vector<std::string> NoteRows(const std::string& note) {
  std::vector<std::string> rows(1);
  size_t at = 0;
  while (at < note.size()) {
    size_t end = note.find(' ', at);
    if (end == std::string::npos) end = note.size();
    const std::string word = note.substr(at, end - at);
    at = end + 1;
    std::string& row = rows.back();
    // The joining space counts only in a row that has text: 50 letters still take a word of 5 (50
    // + 1 + 5 = 56), but not one of 6.
    if (row.size() + (row.empty() ? 0 : 1) + word.size() <= size_t(kNoteGlyphs)) {
      row += (row.empty() ? "" : " ") + word;
    } else if (rows.size() < size_t(kNoteRows) && word.size() <= size_t(kNoteGlyphs)) {
      rows.push_back(word);
    } else {
      // The joined text is over 56 glyphs here, so the cut keeps 53 and the dots fill the row
      // exactly; the rest of the note is dropped.
      row = (row + (row.empty() ? "" : " ") + word).substr(0, size_t(kNoteGlyphs) - 3) + "...";
      break;
    }
  }
  return rows;
}

Box CornerBox(int32_t nRows, int32_t nGlyphs) {
  const float fGlyph = 8.0f * kTimeScale.y;
  return {kCornerPos.x, kCornerPos.y,
          kCornerPos.x + kGlyphAdvance * float(nGlyphs) + kShadowOffset.x,
          kCornerPos.y + kRowStep * float(nRows - 1) + fGlyph + kShadowOffset.y};
}

}  // namespace timer

using namespace timer;

void CountRunTime(RunTimer* runTimer, const Controls& c, float fFrameTime) {
  if (runTimer != nullptr) runTimer->CountFrame(fFrameTime, c);
}

void DrawGhost(RunTimer* runTimer, const View& view, Canvas& canvas) {
  GhostPose pose;
  // The ghost is only seen: unseen frames leave its game where it is, to catch up when shown.
  if (!canvas.Shown() || runTimer == nullptr || runTimer->ghost == nullptr ||
      !runTimer->ghost->PoseAt(*runTimer, &pose) || pose.sheet == nullptr) {
    return;
  }
  const int32_t sx = Trunc((pose.fPosX - view.fViewLeft) * kCellPixelsF);
  const int32_t sy = Trunc((pose.fPosY - view.fViewTop) * kCellPixelsF);
  const olc::Pixel::Mode mode = canvas.GetPixelMode();
  canvas.SetPixelMode(olc::Pixel::ALPHA);
  canvas.DrawPartialSprite(sx, sy, pose.sheet, pose.nCol * kCellPixels, pose.nRow * kCellPixels,
                           kCellPixels, kCellPixels);
  canvas.SetPixelMode(mode);
}

void UpdateRunTimer(RunTimer* runTimer, const GameState& s, Canvas& canvas) {
  if (runTimer == nullptr) return;
  runTimer->CheckSplits(s);
  if (!runTimer->bShown || !canvas.Shown()) return;
  const Splits& splits = runTimer->GetSplits();
  const std::vector<std::string> notes = NoteRows(runTimer->NoteShown());
  for (size_t i = 0; i < notes.size() && !notes[i].empty(); ++i) {
    DrawShadowed(canvas, Plus(kCornerPos, {0.0f, kRowStep * float(i + 1)}), notes[i], kNoteColour);
  }
  // The table only over the cave: a page keeps the corner's one row.
  if (!runTimer->Finished() || s.nPlayMode != kPlayerHasControl || !notes.front().empty()) {
    DrawShadowed(canvas, kCornerPos,
                 FormatRunTime(runTimer->Finished() ? splits.Time(Split::kEnd) : runTimer->Time()),
                 kTimeColour);
    return;
  }
  for (int32_t i = 0; i < kSplitCount; ++i) {
    DrawTableRow(canvas, i, SplitLabel(Split(i), canvas.language), splits.at[size_t(i)],
                 runTimer->best.at[size_t(i)], runTimer->bHaveBest);
  }
}
