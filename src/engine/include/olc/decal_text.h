// The frame's decal texts and the blocks of window pixels they light.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "olc/pixel.h"

namespace olc {

// True when c is printable ASCII and the font draws it (the space counts; it is meant blank).
bool FontHasGlyph(char c);

// One DrawStringDecal call of a frame, kept until the picture is composed.
struct DecalText {
  vf2d pos;
  std::string text;
  Pixel colour;
  vf2d scale;
};

// Appends the blocks of window pixels that `text` lights in a picture of picture_w x picture_h
// window pixels, each screen pixel being pixel_w x pixel_h of them. A window pixel is lit when its
// centre lies in a lit glyph pixel; the blocks cover each window pixel as many times as lit glyph
// pixels do (once, unless the text's scale makes glyph pixels overlap).
void AppendTextRects(const DecalText& text, int32_t pixel_w, int32_t pixel_h, int32_t picture_w,
                     int32_t picture_h, std::vector<Rect>* out);

// The blocks of a frame's texts, kept from frame to frame: a text equal to the one at its place in
// the last frame (string, place, colour and scale) at the same picture size keeps its blocks, so
// a panel that stays open costs no text arithmetic after its first frame.
class TextBlockCache {
 public:
  // Brings the blocks up to date with `texts` in a picture_w x picture_h picture of screen pixels
  // pixel_w x pixel_h window pixels big.
  void Update(const std::vector<DecalText>& texts, int32_t pixel_w, int32_t pixel_h,
              int32_t picture_w, int32_t picture_h);
  size_t Size() const { return count_; }
  // The blocks of the i-th text given to the last Update, as AppendTextRects gives them.
  const std::vector<Rect>& Blocks(size_t i) const { return entries_[i].blocks; }

 private:
  struct Entry {
    DecalText text;
    std::vector<Rect> blocks;
  };
  std::vector<Entry> entries_;  // the first count_ are the last Update's
  size_t count_ = 0;
  int32_t pixelW_ = 0;
  int32_t pixelH_ = 0;
  int32_t pictureW_ = 0;
  int32_t pictureH_ = 0;
};

}  // namespace olc
