// PNG files: reading any colour type as RGBA, writing, and refusing bad files with one line.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_engine.h"
#include "test_files.h"

namespace engine_test {
namespace {

using olc::Pixel;
using test_files::BytesReadSoFar;
namespace fs = std::filesystem;

// Writes PNG files into a temporary folder of the test's own, reads them back through olc::Sprite,
// and compares pixels, return codes and stderr. Good files come from olc::SavePng or straight from
// libpng; bad ones are cut from a good file, altered in place or put together byte by byte with
// Chunk. SetUp makes the folder before a test body and TearDown removes it after. The count of
// pixels held by sprites outlives a single sprite, so the budget test checks that it starts and
// ends at zero.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "olc_image_XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in place, so it needs a writable buffer and
    // the X have to come last. A failure here keeps the test body from running, and dir is set
    // only after success.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // With an error_code remove_all reports a failed removal here instead of throwing, so clean-up
    // cannot fail a test. It removes a symbolic link itself and not what the link points to.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Binary mode and an explicit length write the bytes exactly as given, zero bytes included.
  void WriteBytes(const std::string& path, const std::string& bytes) const {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  // A file that cannot be opened gives an empty string and no error, so a caller that cuts pieces
  // out of the result should check its size first.
  std::string ReadBytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir;
};

// The CRC that PNG chunks carry, worked out bit by bit from the low end. The register starts as
// all ones and is inverted at the end, so no input at all gives 0.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  // Read as unsigned char, because a negative char would be sign-extended and disturb the upper 24
  // bits of the register.
  for (unsigned char c : bytes) {
    crc ^= c;
    // 0u - 1u is all ones and 0u - 0u is zero, so the polynomial is mixed in only when the bit
    // shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// PNG stores its numbers with the highest byte first: 100000 is 0x000186A0 and becomes the bytes
// 00 01 86 A0.
std::string BigEndian(uint32_t v) {
  return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The length counts the data alone, while the CRC covers type and data. With no data the chunk
// still takes 12 bytes: length, type and CRC at four each.
std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(uint32_t(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A well-formed start of an 8-bit RGBA PNG whose header announces w x h, with a token IDAT.
std::string PngClaiming(uint32_t w, uint32_t h) {
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  // The explicit length 5 is needed because a string built from a plain literal would stop at its
  // first zero byte. Together with the two four-byte sides it makes the 13 bytes that an IHDR
  // holds.
  const std::string ihdr = BigEndian(w) + BigEndian(h) + std::string("\x08\x06\x00\x00\x00", 5);
  const std::string idat("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10);
  return signature + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) + Chunk("IEND", "");
}

// Gives a fixed picture in row order whose channels vary with the position, wrapping modulo 256.
// Alpha runs through 255, 0 and 128, so pixels such as (1, 0), which is (37, 7, 0, 0), have a
// colour under zero alpha; a writer or reader that cleared it would be noticed.
std::vector<Pixel> TestPattern(int32_t w, int32_t h) {
  std::vector<Pixel> p;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      p.emplace_back(uint8_t(x * 37 + y), uint8_t(y * 53 + 7), uint8_t(x * y),
                     uint8_t((x + y) % 3 == 0   ? 255
                             : (x + y) % 3 == 1 ? 0
                                                : 128));
    }
  }
  return p;
}

TEST_F(ImageTest, SavedPngReadsBackPixelForPixel) {
  // Unequal sides make a mix-up of rows and columns show.
  const std::vector<Pixel> pattern = TestPattern(13, 7);
  ASSERT_EQ(olc::SavePng(Path("round.png"), 13, 7, pattern.data()), olc::OK);
  olc::Sprite s;
  ASSERT_EQ(s.LoadFromFile(Path("round.png")), olc::OK);
  ASSERT_EQ(s.width, 13);
  ASSERT_EQ(s.height, 7);
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 13; ++x) {
      ASSERT_EQ(s.GetPixel(x, y), pattern[size_t(y * 13 + x)]) << "at (" << x << ", " << y << ")";
    }
  }
  const olc::Sprite fromConstructor(Path("round.png"));
  EXPECT_EQ(fromConstructor.pColData.size(), pattern.size());
}

// libpng writes the files itself, so the reader is tested on colour types independently of
// olc::SavePng. In the palette case the samples 2, 0, 1 are indices into three RGB entries: index
// 2 picks (7, 8, 9), the first expected pixel.
TEST_F(ImageTest, OtherColourTypesReadAsRgba) {
  struct Case {
    const char* name;
    uint32_t format;
    std::vector<uint8_t> data;      // the file's samples, row-major
    std::vector<uint8_t> colormap;  // for palette images, entries in `format` without the flag
    uint32_t entries;
    std::vector<Pixel> expected;  // 3 x 1 pixels
  };
  const Case cases[] = {
      {"greyscale",
       PNG_FORMAT_GRAY,
       {0, 128, 255},
       {},
       0,
       {Pixel(0, 0, 0), Pixel(128, 128, 128), Pixel(255, 255, 255)}},
      {"greyscale with alpha",
       PNG_FORMAT_GA,
       {10, 255, 200, 0, 90, 128},
       {},
       0,
       {Pixel(10, 10, 10, 255), Pixel(200, 200, 200, 0), Pixel(90, 90, 90, 128)}},
      {"RGB",
       PNG_FORMAT_RGB,
       {1, 2, 3, 4, 5, 6, 250, 251, 252},
       {},
       0,
       {Pixel(1, 2, 3), Pixel(4, 5, 6), Pixel(250, 251, 252)}},
      {"palette",
       PNG_FORMAT_RGB_COLORMAP,
       {2, 0, 1},
       {200, 10, 20, 30, 40, 50, 7, 8, 9},
       3,
       {Pixel(7, 8, 9), Pixel(200, 10, 20), Pixel(30, 40, 50)}},
      {"palette with transparency",
       PNG_FORMAT_RGBA_COLORMAP,
       {1, 0, 1},
       {61, 36, 10, 255, 0, 0, 0, 0},
       2,
       {Pixel(0, 0, 0, 0), Pixel(61, 36, 10, 255), Pixel(0, 0, 0, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    png_image image;
    // libpng expects the structure to be zeroed, with only the version and the picture's
    // description filled in, before its first use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 1;
    image.format = c.format;
    image.colormap_entries = c.entries;
    const std::string path = Path(std::string(c.name) + ".png");
    // The first 0 leaves the samples at their own depth, and the second, the row stride, says that
    // rows follow one another without gaps. A result of zero means failure, with the reason in
    // image.message.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, c.data.data(), 0,
                                        c.colormap.empty() ? nullptr : c.colormap.data()))
        << image.message;
    png_image_free(&image);

    olc::Sprite s;
    ASSERT_EQ(s.LoadFromFile(path), olc::OK);
    ASSERT_EQ(s.width, 3);
    ASSERT_EQ(s.height, 1);
    for (int32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(s.GetPixel(x, 0), c.expected[size_t(x)]) << "pixel " << x;
    }
  }
}

TEST_F(ImageTest, SixteenBitExtremesReadAsEightBit) {
  // Only the extremes are used, since 0 and 65535 become 0 and 255 whatever curve lies between
  // linear and 8-bit values. The second pixel has alpha 0, so just its alpha is compared below.
  const uint16_t samples[] = {0, 65535, 0, 65535, 65535, 0, 65535, 0};  // linear RGBA
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
  const std::string path = Path("wide.png");
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, samples, 0, nullptr))
      << image.message;
  png_image_free(&image);
  olc::Sprite s(path);
  ASSERT_EQ(s.width, 2);
  EXPECT_EQ(s.GetPixel(0, 0), Pixel(0, 255, 0, 255));
  EXPECT_EQ(s.GetPixel(1, 0).a, 0);
}

struct BadFile {
  const char* name;
  // NO_FILE is for a path that leads to nothing; a file or folder that is there but gives no
  // picture is FAIL.
  olc::rcode expected;
  const char* reason;  // part of the message's reason
};

TEST_F(ImageTest, BadFilesGiveAnEmptySpriteAndOneLineNamingFileAndReason) {
  const std::vector<Pixel> pattern = TestPattern(40, 30);
  ASSERT_EQ(olc::SavePng(Path("good.png"), 40, 30, pattern.data()), olc::OK);
  const std::string good = ReadBytes(Path("good.png"));
  // The cuts below take fixed offsets from these bytes, so a short or unread file has to end the
  // test here.
  ASSERT_GT(good.size(), 100u);

  WriteBytes(Path("empty.png"), "");
  WriteBytes(Path("truncated.png"), good.substr(0, good.size() / 2));
  // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk: 4 for the length, 4 for the
  // type, 13 of data and 4 for the CRC.
  WriteBytes(Path("header-only.png"), good.substr(0, 33));
  std::string noise;
  uint32_t state = 12345;
  // The fixed seed gives the same bytes in each run. The unsigned product may wrap, and the top
  // byte of the state is taken.
  for (int i = 0; i < 512; ++i) noise += char((state = state * 1103515245u + 12345u) >> 24);
  WriteBytes(Path("noise.png"), noise);
  std::string corrupt = good;
  // XOR with a value other than zero changes the byte whatever it was, while the file keeps its
  // length.
  corrupt[good.size() / 2] = char(corrupt[good.size() / 2] ^ 0x5A);
  WriteBytes(Path("corrupt.png"), corrupt);
  // These sides mean 10000000000 pixels, claimed by a file of a few dozen bytes. The expected
  // message repeats them, so the refusal has to rest on the header and not on a failed allocation.
  WriteBytes(Path("huge.png"), PngClaiming(100000, 100000));
  // 8193 is one more than the side that LargestAcceptedSideLoads loads; width and height go over
  // the limit in separate files, so both checks are covered.
  WriteBytes(Path("wide.png"), PngClaiming(8193, 1));
  WriteBytes(Path("tall.png"), PngClaiming(1, 8193));
  fs::create_directory(Path("folder.png"));
  // Reading the process's own memory file at offset 0 fails with EIO.
  fs::create_symlink("/proc/self/mem", Path("unreadable.png"));
  // A tiny file whose text chunk claims 1.7 GB: nothing may be allocated for it.
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  // The bytes from 8 to 32 are the good file's IHDR, so reading gets as far as the text chunk.
  // Only the seven letters of \"Comment\" follow its claim of 1700000000 bytes.
  WriteBytes(Path("text-claim.png"),
             signature + good.substr(8, 25) + BigEndian(1700000000u) + "tEXt" + "Comment");

  const BadFile cases[] = {
      {"missing.png", olc::NO_FILE, "No such file"},
      {"no-such-folder/x.png", olc::NO_FILE, "No such file"},
      {"empty.png", olc::FAIL, ""},
      {"truncated.png", olc::FAIL, ""},
      {"header-only.png", olc::FAIL, ""},
      {"noise.png", olc::FAIL, ""},
      {"corrupt.png", olc::FAIL, ""},
      {"folder.png", olc::FAIL, "is a directory"},
      {"unreadable.png", olc::FAIL, "Input/output error"},
      {"huge.png", olc::FAIL, "100000 x 100000"},
      {"wide.png", olc::FAIL, "8193 x 1"},
      {"tall.png", olc::FAIL, "1 x 8193"},
      {"text-claim.png", olc::FAIL, "past the end of the file"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    olc::Sprite s;
    ASSERT_EQ(s.LoadFromFile(Path("good.png")), olc::OK);  // a loaded sprite becomes empty

    ::testing::internal::CaptureStderr();
    const olc::rcode got = s.LoadFromFile(path);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    EXPECT_TRUE(s.pColData.empty());
    // An empty sprite answers with BLANK; there is no pixel (0, 0) to read.
    EXPECT_EQ(s.GetPixel(0, 0), olc::BLANK);
    const std::string head = "olc::Sprite: cannot load \"" + path + "\": ";
    // rfind with position 0 can match only at the very start, so it tests for a prefix.
    EXPECT_EQ(err.rfind(head, 0), 0u) << "stderr: " << err;
    // Has to come before the next check: with no output, find gives npos and size() - 1 wraps to
    // the same value, so the two would compare equal.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "exactly one line; stderr: " << err;
    // The 1 is the newline, so at least one character of reason stands between the head and the
    // end of the line.
    EXPECT_GT(err.size(), head.size() + 1) << "a reason is given; stderr: " << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << "stderr: " << err;
  }
}

TEST_F(ImageTest, AFileThatIsNoPngIsReadNoFurtherThanItsFirstBytes) {
  constexpr uint64_t kFileBytes = uint64_t(200) << 20;  // under the largest file an image may be
  const std::string path = Path("not-a-png.png");
  WriteBytes(path, "GIF89a");
  fs::resize_file(path, kFileBytes);  // sparse: takes no disk
  ::testing::internal::CaptureStderr();
  const uint64_t before = BytesReadSoFar();
  olc::Sprite s;
  const olc::rcode got = s.LoadFromFile(path);
  // The counter keeps running, so only the difference across the load says what this file cost.
  // The limit of 65536 bytes leaves room for a buffered first read, yet is far below the file's
  // 209715200.
  const uint64_t read = BytesReadSoFar() - before;
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(got, olc::FAIL);
  EXPECT_NE(err.find("not a PNG image"), std::string::npos) << err;
  EXPECT_LT(read, uint64_t(1) << 16) << "bytes read for a " << kFileBytes << "-byte file";
}

// A folder of large pictures: they load until the budget for all of them is spent; the next is
// refused from its header with one line, and loads once a sprite gives its pixels back.
TEST_F(ImageTest, PicturesTogetherStayWithinOnePixelBudget) {
  constexpr int32_t kSide = 4096;  // pixels: four such pictures spend the budget exactly
  constexpr uint64_t kPicture = uint64_t(kSide) * kSide;
  // The steps below count in whole pictures of 16777216 pixels, four of which make 67108864. With
  // another budget their expectations would mean nothing, so the test stops here.
  ASSERT_EQ(olc::kPicturePixelBudget, 4 * kPicture);
  ASSERT_EQ(olc::PicturePixelsHeld(), 0u);
  const fs::path folder = dir / "large";
  fs::create_directory(folder);
  {
    // The block ends this sprite once the file is written; held any longer, its pixels would take
    // room that the four loads below need.
    olc::Sprite big(kSide, kSide);
    for (olc::Pixel& p : big.pColData) p = Pixel(40, 90, 200);
    ASSERT_EQ(olc::SavePng((folder / "0.png").string(), big), olc::OK);
  }
  for (int i = 1; i < 6; ++i)
    fs::copy_file(folder / "0.png", folder / (std::to_string(i) + ".png"));
  // A picture of one pixel shows that the budget is exact: with all of it held, even this one is
  // refused.
  const Pixel one[] = {Pixel(1, 2, 3)};
  ASSERT_EQ(olc::SavePng((folder / "small.png").string(), 1, 1, one), olc::OK);
  const auto file = [&](const std::string& name) { return (folder / name).string(); };

  // Loads name into s; expects the result and, when refused, one line naming it and the budget.
  const auto load = [&](olc::Sprite& s, const std::string& name, olc::rcode want) {
    SCOPED_TRACE(name + ", with " + std::to_string(olc::PicturePixelsHeld()) + " pixels held");
    ::testing::internal::CaptureStderr();
    const olc::rcode got = s.LoadFromFile(file(name));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, want) << err;
    if (want == olc::OK) {
      // A load that succeeds has to be silent as well.
      EXPECT_EQ(err, "");
      return;
    }
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    EXPECT_TRUE(s.pColData.empty());
    EXPECT_EQ(err.rfind("olc::Sprite: cannot load \"" + file(name) + "\": ", 0), 0u) << err;
    EXPECT_NE(err.find("budget"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  };

  std::vector<olc::Sprite> held(4);
  for (int i = 0; i < 4; ++i) load(held[size_t(i)], std::to_string(i) + ".png", olc::OK);
  EXPECT_EQ(olc::PicturePixelsHeld(), olc::kPicturePixelBudget);
  olc::Sprite late;
  load(late, "4.png", olc::FAIL);
  load(late, "small.png", olc::FAIL);
  EXPECT_EQ(olc::PicturePixelsHeld(), olc::kPicturePixelBudget) << "a refusal takes nothing";

  // Loading again into a sprite that holds a picture gives its share back first.
  load(held[0], "5.png", olc::OK);
  // Assigning an empty sprite gives up the old picture: four shares become three, and the load
  // into late brings them back to four.
  held[1] = olc::Sprite();
  EXPECT_EQ(olc::PicturePixelsHeld(), 3 * kPicture);
  load(late, "4.png", olc::OK);
  EXPECT_EQ(late.GetPixel(kSide - 1, kSide - 1), Pixel(40, 90, 200));

  {
    held.pop_back();          // gives 16 Mpx back
    olc::Sprite copy = late;  // holds them again
    EXPECT_EQ(olc::PicturePixelsHeld(), olc::kPicturePixelBudget);
    // Refused while copy is alive. The block then ends copy, leaving three pictures, so the same
    // file loads after it.
    olc::Sprite small;
    load(small, "small.png", olc::FAIL);
  }
  olc::Sprite small;
  load(small, "small.png", olc::OK);
  // Drops the sprites still holding pixels, so the last check shows that nothing stays counted
  // after copies, assignments and refusals.
  held.clear();
  late = olc::Sprite();
  small = olc::Sprite();
  EXPECT_EQ(olc::PicturePixelsHeld(), 0u);
}

TEST_F(ImageTest, TextChunksDoNotChangeThePixels) {
  const std::vector<Pixel> pattern = TestPattern(9, 5);
  ASSERT_EQ(olc::SavePng(Path("plain.png"), 9, 5, pattern.data()), olc::OK);
  std::string withText = ReadBytes(Path("plain.png"));
  // Offset 33 is the end of the IHDR chunk, so the text goes between two whole chunks. The length
  // 8 keeps the zero byte that parts the keyword from its text, and Chunk supplies a matching
  // length and CRC, so the file stays valid.
  withText.insert(33, Chunk("tEXt", std::string("Comment\0", 8) + "un texte"));
  WriteBytes(Path("with-text.png"), withText);

  const olc::Sprite s(Path("with-text.png"));
  ASSERT_EQ(s.width, 9);
  ASSERT_EQ(s.height, 5);
  EXPECT_EQ(s.pColData, pattern);
}

TEST_F(ImageTest, LargestAcceptedSideLoads) {
  // One row keeps the picture at 8192 pixels while its width is at the limit.
  std::vector<Pixel> row(8192, Pixel(1, 2, 3));
  ASSERT_EQ(olc::SavePng(Path("long.png"), 8192, 1, row.data()), olc::OK);
  olc::Sprite s(Path("long.png"));
  EXPECT_EQ(s.width, 8192);
  EXPECT_EQ(s.height, 1);
  EXPECT_EQ(s.GetPixel(8191, 0), Pixel(1, 2, 3));
}

TEST_F(ImageTest, SavePngRefusesWhatItCannotWrite) {
  // A valid pixel, so that in the first two cases only the path or the width is at fault.
  const Pixel one[] = {Pixel(1, 2, 3)};
  const struct {
    const char* name;
    std::string path;
    int32_t w, h;
    const Pixel* data;
  } cases[] = {
      {"no such folder", Path("missing/out.png"), 1, 1, one},
      {"zero width", Path("zero.png"), 0, 1, one},
      {"null data", Path("null.png"), 1, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(olc::SavePng(c.path, c.w, c.h, c.data), olc::FAIL);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("olc::SavePng: cannot write \"" + c.path + "\": ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
}

TEST_F(ImageTest, HeadlessWritesScreenAndPicture) {
  TestEngine engine;
  ASSERT_EQ(engine.Construct(4, 3, 2, 2), olc::OK);
  engine.update = [&](float) {
    engine.Draw(1, 2, Pixel(10, 20, 30));
    return true;
  };
  olc::Headless h(engine);
  h.Step(0.01f);
  ASSERT_EQ(h.WriteScreenPng(Path("screen.png")), olc::OK);
  ASSERT_EQ(h.WritePicturePng(Path("picture.png")), olc::OK);
  const olc::Sprite screen(Path("screen.png"));
  const olc::Sprite picture(Path("picture.png"));
  ASSERT_EQ(screen.width, 4);
  ASSERT_EQ(picture.width, 8);
  ASSERT_EQ(picture.height, 6);
  EXPECT_EQ(screen.GetPixel(1, 2), Pixel(10, 20, 30));
  // Screen pixel (1, 2) covers window columns 2 to 3 and rows 4 to 5 at pixel size 2. (3, 5) is
  // the last corner of that block, and (4, 5) already belongs to the screen pixel to its right.
  EXPECT_EQ(picture.GetPixel(3, 5), Pixel(10, 20, 30));
  EXPECT_EQ(picture.GetPixel(4, 5), olc::BLACK);
}

}  // namespace
}  // namespace engine_test
