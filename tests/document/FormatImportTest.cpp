/*
 * Checks how stock and piece lists are read from CSV text and written back to it. CsvTable::Parse
 * finds the separator, the header and the rows; ImportStock and ImportPieces then look up columns
 * by name and turn each row into a format, with defaults for optional fields that are absent or
 * empty. Bad input throws a DataError whose message starts with the file name and the line. The
 * export tests send the written text through the same two steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "document/csv/FormatExport.h"
#include "document/csv/FormatImport.h"
#include "engine/PieceLabel.h"
#include "engine/DataError.h"

namespace {

// Runs the action and returns the text of its DataError, or an empty string when nothing is
// thrown, so an import that wrongly succeeds fails the comparison with the expected message. Other
// exception types pass through to the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DataError& error) {
    return error.what();
  }
  return "";
}

}  // namespace

TEST(FormatImportTest, StockColumnsInAnyOrderWithDefaultsAndIgnoredColumns) {
  // The header names the columns in any order and letter case, the blank line makes no row, and
  // the semicolon inside the quoted label does not split the field.
  const CsvTable table = CsvTable::Parse(
      "label;Quantity;height;width;selected\n"
      "oak;3;1250;2500;no\n"
      "\n"
      "\"birch; 18mm\";1;1000;2000;\n",
      "stock.csv");
  const std::vector<InFormat> stock = ImportStock(table);
  ASSERT_EQ(stock.size(), 2u);
  EXPECT_EQ(stock[0].Rect, FormatRectangle(2500, 1250));
  EXPECT_EQ(stock[0].Quantity, 3);
  EXPECT_FALSE(stock[0].Selected);
  // The header has no edge_trim column, so the default of 0 applies.
  EXPECT_EQ(stock[0].EdgeTrim, 0);
  EXPECT_TRUE(stock[1].Selected);  // an empty field takes the default
}

TEST(FormatImportTest, PiecesTakeMinAndMaxFromQuantityUnlessGiven) {
  // In the first row the empty min and max both become 5, and three equal figures print as the
  // single "5"; the second row prints as minimum, quantity, maximum. TRUE and 0 are both accepted
  // as booleans, and lines may end in CR LF.
  const CsvTable table = CsvTable::Parse(
      "width,height,quantity,min,max,rotatable\r\n"
      "600,400,5,,,TRUE\r\n"
      "300,200,4,2,8,0\r\n",
      "pieces.csv");
  const std::vector<OutFormat> pieces = ImportPieces(table);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].QuantityText(), "5");
  EXPECT_TRUE(pieces[0].Rotatable);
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
      // Numbers are strict: one optional sign, then digits.
      {"two signs", "width,height,quantity\n5,10,+-5\n",
       "s.csv:2: column quantity: expected a whole number, found \"+-5\""},
      {"lone sign", "width,height,quantity\n5,10,+\n",
       "s.csv:2: column quantity: expected a whole number, found \"+\""},
      {"quote inside digits", "width,height,quantity\n5,2\"0\"0,1\n",
       "s.csv:2: column height: expected a whole number greater than 0, found \"2\"0\"0\""},
      {"digits after a closing quote", "width,height,quantity\n\"20\"00,10,1\n",
       "s.csv:2: column width: text follows the closing quote of a field"},
      {"negative height", "width,height,quantity\n5,-10,1\n",
       "s.csv:2: column height: expected a whole number greater than 0, found \"-10\""},
      {"duplicated column", "width,height,quantity,Width\n5,10,1,6\n",
       "s.csv:1: column Width: the header names it twice"},
      {"header after blank lines misses a column", "\n\nwidth,quantity\n5,1\n",
       "s.csv:3: column height: the header has no such column"},
      {"required value empty", "width,height,quantity\n5,,1\n",
       "s.csv:2: column height: a value is required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both steps run inside the action, so it makes no difference which of them throws.
    EXPECT_EQ(ErrorOf([&] { ImportStock(CsvTable::Parse(c.text, "s.csv")); }), c.message);
  }
}

TEST(FormatImportTest, NumbersTakeOneSignAndQuotesAroundTheWholeField) {
  // The row reads as width 5, height 10, quantity -3, minimum 2 and maximum 0: blanks around a
  // number are dropped, also inside quotes, and -0 is 0.
  const CsvTable table = CsvTable::Parse(
      "width,height,quantity,min,max\n"
      "+5,\"10\", -3 ,\" +2 \",-0\n",
      "p.csv");
  const std::vector<OutFormat> pieces = ImportPieces(table);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].Rect, FormatRectangle(5, 10));
  // The parts are joined by hyphens, hence 2, -3 and 0 give "2--3-0"; the import does not sort
  // them.
  EXPECT_EQ(pieces[0].QuantityText(), "2--3-0");  // the order of the three is free
}

// The separator is the one that splits the header into more fields outside quotes; a semicolon
// inside a label once switched a comma file to semicolons.
TEST(FormatImportTest, SeparatorFollowsTheHeaderStructure) {
  struct Case {
    const char* name;
    const char* text;
    char separator;
  };
  // In the first header the comma gives 4 fields and the semicolon 2, so the comma wins.
  // Semicolons inside quotes are not counted, and when both would give the same number, as in the
  // last header, the comma is taken.
  const Case cases[] = {
      {"semicolon inside an unquoted label", "width,height,quantity,note (oak; birch)\n5,10,1,x\n", ','},
      {"semicolon inside a quoted label", "\"a;b;c;d\",width,height,quantity\nx,5,10,1\n", ','},
      {"comma inside a semicolon header", "label, short;width;height;quantity\nx;5;10;1\n", ';'},
      {"one column each way", "width;height,quantity\n5;10,1\n", ','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvTable table = CsvTable::Parse(c.text, "s.csv");
    EXPECT_EQ(table.Separator(), c.separator);
  }
  // The separator chosen from the header holds for the rows as well: x;y stays one field of an
  // ignored column.
  const std::vector<InFormat> stock =
      ImportStock(CsvTable::Parse("width,height,quantity,note (oak; birch)\n5,10,2,x;y\n", "s.csv"));
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0].Quantity, 2);
}

// Only the columns the import reads must be unique: spreadsheets export unnamed or repeated
// columns that the import ignores anyway.
TEST(FormatImportTest, RepeatedIgnoredColumnsAreAccepted) {
  // The header has seven columns, note twice and two without a name, and the row brings seven
  // fields to match.
  const std::vector<InFormat> stock =
      ImportStock(CsvTable::Parse("note,width,height,quantity,note,,\na,5,10,2,b,,\n", "s.csv"));
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0].Rect, FormatRectangle(5, 10));
}

// Label, name and part are names for one column, matched in any letter case. An empty field gives
// an empty label and the row is still imported.
TEST(FormatImportTest, PiecesReadTheirLabelFromLabelOrName) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"label column", "width,height,quantity,label\n600,400,2,Left side\n300,200,1,\n", {"Left side", ""}},
      {"name column, any case", "Name;width;height;quantity\n\"Shelf; 2\";600;400;2\n", {"Shelf; 2"}},
      {"part column", "width,height,quantity,PART\n600,400,2,Door\n", {"Door"}},
      {"UTF-8 label", "width,height,quantity,label\n600,400,2,Дверця\n", {"Дверця"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> labels;
    for (const OutFormat& piece : ImportPieces(CsvTable::Parse(c.text, "p.csv"))) labels.push_back(piece.Label);
    EXPECT_EQ(labels, c.labels);
  }
  // The limit is 100 characters, so this label of 101 is the shortest one refused.
  const std::string long_label(kMaxPieceLabelCharacters + 1, 'x');
  EXPECT_EQ(ErrorOf([&] {
              ImportPieces(CsvTable::Parse("width,height,quantity,label\n5,10,1," + long_label + "\n", "p.csv"));
            }),
            "p.csv:2: column label: the label is longer than 100 characters");
}

// The header names other programs write are understood, in any letter case; a file that names
// one column twice, under two names, is refused naming both, so no value is taken by chance.
TEST(FormatImportTest, HeaderAliasesMapToTheirColumns) {
  struct Piece {
    FormatRectangle rect;
    std::int32_t quantity;
    std::string label;
  };
  struct Case {
    const char* name;
    std::string header;
    std::string row;
    std::optional<Piece> piece;  // none: refused with message
    std::string message;
  };
  // The alias length counts as the height only beside a width column. When two names for one value
  // meet, the message lists them in header order, as length before height shows, and in the
  // header's spelling. The pair is refused even where the values agree, as 400 and 400 do.
  const Case cases[] = {
      {"the names the export writes", "width,height,quantity,label", "600,400,2,Door",
       Piece{{600, 400}, 2, "Door"}, ""},
      {"qty", "width,height,QTY", "600,400,3", Piece{{600, 400}, 3, ""}, ""},
      {"count", "Count,width,height", "4,600,400", Piece{{600, 400}, 4, ""}, ""},
      {"pieces", "width,height,Pieces", "600,400,5", Piece{{600, 400}, 5, ""}, ""},
      {"amount", "width;height;amount", "600;400;6", Piece{{600, 400}, 6, ""}, ""},
      {"length beside a width", "Name,Width,Length,Qty", "Shelf,600,400,2", Piece{{600, 400}, 2, "Shelf"},
       ""},
      {"part", "part,width,height,quantity", "Side,600,400,1", Piece{{600, 400}, 1, "Side"}, ""},
      // Without a width, "length" says nothing about which side it is.
      {"length without a width", "length,height,quantity", "600,400,1", std::nullopt,
       "p.csv:1: column width: the header has no such column"},
      {"quantity and qty", "width,height,quantity,qty", "600,400,1,2", std::nullopt,
       "p.csv:1: the columns \"quantity\" and \"qty\" both give the quantity; keep one of them"},
      {"two aliases, named as the header spells them", "Count,width,height,Amount", "1,600,400,2",
       std::nullopt,
       "p.csv:1: the columns \"Count\" and \"Amount\" both give the quantity; keep one of them"},
      {"height and length", "width,length,height,quantity", "600,400,400,1", std::nullopt,
       "p.csv:1: the columns \"length\" and \"height\" both give the height; keep one of them"},
      {"name and label", "width,height,quantity,name,label", "600,400,2,a,b", std::nullopt,
       "p.csv:1: the columns \"name\" and \"label\" both give the label; keep one of them"},
      // A bad value names the column as the header spells it.
      {"bad value under an alias", "width,height,Qty", "600,400,many", std::nullopt,
       "p.csv:2: column Qty: expected a whole number, found \"many\""},
      {"bad value under length", "width,length,quantity", "600,0,1", std::nullopt,
       "p.csv:2: column length: expected a whole number greater than 0, found \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsed outside ErrorOf, so the refusals below must come from ImportPieces: the parser
    // accepts such headers without resolving the aliases, and a DataError thrown here would fail
    // the test.
    const CsvTable table = CsvTable::Parse(c.header + "\n" + c.row + "\n", "p.csv");
    if (!c.piece) {
      EXPECT_EQ(ErrorOf([&] { ImportPieces(table); }), c.message);
      continue;
    }
    const std::vector<OutFormat> pieces = ImportPieces(table);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].Rect, c.piece->rect);
    EXPECT_EQ(pieces[0].Quantity, c.piece->quantity);
    EXPECT_EQ(pieces[0].Label, c.piece->label);
  }
  // The stock list reads the same quantity and height names; a label column means nothing there.
  const std::vector<InFormat> stock =
      ImportStock(CsvTable::Parse("width,length,qty,name\n2800,2070,3,x\n", "s.csv"));
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0].Rect, FormatRectangle(2800, 2070));
  EXPECT_EQ(stock[0].Quantity, 3);
  // Here pieces and count meet in the stock import, which refuses the pair in the same way.
  EXPECT_EQ(ErrorOf([] { ImportStock(CsvTable::Parse("width,height,pieces,count\n5,10,1,2\n", "s.csv")); }),
            "s.csv:1: the columns \"pieces\" and \"count\" both give the quantity; keep one of them");
}

// What the export writes the import reads back to the same formats, labels with separators and
// quotes included.
TEST(FormatImportTest, ExportedListsImportToTheSameFormats) {
  // The entries differ in what an export could lose: selected and unselected ones, a trim of 10
  // and of 0, rotatable and fixed pieces, and quantities with and without a range.
  std::vector<InFormat> stock{InFormat(GeneralFormat({2800, 2070}, 3, true, nullptr), 10),
                              InFormat(GeneralFormat({2500, 1250}, 1, false, nullptr), 0)};
  std::vector<OutFormat> pieces{OutFormat(GeneralFormat({600, 400}, 4, true, nullptr), 2, 8, false),
                                OutFormat(GeneralFormat({300, 200}, 1, false, nullptr), 1, 1, true),
                                OutFormat(GeneralFormat({100, 50}, 2, true, nullptr), 2, 2, true)};
  // Holds a comma, quotes and a semicolon, so it survives only if the export quotes and escapes
  // what the parser would otherwise read as structure. The second piece keeps an empty label.
  pieces[0].Label = "Door, \"left\"; oak";
  pieces[2].Label = "Shelf 2";

  const std::vector<InFormat> stock_back = ImportStock(CsvTable::Parse(ExportStockCsv(stock), "s.csv"));
  ASSERT_EQ(stock_back.size(), stock.size());
  for (std::size_t i = 0; i < stock.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stock_back[i], stock[i]);  // size and edge trim
    // Compared apart, because equality of two InFormats leaves out quantity and selection.
    EXPECT_EQ(stock_back[i].Quantity, stock[i].Quantity);
    EXPECT_EQ(stock_back[i].Selected, stock[i].Selected);
  }
  const std::vector<OutFormat> pieces_back = ImportPieces(CsvTable::Parse(ExportPiecesCsv(pieces), "p.csv"));
  ASSERT_EQ(pieces_back.size(), pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces_back[i].Rect, pieces[i].Rect);
    EXPECT_EQ(pieces_back[i].QuantityText(), pieces[i].QuantityText());
    EXPECT_EQ(pieces_back[i].Rotatable, pieces[i].Rotatable);
    EXPECT_EQ(pieces_back[i].Selected, pieces[i].Selected);
    EXPECT_EQ(pieces_back[i].Label, pieces[i].Label);
  }
}

// The remnant mark travels in a column of its own, written only when a sheet is a remnant, so a
// list without remnants is the list it always was.
TEST(FormatImportTest, StockListsKeepTheRemnantMarkOnlyWhenThereIsOne) {
  std::vector<InFormat> stock{InFormat(GeneralFormat({2800, 2070}, 3, true, nullptr), 10),
                              InFormat(GeneralFormat({1200, 800}, 2, true, nullptr), 0)};
  // The whole text is compared, so even the order of the columns is fixed. No entry is a remnant
  // here, and the header ends at selected.
  EXPECT_EQ(ExportStockCsv(stock),
            "width,height,quantity,edge_trim,selected\n2800,2070,3,10,yes\n1200,800,2,0,yes\n");

  // One marked sheet brings in the column for the whole list, with "no" written for the other
  // sheet.
  stock[1].Remnant = true;
  const std::string text = ExportStockCsv(stock);
  EXPECT_EQ(
      text,
      "width,height,quantity,edge_trim,selected,remnant\n2800,2070,3,10,yes,no\n1200,800,2,0,yes,yes\n");
  const std::vector<InFormat> back = ImportStock(CsvTable::Parse(text, "s.csv"));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_FALSE(back[0].Remnant);
  EXPECT_TRUE(back[1].Remnant);
  EXPECT_EQ(back[1], stock[1]);
}

// The apostrophe an export puts before a label that looks like a formula is taken out on import,
// exactly one and only then; a quoted label keeps the blanks at its ends, an unquoted one loses
// them as layout.
TEST(FormatImportTest, LabelFieldsAreReadAsTheExportWritesThem) {
  struct Case {
    const char* name;
    std::string field;
    std::string label;
  };
  // One apostrophe goes only when the run of apostrophes at the start is followed by a formula
  // sign: '''+x loses one and becomes ''+x, while 'quoted and '' stay whole. Blanks outside the
  // quotes go and those inside stay.
  const Case cases[] = {
      {"guarded formula", "'=1+1", "=1+1"},
      {"guarded minus", "'-x", "-x"},
      {"guarded at sign", "'@SUM(A1)", "@SUM(A1)"},
      {"apostrophe before a plain letter stays", "'quoted", "'quoted"},
      {"own apostrophe before a formula sign", "''=x", "'=x"},
      {"two own apostrophes before a formula sign", "'''+x", "''+x"},
      {"lone apostrophe", "'", "'"},
      {"apostrophes only", "''", "''"},
      {"unguarded formula as a spreadsheet saves it", "=1+1", "=1+1"},
      {"quoted blanks kept", "\"  padded  \"", "  padded  "},
      {"blanks around the quotes dropped", "  \" a \"  ", " a "},
      {"unquoted blanks dropped", "  padded  ", "padded"},
      {"quoted guarded label with a comma", "\"'=a,b\"", "=a,b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<OutFormat> pieces =
        ImportPieces(CsvTable::Parse("width,height,quantity,label\n5,10,1," + c.field + "\n", "p.csv"));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].Label, c.label);
  }
  // A bidirectional control is refused like any control character.
  EXPECT_EQ(ErrorOf([] {
              // U+202E as its three UTF-8 bytes. The literal is split because a hex escape takes
              // in every hex digit that follows, so the first e of exe would become part of \xAE.
              const std::string text = "width,height,quantity,label\n5,10,1,txt\xE2\x80\xAE" "exe\n";
              ImportPieces(CsvTable::Parse(text, "p.csv"));
            }),
            "p.csv:2: column label: the label contains a control character");
}

// Messages quote a field escaped and cut, whatever it holds.
TEST(FormatImportTest, MessagesQuoteFieldsEscapedAndCut) {
  struct Case {
    const char* name;
    std::string field;
    std::string quoted;
  };
  const Case cases[] = {
      {"terminal title and clear screen", "\x1b]0;x\x07\x1b[2J", "\"\\x1b]0;x\\x07\\x1b[2J\""},
      {"line break in a quoted field", "\"1\n2\"", "\"1\\n2\""},
      {"bidirectional override", "5\xE2\x80\xAE", "\"5\\u202e\""},
      {"a megabyte", std::string(1 << 20, '7') + "x", "\"" + std::string(60, '7') + "\xE2\x80\xA6\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] {
                ImportStock(CsvTable::Parse("width,height,quantity\n5,10," + c.field + "\n", "s.csv"));
              }),
              "s.csv:2: column quantity: expected a whole number, found " + c.quoted);
  }
}
