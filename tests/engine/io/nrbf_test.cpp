/*
 * Checks NrbfReader and NrbfWriter against byte streams made by hand. COVER_CACHE and ENTRIES hold
 * the same two-entry graph, once as bytes and once as values, so reading is compared with ENTRIES
 * and writing, through BuildCoverCache, with the bytes. The stream is then cut short and altered,
 * and small streams with one wrong count, id or code go through ReadError for their message.
 * Streams too large to spell out are put together with ArrayStream, PutI32 and PutString. The last
 * tests send a graph through writer and reader, and give the writer documents it must refuse.
 */
#include <gtest/gtest.h>

#include "engine/io/io_error.h"
#include "engine/io/nrbf.h"

namespace fp {
namespace {

using Bytes = std::vector<uint8_t>;

// Joins the parts in order with nothing between them, so length prefixes have to be given by hand.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Adds no length prefix: 0x08 stands by hand before the eight letters of "GameCode". A changed
// name needs a changed prefix.
Bytes Ascii(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A cover-point cache of two entries, written byte by byte from the format description:
// little-endian integers, strings as a 7-bit length prefix and UTF-8 bytes.
const Bytes COVER_CACHE = Concat({
    // SerializationHeaderRecord: RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0.
    {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    // BinaryLibrary: LibraryId 2, LibraryName "GameCode".
    {0x0C, 0x02, 0x00, 0x00, 0x00, 0x08}, Ascii("GameCode"),
    // ClassWithMembersAndTypes: ObjectId 1, Name "CoverPointList", MemberCount 1, "entries".
    {0x05, 0x01, 0x00, 0x00, 0x00, 0x0E}, Ascii("CoverPointList"), {0x01, 0x00, 0x00, 0x00, 0x07}, Ascii("entries"),
    // BinaryTypeEnum Class; ClassTypeInfo "CoverPointList+Entry[]" in library 2; LibraryId 2.
    {0x04, 0x16}, Ascii("CoverPointList+Entry[]"), {0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},
    // The member's value: MemberReference to object 3.
    {0x09, 0x03, 0x00, 0x00, 0x00},
    // BinaryArray: ObjectId 3, Single, Rank 1, Lengths [2], Class "CoverPointList+Entry" of library 2.
    {0x07, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x14},
    Ascii("CoverPointList+Entry"), {0x02, 0x00, 0x00, 0x00},
    // Elements: MemberReference 4, MemberReference 5.
    {0x09, 0x04, 0x00, 0x00, 0x00, 0x09, 0x05, 0x00, 0x00, 0x00},
    // ClassWithMembersAndTypes: ObjectId 4, "CoverPointList+Entry", 9 members.
    {0x05, 0x04, 0x00, 0x00, 0x00, 0x14}, Ascii("CoverPointList+Entry"), {0x09, 0x00, 0x00, 0x00},
    {0x02}, Ascii("px"), {0x02}, Ascii("py"), {0x02}, Ascii("pz"), {0x02}, Ascii("qx"), {0x02}, Ascii("qy"),
    {0x02}, Ascii("qz"), {0x02}, Ascii("qw"), {0x04}, Ascii("type"), {0x08}, Ascii("coverage"),
    // BinaryTypeEnums: seven Primitive, Class, Primitive.
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00},
    // AdditionalInfos: Single x7, ClassTypeInfo "CoverPoint+Type" of library 2, Byte. LibraryId 2.
    {0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0F}, Ascii("CoverPoint+Type"), {0x02, 0x00, 0x00, 0x00},
    {0x02, 0x02, 0x00, 0x00, 0x00},
    // px 1.0, py 2.0, pz -1.0, qx 0, qy 0, qz 0, qw 1.0.
    {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F},
    // type: an inline ClassWithMembersAndTypes, ObjectId 6, "CoverPoint+Type", member "value__" Int32,
    // LibraryId 2, value 2.
    {0x05, 0x06, 0x00, 0x00, 0x00, 0x0F}, Ascii("CoverPoint+Type"), {0x01, 0x00, 0x00, 0x00, 0x07}, Ascii("value__"),
    {0x00, 0x08, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},
    // coverage 200.
    {0xC8},
    // ClassWithId: ObjectId 5, MetadataId 4 (the first entry's class).
    {0x01, 0x05, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00},
    // px 0.5, py 0, pz 3.0, qx 0, qy 0.5, qz 0, qw -0.5.
    {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBF},
    // type: ClassWithId ObjectId 7 of metadata 6, value 0; coverage 7.
    {0x01, 0x07, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x07},
    // MessageEnd.
    {0x0B},
});

// The expected values of one entry, in stream order: p is x, y, z and q is x, y, z, w.
struct Entry {
  float p[3];
  float q[4];
  int32_t type;
  uint8_t coverage;
};

// These must stay in step with the element bytes of COVER_CACHE. The floats have exact binary
// forms, such as 0.5 as 00 00 00 3F, so the tests can compare them without a tolerance.
const Entry ENTRIES[] = {
    {{1.0f, 2.0f, -1.0f}, {0, 0, 0, 1.0f}, 2, 200},
    {{0.5f, 0.0f, 3.0f}, {0, 0.5f, 0, -0.5f}, 0, 7},
};

// Builds the graph that COVER_CACHE encodes. The order of the Add calls is the member order in the
// bytes, so reordering them breaks the byte comparison.
NrbfDocument BuildCoverCache() {
  NrbfDocument doc;
  const std::string lib = "GameCode";
  doc.root = doc.NewClass("CoverPointList", lib);
  // The array is made from its element type, without brackets, while the member that holds it is
  // declared with the bracketed array name.
  NrbfObject* entries = doc.NewArray(NrbfType::Class("CoverPointList+Entry", lib));
  doc.root->Add("entries", NrbfType::Class("CoverPointList+Entry[]", lib), entries);
  const char* names[] = {"px", "py", "pz", "qx", "qy", "qz", "qw"};
  for (const auto& e : ENTRIES) {
    NrbfObject* entry = doc.NewClass("CoverPointList+Entry", lib);
    const float values[] = {e.p[0], e.p[1], e.p[2], e.q[0], e.q[1], e.q[2], e.q[3]};
    // names and values run in parallel, so both must list the seven floats in the same order.
    for (int i = 0; i < 7; ++i) entry->Add(names[i], NrbfType::Primitive(NrbfPrimitiveType::Single), values[i]);
    // Made with true as the third argument: the expected bytes hold this object's record inline,
    // while the entries, made without it, appear as references.
    NrbfObject* type = doc.NewClass("CoverPoint+Type", lib, true);
    type->Add("value__", NrbfType::Primitive(NrbfPrimitiveType::Int32), e.type);
    entry->Add("type", NrbfType::Class("CoverPoint+Type", lib), type);
    entry->Add("coverage", NrbfType::Primitive(NrbfPrimitiveType::Byte), e.coverage);
    entries->elements.push_back(entry);
  }
  return doc;
}

// Returns the message of the IoError that Read throws, or an empty string when the bytes read
// without error. Another kind of exception is not caught here and fails the calling test.
std::string ReadError(const Bytes& bytes, const NrbfReadLimits& limits = {}) {
  try {
    NrbfReader::Read(bytes, limits);
  } catch (const IoError& e) {
    return e.what();
  }
  return "";
}

TEST(NrbfTest, ReadsTheHandMadeCoverCache) {
  NrbfDocument doc = NrbfReader::Read(COVER_CACHE);
  ASSERT_NE(doc.root, nullptr);
  EXPECT_EQ(doc.root->className, "CoverPointList");
  EXPECT_EQ(doc.root->library, "GameCode");
  NrbfObject* entries = doc.root->Get<NrbfObject*>("entries");
  ASSERT_TRUE(entries->isArray);
  EXPECT_EQ(entries->elementType.className, "CoverPointList+Entry");
  // An ASSERT, because the loop below would index past the end of a shorter array.
  ASSERT_EQ(entries->elements.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Entry& want = ENTRIES[i];
    // The stream holds references 4 and 5 here and the objects later. The reader must have turned
    // each into a pointer, or std::get throws.
    NrbfObject* e = std::get<NrbfObject*>(entries->elements[i]);
    EXPECT_EQ(e->className, "CoverPointList+Entry");
    EXPECT_EQ(e->Get<float>("px"), want.p[0]);
    EXPECT_EQ(e->Get<float>("py"), want.p[1]);
    EXPECT_EQ(e->Get<float>("pz"), want.p[2]);
    EXPECT_EQ(e->Get<float>("qx"), want.q[0]);
    EXPECT_EQ(e->Get<float>("qy"), want.q[1]);
    EXPECT_EQ(e->Get<float>("qz"), want.q[2]);
    EXPECT_EQ(e->Get<float>("qw"), want.q[3]);
    // The second entry and its type are ClassWithId records that take their member names from
    // objects 4 and 6, so these lookups also check that class metadata is reused.
    NrbfObject* type = e->Get<NrbfObject*>("type");
    EXPECT_EQ(type->className, "CoverPoint+Type");
    EXPECT_EQ(type->Get<int32_t>("value__"), want.type);
    EXPECT_EQ(e->Get<uint8_t>("coverage"), want.coverage);
  }
  // Asking for the wrong type and asking for a missing name both throw; neither gives a default
  // value.
  EXPECT_THROW(doc.root->Get<int32_t>("entries"), IoError);
  EXPECT_THROW(doc.root->Get<float>("missing"), IoError);
}

TEST(NrbfTest, WriterProducesTheHandMadeBytes) {
  // Comparing whole streams also pins the writer's choices: the order of ids, with the library
  // taking 2, and the short ClassWithId form for a class already written.
  EXPECT_EQ(NrbfWriter::Write(BuildCoverCache()), COVER_CACHE);
}

TEST(NrbfTest, EveryTruncationIsAnError) {
  // n stops one short of the full size, so the longest cut lacks just the 0x0B of MessageEnd, and
  // a complete graph without its end marker must still fail. n = 0 is the empty stream.
  for (size_t n = 0; n < COVER_CACHE.size(); ++n) {
    Bytes cut(COVER_CACHE.begin(), COVER_CACHE.begin() + n);
    EXPECT_NE(ReadError(cut), "") << "a stream cut to " << n << " bytes read without error";
  }
}

TEST(NrbfTest, EverySingleByteCorruptionReadsOrFailsCleanly) {
  // Whatever one changed byte does, the reader either reads a graph or throws IoError.
  for (size_t i = 0; i < COVER_CACHE.size(); ++i) {
    // Values at the edges of what a byte can mean: as the top byte of a count, 0x7F makes it huge
    // and 0x80 or 0xFF makes it negative, while in a string prefix 0x80 says that another byte
    // follows.
    for (uint8_t v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      Bytes bad = COVER_CACHE;
      bad[i] = v;
      try {
        // The result is not checked, as some changes leave a readable stream. An exception other
        // than IoError escapes and fails the test.
        NrbfReader::Read(bad);
      } catch (const IoError&) {
      }
    }
  }
}

TEST(NrbfTest, CorruptCountsAndReferencesAreNamedErrors) {
  // A valid 17-byte header naming root id 1, shared by the cases that fail further on.
  const Bytes header = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    Bytes bytes;
    // A part of the expected text, which ties each case to its own reason for failing.
    const char* message;
  };
  // Integers are little-endian: FE FF FF FF is a length of -2 and 63 00 00 00 is id 99. The string
  // prefix FF FF 03 means 127 + 127 * 128 + 3 * 16384 = 65535 bytes, where one follows. The array
  // longer than the bytes asks for 16 Int32 values, 64 bytes, and has 4.
  const Case cases[] = {
      {"wrong version", {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x0B},
       "format version 2.0"},
      {"no header", {0x0B}, "does not start with a serialization header"},
      {"huge primitive array", Concat({header, {0x0F, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x08}}),
       "more than 1048576 values"},
      {"primitive array longer than the bytes",
       Concat({header, {0x0F, 0x01, 0, 0, 0, 0x10, 0, 0, 0, 0x08, 1, 2, 3, 4}}), "needs more bytes"},
      {"negative length", Concat({header, {0x10, 0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}}), "is negative"},
      {"null run past the array",
       Concat({header, {0x10, 0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x0D, 0x05, 0x0B}}), "overruns the array"},
      {"huge member count",
       Concat({header, {0x04, 0x01, 0, 0, 0, 0x01, 'C', 0xFF, 0xFF, 0xFF, 0x7F}}), "member count"},
      {"string longer than the bytes", Concat({header, {0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0x03, 'a'}}), "truncated"},
      {"string prefix too long", Concat({header, {0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}}),
       "longer than 5 bytes"},
      {"dangling reference",
       Concat({header, {0x10, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x09, 0x63, 0, 0, 0, 0x0B}}),
       "reference to object id 99"},
      {"unknown library",
       Concat({header, {0x03, 0x01, 0, 0, 0, 0x01, 'C', 0, 0, 0, 0, 0x05, 0, 0, 0, 0x0B}}), "library id 5"},
      {"unknown metadata", Concat({header, {0x01, 0x01, 0, 0, 0, 0x09, 0, 0, 0, 0x0B}}), "class metadata id 9"},
      {"duplicate id",
       Concat({header, {0x06, 0x01, 0, 0, 0, 0x01, 'a', 0x06, 0x01, 0, 0, 0, 0x01, 'b', 0x0B}}), "defined twice"},
      {"string root", Concat({header, {0x06, 0x01, 0, 0, 0, 0x01, 'a', 0x0B}}), "root object id 1"},
      {"unsupported record", Concat({header, {0x15}}), "record type 21"},
      {"bad primitive code", Concat({header, {0x0F, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x12}}), "primitive type code 18"},
      {"multi-dimensional",
       Concat({header, {0x07, 0x01, 0, 0, 0, 0x02, 0x02, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x02}}),
       "multi-dimensional"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message = ReadError(c.bytes);
    // A stream that reads without error gives an empty message, in which the text is not found, so
    // that fails the case too.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// A run of nulls costs the same few bytes whatever its count, so the input size cannot bound the
// array and the value limit has to.
TEST(NrbfTest, NullRunsCannotInflateBeyondTheLimit) {
  // An object array claiming 2^31 - 1 elements, all of them one 5-byte run of nulls.
  const Bytes bomb = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0,
                      0x10, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x0E, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B};
  EXPECT_NE(ReadError(bomb).find("more than 1048576 values"), std::string::npos);
  NrbfReadLimits roomy;
  // The limit is inclusive: E8 03 00 00 is 1000 elements, which read with maxValues 1000 and fail
  // with 999.
  roomy.maxValues = 1000;
  const Bytes small = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0,
                       0x10, 0x01, 0, 0, 0, 0xE8, 0x03, 0, 0, 0x0E, 0xE8, 0x03, 0, 0, 0x0B};
  NrbfDocument doc = NrbfReader::Read(small, roomy);
  EXPECT_EQ(doc.root->elements.size(), 1000u);
  roomy.maxValues = 999;
  EXPECT_NE(ReadError(small, roomy), "");
}

void PutI32(Bytes& b, int32_t v) {
  // Low byte first. The cast to uint32_t comes before the shift, so a negative value gives its
  // two's complement bytes: -2 becomes FE FF FF FF.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void PutString(Bytes& b, const std::string& s) {
  // The low seven bits go first, with 0x80 set while more follow: 300 becomes AC 02. The end is
  // tested after the push, so an empty string still gets its one zero byte.
  for (uint32_t n = static_cast<uint32_t>(s.size());; n >>= 7) {
    b.push_back(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
    if (n <= 0x7F) break;
  }
  b.insert(b.end(), s.begin(), s.end());
}

// A header with root 1, then an object array (id 1) of `length` elements.
Bytes ArrayStream(int32_t length) {
  // The stream is left open: the caller must append records that fill exactly length elements,
  // then the closing 0x0B.
  Bytes b = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x10};
  PutI32(b, 1);
  PutI32(b, length);
  return b;
}

TEST(NrbfTest, RepeatedTextIsBoundedByTheInputSize) {
  // One 256 KB string and 20,000 five-byte references to it: 5 GB of copies from 356 KB.
  {
    const int refs = 20000;
    // One more than the references, because the string record itself fills the first element.
    Bytes b = ArrayStream(refs + 1);
    b.push_back(0x06);
    PutI32(b, 2);
    PutString(b, std::string(256 << 10, 'a'));
    for (int i = 0; i < refs; ++i) {
      b.push_back(0x09);
      PutI32(b, 2);
    }
    b.push_back(0x0B);
    // The 20,001 elements are far below the limit on values, so a separate limit on text has to
    // stop this stream.
    EXPECT_NE(ReadError(b).find("bytes of text"), std::string::npos) << ReadError(b);
  }
  // A class whose member is named with 64 KB, and 10,000 ten-byte instances that repeat the name.
  {
    const int instances = 10000;
    Bytes b = ArrayStream(instances + 1);
    b.push_back(0x02);  // system class with members, untyped
    PutI32(b, 2);
    PutString(b, "Big");
    PutI32(b, 1);
    PutString(b, std::string(64 << 10, 'n'));
    // A null as the first instance's member value, which completes object 2 before later records
    // use it as metadata.
    b.push_back(0x0A);
    for (int i = 0; i < instances; ++i) {
      b.push_back(0x01);  // class with id, metadata of object 2
      // Ids start at 3, after the array's 1 and the class's 2, because an id defined twice is an
      // error of its own.
      PutI32(b, 3 + i);
      PutI32(b, 2);
      b.push_back(0x0A);
    }
    b.push_back(0x0B);
    // The member values are nulls, so the text that counts is the name: 10,000 times 65,536
    // characters, about 655 MB from some 165 KB.
    EXPECT_NE(ReadError(b).find("bytes of text"), std::string::npos) << ReadError(b);
  }
  // The same shapes at a sane size read as before.
  Bytes b = ArrayStream(11);
  b.push_back(0x06);
  PutI32(b, 2);
  PutString(b, std::string(1000, 'a'));
  for (int i = 0; i < 10; ++i) {
    b.push_back(0x09);
    PutI32(b, 2);
  }
  b.push_back(0x0B);
  NrbfDocument doc = NrbfReader::Read(b);
  ASSERT_EQ(doc.root->elements.size(), 11u);
  // The last element came from a reference, yet holds a std::string of its own rather than a
  // pointer to a shared object.
  EXPECT_EQ(std::get<std::string>(doc.root->elements[10]).size(), 1000u);
}

TEST(NrbfTest, DeepNestingIsAnError) {
  // Value types nested inside each other 100 deep.
  Bytes bytes = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 100; ++i) {
    // Each record opens a class N with one member v of type Object and ends before v's value, so
    // the next record becomes that value, one level deeper.
    Bytes rec = {0x04, static_cast<uint8_t>(i + 1), 0, 0, 0, 0x01, 'N', 0x01, 0, 0, 0, 0x01, 'v', 0x02};
    bytes.insert(bytes.end(), rec.begin(), rec.end());
  }
  // A null fills the innermost member and MessageEnd follows, so depth is the one thing that stops
  // this stream.
  bytes.push_back(0x0A);
  bytes.push_back(0x0B);
  EXPECT_NE(ReadError(bytes).find("nested deeper than 64"), std::string::npos);
}

TEST(NrbfTest, RoundTripOfEveryValueKind) {
  NrbfDocument doc;
  NrbfObject* root = doc.NewClass("Everything", "GameCode");
  doc.root = root;
  using P = NrbfPrimitiveType;
  // The C++ type of each value must match the declared primitive type, hence the braced types
  // below; the writer refuses a mismatch, as the last test shows.
  root->Add("b", NrbfType::Primitive(P::Boolean), true);
  root->Add("u8", NrbfType::Primitive(P::Byte), uint8_t{250});
  root->Add("i8", NrbfType::Primitive(P::SByte), int8_t{-5});
  root->Add("c", NrbfType::Primitive(P::Char), NrbfChar{U'\u6F22'});
  root->Add("m", NrbfType::Primitive(P::Decimal), NrbfDecimal{"12.50"});
  root->Add("d", NrbfType::Primitive(P::Double), 3.25);
  root->Add("f", NrbfType::Primitive(P::Single), 1.5f);
  root->Add("i16", NrbfType::Primitive(P::Int16), int16_t{-300});
  root->Add("u16", NrbfType::Primitive(P::UInt16), uint16_t{60000});
  root->Add("i32", NrbfType::Primitive(P::Int32), int32_t{-70000});
  root->Add("u32", NrbfType::Primitive(P::UInt32), uint32_t{4000000000u});
  root->Add("i64", NrbfType::Primitive(P::Int64), int64_t{-1} << 40);
  root->Add("u64", NrbfType::Primitive(P::UInt64), ~uint64_t{0});
  root->Add("span", NrbfType::Primitive(P::TimeSpan), NrbfTimeSpan{10000000});
  // Bits 62 and 0 are both set, so losing either end of the 64 bits would show.
  root->Add("date", NrbfType::Primitive(P::DateTime), NrbfDateTime{0x4000000000000001ull});
  // Seven characters in eight bytes, which tells a length prefix counted in bytes from one counted
  // in characters.
  root->Add("name", NrbfType::String(), std::string("Cover \xC3\xBC"));
  root->Add("none", NrbfType::String(), std::monostate{});
  // The declared type does not say what is inside, so the stream has to carry the Int32 type
  // beside the value.
  root->Add("boxed", NrbfType::Object(), int32_t{42});
  NrbfObject* ints = doc.NewArray(NrbfType::Primitive(P::Int32));
  ints->elements = {int32_t{1}, int32_t{-2}, int32_t{3}};
  root->Add("ints", NrbfType::PrimitiveArray(P::Int32), ints);
  NrbfObject* names = doc.NewArray(NrbfType::String());
  names->elements = {std::string("a"), std::monostate{}, std::monostate{}, std::string("b")};
  // 300 does not fit the one-byte count of a 0x0D null run, while the run of two above does.
  names->elements.resize(names->elements.size() + 300);  // a long run of nulls
  names->elements.push_back(std::string("end"));
  root->Add("names", NrbfType::StringArray(), names);
  // The same child twice, and a child that points back at the root.
  NrbfObject* child = doc.NewClass("Child", "GameCode");
  child->Add("parent", NrbfType::Class("Everything", "GameCode"), root);
  root->Add("first", NrbfType::Class("Child", "GameCode"), child);
  root->Add("second", NrbfType::Class("Child", "GameCode"), child);
  NrbfObject* sys = doc.NewClass("System.Guid", "", true);
  sys->Add("_a", NrbfType::Primitive(P::Int32), int32_t{7});
  root->Add("guid", NrbfType::SystemClass("System.Guid"), sys);

  Bytes bytes = NrbfWriter::Write(doc);
  NrbfDocument back = NrbfReader::Read(bytes);
  const NrbfObject* r = back.root;
  // Checked first so that both lists can be indexed with the same i.
  ASSERT_EQ(r->members.size(), root->members.size());
  for (size_t i = 0; i < root->members.size(); ++i) {
    const auto& want = root->members[i];
    const auto& got = r->members[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.type.kind, want.type.kind);
    // Pointers differ between two documents even when the graphs match, so object members are
    // checked by name after the loop.
    if (!std::holds_alternative<NrbfObject*>(want.value)) {
      EXPECT_EQ(got.value, want.value);
    }
  }
  EXPECT_EQ(r->Get<NrbfObject*>("ints")->elements, ints->elements);
  EXPECT_EQ(r->Get<NrbfObject*>("names")->elements, names->elements);
  NrbfObject* first = r->Get<NrbfObject*>("first");
  // Equal pointers show that one child is reached through two members, not two equal copies. Its
  // parent then leads back to the same root, which closes the cycle.
  EXPECT_EQ(first, r->Get<NrbfObject*>("second"));
  EXPECT_EQ(first->Get<NrbfObject*>("parent"), r);
  EXPECT_EQ(r->Get<NrbfObject*>("guid")->Get<int32_t>("_a"), 7);
  EXPECT_EQ(r->Get<NrbfObject*>("guid")->library, "");
  EXPECT_EQ(NrbfWriter::Write(back), bytes);  // what was read writes back the same
}

TEST(NrbfTest, WriterRejectsValuesThatDoNotFitTheirType) {
  NrbfDocument doc;
  doc.root = doc.NewClass("Bad", "GameCode");
  doc.root->Add("x", NrbfType::Primitive(NrbfPrimitiveType::Single), 1.0);  // a double, not a float
  try {
    NrbfWriter::Write(doc);
    FAIL() << "expected an IoError";
  } catch (const IoError& e) {
    EXPECT_NE(std::string(e.what()).find("member 'x' of class 'Bad'"), std::string::npos) << e.what();
  }
  // No root was assigned in this document, and the writer must refuse it.
  EXPECT_THROW(NrbfWriter::Write(NrbfDocument{}), IoError);
}

}  // namespace
}  // namespace fp
