// The engine layer: a screen of pixels, sprites, decal text, per-frame input and one frame loop
// shared by every back end (the SDL window and the headless twin).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace olc {

enum rcode { FAIL = 0, OK = 1, NO_FILE = -1 };

// One RGBA pixel. In memory the bytes are r, g, b, a, which is the packed value AABBGGRR on a
// little-endian machine; the picture hands that layout straight to the window.
struct Pixel {
  enum Mode { NORMAL, MASK, ALPHA };

  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  constexpr Pixel() = default;
  constexpr Pixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Pixel FromPacked(uint32_t n) {
    return Pixel(uint8_t(n & 0xFF), uint8_t((n >> 8) & 0xFF), uint8_t((n >> 16) & 0xFF),
                 uint8_t(n >> 24));
  }
  constexpr uint32_t Packed() const {
    return uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r);
  }
  friend constexpr bool operator==(Pixel p, Pixel q) { return p.Packed() == q.Packed(); }
  friend constexpr bool operator!=(Pixel p, Pixel q) { return !(p == q); }
};
static_assert(sizeof(Pixel) == 4, "a pixel is one 32-bit word");

constexpr Pixel BLANK(0, 0, 0, 0);
constexpr Pixel BLACK(0, 0, 0);
constexpr Pixel WHITE(255, 255, 255);

template <typename T>
struct v2d_generic {
  T x = 0;
  T y = 0;
  constexpr v2d_generic() = default;
  constexpr v2d_generic(T x_, T y_) : x(x_), y(y_) {}
};
using vi2d = v2d_generic<int32_t>;
using vf2d = v2d_generic<float>;

enum class Key : uint8_t {
  NONE,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  K0,
  K1,
  K2,
  K3,
  K4,
  K5,
  K6,
  K7,
  K8,
  K9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  UP,
  DOWN,
  LEFT,
  RIGHT,
  SPACE,
  TAB,
  SHIFT,
  CTRL,
  INS,
  DEL,
  HOME,
  END,
  PGUP,
  PGDN,
  BACK,
  ESCAPE,
  ENTER,
  ENUM_END
};
constexpr size_t kKeyCount = size_t(Key::ENUM_END);
constexpr size_t kMouseButtons = 5;

// The name of a key as written in code ("A", "LEFT", "ESCAPE"); "NONE" for NONE.
std::string_view KeyName(Key k);
// The key of a name written as KeyName gives it; false when no key has that name.
bool KeyFromName(std::string_view name, Key* key);

// A gamepad's buttons as the engine knows them; the left stick's four directions count as buttons
// that are held while the stick leans that way.
enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  BACK,
  GUIDE,
  START,
  LEFTSTICK,
  RIGHTSTICK,
  LEFTSHOULDER,
  RIGHTSHOULDER,
  DPAD_UP,
  DPAD_DOWN,
  DPAD_LEFT,
  DPAD_RIGHT,
  LSTICK_LEFT,
  LSTICK_RIGHT,
  LSTICK_UP,
  LSTICK_DOWN,
  ENUM_END
};
constexpr size_t kPadButtonCount = size_t(PadButton::ENUM_END);

std::string_view PadButtonName(PadButton b);
bool PadButtonFromName(std::string_view name, PadButton* button);

// The pad as the program sets it up. What each button stands for is the program's own table:
// the engine only latches the buttons, as it latches keys.
struct PadSettings {
  float pointerSpeed = 0.0f;  // screen pixels/s with the right stick fully over; 0: no pointer
};
struct HWButton {
  bool bPressed = false;   // went down in this frame
  bool bReleased = false;  // went up in this frame
  bool bHeld = false;      // is down in this frame
};

// All the pictures loaded from files together hold at most this many pixels (256 MB): far above
// what a game needs, far below what forged files could ask for. A picture past it is refused.
constexpr uint64_t kPicturePixelBudget = uint64_t(64) << 20;  // pixels
// The pixels that pictures loaded from files hold now.
uint64_t PicturePixelsHeld();

