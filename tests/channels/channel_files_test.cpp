// Load and Save of both channel pages through the real window: the exact bytes of the
// channel and settings files, tables that come back cell for cell, the names the files
// get, what a save cuts before it asks for a name, file errors that reach the error box
// without costing the earlier file, and loaded tables larger than the radio that a
// write refuses before it sends anything.
// Dialogs are answered by the test responder; the permission and read-only cases run in
// a child process (as an ordinary user, or in a mount namespace of its own), since the
// tests may run as root.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ToneTables.h"
#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"
#include "tests/channels/TransferFixture.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/InChild.h"
#include "tests/support/PressButton.h"
#include "tests/support/WindowFixture.h"

namespace fs = std::filesystem;

namespace {

using Cells = std::vector<std::vector<std::string>>;

const QString FilterA = QStringLiteral("Pava82 A type (*.ach)|*.ACH");
const QString FilterB = QStringLiteral("Pava82 B type (*.bch)|*.BCH");
const QString AdjustText = QStringLiteral("Corvane Auto-Adjust Some Frequency.");

/** Bytes written as hexadecimal pairs ("43 48 0D 0A"). */
std::string hexBytes(const char* hex)
{
    std::string out;
    for (const char* p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out += char(std::stoi(std::string(p, 2), nullptr, 16));
        p += 2;
    }
    return out;
}

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

/** The names in @p folder, hidden ones included, sorted. */
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

Cells cellsOf(const Grid* g)
{
    Cells out(size_t(g->RowCount()));
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            out[size_t(r)].push_back(g->Cells(c, r));
    return out;
}

/** An A channel file: the header and @p n channels on the 6.25 kHz raster, written with @p decimal as mark. */
std::string aFileText(int n, const std::string& decimal = ".")
{
    std::string text = "CH,Tx Freq. ,Rx Freq. \r\n";
    for (int r = 1; r <= n; ++r) {
        const std::string tx = ReplaceAll(FormatFixed5((400000000 + r * 6250 * 13) / 1e6), ".", decimal);
        const std::string rx = ReplaceAll(FormatFixed5((400000000 + r * 6250 * 11) / 1e6), ".", decimal);
        text += std::to_string(r) + ',' + (decimal == "." ? tx : '"' + tx + '"') + ',' +
                (decimal == "." ? rx : '"' + rx + '"') + "\r\n";
    }
    return text;
}

/** A B channel file with @p n valid channels. */
std::string bFileText(int n)
{
    std::string text = "##,CH Name,Tx Freq. ,Rx Freq.,Tx Tone,Rx Tone,Show CH,Narrow Band,Tx Power,Scrambler,"
                       "Emphasis,Compandor,Scan Channel,Busy Not Allow Tx,Send Radio ID\r\n";
    for (int r = 1; r <= n; ++r) {
        std::string name = ("N" + std::to_string(r) + "        ").substr(0, 8);
        text += std::to_string(r) + ',' + name + ',' + FormatFixed5((446000000 + r * 12500) / 1e6) + ',' +
                FormatFixed5((446000000 + r * 6250) / 1e6) + ',' + ToneNames[r * 30] + ',' + ToneNames[r] + ',' +
                ShowChItems[r % 2] + ',' + NarrowBandItems[r % 2] + ',' + TxPowerItems[r % 2] + ',' +
                ScramblerItems[r % 10] + ",1,0,1,0,1\r\n";
    }
    return text;
}

/** A folder of its own for each test, the file dialogs answered in it, the current folder restored. */
template <class Base>
class FileFixture : public Base
{
protected:
    QTemporaryDir tmp;
    QString startFolder = QDir::currentPath();
    /** The current folder while the last file dialog was up. */
    QString folderDuringDialog;

    void TearDown() override
    {
        QDir::setCurrent(startFolder);
        Base::TearDown();
    }

    /** @p name inside the test's folder, in the file system's encoding (8-bit names as they are). */
    std::string path(const std::string& name) const { return QFile::encodeName(tmp.path()).toStdString() + "/" + name; }

    /** The next file dialog is confirmed with @p fileName. */
    void choose(const std::string& fileName)
    {
        this->responder->fileAnswers.push_back([this, fileName](FileDialog& d) {
            folderDuringDialog = QDir::currentPath();
            d.FileName = fileName;
            return true;
        });
    }

    /** The dialogs the responder saw, one per entry: "Kind|caption|text|flags|proposed name". */
    std::vector<std::string> shownDialogs()
    {
        std::vector<std::string> out;
        for (const ShownDialog& d : this->responder->shown) {
            const char* kind[] = {"Message", "Exception", "File", "InputTask"};
            out.push_back(std::string(kind[int(d.kind)]) + '|' + d.caption.toStdString() + '|' + d.text.toStdString() +
                          '|' + std::to_string(d.flags) + '|' + d.preselected.toStdString());
        }
        this->responder->shown.clear();
        return out;
    }
};

class ChannelFilesTest : public FileFixture<WindowFixture>
{
protected:
    TFormMain* w = nullptr;

    void SetUp() override
    {
        w = &start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_TRUE(tmp.isValid());
    }

    /** Fills the A grid with the rows @p rows (Tx, Rx), numbered from 1. */
    void setA(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        Grid* g = w->AdvColumnGridACH;
        g->SetRowCount(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            g->setCells(0, int(i) + 1, std::to_string(i + 1));
            g->setCells(1, int(i) + 1, rows[i].first);
            g->setCells(2, int(i) + 1, rows[i].second);
        }
    }

    /** Makes B row 1 the default row named @p name at @p mhz for both frequencies. */
    void setB1(const std::string& name, const std::string& mhz)
    {
        Grid* g = w->AdvColumnGridBCH;
        g->SetRowCount(2);
        w->ResetBchRow(1);
        g->setCells(1, 1, name);
        g->setCells(2, 1, mhz);
        g->setCells(3, 1, mhz);
    }

