// Submissions per address in the last minute, in this process.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace board {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  // At most perMinute submissions from one address in any 60 s; 0 for no limit.
  explicit RateLimit(int32_t perMinute) : perMinute_(perMinute) {}
  // Counts one from the address; false when it would pass the limit (then it is not counted).
  bool Take(const std::string& address, Clock::time_point now = Clock::now());

 private:
  int32_t perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> recent_;
  Clock::time_point lastSweep_{};
};

}  // namespace board
