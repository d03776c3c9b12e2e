// The frame-persistent timers of the state record: each one adds the frame's length and is read
// in one of two ways, always with a strict comparison.
#pragma once

// A periodic timer: true when it has passed its period, which is then taken off so that the
// remainder counts towards the next one. At most once per call: a long frame leaves the rest for
// the following frames.
inline bool PeriodPassed(float& fTimer, float fElapsedTime, float fPeriod) {
  fTimer += fElapsedTime;
  if (!(fTimer > fPeriod)) return false;
  fTimer -= fPeriod;
  return true;
}

// A timer that counts how long something has lasted: true once it is past fAtLeast. Whoever
// ends the thing sets the timer back to 0.
inline bool LastedLongerThan(float& fTimer, float fElapsedTime, float fAtLeast) {
  fTimer += fElapsedTime;
  return fTimer > fAtLeast;
}
