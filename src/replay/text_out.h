// Where the replay's lines go: a string, a C stream, a C++ stream, a sink of one's own, or
// nowhere. The page's build writes to strings and sinks only and so links no stream at all (the
// streams' locale machinery alone outweighs the game); the tools and tests hand their streams
// over as before.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace replay {

class TextOut {
 public:
  TextOut() = default;  // drops what it is given
  TextOut(std::string& text)  // NOLINT: a string takes the lines as a stream would
      : target_(&text), write_([](void* t, std::string_view s) {
          static_cast<std::string*>(t)->append(s.data(), s.size());
        }) {}
  TextOut(std::FILE* file)  // NOLINT
      : target_(file),
        write_([](void* t, std::string_view s) {
          std::fwrite(s.data(), 1, s.size(), static_cast<std::FILE*>(t));
        }),
        flush_([](void* t) { std::fflush(static_cast<std::FILE*>(t)); }),
        good_([](const void* t) {
          return std::ferror(static_cast<std::FILE*>(const_cast<void*>(t))) == 0;
        }) {}
  // Inline, so that only a program that hands over a stream links the stream's code.
  TextOut(std::ostream& stream)  // NOLINT
      : target_(&stream),
        write_([](void* t, std::string_view s) {
          static_cast<std::ostream*>(t)->write(s.data(), std::streamsize(s.size()));
        }),
        flush_([](void* t) { static_cast<std::ostream*>(t)->flush(); }),
        good_([](const void* t) { return static_cast<const std::ostream*>(t)->good(); }) {}

  // Any sink of one's own with Write(std::string_view), Flush() and Good().
  template <class Sink>
  static TextOut To(Sink* sink) {
    TextOut out;
    out.target_ = sink;
    out.write_ = [](void* t, std::string_view s) { static_cast<Sink*>(t)->Write(s); };
    out.flush_ = [](void* t) { static_cast<Sink*>(t)->Flush(); };
    out.good_ = [](const void* t) { return static_cast<const Sink*>(t)->Good(); };
    return out;
  }

  TextOut& operator<<(std::string_view s) {
    if (write_ != nullptr) write_(target_, s);
    return *this;
  }
  TextOut& operator<<(const char* s) { return *this << std::string_view(s); }
  TextOut& operator<<(const std::string& s) { return *this << std::string_view(s); }
  TextOut& operator<<(char c) { return *this << std::string_view(&c, 1); }
  // Integers in decimal, as a stream writes them by default.
  // (None of one byte: a stream writes those as characters.)
  template <class Int, std::enable_if_t<std::is_integral_v<Int> && (sizeof(Int) > 1), int> = 0>
  TextOut& operator<<(Int n) {
    return *this << std::to_string(n);
  }
  void flush() {
    if (flush_ != nullptr) flush_(target_);
  }
  bool good() const { return good_ == nullptr || good_(target_); }

 private:
  void* target_ = nullptr;
  void (*write_)(void*, std::string_view) = nullptr;
  void (*flush_)(void*) = nullptr;
  bool (*good_)(const void*) = nullptr;
};

}  // namespace replay
