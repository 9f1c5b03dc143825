#include "document/file_list.h"

#include <gtest/gtest.h>

namespace document {
namespace {

FileNameList ListOf(std::initializer_list<const char*> names) {
  FileNameList list;
  ClearFileNameList(list);
  int i = 1;
  for (const char* name : names) list.Entries[static_cast<std::size_t>(i++)] = ListEntryOf(name);
  return list;
}

TEST(FileNameList, SortsByCharacterCodesWithShorterNamesFirst) {
  FileNameList list = ListOf({"B.TPW", "A2.TPW", "A.TPW", "Z_1.TPW", "Z.TPW", "9.TPW"});
  SortFileNameList(list);
  const char* expected[] = {"9         ", "A         ", "A2        ",
                            "B         ", "Z         ", "Z_1       "};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Entries[static_cast<std::size_t>(i + 1)], expected[i]);
  EXPECT_EQ(list.Entries[7], EmptyEntry);
  EXPECT_EQ(ListedNameCount(list), 6);
}

TEST(FileNameList, FindsTheHighestMatchingEntryOrNone) {
  FileNameList list = ListOf({"DEFAULT.TPW", "STANDARD.TPW", "DEFAULT.TPW"});
  EXPECT_EQ(FindListEntry(list, "DEFAULT"), 3);
  EXPECT_EQ(FindListEntry(list, "STANDARD"), 2);
  EXPECT_EQ(FindListEntry(list, "NOFILE"), 0);
  EXPECT_EQ(ListedNameCount(ListOf({})), 0);
}

TEST(FileNameList, MakesFileNamesFromEntries) {
  EXPECT_EQ(MakeFileName("ABCDEF    "), "ABCDEF.TPW");
  EXPECT_EQ(MakeFileName(" "), ".TPW");
  EXPECT_EQ(MakeFileName("A B"), "AB.TPW");
  EXPECT_EQ(ListEntryOf("DEFAULT.TPW"), "DEFAULT   ");
  EXPECT_EQ(ListEntryOf("ABCDEFGH.TPW"), "ABCDEFGH  ");
}

}  // namespace
}  // namespace document
