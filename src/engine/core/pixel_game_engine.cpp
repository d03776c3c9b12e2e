// The engine object: set-up, the pixel drawing on the screen and the one frame that every back
// end runs.
#include "olc/pixel_game_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "olc/backend.h"
#include "pixel_ops.h"
#include "text.h"

namespace olc {
namespace {

// Beyond this a picture row no longer fits the 32-bit sizes the back ends hand to the window.
constexpr int64_t kMaxPictureSide = 16384;  // window pixels

constexpr float kTitlePeriod = 1.0f;  // seconds between title refreshes

// [begin, end) after clipping, in 64 bits so that x + w cannot overflow.
struct Range {
  int64_t begin;
  int64_t end;
  bool Empty() const { return end <= begin; }
};

Range Intersect(Range a, Range b) {
  return Range{std::max(a.begin, b.begin), std::min(a.end, b.end)};
}

HWButton ToButton(const ButtonEdges& e) {
  HWButton b;
  b.bPressed = e.presses > 0;
  b.bReleased = e.releases > 0;
  b.bHeld = e.down;
  return b;
}

}  // namespace

PixelGameEngine::PixelGameEngine() = default;
PixelGameEngine::~PixelGameEngine() = default;

rcode PixelGameEngine::Construct(int32_t screen_w, int32_t screen_h, int32_t pixel_w,
                                 int32_t pixel_h, bool full_screen, bool vsync, bool cohesion) {
  (void)cohesion;  // every pixel size is drawn whole; there is nothing to cohere
  if (screen_w <= 0 || screen_h <= 0 || pixel_w <= 0 || pixel_h <= 0) return FAIL;
  if (int64_t(screen_w) * pixel_w > kMaxPictureSide ||
      int64_t(screen_h) * pixel_h > kMaxPictureSide) {
    return FAIL;
  }
  screen_ = Sprite(screen_w, screen_h);
  std::fill(screen_.pColData.begin(), screen_.pColData.end(), BLACK);
  pixelW_ = pixel_w;
  pixelH_ = pixel_h;
  picture_.clear();
  pictureStale_ = true;
  fullScreen_ = full_screen;
  fullScreenNow_.store(full_screen);
  vsync_ = vsync;
  constructed_ = true;
  return OK;
}

rcode PixelGameEngine::Start() {
  if (!constructed_) {
    std::fprintf(stderr, "olc::PixelGameEngine: Start called without a successful Construct\n");
    return FAIL;
  }
  if (!backend_) {
    std::fprintf(stderr, "olc::PixelGameEngine: Start called with no back end set\n");
    return FAIL;
  }
  stopRequested_ = false;
  return backend_->Run(*this);
}

bool PixelGameEngine::OnUserCreate() {
  return true;
}
// An engine with no frame of its own has nothing to show: it asks to stop at once.
bool PixelGameEngine::OnUserUpdate(float) {
  return false;
}
bool PixelGameEngine::OnUserDestroy() {
  return true;
}

int32_t PixelGameEngine::ScreenWidth() const {
  return screen_.width;
}
int32_t PixelGameEngine::ScreenHeight() const {
  return screen_.height;
}
bool PixelGameEngine::IsFocused() const {
  return focused_;
}

HWButton PixelGameEngine::GetKey(Key k) const {
  return size_t(k) < kKeyCount ? keys_[size_t(k)] : HWButton();
}

HWButton PixelGameEngine::GetMouse(uint32_t b) const {
  return b < kMouseButtons ? mouse_[b] : HWButton();
}

HWButton PixelGameEngine::GetTouch(uint32_t control) const {
  return control < kTouchButtons ? touch_[control] : HWButton();
}

HWButton PixelGameEngine::GetPad(PadButton b) const {
  return size_t(b) < kPadButtonCount ? pad_[size_t(b)] : HWButton();
}

int32_t PixelGameEngine::GetMouseX() const {
  return mouseX_;
}
int32_t PixelGameEngine::GetMouseY() const {
  return mouseY_;
}

void PixelGameEngine::SetPixelMode(Pixel::Mode m) {
  pixelMode_ = m;
}
Pixel::Mode PixelGameEngine::GetPixelMode() const {
  return pixelMode_;
}

bool PixelGameEngine::Draw(int32_t x, int32_t y, Pixel p) {
  if (x < 0 || y < 0 || x >= screen_.width || y >= screen_.height) return false;
  Pixel& dst = screen_.pColData[size_t(y) * size_t(screen_.width) + size_t(x)];
  switch (pixelMode_) {
    case Pixel::NORMAL:
      dst = p;
      return true;
    case Pixel::MASK:
      if (p.a != 255) return false;
      dst = p;
      return true;
    case Pixel::ALPHA:
      dst = Blend(p, dst);
      return true;
  }
  return false;
}

void PixelGameEngine::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Pixel p) {
  if (w <= 0 || h <= 0) return;
  // The far edges come from the arguments; the clip to the screen only comes after.
  const Range xs = Intersect(Range{x, int64_t(x) + w}, Range{0, screen_.width});
  const Range ys = Intersect(Range{y, int64_t(y) + h}, Range{0, screen_.height});
  if (xs.Empty() || ys.Empty()) return;
  if (pixelMode_ == Pixel::MASK && p.a != 255) return;

  const auto Row = [this](int64_t py) {
    return screen_.pColData.data() + size_t(py) * size_t(screen_.width);
  };
  if (pixelMode_ != Pixel::ALPHA || p.a == 255) {
    // One row pixel by pixel, the others copied from it: the world's fills cover several
    // screens a frame, and a row copy is far cheaper than rebuilding the colour per pixel.
    Pixel* first = Row(ys.begin) + xs.begin;
    const size_t count = size_t(xs.end - xs.begin);
    FillRow(first, count, p);
    for (int64_t py = ys.begin + 1; py < ys.end; ++py) {
      std::memcpy(Row(py) + xs.begin, first, count * sizeof(Pixel));
    }
    return;
  }
  for (int64_t py = ys.begin; py < ys.end; ++py) {
    Pixel* row = Row(py);
    for (int64_t px = xs.begin; px < xs.end; ++px) row[px] = Blend(p, row[px]);
  }
}

