// The save and the settings are read a whole line at a time: every line ends in '\n', so a file
// cut short in writing shows as a last line without one.
#pragma once

#include <string>
#include <string_view>

class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  bool Done() const { return at_ >= text_.size(); }

  // The next line without its '\n'; false, with why "line N is cut short", when it has none.
  bool Next(std::string_view* line, std::string* why) {
    ++number_;
    const size_t nl = text_.find('\n', at_);
    if (nl == std::string_view::npos) {
      *why = At() + " is cut short";
      return false;
    }
    *line = text_.substr(at_, nl - at_);
    at_ = nl + 1;
    return true;
  }

  // The line last read, counted from 1.
  int Number() const { return number_; }
  // "line N", as the one line that refuses a file names it.
  std::string At() const { return "line " + std::to_string(number_); }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 0;
};
