#include "board/rate_limit.h"

namespace board {

namespace {
constexpr std::chrono::seconds kWindow{60};
}

bool RateLimit::Take(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  // Addresses quiet for a minute are dropped now and then, so that the map stays small.
  if (now - lastSweep_ > kWindow) {
    for (auto it = recent_.begin(); it != recent_.end();) {
      it = (it->second.empty() || now - it->second.back() >= kWindow) ? recent_.erase(it)
                                                                      : std::next(it);
    }
    lastSweep_ = now;
  }
  std::deque<Clock::time_point>& times = recent_[address];
  while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
  if (times.size() >= size_t(perMinute_)) return false;
  times.push_back(now);
  return true;
}

}  // namespace board