void PixelGameEngine::DrawPartialSprite(int32_t x, int32_t y, const Sprite* sprite, int32_t ox,
                                        int32_t oy, int32_t w, int32_t h) {
  if (sprite == nullptr || sprite->width <= 0 || sprite->height <= 0 || w <= 0 || h <= 0) return;
  // Screen pixel (px, py) shows sprite pixel (px - x + ox, py - y + oy). Clip the block to the
  // screen and to the sprite at once: a source pixel outside the sprite is transparent.
  const int64_t dx = int64_t(ox) - x;
  const int64_t dy = int64_t(oy) - y;
  Range xs = Intersect(Range{x, int64_t(x) + w}, Range{0, screen_.width});
  xs = Intersect(xs, Range{-dx, sprite->width - dx});
  Range ys = Intersect(Range{y, int64_t(y) + h}, Range{0, screen_.height});
  ys = Intersect(ys, Range{-dy, sprite->height - dy});
  if (xs.Empty() || ys.Empty()) return;

  const size_t count = size_t(xs.end - xs.begin);
  for (int64_t py = ys.begin; py < ys.end; ++py) {
    Pixel* dst = screen_.pColData.data() + size_t(py) * size_t(screen_.width) + size_t(xs.begin);
    const Pixel* src =
        sprite->pColData.data() + size_t(py + dy) * size_t(sprite->width) + size_t(xs.begin + dx);
    switch (pixelMode_) {
      case Pixel::NORMAL:
        std::memcpy(dst, src, count * sizeof(Pixel));
        break;
      case Pixel::MASK:
        MaskCopyRow(dst, src, count);
        break;
      case Pixel::ALPHA:
        for (size_t i = 0; i < count; ++i) dst[i] = Blend(src[i], dst[i]);
        break;
    }
  }
}

void PixelGameEngine::DrawStringDecal(const vf2d& pos, const std::string& sText, Pixel col,
                                      const vf2d& scale) {
  texts_.push_back(DecalText{pos, sText, col, scale});
}

void PixelGameEngine::AddFrameObserver(FrameObserver observer) {
  observers_.push_back(std::move(observer));
}

