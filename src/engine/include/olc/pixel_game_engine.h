// The engine layer: a screen of pixels, sprites, decal text and per-frame input, with the frame
// that every back end runs (olc/backend.h: the SDL window, the page and the headless twin). This
// is what the game sees; the back ends' side of the engine is not here.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "olc/decal_text.h"
#include "olc/input.h"
#include "olc/keys.h"
#include "olc/pixel.h"
#include "olc/sprite.h"

namespace olc {

class Backend;
class EngineCore;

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
  // An on-screen control, which stands for nothing until the program's touch table says what.
  HWButton GetTouch(uint32_t control) const;
  // The on-screen controls a back end with a touch screen draws (set by the program).
  void SetTouchSettings(TouchSettings settings) { touchSettings_ = std::move(settings); }
  const TouchSettings& GetTouchSettings() const { return touchSettings_; }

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

  // ---- The program's side: what the program entries and their features set up. ----

  // Program-level features (sound, recording, ...) watch the frames from outside the game: each
  // observer runs in every frame right after OnUserUpdate returns, in the order added, with the
  // frame's time and the input latched for it. The game's own frame never sees them.
  using FrameObserver =
      std::function<void(PixelGameEngine& engine, float fElapsedTime, const InputSnapshot& input)>;
  void AddFrameObserver(FrameObserver observer);

  // Frames from a source in place of the clock and the devices (a recorded run played back). The
  // back end asks it before each frame for the frame's time, runs the frame when that time has
  // passed, and hands the engine no input of its own: the source puts the frame's input into
  // Input() itself. Once it has no more frames, the back end holds the last picture, with the
  // notice the source set on its way out (SetNotice), until the user closes.
  class FrameSource {
   public:
    virtual ~FrameSource() = default;
    // The next frame's time; false when there are no more frames.
    virtual bool NextFrame(float* fElapsedTime) = 0;
  };
  void SetFrameSource(FrameSource* source) { frameSource_ = source; }

  // Lines the program shows on the window above the frame's own texts (a recording's outcome, a
  // recording that could not be written): never among FrameTexts, in Picture or in a recording,
  // so that the game's picture stays the same. Set on the engine's thread (an observer, a frame
  // source); empty for none. A source's end shows the last picture again with it.
  void SetNotice(std::vector<DecalText> texts) { notice_ = std::move(texts); }

  // Frames per second at most, 0 for no cap; the window back end waits between frames.
  void SetFrameCap(int32_t fps) { frameCap_ = fps > 0 ? fps : 0; }
  // The title rule from zero, as at start-up: the title is empty until frames have added up to
  // its period again. Called during a frame, it takes effect once that frame's title step has
  // run, so the next frame is the first one counted.
  void RestartTitleClock();
  // Full screen as the window has it now (F11 changes it), and the program's requests to change
  // it and to close the window as the user's close would (a menu's Quitter): the window takes
  // them on its own thread. Safe from any thread.
  bool FullScreenNow() const { return fullScreenNow_.load(); }
  void AskFullScreenToggle() { fullScreenAsked_.store(true); }
  void AskClose() { closeAsked_.store(true); }

  InputQueue& Input() { return input_; }
  const Sprite& Screen() const { return screen_; }
  // The screen scaled by pixel_w x pixel_h with the last frame's texts composed at that size on
  // top, row-major, into *out; nothing for a non-positive size or a picture side over 16384.
  void ComposePicture(int32_t pixel_w, int32_t pixel_h, std::vector<Pixel>* out) const;
  // The same at the pixel size given to Construct. Composed when first asked for after a frame
  // (the window path never asks), then kept until the next frame.
  const std::vector<Pixel>& Picture() const;
  int32_t PictureWidth() const { return screen_.width * pixelW_; }
  int32_t PictureHeight() const { return screen_.height * pixelH_; }
  const std::string& Title() const { return title_; }
  // The last frame's DrawStringDecal calls, in call order.
  const std::vector<DecalText>& FrameTexts() const { return lastTexts_; }

 private:
  // The back ends reach the engine's frame and Construct's settings through EngineCore only.
  friend class EngineCore;
  friend void SetBackend(PixelGameEngine& engine, std::unique_ptr<Backend> backend);

  bool CoreCreate();                   // OnUserCreate
  void CoreFrame(float fElapsedTime);  // latch input, OnUserUpdate, title, compose the picture
  bool CoreDestroy();                  // OnUserDestroy
  void LatchInput();
  void UpdateTitle(float fElapsedTime);

  Sprite screen_;
  int32_t pixelW_ = 1;
  int32_t pixelH_ = 1;
  Pixel::Mode pixelMode_ = Pixel::NORMAL;
  bool constructed_ = false;
  bool fullScreen_ = false;
  std::atomic<bool> fullScreenNow_{false};
  std::atomic<bool> fullScreenAsked_{false};
  std::atomic<bool> closeAsked_{false};
  bool vsync_ = false;
  int32_t frameCap_ = 0;
  bool stopRequested_ = false;  // an OnUserUpdate has returned false
  bool inFrame_ = false;
  bool titleRestart_ = false;  // asked for during this frame

  InputQueue input_;
  InputSnapshot latched_;
  std::vector<FrameObserver> observers_;
  std::array<HWButton, kKeyCount> keys_{};
  std::array<HWButton, kMouseButtons> mouse_{};
  std::array<HWButton, kPadButtonCount> pad_{};
  bool padPointer_ = false;
  std::array<HWButton, kTouchButtons> touch_{};
  TouchSettings touchSettings_;
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  bool focused_ = true;

  std::vector<DecalText> texts_;      // this frame's text calls, in call order
  std::vector<DecalText> lastTexts_;  // the last finished frame's
  std::vector<DecalText> notice_;     // the program's, above them
  mutable std::vector<Pixel> picture_;
  mutable bool pictureStale_ = true;  // picture_ does not show the last frame yet

  float titleClock_ = 0.0f;  // seconds towards the next title refresh
  std::string title_;

  std::unique_ptr<Backend> backend_;
  FrameSource* frameSource_ = nullptr;
};

}  // namespace olc