// A sprite's share of the pictures' budget, given back with its pixels. A copy of a sprite holds
// as much again: it holds the pixels again.
class PictureShare {
 public:
  PictureShare() = default;
  PictureShare(const PictureShare& o);
  PictureShare(PictureShare&& o) noexcept;
  PictureShare& operator=(const PictureShare& o);
  PictureShare& operator=(PictureShare&& o) noexcept;
  ~PictureShare();
  // Takes the pixels from the budget; false, taking nothing, when they would pass it.
  bool Take(uint64_t pixels);

 private:
  void Release();
  uint64_t pixels_ = 0;
};

class Sprite {
 public:
  Sprite() = default;
  Sprite(int32_t w, int32_t h);
  // Loads a PNG; on any failure the sprite stays 0 x 0 and one line on stderr says why.
  explicit Sprite(const std::string& sImageFile);

  rcode LoadFromFile(const std::string& sImageFile);
  // Fully transparent outside the sprite.
  Pixel GetPixel(int32_t x, int32_t y) const;
  bool SetPixel(int32_t x, int32_t y, Pixel p);
  Pixel* GetData() { return pColData.data(); }
  const Pixel* GetData() const { return pColData.data(); }

  int32_t width = 0;
  int32_t height = 0;
  std::vector<Pixel> pColData;

 private:
  PictureShare share_;  // none for a sprite the program makes itself
};

// True when c is printable ASCII and the font draws it (the space counts; it is meant blank).
bool FontHasGlyph(char c);

// Writes w x h pixels, row-major, as an 8-bit RGBA PNG.
rcode SavePng(const std::string& path, int32_t w, int32_t h, const Pixel* data);
inline rcode SavePng(const std::string& path, const Sprite& sprite) {
  return SavePng(path, sprite.width, sprite.height, sprite.GetData());
}

// One DrawStringDecal call of a frame, kept until the picture is composed.
struct DecalText {
  vf2d pos;
  std::string text;
  Pixel colour;
  vf2d scale;
};

// A rectangle of pixels, x <= px < x + w, y <= py < y + h; empty when w or h is not positive.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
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

// What a back end shows of one frame: the screen's pixels and the frame's texts above them.
struct FrameImage {
  int32_t width = 0;  // screen pixels
  int32_t height = 0;
  std::vector<Pixel> screen;  // row-major
  std::vector<DecalText> texts;  // in call order
};

// What one button did since the last frame. Transition counts, not just a level, so that a tap
// that goes down and up between two frames still shows as a press in the next frame.
struct ButtonEdges {
  bool down = false;
  uint32_t presses = 0;
  uint32_t releases = 0;
};

struct InputSnapshot {
  std::array<ButtonEdges, kKeyCount> keys{};
  std::array<ButtonEdges, kMouseButtons> mouse{};
  std::array<ButtonEdges, kPadButtonCount> pad{};  // every pad's buttons together
  // The pointer, moved by the mouse or by the pad's right stick, whichever moved it last.
  int32_t mouseX = 0;  // screen pixels
  int32_t mouseY = 0;
  bool padPointer = false;  // the pad moved the pointer last: no system cursor shows it
  bool focused = true;
};

// Input fed by a back end (the window's event thread, or a headless caller) and taken by the
// frame loop once per frame. Thread-safe.
class InputQueue {
 public:
  void KeyDown(Key k);  // ignored while the key is already down (auto-repeat)
  void KeyUp(Key k);
  void MouseDown(uint32_t button);
  void MouseUp(uint32_t button);
  void MouseMove(int32_t screenX, int32_t screenY);
  void SetFocus(bool focused);  // losing the focus releases every held key and button

  // The gamepad: its buttons, latched as keys are but apart from them.
  void SetPadSettings(PadSettings settings);
  void PadDown(PadButton b);  // ignored without the focus, like a key
  void PadUp(PadButton b);
  void PadReleaseAll();  // a pad let go of: whatever it held goes up
  // Stick positions from -1 to 1 on each axis, y down. The left one holds its LSTICK_* buttons
  // past a lean; the right one moves the pointer in each AdvancePad.
  void PadLeftStick(float x, float y);
  void PadRightStick(float x, float y);
  // Moves the pointer by the right stick over dt seconds, kept on a w x h screen.
  void AdvancePad(float dt, int32_t screenW, int32_t screenH);
  // True while the pad moved the pointer last (a back end hides the system cursor meanwhile).
  bool PadPointer();