    /** The message texts shown so far, one line each, for a child's report. */
    std::string shownTexts() const
    {
        std::string out;
        for (const QString& t : const_cast<ChannelFilesTest*>(this)->responder->texts())
            out += t.toStdString() + '\n';
        return out;
    }
};

// ---- Exact bytes and names ---------------------------------------------------------------

TEST_F(ChannelFilesTest, SaveAWritesTheExactBytesFromTheProgramFolder)
{
    setA({{"446.00625", "446.00625"}, {"446.00625", "446.00625"}, {"", ""}});  // the entry row last
    QDir::setCurrent(tmp.path());
    choose(path("foo"));
    press(*w, w->TntTabSheetAType, w->TntButtonSaveACH);

    EXPECT_EQ(shownDialogs(), (std::vector<std::string>{"File|Save A type Channels.|" + FilterA.toStdString() + "|1|"}));
    EXPECT_EQ(QFileInfo(folderDuringDialog).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
    const std::string header = hexBytes("43 48 2C 54 78 20 46 72 65 71 2E 20 2C 52 78 20 46 72 65 71 2E 20 0D 0A");
    const std::string channel1 = hexBytes("31 2C 34 34 36 2E 30 30 36 32 35 2C 34 34 36 2E 30 30 36 32 35 0D 0A");
    EXPECT_EQ(contents(path("foo.ach")), header + channel1 + "2,446.00625,446.00625\r\n");
    EXPECT_EQ(namesIn(tmp.path().toStdString()), std::vector<std::string>{"foo.ach"});
    EXPECT_EQ(w->AdvColumnGridACH->RowCount(), 3) << "the entry row is cut";
}

TEST_F(ChannelFilesTest, SaveBWritesTheExactBytesAndTheSettingsBesideThem)
{
    setB1("CH1", "446.00625");
    choose(path("x.bch"));
    press(*w, w->TntTabSheetBType, w->TntButtonSaveBCH);

    EXPECT_EQ(shownDialogs(), (std::vector<std::string>{"File|Save B type Channels.|" + FilterB.toStdString() + "|1|"}));
    EXPECT_EQ(contents(path("x.bch")),
              "##,CH Name,Tx Freq. ,Rx Freq.,Tx Tone,Rx Tone,Show CH,Narrow Band,Tx Power,Scrambler,Emphasis,"
              "Compandor,Scan Channel,Busy Not Allow Tx,Send Radio ID\r\n"
              "1,CH1     ,446.00625,446.00625,0.OFF,0.OFF,1.Name,1.Narrow,0.Low,0. OFF,1,0,1,0,1\r\n");
    const std::string settings = contents(path("x.bsy"));
    EXPECT_EQ(settings, "0\r\n0\r\n0\r\n0\r\n3\r\n-1\r\n-1\r\n1\r\n4\r\n1\r\n0\r\n1\r\n0\r\n0\r\n1\r\n2\r\n");
    EXPECT_EQ(settings.size(), 50u);
    EXPECT_EQ(namesIn(tmp.path().toStdString()), (std::vector<std::string>{"x.bch", "x.bsy"}));
}

TEST_F(ChannelFilesTest, SaveNamesTheFilesAndTheDialogKeepsTheName)
{
    struct Case {
        bool b;
        const char* typed;
        std::vector<std::string> files;  // what the folder holds afterwards
        const char* kept;                // the dialog's name for the next use
    } cases[] = {
        {false, "foo", {"foo.ach"}, "foo.ach"},
        {false, "foo.ach", {"foo.ach"}, "foo.ach"},
        {false, "foo.ACH", {"foo.ACH.ach"}, "foo.ACH.ach"},
        {false, "foo.txt", {"foo.txt.ach"}, "foo.txt.ach"},
        {true, "foo", {"foo.bch", "foo.bsy"}, "foo"},
        {true, "foo.bch", {"foo.bch", "foo.bsy"}, "foo.bch"},
        {true, "foo.txt", {"foo.txt.bch", "foo.txt.bsy"}, "foo.txt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.b ? "B " : "A ") + c.typed);
        const std::string folder = path("case" + std::to_string(n++));
        fs::create_directory(folder);
        setA({{"446.00625", "446.00625"}});
        setB1("CH1", "446.00625");
        choose(folder + "/" + c.typed);
        (c.b ? w->TntButtonSaveBCH : w->TntButtonSaveACH)->Click();
        EXPECT_EQ(namesIn(folder), c.files);
        EXPECT_EQ(w->TntSaveDialog->FileName, folder + "/" + c.kept);
        // The next dialog proposes the name kept.
        w->TntButtonSaveACH->Click();
        ASSERT_EQ(responder->shown.size(), 2u);
        EXPECT_EQ(responder->shown[1].preselected.toStdString(), folder + "/" + c.kept);
        responder->shown.clear();
    }
}

// ---- Round trip ---------------------------------------------------------------------------

TEST_F(ChannelFilesTest, SavedTablesLoadBackCellForCellUnderAnEightBitFolder)
{
    const std::string folder = path("Kan\xC3\xA4le");
    fs::create_directory(folder);

    // A: a number cell that needs quotes survives too (saving does not rewrite that column).
    setA({{"446.00625", "430.5"}, {"400", "482"}, {"462,56875", "446.00625"}});
    w->AdvColumnGridACH->setCells(0, 2, "2,\"b\"");
    choose(folder + "/a.ach");
    w->TntButtonSaveACH->Click();
    const Cells savedA = cellsOf(w->AdvColumnGridACH);
    w->ACH_ClearAll->Click();
    choose(folder + "/a.ach");
    press(*w, w->TntTabSheetAType, w->TntButtonLoadACH);
    EXPECT_EQ(cellsOf(w->AdvColumnGridACH), savedA);
    EXPECT_EQ(savedA[2][0], "2,\"b\"");

    // B: names with commas, quotes and 8-bit bytes, every label, and the settings with them.
    const std::vector<std::string> names = {"A,B", "say \"hi\"", "\"", ",\",\"\",", "\xE9t\xE9\xFF\x80", "", "12345678"};
    Grid* g = w->AdvColumnGridBCH;
    g->SetRowCount(int(names.size()) + 1);
    for (int r = 1; r <= int(names.size()); ++r) {
        w->ResetBchRow(r);
        g->setCells(1, r, names[size_t(r - 1)]);
        g->setCells(2, r, FormatFixed5((400000000 + r * 12500) / 1e6));
        g->setCells(3, r, FormatFixed5((481000000 - r * 6250) / 1e6));
        g->setCells(4, r, ToneNames[r * 180]);
        g->setCells(5, r, ToneNames[1300 - r]);
        g->setCells(6, r, ShowChItems[r % 2]);
        g->setCells(7, r, NarrowBandItems[(r / 2) % 2]);
        g->setCells(8, r, TxPowerItems[(r / 3) % 2]);
        g->setCells(9, r, ScramblerItems[r]);
        g->setCells(10 + r % 5, r, "0");
    }
    const BsysSettings settings = {31, 5, 2, 4, 255, 9, 9, 4, 3, 2, 1, 1, 1, 1, 3, 0};
    w->SetBsysSelections(settings);
    ASSERT_EQ(w->BsysSelections(), settings);
    choose(folder + "/b.bch");
    w->TntButtonSaveBCH->Click();
    const Cells savedB = cellsOf(g);
    EXPECT_EQ(savedB[1][1], "A,B     ");
    EXPECT_EQ(savedB[5][1], "\xE9t\xE9\xFF\x80   ");

    w->BCL_ClearAll->Click();
    w->SetBsysSelections({0, 0, 0, 0, 3, -1, -1, 1, 4, 1, 0, 1, 0, 0, 1, 2});
    choose(folder + "/b.bch");
    press(*w, w->TntTabSheetBType, w->TntButtonLoadBCH);
    EXPECT_EQ(cellsOf(g), savedB);
    EXPECT_EQ(w->BsysSelections(), settings);
    EXPECT_EQ(shownDialogs(),
              (std::vector<std::string>{
                  "File|Save A type Channels.|" + FilterA.toStdString() + "|1|",
                  "File|Open A type Channel file.|" + FilterA.toStdString() + "|0|",
                  "File|Save B type Channels.|" + FilterB.toStdString() + "|1|" + folder + "/a.ach",
                  "File|Open B type Channel file.|" + FilterB.toStdString() + "|0|" + folder + "/a.ach",
              }));
}

// Whatever a saved table holds, the file loads back with the comma: a quoted comma does not
// count as a separator, so number signs in the header and in the special tones cannot win.
TEST_F(ChannelFilesTest, OwnFilesLoadBackWithTheCommaWhateverTheCellsHold)
{
    std::string specialCts; // "258.CTS60 #"
    for (const std::string& name : ToneNames)
        if (name.find("CTS") != std::string::npos && name.back() == '#') {
            specialCts = name;
            break;
        }
    ASSERT_FALSE(specialCts.empty());
    const std::string specialDcs = ToneNames[ToneCount - 1];
    ASSERT_EQ(specialDcs.back(), '#');

    struct Row {
        std::string name, txTone, rxTone;
    };
    struct Case {
        const char* legend;
        char table;          // 'A' or 'B'
        std::string header0; // the header cell of column 0 ("" keeps the grid's own)
        std::vector<Row> rows; // B: name and tones; A: the number cell in name
    };
    const Case cases[] = {
        {"a name with a comma and a special tone on both sides", 'B', "", {{"A,B", specialCts, specialCts}}},
        {"a comma and a number sign in the name", 'B', "", {{"A,#", ToneNames[0], specialDcs}, {"x", ToneNames[5], ToneNames[6]}}},
        {"quotes and number signs", 'B', "", {{"\"#\"", specialCts, specialDcs}, {"A,\"B\"", specialCts, ToneNames[9]}}},
        {"commas only", 'B', "", {{",,,,", ToneNames[1], ToneNames[2]}, {"#,#,#,#", specialCts, specialCts}}},
        {"every candidate in one name", 'B', "", {{"-,+&|@*#", specialDcs, specialDcs}}},
        {"generated names", 'B', "", {{"#CH 1#", ToneNames[0], specialCts}, {"#CH 2#", specialCts, ToneNames[0]}, {"#CH 3#", ToneNames[0], ToneNames[0]}}},
        {"a header of a loaded file with a comma", 'B', "#,#", {{"A,B", specialCts, specialCts}}},
        {"an A number cell with a comma and a number sign under a header with one", 'A', "CH #", {{"1,#", "", ""}, {"2", "", ""}}},
    };
    const Cells headersA = cellsOf(w->AdvColumnGridACH), headersB = cellsOf(w->AdvColumnGridBCH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        const bool b = c.table == 'B';
        Grid* g = b ? w->AdvColumnGridBCH : w->AdvColumnGridACH;
        // Each case starts from the grid's own header, also after a case that failed.
        const std::vector<std::string>& header = (b ? headersB : headersA)[0];
        g->setColCount(int(header.size()));
        for (int col = 0; col < int(header.size()); ++col)
            g->setCells(col, 0, header[size_t(col)]);
        g->SetRowCount(int(c.rows.size()) + 1);
        if (!c.header0.empty())
            g->setCells(0, 0, c.header0);
        for (int r = 1; r <= int(c.rows.size()); ++r) {
            const Row& row = c.rows[size_t(r - 1)];
            if (b) {
                w->ResetBchRow(r);
                g->setCells(1, r, row.name);
                g->setCells(4, r, row.txTone);
                g->setCells(5, r, row.rxTone);
            } else {
                g->setCells(0, r, row.name);
            }
            g->setCells(b ? 2 : 1, r, FormatFixed5((446000000 + r * 12500) / 1e6));
            g->setCells(b ? 3 : 2, r, FormatFixed5((446000000 + r * 6250) / 1e6));
        }
        const std::string file = path(b ? "own.bch" : "own.ach");
        choose(file);
        press(*w, b ? w->TntTabSheetBType : w->TntTabSheetAType, b ? w->TntButtonSaveBCH : w->TntButtonSaveACH);
        const Cells saved = cellsOf(g);
        ASSERT_EQ(saved.size(), c.rows.size() + 1) << contents(file);

        (b ? w->BCL_ClearAll : w->ACH_ClearAll)->Click();
        g->setCells(0, 0, "");
        choose(file);
        press(*w, b ? w->TntTabSheetBType : w->TntTabSheetAType, b ? w->TntButtonLoadBCH : w->TntButtonLoadACH);
        EXPECT_EQ(cellsOf(g), saved) << contents(file);
        EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join('\n').toStdString();
    }
}

// ---- The settings file -----------------------------------------------------------------------

TEST_F(ChannelFilesTest, LoadBTakesTheSettingsOnlyFromExactlySixteenLines)
{
    const BsysSettings before = {0, 0, 0, 0, 3, 3, 3, 1, 4, 1, 0, 1, 0, 0, 1, 2};
    const std::string file16 = "31\r\n5\r\n2\r\n4\r\n255\r\n9\r\n9\r\n4\r\n3\r\n2\r\n1\r\n1\r\n1\r\n1\r\n3\r\n0";
    const BsysSettings fromFile = {31, 5, 2, 4, 255, 9, 9, 4, 3, 2, 1, 1, 1, 1, 3, 0};
    struct Case {
        const char* legend;
        std::string text;
        BsysSettings after;
    } cases[] = {
        {"16 lines, each ended", file16 + "\r\n", fromFile},
        {"no break after the 16th line", file16, fromFile},
        {"lone LF and lone CR ends", ReplaceAll(file16, "\r\n", "\n") + "\r", fromFile},
        {"a 17th, empty line", file16 + "\r\n\r\n", before},
        {"15 lines", file16.substr(0, file16.rfind("\r\n")), before},
        {"an empty file", "", before},
        {"'-1' selects nothing, 'abc' reads as 0, 40 is past Vox's items",
         "-1\r\nabc\r\n2\r\n4\r\n255\r\n9\r\n40\r\n4\r\n3\r\n2\r\n1\r\n1\r\n1\r\n1\r\n3\r\n0\r\n",
         {-1, 0, 2, 4, 255, 9, -1, 4, 3, 2, 1, 1, 1, 1, 3, 0}},
    };
    writeFile(path("s.bch"), bFileText(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        w->SetBsysSelections(before);
        writeFile(path("s.bsy"), c.text);
        choose(path("s.bch"));
        w->TntButtonLoadBCH->Click();
        EXPECT_EQ(w->BsysSelections(), c.after);
    }
    EXPECT_TRUE(responder->texts().isEmpty());

    // The controls as at start, saved and loaded again: SQL and Vox still select nothing.
    WindowFixture::destroyWindow();
    w = &start();
    const BsysSettings atStart = w->BsysSelections();
    EXPECT_EQ(atStart[5], -1);
    EXPECT_EQ(atStart[6], -1);
    setB1("CH1", "446.00625");
    choose(path("start.bch"));
    w->TntButtonSaveBCH->Click();
    w->SetBsysSelections(before);
    choose(path("start.bch"));
    w->TntButtonLoadBCH->Click();
    EXPECT_EQ(w->BsysSelections(), atStart);
}

// ---- What a save cuts and a load leaves ----------------------------------------------------

TEST_F(ChannelFilesTest, SaveCutsAtTheFirstInvalidRowEvenWhenTheDialogIsCancelled)
{
    setA({{"446,001", "446.00625"}, {"430", "431"}, {"446.00625", "399.99999"}, {"440", "440"}, {"441", "441"}});
    w->TntButtonSaveACH->Click();  // cancelled
    Grid* g = w->AdvColumnGridACH;
    EXPECT_EQ(cellsOf(g), (Cells{{"CH", "Tx Freq. ", "Rx Freq. "},
                                 {"1", "446.00500", "446.00625"},
                                 {"2", "430.00000", "431.00000"}}));
    EXPECT_EQ(shownDialogs(), (std::vector<std::string>{
                                  "Message|The software has changed the frequency of errors!|" + AdjustText.toStdString() +
                                      "|48|",
                                  "File|Save A type Channels.|" + FilterA.toStdString() + "|1|"}));
    EXPECT_TRUE(namesIn(tmp.path().toStdString()).empty());

    choose(path("cut"));
    w->TntButtonSaveACH->Click();
    EXPECT_EQ(contents(path("cut.ach")), "CH,Tx Freq. ,Rx Freq. \r\n1,446.00500,446.00625\r\n2,430.00000,431.00000\r\n");
    EXPECT_EQ(shownDialogs().size(), 1u) << "the warning came once";
}

TEST_F(ChannelFilesTest, TableWithoutAValidRowSavesNothingAndOpensNoDialog)
{
    // Both tables as at start, a flag left over from a silent check, then a bad first row.
    const Cells startA = cellsOf(w->AdvColumnGridACH);
    w->FrequencyAdjusted = true;
    w->TntButtonSaveACH->Click();
    EXPECT_EQ(cellsOf(w->AdvColumnGridACH), startA);
    EXPECT_FALSE(w->FrequencyAdjusted);

    Grid* b = w->AdvColumnGridBCH;
    Cells startB = cellsOf(b);
    w->FrequencyAdjusted = true;
    w->TntButtonSaveBCH->Click();
    startB[1][1] = "        ";
    EXPECT_EQ(cellsOf(b), startB) << "the default row stays, with the name the check padded";
    EXPECT_FALSE(w->FrequencyAdjusted);

    setA({{"446,0062", "9"}, {"446", "446"}});
    w->TntButtonSaveACH->Click();
    EXPECT_EQ(w->AdvColumnGridACH->RowCount(), 2);
    EXPECT_EQ(w->AdvColumnGridACH->Cells(1, 1), "446.00625") << "the check's rewrite stays";
    EXPECT_FALSE(w->FrequencyAdjusted);

    EXPECT_TRUE(responder->shown.empty());
    EXPECT_TRUE(namesIn(tmp.path().toStdString()).empty());
}

TEST_F(ChannelFilesTest, TablesLoadedWithoutAChannelRowGetRowOneBackWithItsNumber)
{
    // A file of the header alone leaves a grid without a channel row; whatever brings
    // row 1 back gives it its number.
    writeFile(path("bare.ach"), "CH,Tx Freq. ,Rx Freq. \r\n");
    writeFile(path("bare.bch"), bFileText(0));
    Grid* a = w->AdvColumnGridACH;
    Grid* b = w->AdvColumnGridBCH;
    const Cells numberedA = {{"CH", "Tx Freq. ", "Rx Freq. "}, {"1", "", ""}};
    const auto load = [&](const char* name, TabSheet* page, Button* button, Grid* g) {
        choose(path(name));
        press(*w, page, button);
        ASSERT_EQ(g->RowCount(), 1) << name;
    };

    load("bare.ach", w->TntTabSheetAType, w->TntButtonLoadACH, a);
    w->ACH_ClearAll->Click();
    EXPECT_EQ(cellsOf(a), numberedA) << "Clear All";

    load("bare.ach", w->TntTabSheetAType, w->TntButtonLoadACH, a);
    press(*w, w->TntTabSheetAType, w->TntButtonSaveACH);
    EXPECT_EQ(cellsOf(a), numberedA) << "Save A";

    load("bare.bch", w->TntTabSheetBType, w->TntButtonLoadBCH, b);
    press(*w, w->TntTabSheetBType, w->TntButtonSaveBCH);
    ASSERT_EQ(b->RowCount(), 2);
    EXPECT_EQ(b->Cells(0, 1), "1") << "Save B";

    EXPECT_EQ(shownDialogs().size(), 3u) << "the three loads' dialogs, no save dialog";
    EXPECT_EQ(namesIn(tmp.path().toStdString()), (std::vector<std::string>{"bare.ach", "bare.bch"}));
}

TEST_F(ChannelFilesTest, LoadedOffRasterFrequencyIsSavedOnTheRasterAfterOneWarning)
{
    writeFile(path("in.ach"), "CH,Tx Freq. ,Rx Freq. \r\n1,446.00620,446.00625\r\n");
    choose(path("in.ach"));
    w->TntButtonLoadACH->Click();
    EXPECT_EQ(w->AdvColumnGridACH->Cells(1, 1), "446.00620");
    EXPECT_FALSE(w->FrequencyAdjusted) << "loading checks nothing";
    shownDialogs();

    choose(path("out.ach"));
    w->TntButtonSaveACH->Click();
    EXPECT_EQ(contents(path("out.ach")), "CH,Tx Freq. ,Rx Freq. \r\n1,446.00625,446.00625\r\n");
    EXPECT_EQ(shownDialogs(), (std::vector<std::string>{
                                  "Message|The software has changed the frequency of errors!|" + AdjustText.toStdString() +
                                      "|48|",
                                  "File|Save A type Channels.|" + FilterA.toStdString() + "|1|"}));
}

TEST_F(ChannelFilesTest, LoadChangesOnlyWhatTheChosenFilesBring)
{
    Grid* a = w->AdvColumnGridACH;
    Grid* b = w->AdvColumnGridBCH;
    const BsysSettings settings = w->BsysSelections();
    writeFile(path("only.bch"), bFileText(3));
    writeFile(path("alone.bsy"), "1\r\n1\r\n1\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    writeFile(path("x.bsy"), "1\r\n1\r\n1\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");

    // A channel file without settings beside it: the table only.
    choose(path("only.bch"));
    w->TntButtonLoadBCH->Click();
    EXPECT_EQ(b->RowCount(), 4);
    EXPECT_EQ(b->Cells(1, 3), "N3      ");
    EXPECT_EQ(w->BsysSelections(), settings);

    // Cancelled, with a settings file waiting at the name the dialog proposes: nothing at all.
    w->TntOpenDialog->FileName = path("x.bch");
    writeFile(path("x.bch"), bFileText(1));
    const Cells before = cellsOf(b);
    w->TntButtonLoadBCH->Click();
    EXPECT_EQ(cellsOf(b), before);
    EXPECT_EQ(w->BsysSelections(), settings);

    // A confirmed name without a channel file still brings its settings.
    choose(path("alone.bch"));
    w->TntButtonLoadBCH->Click();
    EXPECT_EQ(cellsOf(b), before);
    EXPECT_EQ(w->BsysSelections(), (BsysSettings{1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // A name without a file at Load A: nothing, and no message.
    const Cells startA = cellsOf(a);
    choose(path("none.ach"));
    w->TntButtonLoadACH->Click();
    EXPECT_EQ(cellsOf(a), startA);
    EXPECT_TRUE(responder->texts().isEmpty());

    // A spreadsheet's export with semicolons and quoted decimal commas loads as it is...
    writeFile(path("sheet.ach"), "\"CH\";\"Tx Freq. \";\"Rx Freq. \"\r\n1;\"446,00625\";\"446,0125\"\r\n2;430,5;431\r\n");
    choose(path("sheet.ach"));
    w->TntButtonLoadACH->Click();
    EXPECT_EQ(cellsOf(a), (Cells{{"CH", "Tx Freq. ", "Rx Freq. "}, {"1", "446,00625", "446,0125"}, {"2", "430,5", "431"}}));
    // ...and is saved in the program's own form.
    choose(path("sheet.ach"));
    w->TntButtonSaveACH->Click();
    EXPECT_EQ(contents(path("sheet.ach")),
              "CH,Tx Freq. ,Rx Freq. \r\n1,446.00625,446.01250\r\n2,430.50000,431.00000\r\n");
}

// ---- Failures --------------------------------------------------------------------------------

TEST_F(ChannelFilesTest, FailedSavesShowTheCauseAndKeepTheEarlierFiles)
{
    fs::create_directory(path("folder.ach"));
    fs::create_directory(path("folder.bch"));
    fs::create_directory(path("set.bsy"));
    writeFile(path("full.ach"), "earlier A\r\n");
    writeFile(path("full.bch"), "earlier B\r\n");
    writeFile(path("full.bsy"), "earlier settings\r\n");
    fs::create_symlink("loop.ach", path("loop.ach"));
    const std::string missing = path("none/x");
    struct Case {
        const char* legend;
        bool b;
        std::string typed;
        std::string message;
        rlim_t sizeLimit;  // 0: none
    } cases[] = {
        {"a missing folder", false, missing, "Cannot create file \"" + missing + ".ach\": No such file or directory", 0},
        {"a missing folder, B", true, missing, "Cannot create file \"" + missing + ".bch\": No such file or directory", 0},
        {"a folder in the way", false, path("folder"), "Cannot create file \"" + path("folder.ach") + "\": Is a directory", 0},
        {"a folder in the way, B", true, path("folder.bch"),
         "Cannot create file \"" + path("folder.bch") + "\": Is a directory", 0},
        {"a full disk", false, path("full.ach"), "Cannot write file \"" + path("full.ach") + "\": File too large", 30},
        {"a full disk, B", true, path("full.bch"), "Cannot write file \"" + path("full.bch") + "\": File too large", 30},
        {"links in a loop", false, path("loop.ach"),
         "Cannot create file \"" + path("loop.ach") + "\": Too many levels of symbolic links", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        setA({{"446,0062", "446.00625"}, {"430", "431"}, {"", ""}});
        setB1("CH1", "446.0062");
        const auto namesBefore = namesIn(tmp.path().toStdString());
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) {
                limit.emplace(c.sizeLimit);
                ASSERT_TRUE(limit->ok());
            }
            choose(c.typed);
            (c.b ? w->TntButtonSaveBCH : w->TntButtonSaveACH)->Click();
        }

        // The warning, the dialog, then the error box with the file and the cause.
        const auto shown = shownDialogs();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].substr(0, 8), "Message|");
        EXPECT_EQ(shown[1].substr(0, 5), "File|");
        EXPECT_EQ(shown[2], "Exception|" + ApplicationTitle().toStdString() + "|" + c.message + "|16|");
        // The cut and the normalisation stay; the files are as they were, nothing left behind.
        if (c.b)
            EXPECT_EQ(w->AdvColumnGridBCH->Cells(2, 1), "446.00625");
        else
            EXPECT_EQ(cellsOf(w->AdvColumnGridACH), (Cells{{"CH", "Tx Freq. ", "Rx Freq. "},
                                                           {"1", "446.00625", "446.00625"},
                                                           {"2", "430.00000", "431.00000"}}));
        EXPECT_EQ(namesIn(tmp.path().toStdString()), namesBefore);
        EXPECT_EQ(contents(path("full.ach")), "earlier A\r\n");
        EXPECT_EQ(contents(path("full.bch")), "earlier B\r\n");
        EXPECT_EQ(contents(path("full.bsy")), "earlier settings\r\n") << "no settings after a failed channel file";
    }

    // The channel file is saved, then the settings file finds a folder in its way.
    choose(path("set"));
    w->TntButtonSaveBCH->Click();
    EXPECT_EQ(responder->texts().back().toStdString(),
              "Cannot create file \"" + path("set.bsy") + "\": Is a directory");
    EXPECT_EQ(contents(path("set.bch")).substr(0, 3), "##,");
}

// A save replaces regular files only. A named pipe or a device at the chosen name, there
// or at the end of links, stays as it was, and the box names the file and says why.
TEST_F(ChannelFilesTest, SaveRefusesWhatIsNoRegularFileAndLeavesItAsItWas)
{
    FifoGuard pipeA(path("pipe.ach"));
    FifoGuard pipeB(path("pipe.bch"));
    FifoGuard farPipe(path("far.pipe"));
    fs::create_symlink("far.pipe", path("link.ach"));
    FifoGuard settingsPipe(path("settings.pipe"));
    fs::create_symlink("settings.pipe", path("s.bsy"));
    // A device node of the test's own, with the numbers of the null device: a program that
    // wrongly wrote to it would lose nothing, one that replaced it would replace only it.
    const bool device = ::mknod(path("null.dev").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (device)
        fs::create_symlink("null.dev", path("dev.ach"));

    struct Case {
        const char* legend;
        bool b;
        std::string typed;
        std::string refused;   // the file the box names
        std::string untouched; // the pipe or device that stays
        fs::file_type type;
    } cases[] = {
        {"a named pipe at the name", false, path("pipe.ach"), path("pipe.ach"), path("pipe.ach"), fs::file_type::fifo},
        {"a named pipe at the name, B", true, path("pipe"), path("pipe.bch"), path("pipe.bch"), fs::file_type::fifo},
        {"a link to a named pipe", false, path("link"), path("link.ach"), path("far.pipe"), fs::file_type::fifo},
        {"a settings file that links to a named pipe", true, path("s.bch"), path("s.bsy"), path("settings.pipe"),
         fs::file_type::fifo},
        {"a link to a character device", false, path("dev.ach"), path("dev.ach"), path("null.dev"),
         fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        if (c.type == fs::file_type::character && !device) {
            std::cout << "no device node can be made here: the device case is left out\n";
            continue;
        }
        setA({{"446.00625", "446.01250"}, {"", ""}});
        setB1("CH1", "446.00625");
        choose(c.typed);
        (c.b ? w->TntButtonSaveBCH : w->TntButtonSaveACH)->Click();
        const auto shown = shownDialogs();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "Exception|" + ApplicationTitle().toStdString() + "|Cannot create file \"" +
                                    c.refused + "\": Not a regular file|16|");
        EXPECT_EQ(fs::symlink_status(c.untouched).type(), c.type);
    }
    EXPECT_EQ(fs::symlink_status(path("link.ach")).type(), fs::file_type::symlink);
    EXPECT_EQ(fs::symlink_status(path("s.bsy")).type(), fs::file_type::symlink);
    // The channel file beside the refused settings file is saved, as beside a read-only one.
    EXPECT_EQ(contents(path("s.bch")).substr(0, 3), "##,");
    for (const FifoGuard* pipe : {&pipeA, &pipeB, &farPipe, &settingsPipe})
        EXPECT_FALSE(pipe->released()) << "a save waited for a reader";
}

// Without permission: as an ordinary user, since root may write and read anywhere.
TEST_F(ChannelFilesTest, WithoutPermissionTheErrorIsShownAndNothingChanges)
{
    // The folder may be entered but not written; the earlier files belong to root.
    fs::permissions(tmp.path().toStdString(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
    writeFile(path("kept.ach"), "earlier A\r\n");
    writeFile(path("kept.bch"), "earlier B\r\n");
    writeFile(path("secret.ach"), aFileText(3));
    fs::permissions(path("secret.ach"), fs::perms::owner_read | fs::perms::owner_write);
    setA({{"446.00625", "446.00625"}});
    setB1("CH1", "446.00625");
    const Cells startA = cellsOf(w->AdvColumnGridACH);

    const std::string report = inChild([&]() -> std::string {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                return "skip";
        }
        choose(path("kept.ach"));
        w->TntButtonSaveACH->Click();
        choose(path("kept.bch"));
        w->TntButtonSaveBCH->Click();
        choose(path("secret.ach"));
        w->TntButtonLoadACH->Click();
        return shownTexts() + (cellsOf(w->AdvColumnGridACH) == startA ? "table kept" : "table changed");
    });
    if (report == "skip")
        GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(report, "Cannot create file \"" + path("kept.ach") + "\": Permission denied\n" +
                          "Cannot create file \"" + path("kept.bch") + "\": Permission denied\n" +
                          "Cannot open file \"" + path("secret.ach") + "\": Permission denied\n" + "table kept");
    EXPECT_EQ(namesIn(tmp.path().toStdString()), (std::vector<std::string>{"kept.ach", "kept.bch", "secret.ach"}));
    EXPECT_EQ(contents(path("kept.ach")), "earlier A\r\n");
    EXPECT_EQ(contents(path("kept.bch")), "earlier B\r\n");
}

// A read-only mount, made in a mount namespace of the child's own.
TEST_F(ChannelFilesTest, ReadOnlyMountRefusesBothSaves)
{
    const std::string mountPoint = path("ro");
    fs::create_directory(mountPoint);
    setA({{"446.00625", "446.00625"}});
    setB1("CH1", "446.00625");
    const std::string report = inChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0)
            return "skip";
        writeFile(mountPoint + "/a.ach", "earlier A\r\n");
        writeFile(mountPoint + "/b.bch", "earlier B\r\n");
        if (::mount("tmpfs", mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return "skip";
        choose(mountPoint + "/a.ach");
        w->TntButtonSaveACH->Click();
        choose(mountPoint + "/b");
        w->TntButtonSaveBCH->Click();
        std::string files;
        for (const std::string& name : namesIn(mountPoint))
            files += name + "=" + contents(mountPoint + "/" + name);
        return shownTexts() + files;
    });
    if (report == "skip")
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(report, "Cannot create file \"" + mountPoint + "/a.ach\": Read-only file system\n" +
                          "Cannot create file \"" + mountPoint + "/b.bch\": Read-only file system\n" +
                          "a.ach=earlier A\r\nb.bch=earlier B\r\n");
}

// ---- Files a user may pick by mistake or be handed on purpose ---------------------------------

TEST_F(ChannelFilesTest, LoadRefusesWhatIsNoChannelTableAndChangesNothing)
{
    FifoGuard pipe(path("pipe.ach")); // lets a waiting read go after a while, so the case fails, not hangs
    ASSERT_TRUE(pipe.made());
    fs::create_symlink("/dev/zero", path("zero.ach"));
    writeFile(path("huge.ach"), "");
    fs::resize_file(path("huge.ach"), channelfile::MaxFileBytes + 1);
    struct Case {
        const char* legend;
        std::string file;
        std::string text; // written to the file first, unless empty
        std::string cause;
    } cases[] = {
        {"a line of 70 000 commas over 31 000 short lines", path("wide.ach"),
         std::string(70000, ',') + "\r\n" + ReplaceAll(std::string(31000, 'x'), "x", "x\r\n"),
         "The table has 70000 columns; at most 1000 are loaded"},
        {"a line of 1 000 commas over 100 000 lines", path("tall.ach"),
         std::string(1000, ',') + "\r\n" + ReplaceAll(std::string(100000, 'x'), "x", "x\r\n"),
         "The table has 100001 rows of 1000 columns; at most 2000000 cells are loaded"},
        {"nothing but line breaks", path("breaks.ach"), std::string(700000, '\n'),
         "The table has 700000 rows of 3 columns; at most 2000000 cells are loaded"},
        {"a named pipe without a writer", path("pipe.ach"), "", "Not a regular file"},
        {"a link to a device without end", path("zero.ach"), "", "Not a regular file"},
        {"an empty device", "/dev/null", "", "Not a regular file"},
        {"a file beyond the size limit", path("huge.ach"), "", "File too large (more than 32 MiB)"},
    };
    setA({{"446.00625", "446.00625"}, {"430", "431"}});
    Grid* a = w->AdvColumnGridACH;
    const Cells before = cellsOf(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        if (!c.text.empty())
            writeFile(c.file, c.text);
        choose(c.file);
        w->TntButtonLoadACH->Click();
        const auto shown = shownDialogs();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], "Exception|" + ApplicationTitle().toStdString() + "|Cannot read file \"" + c.file +
                                "\": " + c.cause + "|16|");
        EXPECT_EQ(cellsOf(a), before);
    }
    EXPECT_FALSE(pipe.released()) << "a load waited for a writer";

    // A settings file that is a named pipe beside a good channel file: the table loads,
    // the settings stay, and the box names the settings file.
    FifoGuard settingsPipe(path("b.bsy"));
    writeFile(path("b.bch"), bFileText(2));
    const BsysSettings settings = w->BsysSelections();
    choose(path("b.bch"));
    w->TntButtonLoadBCH->Click();
    EXPECT_EQ(w->AdvColumnGridBCH->RowCount(), 3);
    EXPECT_EQ(w->BsysSelections(), settings);
    EXPECT_EQ(responder->texts().back().toStdString(),
              "Cannot read file \"" + path("b.bsy") + "\": Not a regular file");
    EXPECT_FALSE(settingsPipe.released());
}

// Tables far larger than any radio holds load as they did: 100 000 rows of each table.
TEST_F(ChannelFilesTest, HundredThousandRowsOfEitherTableLoad)
{
    std::string aText = "CH,Tx Freq. ,Rx Freq. \r\n";
    std::string bText = "##,CH Name,Tx Freq. ,Rx Freq.,Tx Tone,Rx Tone,Show CH,Narrow Band,Tx Power,Scrambler,"
                        "Emphasis,Compandor,Scan Channel,Busy Not Allow Tx,Send Radio ID\r\n";
    for (int r = 1; r <= 100000; ++r) {
        const std::string n = std::to_string(r);
        aText += n + ",446.00625,446.00625\r\n";
        bText += n + ",\"N," + n.substr(0, 4) + "\",446.00625,446.00625," + ToneNames[r % 1301] + ',' +
                 ToneNames[(r * 7) % 1301] + ",1.Name,1.Narrow,0.Low,0. OFF,1,0,1,0,1\r\n";
    }
    writeFile(path("big.ach"), aText);
    writeFile(path("big.bch"), bText);
    choose(path("big.ach"));
    w->TntButtonLoadACH->Click();
    choose(path("big.bch"));
    w->TntButtonLoadBCH->Click();
    EXPECT_TRUE(responder->texts().isEmpty());
    const Grid* a = w->AdvColumnGridACH;
    const Grid* b = w->AdvColumnGridBCH;
    ASSERT_EQ(a->RowCount(), 100001);
    ASSERT_EQ(b->RowCount(), 100001);
    EXPECT_EQ(a->Cells(0, 100000), "100000");
    EXPECT_EQ(b->Cells(1, 100000), "N,1000");
    EXPECT_EQ(b->Cells(5, 100000), ToneNames[700000 % 1301]);
    EXPECT_EQ(b->ColCount(), 15);
}

// Under a file-size limit (ulimit -f) a large save is an error box, not the end of the
// program: the earlier file stays and no temporary file is left. The process starts
// as a fresh one would, with the signal's default, and as the program prepares it.
TEST_F(ChannelFilesTest, SaveBeyondTheFileSizeLimitIsAnErrorBox)
{
    std::vector<std::pair<std::string, std::string>> rows(20000, {"446.00625", "446.00625"});
    setA(rows);
    writeFile(path("big.ach"), "earlier A\r\n");
    const std::string report = inChild([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeSignal();
        struct rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return "skip";
        choose(path("big.ach"));
        w->TntButtonSaveACH->Click();
        return shownTexts();
    });
    if (report == "skip")
        GTEST_SKIP() << "cannot set a file-size limit here";
    EXPECT_EQ(report, "Cannot write file \"" + path("big.ach") + "\": File too large\n");
    EXPECT_EQ(contents(path("big.ach")), "earlier A\r\n");
    EXPECT_EQ(namesIn(tmp.path().toStdString()), std::vector<std::string>{"big.ach"});
}

// ---- Loaded tables and the radio's channel count --------------------------------------------

class ChannelLimitTest : public FileFixture<TransferFixture>
{
protected:
    /** Makes the connected radio one of type @p type holding its default tables. */
    void becomeType(const char* type)
    {
        radio->setState(sim::RadioState::defaults(type));
        window->AdvStringGridInfo->setCells(1, 0, type);
    }

    /** Loads @p text as a channel file of page A or B through its Load button. */
    void load(bool b, const std::string& text)
    {
        const std::string file = path(b ? "t.bch" : "t.ach");
        writeFile(file, text);
        choose(file);
        (b ? window->TntButtonLoadBCH : window->TntButtonLoadACH)->Click();
    }
};

TEST_F(ChannelLimitTest, WriteRefusesALoadedTableLargerThanTheRadio)
{
    struct Case {
        const char* legend;
        bool b;
        std::string file;
        int rows;  // grid rows after the load
        const char* box;
    } cases[] = {
        {"250 A channels with decimal commas", false, aFileText(250, ","), 251,
         "The table has 250 channels, the radio holds at most 199. Nothing was written."},
        {"200 A channels", false, aFileText(200), 201,
         "The table has 200 channels, the radio holds at most 199. Nothing was written."},
        {"40 B channels", true, bFileText(40), 41,
         "The table has 40 channels, the radio holds at most 32. Nothing was written."},
        {"33 B channels", true, bFileText(33), 34,
         "The table has 33 channels, the radio holds at most 32. Nothing was written."},
    };
    TFormMain& w = open(sim::RadioState::defaults("A"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        becomeType(c.b ? "B" : "A");
        load(c.b, c.file);
        Grid* g = c.b ? w.AdvColumnGridBCH : w.AdvColumnGridACH;
        ASSERT_EQ(g->RowCount(), c.rows) << "a loaded file is not held to the radio's channels";
        const Cells before = cellsOf(g);
        const auto radioBefore = radio->state();
        responder->shown.clear();

        (c.b ? w.TntButtonWriteBCH : w.TntButtonWriteACH)->Click();
        EXPECT_EQ(shownDialogs(), std::vector<std::string>{std::string("Message|Error|") + c.box + "|16|"});
        EXPECT_TRUE(sent().empty());
        EXPECT_FALSE(TransferRunning());
        EXPECT_EQ(cellsOf(g), before);
        EXPECT_FALSE(w.FrequencyAdjusted);
        EXPECT_TRUE((c.b ? w.TntButtonWriteBCH : w.TntButtonWriteACH)->isEnabled());
        EXPECT_EQ(radio->state().aTable, radioBefore.aTable);
        EXPECT_EQ(radio->state().bTable, radioBefore.bTable);
    }
}

TEST_F(ChannelLimitTest, LoadedTablesAtTheLimitAreWrittenWhole)
{
    // 199 A channels and the empty entry row after them: the cut drops the entry row.
    TFormMain& w = open(aRadio(3));
    load(false, aFileText(199) + "200,,\r\n");
    ASSERT_EQ(w.AdvColumnGridACH->RowCount(), 201);
    w.TntButtonWriteACH->Click();
    EXPECT_EQ(finish(), 199);
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 200u);
    EXPECT_EQ(texts[198].substr(0, 8), "PCH,199,");
    EXPECT_EQ(texts.back().substr(0, 10), "PCHOK,199,");
    EXPECT_EQ(radio->state().aTable.size(), 199u);
    expectIdle();

    becomeType("B");
    load(true, bFileText(32));
    w.TntButtonWriteBCH->Click();
    EXPECT_EQ(finish(), 32);
    const auto bTexts = sent();
    ASSERT_EQ(bTexts.size(), 33u);
    EXPECT_EQ(bTexts[31].substr(0, 8), "BPCH,32,");
    EXPECT_EQ(bTexts.back().substr(0, 5), "BSYS,");
    EXPECT_EQ(radio->state().bTable[31].name, "N32     ");
    expectIdle();
    EXPECT_TRUE(responder->texts().isEmpty());
}

TEST_F(ChannelLimitTest, StrayEchoOnALargeTableStopsAtTheLastChannel)
{
    // The echo handler acts without a write; it must not go past channel 199 either.
    TFormMain& w = open(aRadio(3));
    load(false, aFileText(250));
    w.onPchReply("$PAVA82,PCH,198,430000000,430000000");
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(0, 8), "PCH,199,");
    w.onPchReply("$PAVA82,PCH,199,430000000,430000000");
    EXPECT_EQ(WriteAIndex, 0);
    EXPECT_TRUE(sent().empty()) << "row 200 is never sent";
    tick(PollLimit + 1);
    EXPECT_TRUE(sent().empty());
}

} // namespace