bool PixelGameEngine::CoreCreate() {
  return OnUserCreate();
}

void PixelGameEngine::CoreFrame(float fElapsedTime) {
  input_.AdvancePad(fElapsedTime, screen_.width, screen_.height);
  LatchInput();
  texts_.clear();
  inFrame_ = true;
  if (!OnUserUpdate(fElapsedTime)) stopRequested_ = true;
  // The frame is finished before its observers look: its texts, and its picture when asked for.
  lastTexts_.swap(texts_);
  pictureStale_ = true;
  for (const FrameObserver& observe : observers_) observe(*this, fElapsedTime, latched_);
  inFrame_ = false;
  UpdateTitle(fElapsedTime);
}

bool PixelGameEngine::CoreDestroy() {
  return OnUserDestroy();
}

void PixelGameEngine::LatchInput() {
  latched_ = input_.Take();
  const InputSnapshot& in = latched_;
  for (size_t k = 0; k < kKeyCount; ++k) keys_[k] = ToButton(in.keys[k]);
  for (size_t b = 0; b < kMouseButtons; ++b) mouse_[b] = ToButton(in.mouse[b]);
  for (size_t b = 0; b < kPadButtonCount; ++b) pad_[b] = ToButton(in.pad[b]);
  padPointer_ = in.padPointer;
  for (size_t t = 0; t < kTouchButtons; ++t) touch_[t] = ToButton(in.touch[t]);
  mouseX_ = in.mouseX;
  mouseY_ = in.mouseY;
  focused_ = in.focused;
}

void PixelGameEngine::RestartTitleClock() {
  if (inFrame_) {
    titleRestart_ = true;
    return;
  }
  titleClock_ = 0.0f;
  title_.clear();
}

void PixelGameEngine::UpdateTitle(float fElapsedTime) {
  if (titleRestart_) {
    titleRestart_ = false;
    titleClock_ = 0.0f;
    title_.clear();
    return;
  }
  titleClock_ += fElapsedTime;
  if (titleClock_ >= kTitlePeriod) {
    titleClock_ -= kTitlePeriod;
    title_ = sAppName + sTitleSuffix;
  }
}

void PixelGameEngine::ComposePicture(int32_t pixel_w, int32_t pixel_h,
                                     std::vector<Pixel>* out) const {
  const int32_t sw = screen_.width;
  const int32_t sh = screen_.height;
  if (out == nullptr) return;
  if (sw <= 0 || sh <= 0 || pixel_w <= 0 || pixel_h <= 0 ||
      int64_t(sw) * pixel_w > kMaxPictureSide || int64_t(sh) * pixel_h > kMaxPictureSide) {
    out->clear();
    return;
  }
  const int32_t pw = pixel_w;
  const int32_t ph = pixel_h;
  const size_t pictureW = size_t(sw) * size_t(pw);
  out->resize(pictureW * size_t(sh) * size_t(ph));

  const size_t rowBytes = pictureW * sizeof(Pixel);
  for (int32_t y = 0; y < sh; ++y) {
    const Pixel* src = screen_.pColData.data() + size_t(y) * size_t(sw);
    Pixel* first = out->data() + size_t(y) * size_t(ph) * pictureW;
    if (pw == 1) {
      std::memcpy(first, src, rowBytes);
    } else if (pw == 4) {
      Pixel* d = first;
      for (int32_t x = 0; x < sw; ++x, d += 4) d[0] = d[1] = d[2] = d[3] = src[x];
    } else {
      Pixel* d = first;
      for (int32_t x = 0; x < sw; ++x, d += pw) std::fill(d, d + pw, src[x]);
    }
    for (int32_t k = 1; k < ph; ++k) std::memcpy(first + size_t(k) * pictureW, first, rowBytes);
  }

  for (const DecalText& t : lastTexts_) {
    ComposeText(out->data(), int32_t(pictureW), sh * ph, pw, ph, t);
  }
}

const std::vector<Pixel>& PixelGameEngine::Picture() const {
  if (pictureStale_) {
    ComposePicture(pixelW_, pixelH_, &picture_);
    pictureStale_ = false;
  }
  return picture_;
}

}  // namespace olc
