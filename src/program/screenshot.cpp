#include "program/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "program/output_path.h"

namespace {

// More shots than this in one second means something else is filling the directory.
constexpr int32_t kMaxShotsPerSecond = 1000;

}  // namespace

std::string ScreenshotName(const std::tm& t, int32_t nthInSecond) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string name = std::string("skarrow-cave-") + stamp;
  if (nthInSecond > 1) name += "-" + std::to_string(nthInSecond);
  return name + ".png";
}

std::string WriteScreenshot(const std::tm& localTime, int32_t w, int32_t h,
                            const olc::Pixel* pixels) {
  for (int32_t n = 1; n <= kMaxShotsPerSecond; ++n) {
    const std::string path = ResolveOutputPath(ScreenshotName(localTime, n));
    // "x": the name is claimed only if no file has it, so an earlier shot is never overwritten.
    std::FILE* claim = std::fopen(path.c_str(), "wbx");
    if (claim == nullptr) {
      if (errno == EEXIST) continue;
      std::fprintf(stderr, "skarrow-cave: cannot write the screenshot %s: %s\n", path.c_str(),
                   std::strerror(errno));
      return {};
    }
    std::fclose(claim);
    if (olc::SavePng(path, w, h, pixels) != olc::OK) {  // it has said why
      std::remove(path.c_str());
      return {};
    }
    return path;
  }
  std::fprintf(stderr, "skarrow-cave: cannot write the screenshot: %d names of this second taken\n",
               kMaxShotsPerSecond);
  return {};
}
