/*
 * Lays out one line of text as outlined rows at the foot of the screen and takes it down after a
 * set time. NoticeRows wraps the line, NoticeTexts places the rows upward from a bottom edge, and
 * TimedNotice hands the result to the engine. Show starts a countdown that Frame runs down by
 * elapsed time, so the note moves or goes only while frames keep coming.
 */
#include "program/notice.h"

#include <algorithm>
#include <cstddef>

namespace {

// The outline: the text once a glyph pixel off in each direction, under the text itself.
constexpr olc::vf2d kOutlineOffsets[] = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {0.0f, 0.5f}};
constexpr float kGlyphHeight = 8.0f * kNoticeScale.y;  // screen pixels

}  // namespace

// Begins with one empty row, so the result is never empty, even for an empty line; NoticeTexts
// relies on that when it subtracts 1 from the row count. Runs of spaces collapse, as the empty
// words between them add nothing.
std::vector<std::string> NoticeRows(const std::string& line) {
  const size_t width = size_t(kNoticeGlyphs);
  std::vector<std::string> rows(1);
  bool bCut = false;
  size_t at = 0;
  while (at < line.size() && !bCut) {
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    std::string word = line.substr(at, end - at);
    at = end + 1;
    for (char& c : word) {
      if (!olc::FontHasGlyph(c)) c = '?';
    }
    while (!word.empty()) {
      std::string& row = rows.back();
      // A row in use also needs a space: at 58 characters, room is 62 - 59 = 3. The min gives a
      // full row 0 instead of wrapping the unsigned subtraction.
      const size_t room = row.empty() ? width : width - std::min(width, row.size() + 1);
      if (word.size() <= room) {
        row += (row.empty() ? "" : " ") + word;
        break;
      }
      // A word longer than a whole row is broken; a shorter one goes to the next row.
      if (row.empty()) {
        row = word.substr(0, width);
        word.erase(0, width);
      }
      if (rows.size() == size_t(kNoticeRows)) {
        bCut = true;
        break;
      }
      rows.emplace_back();
    }
  }
  if (bCut) {
    std::string& last = rows.back();
    // Keeps at most 59 characters, so the dots still fit within 62.
    last = last.substr(0, width - 3) + "...";
  }
  return rows;
}

std::vector<olc::DecalText> NoticeTexts(const std::string& line, float* top, float bottom) {
  const std::vector<std::string> rows = NoticeRows(line);
  // One row with bottom 237 gives 237 - 0.5 - 4 = 232.5; its lowest outline copy starts at 233 and
  // ends at 237. Each further row lifts the start by 6.
  const float y0 = bottom - kNoticeScale.y - kGlyphHeight -
                   kNoticeRowStep * float(rows.size() - 1);
  if (top != nullptr) *top = y0 - kNoticeScale.y;
  std::vector<olc::DecalText> texts;
  for (const olc::vf2d& d : kOutlineOffsets) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const olc::vf2d pos{kNoticeLeft + d.x, y0 + kNoticeRowStep * float(i) + d.y};
      texts.push_back({pos, rows[i], kNoticeOutline, kNoticeScale});
    }
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    texts.push_back({{kNoticeLeft, y0 + kNoticeRowStep * float(i)}, rows[i], kNoticeColour,
                     kNoticeScale});
  }
  return texts;
}

float TimedNotice::Bottom() const {
  const bool bGameNotice = below_ != nullptr && !below_->sText.empty();
  return bGameNotice ? float(kPlayerNoticeTop) - 1.0f : kNoticeBottom;
}

void TimedNotice::Show(const std::string& line) {
  line_ = line;
  bottom_ = Bottom();
  engine_.SetNotice(NoticeTexts(line_, nullptr, bottom_));
  left_ = kWindowNoticeSeconds;
}

void TimedNotice::Frame(float fElapsedTime) {
  // Once the note has gone, the engine's notice is left alone, so one set by other code is not
  // cleared.
  if (left_ <= 0.0) return;
  left_ -= double(fElapsedTime);
  if (left_ <= 0.0) {
    engine_.SetNotice({});
    return;
  }
  // The game's notice came or went: the note moves with it.
  if (Bottom() != bottom_) {
    bottom_ = Bottom();
    engine_.SetNotice(NoticeTexts(line_, nullptr, bottom_));
  }
}
