/*
 * Feeds small CSV texts, held in memory, through CsvTable::Parse and then ImportStock or
 * ImportPieces, and checks the resulting formats or the exact error text. The file name given to
 * Parse serves only as the prefix of messages, so no file is needed on disk. Good input is checked
 * field by field; bad input goes through a helper that turns a DataError into its text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cli/FormatImport.h"
#include "engine/DataError.h"

namespace {

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DataError& error) {
    return error.what();
  }
  // No expected message is empty, so input wrongly accepted fails the comparison.
  return "";
}

}  // namespace

TEST(FormatImportTest, StockColumnsInAnyOrderWithDefaultsAndIgnoredColumns) {
  const CsvTable table = CsvTable::Parse(
      "label;Quantity;height;width;selected\n"
      "oak;3;1250;2500;no\n"
      "\n"
      "\"birch; 18mm\";1;1000;2000;\n",
      "stock.csv");
  // The blank line yields no format, and the semicolon inside the quoted label does not split it,
  // so two rows remain.
  const std::vector<InFormat> stock = ImportStock(table);
  ASSERT_EQ(stock.size(), 2u);
  EXPECT_EQ(stock[0].Rect, FormatRectangle(2500, 1250));
  EXPECT_EQ(stock[0].Quantity, 3);
  EXPECT_FALSE(stock[0].Selected);
  EXPECT_EQ(stock[0].EdgeTrim, 0);
  EXPECT_TRUE(stock[1].Selected);  // an empty field takes the default
}

TEST(FormatImportTest, PiecesTakeMinAndMaxFromQuantityUnlessGiven) {
  const CsvTable table = CsvTable::Parse(
      "width,height,quantity,min,max,rotatable\r\n"
      "600,400,5,,,TRUE\r\n"
      "300,200,4,2,8,0\r\n",
      "pieces.csv");
  const std::vector<OutFormat> pieces = ImportPieces(table);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].QuantityText(), "5");
  EXPECT_TRUE(pieces[0].Rotatable);
  // The text reads min, quantity, max; the first piece shows a single number because all three are
  // 5.
  EXPECT_EQ(pieces[1].QuantityText(), "2-4-8");
  EXPECT_FALSE(pieces[1].Rotatable);
}

TEST(FormatImportTest, BadInputNamesFileLineAndColumn) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"zero width", "width,height,quantity\n0,10,1\n",
       "s.csv:2: column width: expected a whole number greater than 0, found \"0\""},
      {"text quantity", "width,height,quantity\n5,10,many\n",
       "s.csv:2: column quantity: expected a whole number, found \"many\""},
      {"negative trim", "width,height,quantity,edge_trim\n5,10,1,-1\n",
       "s.csv:2: column edge_trim: expected a whole number of at least 0, found \"-1\""},
      {"bad boolean", "width,height,quantity,selected\n5,10,1,maybe\n",
       "s.csv:2: column selected: expected yes or no (also 1/0, true/false), found \"maybe\""},
      {"missing column", "width,quantity\n5,1\n", "s.csv:1: column height: the header has no such column"},
      {"beyond 32 bits", "width,height,quantity\n5,10,3000000000\n",
       "s.csv:2: column quantity: expected a whole number, found \"3000000000\""},
      {"too many fields", "width,height,quantity\n\n5,10,1,7\n",
       "s.csv:3: the line has 4 fields but the header names 3 columns"},
      {"open quote", "width,height,quantity\n\"5,10,1\n", "s.csv:2: a quoted field is not closed"},
      {"empty file", "", "s.csv:1: the file has no header line naming its columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsing and importing share one action because either step may refuse the text.
    EXPECT_EQ(ErrorOf([&] { ImportStock(CsvTable::Parse(c.text, "s.csv")); }), c.message);
  }
}