  // The input since the last call; the transition counts start again from zero.
  InputSnapshot Take();

 private:
  std::mutex mutex_;
  InputSnapshot pending_;

  PadSettings pad_;
  float rightStickX_ = 0.0f;
  float rightStickY_ = 0.0f;
  float pointerX_ = 0.0f;  // screen pixels, with the fraction that the stick has moved
  float pointerY_ = 0.0f;
};

class PixelGameEngine {
 public:
  PixelGameEngine();
  virtual ~PixelGameEngine();
  PixelGameEngine(const PixelGameEngine&) = delete;
  PixelGameEngine& operator=(const PixelGameEngine&) = delete;

  // Fails for a non-positive screen or pixel size.
  rcode Construct(int32_t screen_w, int32_t screen_h, int32_t pixel_w, int32_t pixel_h,
                  bool full_screen = false, bool vsync = false, bool cohesion = false);
  // Runs the back end given to SetBackend until it ends; FAIL at once when it cannot start.
  rcode Start();

  // The defaults: create succeeds, an update with nothing to do asks to stop, destroy succeeds.
  virtual bool OnUserCreate();
  virtual bool OnUserUpdate(float fElapsedTime);
  virtual bool OnUserDestroy();

  int32_t ScreenWidth() const;
  int32_t ScreenHeight() const;
  bool IsFocused() const;
  HWButton GetKey(Key k) const;
  HWButton GetMouse(uint32_t b) const;
  int32_t GetMouseX() const;
  int32_t GetMouseY() const;
  HWButton GetPad(PadButton b) const;  // a pad button: the game's table says what it stands for
  // The pad moved the pointer (GetMouseX, GetMouseY) last: no system cursor shows where it is.
  bool PadMovedPointer() const { return padPointer_; }

