// A Sprite folder of large pictures, such as a forged download could hold: the game loads them
// until the budget for all pictures is spent, refuses each one after with one line, and plays on
// as it plays without those pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/pictures.h"
#include "game/screen.h"
#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "test_files.h"

using test_files::WorkingDirectory;

namespace {

namespace fs = std::filesystem;

constexpr int32_t kSide = 4096;  // pixels: four such pictures spend the budget exactly
constexpr uint64_t kPicturePixels = uint64_t(kSide) * kSide;
constexpr size_t kLoadedPictures = 4;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Walks right, jumps and waits: the same for both games, whatever their pictures.
void Play(olc::Headless& h) {
  h.KeyDown(olc::Key::D);
  for (int i = 0; i < 120; ++i) h.Step(1.0f / 60.0f);
  h.KeyDown(olc::Key::SPACE);
  for (int i = 0; i < 60; ++i) h.Step(1.0f / 60.0f);
  h.KeyUp(olc::Key::SPACE);
  h.KeyUp(olc::Key::D);
  for (int i = 0; i < 120; ++i) h.Step(1.0f / 30.0f);
}

TEST(PictureBudget, AFolderOfLargePicturesLoadsUntilTheBudgetThenThePlayGoesOn) {
  ASSERT_EQ(olc::kPicturePixelBudget, kLoadedPictures * kPicturePixels);
  const test_files::ScratchFolder scratch("skarrow-large-pictures");
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path& dir = scratch.Path();
  fs::create_directory(dir / "Sprite");
  {
    olc::Sprite big(kSide, kSide);
    for (olc::Pixel& p : big.pColData) p = olc::Pixel(200, 40, 160);
    ASSERT_EQ(olc::SavePng((dir / "large.png").string(), big), olc::OK);
  }
  for (const PictureInfo& p : kLoadOrder) fs::copy_file(dir / "large.png", dir / PicturePath(p));

  SkarrowCave game;
  ASSERT_EQ(ConstructGameScreen(game), olc::OK);
  olc::Headless h(game);
  std::string err;
  {
    WorkingDirectory cwd(dir);
    ::testing::internal::CaptureStderr();
    const bool created = h.Create();
    err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(created);
  }
  EXPECT_EQ(olc::PicturePixelsHeld(), olc::kPicturePixelBudget);

  const std::vector<std::string> lines = Lines(err);
  ASSERT_EQ(lines.size(), kPictureCount - kLoadedPictures) << err;
  for (size_t i = 0; i < kPictureCount; ++i) {
    const PictureInfo& p = kLoadOrder[i];
    SCOPED_TRACE(p.file);
    const olc::Sprite& s = *(game.GetPictures().*PictureHandle(p.id));
    if (i < kLoadedPictures) {
      EXPECT_EQ(s.width, kSide);
      EXPECT_EQ(s.height, kSide);
      continue;
    }
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    const std::string& line = lines[i - kLoadedPictures];
    EXPECT_NE(line.find("\"" + PicturePath(p) + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("budget"), std::string::npos) << line;
  }

  // The same play as a game without any pictures ends in the same place.
  SkarrowCave bare;
  ASSERT_EQ(ConstructGameScreen(bare), olc::OK);
  olc::Headless hBare(bare);
  fs::create_directory(dir / "empty");
  {
    WorkingDirectory cwd(dir / "empty");
    ::testing::internal::CaptureStderr();
    const bool created = hBare.Create();
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(created);
  }
  Play(h);
  Play(hBare);
  EXPECT_EQ(game.fPlayerPosX, bare.fPlayerPosX);
  EXPECT_EQ(game.fPlayerPosY, bare.fPlayerPosY);
  EXPECT_EQ(game.sLevel, bare.sLevel);
  EXPECT_GT(game.fPlayerPosX, 2.0f) << "the walk went somewhere";
}

}  // namespace
