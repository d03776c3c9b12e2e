// Plays a recording as `skarrow-cave --play` does (the same reader and frame source), on the
// headless twin and without waiting out its frame times: the outcome's line where --play says it
// (stdout when the check holds, stderr when not), the last picture to PICTURE, and the status
// --play ends with. So the record test proves a long recording's playback without sitting through
// it in real time.
//
//   play_check RECORDING PICTURE
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/skarrow_cave.h"
#include "olc/headless.h"
#include "replay/play.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RECORDING PICTURE\n", argv[0]);
    return replay::kBadScript;
  }
  SkarrowCave game;
  if (ConstructGameScreen(game) != olc::OK) return 1;
  replay::RecordingPlay play;
  std::string why;
  if (!play.Load(argv[1], game, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return replay::kBadScript;
  }
  game.SetFrameSource(&play);
  // Its frames come from the recording: the count only bounds a runaway.
  constexpr int32_t kMostFrames = INT32_MAX;
  olc::SetBackend(game, olc::MakeHeadlessBackend(kMostFrames, 0.0f));
  if (game.Start() != olc::OK) return 1;
  const std::string picture = argv[2];
  if (olc::SavePng(picture, game.PictureWidth(), game.PictureHeight(), game.Picture().data()) !=
      olc::OK) {
    std::fprintf(stderr, "cannot write %s\n", picture.c_str());
    return replay::kCannotWrite;
  }
  return play.Finish();
}
