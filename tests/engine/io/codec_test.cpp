/*
 * Checks the gzip, base64 and PNG codecs with round trips, known values and damaged input. Gzip
 * output is also read by the command line tool and the tool's output by GZip, so an error made
 * alike in both directions would still show; this needs a shell with gzip on its path. Test data
 * comes from fixed seeds, so a failure repeats. Failures must arrive as IoError, and many cases
 * also look for part of the message.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>

#include "engine/io/base64.h"
#include "engine/io/file.h"
#include "engine/io/gzip.h"
#include "engine/io/io_error.h"
#include "engine/io/png.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Text-like data with repeats (compresses) and noise (does not).
std::vector<uint8_t> SampleData(size_t size, uint32_t seed) {
  // The output of mt19937 is fixed by the C++ standard, so a seed gives the same sequence with
  // each standard library.
  std::mt19937 rng(seed);
  std::vector<uint8_t> data;
  const std::string words[] = {"soldier ", "vehicle ", "capture point ", "\n", "{\"x\": 1.5}"};
  while (data.size() < size) {
    // About one pass in four adds 16 noise bytes; the others add a word from the list.
    if (rng() % 4 == 0) {
      for (int i = 0; i < 16; ++i) data.push_back(static_cast<uint8_t>(rng()));
    } else {
      const auto& w = words[rng() % 5];
      data.insert(data.end(), w.begin(), w.end());
    }
  }
  // The last pass may overshoot, by up to 15 bytes when it adds noise, so the data is cut to the
  // exact size.
  data.resize(size);
  return data;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }  // temp paths hold no quotes

std::string ExpectMessage(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const IoError& e) {
    return e.what();
  }
  // ADD_FAILURE is used because FAIL returns from a void function only. The caller goes on with an
  // empty message, in which its own search then fails too.
  ADD_FAILURE() << "expected an IoError";
  return {};
}

TEST(GZipTest, OutputIsReadByTheGzipTool) {
  test::TempDir dir;
  auto data = SampleData(300000, 1);
  // Level 0 stores without compressing, 1 is fastest, 9 is smallest and -1 is zlib's default.
  for (int level : {0, 1, 9, -1}) {
    SCOPED_TRACE(level);
    File::WriteAllBytes(dir / "ours.gz", GZip::Compress(data, level));
    // The tool checks the CRC and length in the trailer, so exit code 0 already vouches for the
    // framing before the bytes are compared.
    ASSERT_EQ(std::system(("gzip -dc " + Quote(dir / "ours.gz") + " > " + Quote(dir / "out.bin")).c_str()), 0);
    EXPECT_EQ(File::ReadAllBytes(dir / "out.bin"), data);
  }
  // Empty input must still give a complete stream with header and trailer; zero bytes are not a
  // gzip stream, as a case further down shows.
  File::WriteAllBytes(dir / "empty.gz", GZip::Compress({}));
  ASSERT_EQ(std::system(("gzip -dc " + Quote(dir / "empty.gz") + " > " + Quote(dir / "empty.bin")).c_str()), 0);
  EXPECT_TRUE(File::ReadAllBytes(dir / "empty.bin").empty());
}

TEST(GZipTest, ReadsTheGzipToolsOutputIncludingSeveralMembers) {
  test::TempDir dir;
  auto a = SampleData(100000, 2), b = SampleData(5000, 3);
  File::WriteAllBytes(dir / "a.bin", a);
  File::WriteAllBytes(dir / "b.bin", b);
  ASSERT_EQ(std::system(("gzip -9 -c " + Quote(dir / "a.bin") + " > " + Quote(dir / "a.gz")).c_str()), 0);
  ASSERT_EQ(std::system(("gzip -1 -c " + Quote(dir / "b.bin") + " > " + Quote(dir / "b.gz")).c_str()), 0);
  auto gzA = File::ReadAllBytes(dir / "a.gz");
  EXPECT_EQ(GZip::Decompress(gzA, a.size()), a);  // a limit of exactly the size is enough

  // Gzip streams may simply be joined end to end. A reader that stops after the first member would
  // return a without b.
  auto both = gzA;
  auto gzB = File::ReadAllBytes(dir / "b.gz");
  both.insert(both.end(), gzB.begin(), gzB.end());
  auto expected = a;
  expected.insert(expected.end(), b.begin(), b.end());
  EXPECT_EQ(GZip::Decompress(both, 1 << 20), expected);
}

TEST(GZipTest, InflateBombStopsAtTheLimit) {
  // 1 GB of zeros, compressed chunk by chunk: only the few MB of gzip output are ever held.
  z_stream zs{};
  // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer in place of its
  // own.
  ASSERT_EQ(deflateInit2(&zs, 1, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<uint8_t> zeros(1 << 20, 0), bomb, buf(1 << 16);
  const int chunks = 1024;
  for (int i = 0; i < chunks; ++i) {
    zs.next_in = zeros.data();
    zs.avail_in = static_cast<uInt>(zeros.size());
    // Only the last chunk finishes the stream, which flushes what is pending and writes the
    // trailer.
    int flush = i + 1 == chunks ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means more may be waiting, so deflate is called again until it leaves
    // space. The input pointer is set outside this loop because zlib advances it itself.
    do {
      zs.next_out = buf.data();
      zs.avail_out = static_cast<uInt>(buf.size());
      deflate(&zs, flush);
      bomb.insert(bomb.end(), buf.data(), buf.data() + (buf.size() - zs.avail_out));
    } while (zs.avail_out == 0);
  }
  EXPECT_EQ(zs.total_in, 1ull << 30);
  deflateEnd(&zs);
  ASSERT_LT(bomb.size(), 8u << 20);  // level 1: faster to build, still a ratio above 200

  // The limit is 16777216 bytes and the stream inflates to 64 times that.
  std::string message = ExpectMessage([&] { GZip::Decompress(bomb, 16 << 20); });
  EXPECT_NE(message.find("exceeds the limit of 16777216 bytes"), std::string::npos) << message;
}

TEST(GZipTest, CorruptAndTruncatedStreamsAreErrors) {
  auto data = SampleData(20000, 4);
  auto gz = GZip::Compress(data);
  EXPECT_EQ(GZip::Decompress(gz, data.size()), data);
  // One byte below the true size is refused although the stream is sound.
  EXPECT_THROW(GZip::Decompress(gz, data.size() - 1), IoError);

  auto badCrc = gz;
  // The trailer is 8 bytes, the CRC followed by the length, so the sixth byte from the end lies in
  // the CRC and the last byte in the length.
  badCrc.at(badCrc.size() - 6) ^= 0xFF;  // inside the CRC-32 of the trailer
  auto badSize = gz;
  badSize.at(badSize.size() - 1) ^= 0x01;  // the length in the trailer
  auto badBody = gz;
  badBody.at(gz.size() / 2) ^= 0x55;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // Ten bytes are just the fixed gzip header, and cutting 3 bytes leaves 5 of the trailer's 8.
  // Damage in the body may surface in more than one way, so that case matches only the start of
  // the message.
  const Case cases[] = {
      {"not gzip", Bytes("plain text, not compressed"), "not a gzip stream"},
      {"empty", {}, "not a gzip stream"},
      {"header only", std::vector<uint8_t>(gz.begin(), gz.begin() + 10), "truncated"},
      {"cut in the middle", std::vector<uint8_t>(gz.begin(), gz.begin() + gz.size() / 2), "truncated"},
      {"cut in the trailer", std::vector<uint8_t>(gz.begin(), gz.end() - 3), "truncated"},
      {"bad checksum", badCrc, "corrupt"},
      {"bad length", badSize, "corrupt"},
      {"bad body", badBody, "GZip decompress"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message = ExpectMessage([&] { GZip::Decompress(c.bytes, 1 << 20); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(Base64Test, KnownVectorsAndRoundTrip) {
  // Lengths 0 to 6 cover each remainder modulo 3: one byte left over gives two padding signs, two
  // give one, none gives none.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
  }
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(255 - i));
  // The lengths are 0, 37, 74 and so on up to 222. As 37 leaves 1 when divided by 3, they also
  // cycle through the padding forms.
  for (size_t n = 0; n <= all.size(); n += 37) {
    std::vector<uint8_t> part(all.begin(), all.begin() + n);
    EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
  }
  // These bits split into 62, 63 and 60, which reaches the last two symbols of the alphabet, '+'
  // and '/'.
  EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64Test, BadInputIsAnError) {
  // "Zm 9" has four characters counting the space, so it passes the length check and fails on the
  // alphabet. In "Zh==" the h stands for 33, binary 100001, whose low four bits belong to no byte
  // and must be zero; "Zg==", with 32, is the valid form.
  const std::pair<const char*, const char*> cases[] = {
      {"Zm9", "not a multiple of 4"},
      {"Zm9v!A==", "outside the alphabet at offset 4"},
      {"Zm 9", "outside the alphabet at offset 2"},
      {"Zm-_", "outside the alphabet at offset 2"},  // the URL-safe alphabet is another encoding
      {"Zg=a", "misplaced padding at offset 2"},
      {"====", "misplaced padding at offset 0"},
      {"Zg==Zg==", "misplaced padding at offset 2"},
      {"Zh==", "padding bits that are not zero"},
      {"Zm9=", "padding bits that are not zero"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    std::string got = ExpectMessage([&] { Base64::Decode(text); });
    EXPECT_NE(got.find(message), std::string::npos) << got;
  }
}

TEST(PngTest, RoundTripsEveryChannelCount) {
  std::mt19937 rng(5);
  for (int channels = 1; channels <= 4; ++channels) {
    SCOPED_TRACE(channels);
    // The sides differ, so swapped width and height would be noticed.
    PngImage image{7, 5, channels, {}};
    for (int i = 0; i < 7 * 5 * channels; ++i) image.pixels.push_back(static_cast<uint8_t>(rng()));
    auto png = Png::Encode(image);
    // A channel argument of 0 keeps the count stored in the image; the default, used further down,
    // expands to RGBA.
    PngImage back = Png::Decode(png, 0);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.channels, channels);
    EXPECT_EQ(back.pixels, image.pixels);
  }
  // RGB decoded as RGBA gets an opaque alpha.
  PngImage rgb{2, 1, 3, {10, 20, 30, 40, 50, 60}};
  EXPECT_EQ(Png::Decode(Png::Encode(rgb)).pixels, (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(PngTest, BadInputIsAnError) {
  PngImage image{64, 64, 4, std::vector<uint8_t>(64 * 64 * 4, 0x80)};
  auto png = Png::Encode(image);
  EXPECT_NE(ExpectMessage([&] { Png::Decode(Bytes("GIF89a not a png")); }).find("not a PNG"), std::string::npos);
  EXPECT_THROW(Png::Decode(std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)), IoError);
  // The image has 4096 pixels against a limit of 1000.
  EXPECT_NE(ExpectMessage([&] { Png::Decode(png, 4, 1000); }).find("64 x 64 exceeds the limit of 1000 pixels"),
            std::string::npos);
  // A 4 x 4 image with 4 channels needs 64 bytes but gets 10. The next line tries a width of zero.
  EXPECT_THROW(Png::Encode(PngImage{4, 4, 4, std::vector<uint8_t>(10)}), IoError);
  EXPECT_THROW(Png::Encode(PngImage{0, 4, 4, {}}), IoError);
}

}  // namespace
}  // namespace fp