  // NORMAL writes the pixel as it is, MASK writes only pixels of alpha 255, ALPHA blends.
  void SetPixelMode(Pixel::Mode m);
  Pixel::Mode GetPixelMode() const;
  // One screen pixel through the pixel mode; false when nothing was written. FillRect and
  // DrawPartialSprite follow the same rules row by row without calling it.
  virtual bool Draw(int32_t x, int32_t y, Pixel p = WHITE);
  // The pixels x <= px < x + w, y <= py < y + h, clipped to the screen; nothing when w or h is
  // not positive.
  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Pixel p = WHITE);
  // The w x h block of the sprite at (ox, oy) with its top-left on (x, y), unscaled and not
  // mirrored. Block pixels outside the sprite are transparent and never drawn.
  void DrawPartialSprite(int32_t x, int32_t y, const Sprite* sprite, int32_t ox, int32_t oy,
                         int32_t w, int32_t h);
  // Recorded now, drawn into the picture at the end of the frame at window resolution, above
  // all pixel drawing and in call order. Characters advance by 8 * scale.x screen pixels.
  void DrawStringDecal(const vf2d& pos, const std::string& sText, Pixel col = WHITE,
                       const vf2d& scale = {1.0f, 1.0f});

  std::string sAppName;
  // Follows sAppName in the window title; the game's, not the engine's.
  std::string sTitleSuffix;

  // ---- The back-end side. Only back ends (window, headless twin) call what follows. ----
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual rcode Run(PixelGameEngine& engine) = 0;
  };
  void SetBackend(std::unique_ptr<Backend> backend);

  // Program-level features (sound, recording, ...) watch the frames from outside the game: each
  // observer runs in every frame right after OnUserUpdate returns, in the order added, with the
  // frame's time and the input latched for it. The game's own frame never sees them.
  using FrameObserver =
      std::function<void(PixelGameEngine& engine, float fElapsedTime, const InputSnapshot& input)>;
  void AddFrameObserver(FrameObserver observer);

  // Frames from a source in place of the clock and the devices (a recorded run played back). The
  // back end asks it before each frame for the frame's time, runs the frame when that time has
  // passed, and hands the engine no input of its own: the source puts the frame's input into
  // Input() itself. Once it has no more frames, the back end holds the last picture until the
  // user closes.
  class FrameSource {
   public:
    virtual ~FrameSource() = default;
    // The next frame's time; false when there are no more frames.
    virtual bool NextFrame(float* fElapsedTime) = 0;
  };
  void SetFrameSource(FrameSource* source) { frameSource_ = source; }
  FrameSource* GetFrameSource() const { return frameSource_; }

  bool CoreCreate();                   // OnUserCreate
  void CoreFrame(float fElapsedTime);  // latch input, OnUserUpdate, title, compose the picture
  bool CoreDestroy();                  // OnUserDestroy
  // True once an OnUserUpdate has returned false: the back end ends its loop after this frame.
  bool StopRequested() const { return stopRequested_; }
  bool FullScreen() const { return fullScreen_; }
  bool VSync() const { return vsync_; }
  // Frames per second at most, 0 for no cap; the window back end waits between frames.
  void SetFrameCap(int32_t fps) { frameCap_ = fps > 0 ? fps : 0; }
  int32_t FrameCap() const { return frameCap_; }
  // The title rule from zero, as at start-up: the title is empty until frames have added up to
  // its period again. Called during a frame, it takes effect once that frame's title step has
  // run, so the next frame is the first one counted.
  void RestartTitleClock();

  InputQueue& Input() { return input_; }
  const Sprite& Screen() const { return screen_; }
  // The last frame as a back end shows it, copied into *out (whose memory is reused).
  void CopyFrame(FrameImage* out) const;
  // The screen scaled by pixel_w x pixel_h with the last frame's texts composed at that size on
  // top, row-major, into *out; nothing for a non-positive size or a picture side over 16384.
  void ComposePicture(int32_t pixel_w, int32_t pixel_h, std::vector<Pixel>* out) const;
  // The same at the pixel size given to Construct. Composed when first asked for after a frame
  // (the window path never asks), then kept until the next frame.
  const std::vector<Pixel>& Picture() const;
  int32_t PictureWidth() const { return screen_.width * pixelW_; }
  int32_t PictureHeight() const { return screen_.height * pixelH_; }
  int32_t PixelWidth() const { return pixelW_; }
  int32_t PixelHeight() const { return pixelH_; }
  const std::vector<DecalText>& FrameTexts() const { return lastTexts_; }
  const std::string& Title() const { return title_; }
  // The input as the engine latched it for the current (or last) frame.
  const InputSnapshot& LatchedInput() const { return latched_; }

 private:
  void LatchInput();
  void UpdateTitle(float fElapsedTime);

  Sprite screen_;
  int32_t pixelW_ = 1;
  int32_t pixelH_ = 1;
  Pixel::Mode pixelMode_ = Pixel::NORMAL;
  bool constructed_ = false;
  bool fullScreen_ = false;
  bool vsync_ = false;
  int32_t frameCap_ = 0;
  bool stopRequested_ = false;
  bool inFrame_ = false;
  bool titleRestart_ = false;  // asked for during this frame

  InputQueue input_;
  InputSnapshot latched_;
  std::vector<FrameObserver> observers_;
  std::array<HWButton, kKeyCount> keys_{};
  std::array<HWButton, kMouseButtons> mouse_{};
  std::array<HWButton, kPadButtonCount> pad_{};
  bool padPointer_ = false;
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  bool focused_ = true;

  std::vector<DecalText> texts_;      // this frame's text calls, in call order
  std::vector<DecalText> lastTexts_;  // the last finished frame's
  mutable std::vector<Pixel> picture_;
  mutable bool pictureStale_ = true;  // picture_ does not show the last frame yet

  float titleClock_ = 0.0f;  // seconds towards the next title refresh
  std::string title_;

  std::unique_ptr<Backend> backend_;
  FrameSource* frameSource_ = nullptr;
};

}  // namespace olc
