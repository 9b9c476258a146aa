// Channel files through the real grid: the exact bytes of both tables, a table saved
// and loaded back cell for cell, what loading does to the rows, columns and cells it
// does not reach, and file errors that reach the exception box.

#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "forms/Bind.h"
#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "tests/support/FileSizeLimit.h"

namespace {

std::unique_ptr<Grid> aGrid()
{
    // Row 0 holds the headers and row 1 the single channel, so two rows in all.
    auto g = std::make_unique<Grid>(1);
    // The headers keep their trailing spaces, and the saved file writes them unchanged.
    g->setColumns({
        GridColumn{QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 64, {}},
        GridColumn{QStringLiteral("Tx Freq. "), QStringLiteral("ACH_TxFreq"), EditorType::Float, 9, false, 112, {}},
        GridColumn{QStringLiteral("Rx Freq. "), QStringLiteral("ACH_RxFreq"), EditorType::Float, 9, false, 132, {}},
    });
    g->SetRowCount(2);
    return g;
}

std::unique_ptr<Grid> bGrid()
{
    // Fifteen headers: columns 2 and 3 become Float, columns 10 to 14 DataCheckBox, the rest
    // Normal.
    const char* headers[] = {"CH",       "CH Name",  "Tx Freq. ", "Rx Freq.",  "Tx Tone",
                             "Rx Tone",  "Show CH",  "Narrow Band", "Tx Power", "Scrambler",
                             "Emphasis", "Compandor", "Scan Channel", "Busy Not Allow Tx", "Send Radio ID"};
    std::vector<GridColumn> columns;
    for (int c = 0; c < 15; ++c) {
        GridColumn col{QString::fromLatin1(headers[c]), QString(), EditorType::Normal, 0, false, 60, {}};
        if (c == 2 || c == 3)
            col.editor = EditorType::Float;
        else if (c >= 10)
            col.editor = EditorType::DataCheckBox;
        columns.push_back(col);
    }
    auto g = std::make_unique<Grid>(1);
    g->setColumns(columns);
    // Row 0 is the header row, so this replaces the first header and the file's first field reads
    // "##".
    g->setCells(0, 0, "##");
    g->SetRowCount(2);
    // The padded name and "0. OFF" with its inner space are stored and saved as they are.
    const char* row1[] = {"1", "CH1     ", "446.00625", "446.00625", "0.OFF", "0.OFF", "1.Name", "1.Narrow",
                          "0.Low", "0. OFF", "1", "0", "1", "0", "1"};
    for (int c = 0; c < 15; ++c)
        g->setCells(c, 1, row1[c]);
    return g;
}

std::vector<std::vector<std::string>> cellsOf(const Grid& g)
{
    // Cells takes column first, then row; the result is row-major.
    std::vector<std::vector<std::string>> out(size_t(g.RowCount()));
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            out[size_t(r)].push_back(g.Cells(c, r));
    return out;
}

class GridCsvTest : public ::testing::Test
{
protected:
    // encodeName turns the name into the file-system bytes, so non-ASCII names reach the
    // std::string file APIs intact.
    std::string path(const char* name) const { return QFile::encodeName(dir.filePath(QString::fromUtf8(name))).toStdString(); }

