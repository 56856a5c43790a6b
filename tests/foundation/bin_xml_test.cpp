/*
 * Checks the reader and the writer of a package of binary XML documents. The fixture writes bytes
 * into a file and loads them into a fresh BinXmlFile, from which the tests take single documents
 * by name. Some packages are assembled byte by byte, which pins down the layout itself, and others
 * come from WriteBinXml. Load judges the head and the directory; a document's nodes are judged
 * only when LoadDoc asks for them.
 */
#include "app/pack/tree_package.h"
#include "build_settings.h"
#include "foundation/binxml/bin_xml_file.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using namespace std::string_literals;

class BinXmlTest : public EngineTest {
 protected:
  // Starts from an empty BinXmlFile, so that nothing of an earlier load can answer a later lookup.
  bool Load(const Bytes& bytes) {
    Files::Write(folder / "trees.bytes", bytes);
    file = {};
    return file.Load(folder / "trees.bytes");
  }

  static Bytes Word(uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
  }

  /// Laid out by hand, with the mask 0x01020304 and the strings "n", "k" and "v".
  static Bytes Package(const Bytes& nodes, int extraSize = 0, int offset = 42) {
    // The string count is masked: 3 ^ 0x01020304 is 0x01020307. The strings end at byte 23, which
    // the Word(23) after them repeats, and the directory ends at 42, the default offset. The size
    // covers the document's 4 leading bytes and its nodes.
    return "\x12\x02\xAC\x7B" + Word(0x01020304 ^ darbi::settings::kBinXmlScramble) + "\x13\x7F" + Word(0x01020307) +
           "\1\0n\1\0k\1\0v"s + Word(23) + Word(1) + "\1\0d"s + Word(offset) + Word(4 + CountOf(nodes) + extraSize) +
           "\x12\x7F\1\0"s + nodes;
  }

  /// <n k="v"/>
  const Bytes leaf = "\x15\x7F\4\3\1\0\0\0"s + Word(0x00010002 ^ 0x01020304);
  // The bytes 4 and 3 are string index 0 under the low half of the mask. The two pairs after them
  // count attributes and children.
  const Bytes parent = "\x15\x7F\4\3\0\0\1\0"s;
  BinXmlFile file;
};

TEST_F(BinXmlTest, ReadsTheStoredLayout) {
  ASSERT_TRUE(Load(Package(parent + leaf)));
  const auto doc = file.LoadDoc("d");
  ASSERT_TRUE(doc);
  doc->Print();
  EXPECT_THAT(Logged(), ::testing::ElementsAre("ReadSuccess:1", "<n>\r\n    <n k=\"v\"/>\r\n</n>\r\n"));
  EXPECT_FALSE(doc->GetNode(1) || doc->GetNode(0)->GetChild(-1) || doc->GetNode(0)->GetAttribute(0));
  EXPECT_FALSE(file.LoadDoc("absent"));
}

TEST_F(BinXmlTest, ADamagedDocumentCostsOnlyItself) {
  Bytes deep;
  // Each level is well formed, so only the depth can get this document refused.
  for (int i = 0; i < 100000; ++i) deep += parent;
  // Value index 3 is one past "v", whose index is 2.
  const Bytes badIndex = leaf.substr(0, 8) + Word(0x00010003 ^ 0x01020304);
  for (const Bytes& package : {Package(deep + leaf), Package(badIndex), Package(parent), Package(leaf, 0, -1),
                               Package(leaf, 0, 9999), Package("\x15\x7F\4\3\xFF\xFF\0\0"s), Package(leaf, 1)}) {
    ASSERT_TRUE(Load(package));
    EXPECT_FALSE(file.LoadDoc("d"));
  }
  // The last package claims 17 bytes for a document that has 16.
  EXPECT_EQ(Logged().back(), "Size invalid");
}

TEST_F(BinXmlTest, RefusesADamagedHead) {
  const Bytes good = Package(leaf);
  for (size_t length = 0; length < 42; ++length) EXPECT_FALSE(Load(good.substr(0, length))) << length;
  // The magic, the table's marker, the top of its count, and its end check.
  for (const size_t at : {0, 8, 13, 23}) EXPECT_FALSE(Load(Bytes(good).replace(at, 1, "\x70"))) << at;
  Bytes twice = WriteBinXml({{"one", {}}, {"two", {}}});
  // Two documents of one name refuse the whole package.
  EXPECT_FALSE(Load(twice.replace(twice.find("two"), 3, "one")));
  EXPECT_FALSE(file.LoadDoc("one"));
}

TEST_F(BinXmlTest, APackageCutAnywhereLosesWhatIsCutOff) {
  const Bytes whole = WriteBinXml({{"first", ParseXml("<a k='v'><b/></a>")}, {"last", ParseXml("<c><d k='w'/></c>")}});
  ASSERT_TRUE(Load(whole));
  ASSERT_TRUE(file.LoadDoc("first") && file.LoadDoc("last"));
  EXPECT_TRUE(file.IsWhole());
  int firstWhole = 0;
  for (size_t length = 0; length < whole.size(); ++length) {
    // A cut within the head or the directory may refuse the load outright.
    if (!Load(whole.substr(0, length))) continue;
    // So its loader can tell that it was cut, although it loads.
    EXPECT_FALSE(file.IsWhole()) << length;
    EXPECT_FALSE(file.LoadDoc("last")) << length;
    if (const auto first = file.LoadDoc("first")) {
      EXPECT_EQ(first->FindNode("a")->Attribute("k"), "v") << length;
      ++firstWhole;
    }
  }
  // The documents lie in the order of the directory, and the last one takes more bytes than this.
  EXPECT_GT(firstWhole, 4);
}

TEST_F(BinXmlTest, WritesWhatItReadsOrSaysWhyNot) {
  ASSERT_TRUE(Load(WriteBinXml({{"empty", {}}, {"d", ParseXml("<a/><b k='一' k='two'><c/></b>")}})));
  EXPECT_EQ(file.LoadDoc("empty")->GetNodeCount(), 0);
  EXPECT_EQ(file.LoadDoc("d")->FindNode("b")->Attribute("k"), "一");
  EXPECT_THAT([] { WriteBinXml({{"long", {XmlElement{std::string(32768, 'x')}}}}); }, RaisesError("long: too many"));
  // Relies on the Load above: trees.bytes exists as a file, so no path can lie below it.
  EXPECT_FALSE(EncryptBuffer().Write(folder / "trees.bytes/below a file"));
}

}  // namespace
}  // namespace darbi::test
