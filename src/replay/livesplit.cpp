/*
 * Turns a run's split times into the text of a LiveSplit file. SplitMilliseconds first cuts the
 * times to whole milliseconds, and LiveSplitRun works on those integers alone, so each segment is
 * the exact difference of the times printed around it.
 */
#include "replay/livesplit.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace replay {

namespace {

constexpr const char* kGameName = "Skarrow Cave";

// LiveSplit's time, hh:mm:ss.fffffff, from whole milliseconds.
std::string LssTime(int64_t ms) {
  char text[40];
  // Three digits of milliseconds and four fixed zeros make the seven decimals: 65850 gives
  // 00:01:05.8500000. Hours are not wrapped, so they can grow past two digits.
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02d:%02d.%03d0000", ms / 3600000,
                int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000));
  return text;
}

// The one time is written as both real and game time. A non-empty attributes string must bring its
// own leading space, as it is joined straight to the tag.
std::string Times(const std::string& tag, int64_t ms, const std::string& attributes = "") {
  return "<" + tag + attributes + "><RealTime>" + LssTime(ms) + "</RealTime><GameTime>" +
         LssTime(ms) + "</GameTime></" + tag + ">";
}

}  // namespace

std::array<int64_t, timer::kSplitCount> SplitMilliseconds(const timer::Splits& splits) {
  std::array<int64_t, timer::kSplitCount> ms{};
  // Floor never rounds up to a time not yet reached: 65.8509 s becomes 65850.
  for (size_t i = 0; i < ms.size(); ++i) ms[i] = int64_t(std::floor(splits.at[i] * 1000.0));
  return ms;
}

std::string LiveSplitRun(const std::array<int64_t, timer::kSplitCount>& splitsMs,
                         const std::string& category) {
  std::string lss =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Run version=\"1.7.0\">\n"
      "  <GameIcon />\n"
      "  <GameName>" +
      std::string(kGameName) +
      "</GameName>\n"
      "  <CategoryName>" +
      category +
      "</CategoryName>\n"
      "  <Metadata><Run id=\"\" /><Platform usesEmulator=\"False\"></Platform><Region></Region>"
      "<Variables /></Metadata>\n"
      "  <Offset>00:00:00</Offset>\n"
      "  <AttemptCount>0</AttemptCount>\n"
      "  <AttemptHistory />\n"
      "  <Segments>\n";
  // Splits are times since the run's start, while a best segment is the time since the split
  // before: 20000 and 50000 give segments of 20000 and 30000. Starting from zero makes the first
  // segment equal its split.
  int64_t before = 0;
  for (int32_t i = 0; i < timer::kSplitCount; ++i) {
    const int64_t at = splitsMs[size_t(i)];
    lss +=
        "    <Segment>\n"
        "      <Name>" +
        std::string(i + 1 == timer::kSplitCount ? "end" : timer::SplitName(timer::Split(i))) +
        "</Name>\n"
        "      <Icon />\n"
        "      <SplitTimes>" +
        Times("SplitTime", at, " name=\"Personal Best\"") +
        "</SplitTimes>\n"
        "      " +
        Times("BestSegmentTime", at - before) +
        "\n"
        "      <SegmentHistory />\n"
        "    </Segment>\n";
    before = at;
  }
  return lss + "  </Segments>\n  <AutoSplitterSettings />\n</Run>\n";
}

}  // namespace replay