    static std::string contents(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        // Binary mode keeps each "\r\n" as two bytes for the exact comparisons.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The temporary stream is flushed and closed at the end of the statement, before any load
    // reads the file.
    void writeFile(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

    QTemporaryDir dir;
};

TEST_F(GridCsvTest, BothTablesAreWrittenByteForByte)
{
    auto a = aGrid();
    a->setCells(0, 1, "1");
    a->setCells(1, 1, "446.00625");
    a->setCells(2, 1, "446.00625");
    a->SaveToCSV(path("a.ach"));
    // Every line, the last one included, ends with "\r\n"; fields with spaces are not quoted.
    EXPECT_EQ(contents(path("a.ach")), "CH,Tx Freq. ,Rx Freq. \r\n1,446.00625,446.00625\r\n");

    auto b = bGrid();
    b->SaveToCSV(path("b.bch"));
    EXPECT_EQ(contents(path("b.bch")),
              "##,CH Name,Tx Freq. ,Rx Freq.,Tx Tone,Rx Tone,Show CH,Narrow Band,Tx Power,Scrambler,Emphasis,"
              "Compandor,Scan Channel,Busy Not Allow Tx,Send Radio ID\r\n"
              "1,CH1     ,446.00625,446.00625,0.OFF,0.OFF,1.Name,1.Narrow,0.Low,0. OFF,1,0,1,0,1\r\n");

    // Only the frequency columns write numbers with five decimals.
    b->setCells(1, 1, "400");
    b->setCells(2, 1, "446");
    // Column 1 is a Normal column and keeps "400" as typed; Float column 2 writes "446" as
    // "446.00000". CsvText gives the same text that SaveToCSV writes.
    EXPECT_EQ(channelfile::SplitFields(channelfile::SplitLines(b->CsvText())[1], ','),
              (std::vector<std::string>{"1", "400", "446.00000", "446.00625", "0.OFF", "0.OFF", "1.Name", "1.Narrow",
                                        "0.Low", "0. OFF", "1", "0", "1", "0", "1"}));
}

TEST_F(GridCsvTest, SavedTableLoadsBackCellForCell)
{
    auto b = bGrid();
    // Six rows: the header and five channels, each filled from row 1 before its number and name
    // are set.
    b->SetRowCount(6);
    // Names with a comma, quotes, bytes above 0x7F, nothing at all, and an embedded line break;
    // the load below must give each back exactly.
    const char* names[] = {"A,B     ", "x\"y\"    ", "\xC4\xE9\xFF\x80    ", "", "a\r\nb,c"};
    for (int r = 1; r <= 5; ++r) {
        for (int c = 0; c < 15; ++c)
            b->setCells(c, r, b->Cells(c, 1));
        b->setCells(0, r, std::to_string(r));
        b->setCells(1, r, names[r - 1]);
    }
    b->setCells(5, 0, "Rx \"Tone\", sub"); // a header text that needs quotes
    const std::string file = path("Kan\xC3\xA4le.bch");
    b->SaveToCSV(file);

    auto other = bGrid();
    other->SetRowCount(9);
    // Loading sets the row count to the file's six lines, so row 8 and this text disappear.
    other->setCells(3, 8, "gone with its row");
    other->LoadFromCSV(file, -1);
    EXPECT_EQ(cellsOf(*other), cellsOf(*b));

    // Saving what was loaded writes the same bytes again.
    other->SaveToCSV(path("again.bch"));
    // Saving the loaded table gives byte-identical output, including the quoted fields.
    EXPECT_EQ(contents(path("again.bch")), contents(file));
}

TEST_F(GridCsvTest, LoadingSetsRowsGrowsColumnsAndKeepsCellsItDoesNotReach)
{
    // Each case gives the file bytes and the whole table expected after loading them.
    struct Case {
        const char* legend;
        std::string file;
        std::vector<std::vector<std::string>> cells;
    };
    // Before each load: 3 rows of "h0 h1 h2" / "a1 b1 c1" / "a2 b2 c2".
    const Case cases[] = {
        {"a spreadsheet's semicolons, no break after the last line", "CH;Tx;Rx\r\n1;446,1;446,2",
         {{"CH", "Tx", "Rx"}, {"1", "446,1", "446,2"}}},
        {"short lines and a trailing separator keep the cells they do not reach", "x\r\n,y,\r\n",
         {{"x", "h1", "h2"}, {"", "y", "c1"}}},
        {"a wider line adds columns, more lines add rows", "1,2,3,4\rp\nq\r\n\r\n",
         {{"1", "2", "3", "4"}, {"p", "b1", "c1", ""}, {"q", "b2", "c2", ""}, {"", "", "", ""}}},
        {"one line: the header row only", "only,one", {{"only", "one", "h2"}}},
        {"an empty file keeps only the header row", "", {{"h0", "h1", "h2"}}},
        {"an unclosed quote and text after a closing quote", "\"x,y\r\n\"p\"q,r\r\n",
         {{"", "y", "h2"}, {"p", "r", "c1"}}},
    };
    // A fresh three-column grid per case, so no case sees another's cells.
    for (const Case& c : cases) {
        auto g = std::make_unique<Grid>(1);
        std::vector<GridColumn> columns(3);
        for (int col = 0; col < 3; ++col)
            columns[size_t(col)].header = QStringLiteral("h%1").arg(col);
        g->setColumns(columns);
        g->SetRowCount(3);
        for (int r = 1; r <= 2; ++r)
            for (int col = 0; col < 3; ++col)
                g->setCells(col, r, std::string(1, char('a' + col)) + std::to_string(r));
        writeFile(path("in.csv"), c.file);
        g->LoadFromCSV(path("in.csv"), -1);
        // The results show the row count becomes the number of lines, and a wider line adds
        // columns with empty cells. Cells a line does not reach keep their old text, and a
        // trailing separator yields no extra field.
        EXPECT_EQ(cellsOf(*g), c.cells) << c.legend;
    }
}

TEST_F(GridCsvTest, LongFilesAreLoadedWhole)
{
    std::string file = "CH,Tx Freq. ,Rx Freq. \r\n";
    for (int ch = 1; ch <= 250; ++ch)
        file += std::to_string(ch) + ",446.00625,446.00625\r\n";
    writeFile(path("long.ach"), file);
    auto a = aGrid();
    // With -1 every line is loaded: 251 rows, the header plus 250 channels.
    a->LoadFromCSV(path("long.ach"), -1);
    EXPECT_EQ(a->RowCount(), 251);
    EXPECT_EQ(a->Cells(0, 250), "250");

    a->LoadFromCSV(path("long.ach"), 10);
    EXPECT_EQ(a->RowCount(), 10) << "a row limit takes the first lines only";
}

TEST_F(GridCsvTest, FileErrorsReachTheExceptionBoxAndChangeNothing)
{
    auto a = aGrid();
    a->setCells(1, 1, "446.00625");
    // The folder "none" does not exist, so the file can neither be opened nor created.
    const std::string missing = path("none/a.ach");
    const std::string earlier = path("earlier.ach");
    writeFile(earlier, "kept\r\n");
    // A directory named like a channel file, so creating a file at that path fails with "Is a
    // directory".
    std::filesystem::create_directory(path("folder.ach"));

    ScopedResponder r;
    // RunGuarded catches the file error and shows its message as an exception entry: "Cannot open
    // file" for a load, "Cannot create file" for a save, then the system error text.
    RunGuarded([&] { a->LoadFromCSV(missing, -1); });
    RunGuarded([&] { a->SaveToCSV(missing); });
    RunGuarded([&] { a->SaveToCSV(path("folder.ach")); });
    ASSERT_EQ(r->shown.size(), 3u);
    for (const ShownDialog& shown : r->shown)
        EXPECT_EQ(shown.kind, ShownDialog::Kind::Exception);
    EXPECT_EQ(r->texts(),
              (QStringList{QString::fromStdString("Cannot open file \"" + missing + "\": No such file or directory"),
                           QString::fromStdString("Cannot create file \"" + missing + "\": No such file or directory"),
                           QString::fromStdString("Cannot create file \"" + path("folder.ach") + "\": Is a directory")}));
    // None of the failed calls changed the grid's rows or cells, nor the other file.
    EXPECT_EQ(a->RowCount(), 2);
    EXPECT_EQ(a->Cells(1, 1), "446.00625");
    EXPECT_EQ(contents(earlier), "kept\r\n");
}

// A disk that fills up half-way through a large table, written out in pieces.
TEST_F(GridCsvTest, SaveThatFailsHalfWayLeavesTheEarlierFile)
{
    auto a = aGrid();
    a->SetRowCount(5001);
    for (int r = 1; r < a->RowCount(); ++r) {
        a->setCells(0, r, std::to_string(r));
        a->setCells(1, r, "446.00625");
        a->setCells(2, r, "446.00625");
    }
    const std::string file = path("full.ach");
    writeFile(file, "earlier\r\n");

    int error = 0;
    {
        // The limit is 70000 bytes, below the size of the text, so the write fails part-way with
        // EFBIG.
        const FileSizeLimit limit(70000); // the text is about 115 000 bytes
        ASSERT_TRUE(limit.ok());
        try {
            a->SaveToCSV(file);
        } catch (const FileError& e) {
            error = e.error();
        }
    }

    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(contents(file), "earlier\r\n");
    // Only the target name is listed, hidden entries included, so the failed save leaves no other
    // file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("full.ach")});

    // Without the limit the same save succeeds and the file holds exactly CsvText.
    a->SaveToCSV(file);
    EXPECT_EQ(contents(file), a->CsvText());
    // Over 100000 bytes, confirming the text would not fit under the 70000-byte limit.
    EXPECT_GT(contents(file).size(), 100000u);
}

} // namespace
