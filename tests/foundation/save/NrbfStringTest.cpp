/*
 * Pins the byte layout that nrbf::WriteString produces and checks that nrbf::ReadString accepts
 * that layout and rejects near misses. The first test compares a whole stream byte for byte, the
 * second sends texts through writer and reader, and the third damages a good stream in one place
 * at a time. The damaged streams rely on the fixed offsets that the first test establishes.
 */
#include <gtest/gtest.h>

#include "foundation/save/NrbfString.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

}  // namespace

TEST(NrbfString, WritesTheExactLayout) {
  // The header fills offsets 0 to 16, the string record's tag is at 17, its id at 18 to 21 and the
  // length prefix starts at 22. The tests below index streams by these offsets.
  std::string expected = Bytes({0x00, 1,   0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  // header
                                0x06, 1,   0,   0,   0,  // string, id 1
                                3,    'a', 'b', 'c', 0x0B});
  EXPECT_EQ(nrbf::WriteString("abc"), expected);
}

TEST(NrbfString, LengthPrefixAtEverySevenBitBoundaryReadsBack) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  // Each prefix byte carries seven bits, lowest first, and its top bit says that another byte
  // follows. So 127 fits in 0x7F, while 128 becomes 0x80 (low bits 0, more to come) and then 0x01.
  for (const Case& c : {Case{0, Bytes({0x00})}, Case{127, Bytes({0x7F})}, Case{128, Bytes({0x80, 0x01})},
                        Case{16383, Bytes({0xFF, 0x7F})}, Case{16384, Bytes({0x80, 0x80, 0x01})}}) {
    SCOPED_TRACE(testing::Message() << "length " << c.length);
    std::string text(c.length, 'x');
    std::string stream = nrbf::WriteString(text);
    EXPECT_EQ(stream.substr(22, c.prefix.size()), c.prefix) << c.length;
    auto back = nrbf::ReadString(stream);
    ASSERT_TRUE(back) << c.length;
    EXPECT_EQ(*back, text);
  }
}

TEST(NrbfString, ReaderRefusesEveryOtherStream) {
  const std::string good = nrbf::WriteString("{\"a\":1}");
  std::string classRoot = good;
  classRoot[17] = 0x0C;  // a library/class record where the string should be
  std::string otherId = good;
  otherId[18] = 2;
  std::string longer = good;
  // The text is 7 bytes long, so a claimed length of 127 runs past the end record.
  longer[22] = 0x7F;  // claims more bytes than the stream holds
  std::string noEnd = good.substr(0, good.size() - 1);
  // The five prefix bytes carry 35 one bits.
  std::string sixBytePrefix = good.substr(0, 22) + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) + "x" + Bytes({0x0B});
  std::string badVersion = good;
  badVersion[9] = 2;
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"empty", ""}, Case{"header only", good.substr(0, 17)}, Case{"cut in the header", good.substr(0, 10)},
        Case{"root is a class", classRoot}, Case{"string is not the root", otherId},
        Case{"length past the end", longer}, Case{"no end record", noEnd}, Case{"trailing bytes", good + "x"},
        Case{"length beyond 31 bits", sixBytePrefix}, Case{"unknown version", badVersion},
        Case{"plain JSON", "{\"a\":1}"}}) {
    std::string error;
    EXPECT_FALSE(nrbf::ReadString(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}
