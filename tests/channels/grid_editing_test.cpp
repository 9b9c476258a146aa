// Editing the channel grids by hand on the real window: typed frequencies checked
// and snapped, the A entry row, the B row numbers, the tone list with its legend,
// and the column-wide settings from the B header. Every step is a user's event.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "channels/ToneTables.h"
#include "tests/channels/GridUser.h"

namespace {

// Caption of every range-error box. expectBox compares it as a whole string, so it must match the
// caption the window passes word for word. Its limits are probed at both ends below: 400 and 480
// pass, while 399.99999 and 480.00001 are refused.
const QString RangeCaption = QStringLiteral("Freqency Range form 400.00000 to 480.00000 Mhz");

/** A default B row as rowText() shows it, after its number. */
const std::string DefaultRowAfterNumber = "||||0.OFF|0.OFF|1.Name|1.Narrow|0.Low|0. OFF|1|0|1|0|1|";

// The responder of GridUserFixture records each dialog the window asks for in shown and answers
// input dialogs from inputAnswers. Tests read that record instead of a dialog on screen.
class GridEditingTest : public GridUserFixture
{
protected:
    /** Checks that exactly one message box was shown, with @p text, @p caption and @p icon. */
    void expectBox(const QString& text, const QString& caption, int icon, const std::string& trace)
    {
        // Asserted rather than expected, because front() on the next line needs a record that is
        // not empty.
        ASSERT_EQ(responder->shown.size(), 1u) << trace;
        const ShownDialog& d = responder->shown.front();
        EXPECT_EQ(d.kind, ShownDialog::Kind::Message) << trace;
        EXPECT_EQ(d.text, text) << trace;
        EXPECT_EQ(d.caption, caption) << trace;
        // flags carries the icon: IconError for the range refusal and IconNone for the adjust
        // notice, as the callers pass them.
        EXPECT_EQ(d.flags, icon) << trace;
    }
};

// ---- Typed frequencies --------------------------------------------------------------------------

TEST_F(GridEditingTest, TypedFrequencyIsCheckedAndSnappedInBothGrids)
{
    // Every expected cell lies on a multiple of 5 kHz or of 6.25 kHz, and a text exactly midway
    // goes to the lower point. For example, 450.01125 is 1.25 kHz from both 450.01000 and
    // 450.01250 and gives 450.01000. 450.0075 is 1.25 kHz above 450.00625 but 2.5 kHz below
    // 450.01000, so it gives 450.00625.
    const struct {
        const char* typed;
        const char* cell;     // the cell's text afterwards
        const char* box;      // "": no box; "range": the range error; else the adjust notice's text
    } cases[] = {
        {"450.0125", "450.01250", ""},
        {"450.0126", "450.01250", "Adjust Freq From 450.0126To 450.01250 MHz."},
        {"450.0025", "450.00000", "Adjust Freq From 450.0025To 450.00000 MHz."},    // tie: down
        {"450.01125", "450.01000", "Adjust Freq From 450.01125To 450.01000 MHz."},  // tie: down
        {"450.01375", "450.01250", "Adjust Freq From 450.01375To 450.01250 MHz."},  // tie: down
        {"450.0225", "450.02000", "Adjust Freq From 450.0225To 450.02000 MHz."},
        {"450.0075", "450.00625", "Adjust Freq From 450.0075To 450.00625 MHz."},    // 6.25 kHz nearer
        {"480", "480.00000", ""},
        {"400", "400.00000", ""},
        {"480.00001", "", "range"},
        {"399.99999", "", "range"},
        {"450,0125", "450.01250", "Adjust Freq From 450,0125To 450.01250 MHz."},    // a comma reads as 0
        {"", "", ""},                                                              // emptied: accepted silently
    };
    // The window starts on the A page; showPage below switches to the page of each target before
    // typing.
    TFormMain& w = startOnPage(false);
    struct Target {
        Grid* grid;
        int col;
    };
    // Both grids get three rows, the header included, so the edited row 1 is not the last one and
    // no row may be appended, as checked after the cases.
    fillA(w.AdvColumnGridACH, 3);
    fillB(w, 3);
    // Column 1 of A and column 3 of B take the same cases, so the two grids are held to one set of
    // frequency rules.
    for (const Target t : {Target{w.AdvColumnGridACH, 1}, Target{w.AdvColumnGridBCH, 3}}) {
        showPage(w, t.grid == w.AdvColumnGridBCH);
        for (const auto& c : cases) {
            // The grid's object name goes into the trace so a failure tells which grid broke.
            const std::string trace = t.grid->objectName().toStdString() + " typed \"" + c.typed + "\"";
            // Cleared before each case so that the count of exactly one in expectBox covers this
            // case alone.
            responder->shown.clear();
            // Resets the cell to a value already on the raster so every case starts from the same
            // text and no earlier result carries over.
            t.grid->setCells(t.col, 1, "446.00625");
            ASSERT_TRUE(typeInto(t.grid, t.col, 1, QString::fromLatin1(c.typed))) << trace;
            EXPECT_EQ(t.grid->Cells(t.col, 1), c.cell) << trace;
            // The editor must be closed after every case, a refused one included.
            EXPECT_EQ(t.grid->activeEditor(), nullptr) << trace;
            const std::string box = c.box;
            if (box.empty()) {
                EXPECT_TRUE(responder->shown.empty()) << trace;
            } else if (box == "range") {
                // The refusal quotes the text as typed; for example, "480.00001" gives "Freqency
                // 480.00001 Mhz Not Allow!", and the cell is left empty.
                const QString text = QStringLiteral("Freqency ") + c.typed + QStringLiteral(" Mhz Not Allow!");
                expectBox(text, RangeCaption, IconError, trace);
            } else {
                expectBox(QString::fromLatin1(c.box), QStringLiteral("Frequency Adjusted"), IconNone, trace);
            }
        }
        EXPECT_EQ(t.grid->RowCount(), 3) << "an edit of a row other than the last never appends one";
    }
    // Contrast with the remembered-row test, where the row check that moves a frequency does set
    // FrequencyAdjusted.
    EXPECT_FALSE(w.FrequencyAdjusted) << "the edit snap leaves the row checks' flag alone";
}

// The editor holds at most nine characters. "450.012345" keeps "450.01234", which is 0.16 kHz from
// 450.01250 and 2.34 kHz from 450.01000, so the cell ends at 450.01250.
TEST_F(GridEditingTest, FrequencyEditorTakesNineDigitsAndOneDecimalMark)
{
    const struct {
        const char* keys;
        const char* cell;
    } cases[] = {
        {"4a5-0.0,1x", "450.01000"},      // letters, a minus and a second mark are not taken
        {"450.012345", "450.01250"},      // the tenth character is not taken: 450.01234
        {"450,5", "450.50000"},           // a comma for the decimal mark
        {"+450 .5", "450.50000"},
    };
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    fillA(g, 3);
    for (const auto& c : cases) {
        // Resets the cell each round so every key sequence starts from the same selected text.
        g->setCells(2, 1, "446.00625");
        click(g, 2, 1);
        QLineEdit* e = lineEditor(g);
        ASSERT_NE(e, nullptr) << c.keys;
        // The text is selected on opening, so the first typed key replaces it instead of appending
        // to it.
        EXPECT_EQ(e->selectedText(), "446.00625") << "the cell's text is selected on opening";
        QTest::keyClicks(e, QString::fromLatin1(c.keys));
        QTest::keyClick(e, Qt::Key_Return);
        // Lets the queued events run, so the handler that ends the edit has written the cell
        // before it is read.
        settle();
        EXPECT_EQ(g->Cells(2, 1), c.cell) << c.keys;
    }
}

TEST_F(GridEditingTest, EscapeKeepsTheCellAndEndsNoEdit)
{
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    fillA(g, 2);
    // Escape is the key that ends the typing, so the typed 500 must be dropped before any check
    // sees it.
    ASSERT_TRUE(typeInto(g, 2, 1, QStringLiteral("500"), Qt::Key_Escape));
    EXPECT_EQ(g->Cells(2, 1), "446.00625");
    EXPECT_EQ(g->activeEditor(), nullptr);
    // 500 lies outside 400 to 480, so a range box here would mean the check ran on a dropped edit.
    EXPECT_TRUE(responder->shown.empty()) << "no range test ran";
    EXPECT_EQ(g->RowCount(), 2) << "no growth test ran";
}

TEST_F(GridEditingTest, LettersFromAFileAreRefusedWhenTheEditEndsByLeavingTheCell)
{
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    fillA(g, 3);
    // Put in directly rather than typed, since the editor does not take letters, as the previous
    // test shows.
    g->setCells(1, 1, "abc"); // as a loaded file may hold
    click(g, 1, 1);
    ASSERT_NE(lineEditor(g), nullptr);
    // A left click on another cell ends the open edit, and that end runs the range check on the
    // untouched "abc".
    click(g, 2, 2); // leaving the cell ends its edit
    expectBox(QStringLiteral("Freqency abc Mhz Not Allow!"), RangeCaption, IconError, "abc");
    EXPECT_EQ(g->Cells(1, 1), "");
}

TEST_F(GridEditingTest, ClosingTheWindowWithAnEditorOpenRunsNoHandler)
{
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    click(g, 1, 1);
    ASSERT_NE(lineEditor(g), nullptr);
    QTest::keyClicks(lineEditor(g), "500");
    // The editor still holds "500", which an ordinary end of edit would refuse with a box; no box
    // may appear while the window is torn down.
    destroyWindow(); // the editor ends while the window goes
    EXPECT_TRUE(responder->shown.empty());
}

// ---- The A entry row -----------------------------------------------------------------------------

TEST_F(GridEditingTest, CompletingTheEntryRowMovesOnAndAppendsTheNextOne)
{
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    // A new table holds the header and one empty entry row.
    ASSERT_EQ(g->RowCount(), 2);
    ASSERT_TRUE(typeInto(g, 1, 1, QStringLiteral("446.00625")));
    EXPECT_EQ(g->Row(), 1);
    // With the receive cell still empty, ending the transmit edit moves the cursor to it instead
    // of appending a row.
    EXPECT_EQ(g->Col(), 2) << "on to the empty receive cell";
    EXPECT_EQ(g->RowCount(), 2);

    ASSERT_TRUE(typeOnCurrent(g, QStringLiteral("446.0125")));
    EXPECT_EQ(g->Cells(2, 1), "446.01250");
    // The row now has both frequencies, so a new entry row 2 is appended, numbered by its index,
    // with empty frequency cells.
    ASSERT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Cells(0, 2), "2");
    EXPECT_EQ(g->Cells(1, 2), "");
    EXPECT_EQ(g->Cells(2, 2), "");
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1) << "on to the new entry row's transmit cell";

    // Typing the receive frequency first leads back to the transmit cell.
    ASSERT_TRUE(typeInto(g, 2, 2, QStringLiteral("450")));
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(GridEditingTest, EntryRowGrowsOnlyFromACompletedLastRowAndToTwoHundredRows)
{
    const struct {
        const char* legend;
        // Example: with rows 199, indexes 0 to 198 exist. Editing row 198 completes the last row
        // and appends index 199, giving RowCount 200. At rows 200 nothing more is appended.
        int rows;        // rows before, the header included; all but the last filled
        int row;         // the row edited: its transmit cell is filled, its receive cell typed
        const char* rx;
        int rowsAfter;
    } cases[] = {
        {"entry row of a new table", 2, 1, "450", 3},
        {"the 198th channel completes: row 199 appended", 199, 198, "450", 200},
        {"200 rows: the last row is an ordinary channel", 200, 199, "450", 200},
        {"a row other than the last", 3, 1, "450", 3},
        {"receive refused: the row is not complete", 2, 1, "500", 2},
        {"receive emptied", 2, 1, "", 2},
    };
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    for (const auto& c : cases) {
        fillA(g, c.rows);
        // Empties the last row so it is the entry row. When c.row is that row, the next line
        // refills its transmit cell, so only the typed receive text decides completion.
        g->setCells(1, c.rows - 1, "");
        g->setCells(2, c.rows - 1, "");
        g->setCells(1, c.row, "446.00625");
        ASSERT_TRUE(typeInto(g, 2, c.row, QString::fromLatin1(c.rx))) << c.legend;
        EXPECT_EQ(g->RowCount(), c.rowsAfter) << c.legend;
        // Only when a row was appended: its number cell holds its index as text, and the cursor
        // sits on its transmit cell.
        if (c.rowsAfter > c.rows) {
            EXPECT_EQ(g->Cells(0, c.rowsAfter - 1), std::to_string(c.rowsAfter - 1)) << c.legend;
            EXPECT_EQ(g->Row(), c.rowsAfter - 1) << c.legend;
            EXPECT_EQ(g->Col(), 1) << c.legend;
        }
    }
}

// ---- The B grid: row numbers, menu, header --------------------------------------------------------

TEST_F(GridEditingTest, LeftClickOnTheLastRowNumberAppendsADefaultRowWhileValidAndBelowThirtyThree)
{
    const struct {
        const char* legend;
        int rows;
        int clicked;
        bool lastValid;
        int rowsAfter;
    } cases[] = {
        {"valid last row", 2, 1, true, 3},
        {"invalid last row", 2, 1, false, 2},
        {"valid last row, 32 channels already", 33, 32, true, 33},
        {"not the last row: only selected", 4, 2, true, 4},
    };
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    for (const auto& c : cases) {
        fillB(w, c.rows);
        // A two-letter name; once the row is checked valid, it is padded with six spaces to eight
        // characters.
        g->setCells(1, c.rows - 1, "AB");
        if (!c.lastValid)
            g->setCells(2, c.rows - 1, "");
        // Row 1 is taken before the click so rows the click does not touch can be compared
        // afterwards.
        const std::string before = rowText(g, 1);
        click(g, 0, c.clicked);
        EXPECT_EQ(g->RowCount(), c.rowsAfter) << c.legend;
        EXPECT_EQ(g->Row(), c.clicked) << c.legend;
        EXPECT_EQ(g->Col(), 0) << c.legend;
        // The selection model counts from the first channel, so grid row r is model row r - 1.
        EXPECT_TRUE(g->selectionModel()->isRowSelected(c.clicked - 1, {})) << c.legend;
        // A left click on a row number only selects; the B menu opens on the right-click cases of
        // the next test.
        EXPECT_EQ(openMenu(), nullptr) << c.legend;
        if (c.clicked == c.rows - 1 && c.lastValid) {
            EXPECT_EQ(g->Cells(1, c.clicked), "AB      ") << c.legend << ": the last row was normalised";
        }
        if (c.rowsAfter > c.rows) {
            // For example, growing from 2 to 3 rows gives index 2, so the new row must read "2"
            // followed by DefaultRowAfterNumber.
            EXPECT_EQ(rowText(g, c.rowsAfter - 1), std::to_string(c.rowsAfter - 1) + DefaultRowAfterNumber)
                << c.legend << ": the new row holds the defaults";
        }
        // Skipped when row 1 was clicked, because there row 1 is the last row and was just
        // normalised.
        if (c.clicked != 1) {
            EXPECT_EQ(rowText(g, 1), before) << c.legend;
        }
    }
}

TEST_F(GridEditingTest, TheBMenuOpensFromRowNumbersAndTheNumberHeaderOnly)
{
    const struct {
        const char* legend;
        int col;
        int row;
        Qt::MouseButton button;
        bool menu;
    } cases[] = {
        {"right click on a row number", 0, 2, Qt::RightButton, true},
        {"right click on the last row number", 0, 3, Qt::RightButton, true},
        {"left click on the number header", 0, 0, Qt::LeftButton, true},
        {"right click on the number header", 0, 0, Qt::RightButton, true},
        {"middle click on the number header", 0, 0, Qt::MiddleButton, true},
        {"right click on a name", 1, 2, Qt::RightButton, false},
        {"right click on a flag", 12, 2, Qt::RightButton, false},
        {"left click on the name header", 1, 0, Qt::LeftButton, false},
    };
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    for (const auto& c : cases) {
        // Taken before the click in screen coordinates, since the menu's position is compared to
        // it.
        const QPoint pointer = screenPos(g, c.col, c.row);
        click(g, c.col, c.row, c.button);
        QMenu* menu = openMenu();
        if (!c.menu) {
            EXPECT_EQ(menu, nullptr) << c.legend;
            continue;
        }
        ASSERT_EQ(menu, w.TntPopupMenuBCH) << c.legend;
        EXPECT_EQ(menu->pos(), pointer) << c.legend << ": at the pointer";
        // BCHPopupRow keeps the row the menu was opened for; the header gives 0.
        EXPECT_EQ(w.BCHPopupRow, c.row) << c.legend;
        EXPECT_EQ(g->Row(), c.row) << c.legend;
        // Copy and Delete are enabled for channel rows and disabled on the header row 0.
        EXPECT_EQ(w.BCH_Copy->isEnabled(), c.row > 0) << c.legend;
        EXPECT_EQ(w.BCH_Delete->isEnabled(), c.row > 0) << c.legend;
        EXPECT_FALSE(w.BCH_Past->isEnabled()) << c.legend << ": nothing remembered";
        EXPECT_TRUE(w.BCH_CreatChannels->isEnabled()) << c.legend;
        EXPECT_TRUE(w.BCL_ClearAll->isEnabled()) << c.legend;
        dismiss(menu);
        // Each case dismisses the menu unchosen, so four rows must remain.
        EXPECT_EQ(g->RowCount(), 4) << c.legend << ": a right click never appends";
    }
}

TEST_F(GridEditingTest, RightClickOnAChoiceHeaderOffersItsChoicesForTheWholeColumn)
{
    const struct {
        int col;
        const char* header;
        const std::vector<std::string>& items;
        const char* preselected;
        const char* chosen;
    } cases[] = {
        {4, "Tx Tone", ToneNames, "0.OFF", "171.CTS79.7"},
        {5, "Rx Tone", ToneNames, "0.OFF", "1300.TONE E #"},
        {6, "Show CH", ShowChItems, "0.Number", "0.Number"},
        {7, "Narrow Band", NarrowBandItems, "0.Wide", "0.Wide"},
        {8, "Tx Power", TxPowerItems, "0.Low", "1.High"},
        {9, "Scrambler", ScramblerItems, "0. OFF", "9.Code 9"},
    };
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // Cancel first: nothing changes.
        responder->shown.clear();
        const std::string before = rowText(g, 3);
        click(g, c.col, 0, Qt::RightButton);
        ASSERT_EQ(responder->shown.size(), 1u);
        const ShownDialog& d = responder->shown.front();
        EXPECT_EQ(d.kind, ShownDialog::Kind::InputTask);
        EXPECT_EQ(d.text, QStringLiteral("Use Same Setting for ") + QString::fromLatin1(c.header));
        QStringList items;
        for (const std::string& item : c.items)
            items << QString::fromStdString(item);
        // Each entry of the table goes through QString in order, so order and count must both
        // match.
        EXPECT_EQ(d.items, items) << "all of them, in the table's order";
        EXPECT_EQ(d.preselected, c.preselected);
        EXPECT_EQ(rowText(g, 3), before);

        // The lambda holds c by reference; it runs during the click just below, while c is still
        // alive. Returning 1 accepts the dialog with InputText as the choice.
        responder->inputAnswers.push_back([&](InputTaskDialog& dlg) {
            EXPECT_TRUE(dlg.InputItems.contains(QString::fromLatin1(c.chosen)));
            dlg.InputText = QString::fromLatin1(c.chosen);
            return 1;
        });
        click(g, c.col, 0, Qt::RightButton);
        // Every channel row, from 1 to the last, must hold the choice.
        for (int r = 1; r < g->RowCount(); ++r)
            EXPECT_EQ(g->Cells(c.col, r), c.chosen) << "row " << r;
        EXPECT_EQ(openMenu(), nullptr);
        EXPECT_TRUE(w.PanelKeyB->isVisible()) << "a tone header shows no legend";
    }
    // The frequency and name headers offer nothing.
    responder->shown.clear();
    const std::string before = rowText(g, 2);
    // Columns 1 to 3 hold the name and the frequencies; their headers open no dialog.
    for (int col : {1, 2, 3})
        click(g, col, 0, Qt::RightButton);
    EXPECT_TRUE(responder->shown.empty());
    EXPECT_EQ(rowText(g, 2), before);
    EXPECT_EQ(openMenu(), nullptr);
}

TEST_F(GridEditingTest, OkWithNoChoiceLeavesTheColumnAlone)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 3);
    // Accepted with an empty text: the column must keep its default "0.Low".
    responder->inputAnswers.push_back([](InputTaskDialog& d) {
        d.InputText.clear();
        return 1;
    });
    click(g, 8, 0, Qt::RightButton);
    EXPECT_EQ(g->Cells(8, 1), "0.Low");
    EXPECT_EQ(g->Cells(8, 2), "0.Low");
}

TEST_F(GridEditingTest, TheRealPickerDialogSetsTheColumn)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 4);
    // With no responder the window runs its own modal dialog. whenModal acts inside that modal
    // loop, and the click below returns only once the dialog has closed.
    setDialogResponder(nullptr); // the real modal dialog; the fixture's responder comes back below
    bool answered = false;
    whenModal([&](QDialog* dialog) {
        auto* label = dialog->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Use Same Setting for Tx Power");
        auto* list = dialog->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentText(), "0.Low");
        // Down moves from the first entry to the second, "0.Low" to "1.High".
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), "1.High");
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        answered = true;
    });
    click(g, 8, 0, Qt::RightButton);
    // Restored before the assertions, because a failing ASSERT returns and would otherwise leave
    // the fixture without its responder.
    setDialogResponder(&*responder);
    ASSERT_TRUE(answered);
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(g->Cells(8, r), "1.High") << r;
}

TEST_F(GridEditingTest, RightClickOnAFlagHeaderTicksAllUnlessHalfAreTicked)
{
    const struct {
        int col;
        std::vector<const char*> before;
        const char* after;
    } cases[] = {
        {12, {"1", "1", "1", "0", "0"}, "0"},  // 3 ticked, 2 not: untick all
        {12, {"1", "1", "0", "0", "0"}, "1"},  // 2 ticked, 3 not: tick all
        {12, {"1", "0", "1", "0"}, "0"},       // a tie unticks
        {11, {"0", "true", "", "1", "x"}, "1"}, // only "1" counts as ticked
        {10, {"1", "1", "0", "1", "0"}, "0"},  // also the read-only "Emphasis"
        {14, {"0"}, "1"},
    };
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    for (const auto& c : cases) {
        // One row more than there are values, for the header, so values fill rows 1 onward.
        fillB(w, int(c.before.size()) + 1);
        for (size_t i = 0; i < c.before.size(); ++i)
            g->setCells(c.col, int(i) + 1, c.before[i]);
        click(g, c.col, 0, Qt::RightButton);
        for (int r = 1; r < g->RowCount(); ++r)
            EXPECT_EQ(g->Cells(c.col, r), c.after) << "column " << c.col << " row " << r;
    }
    // Flag headers act with no dialog at all.
    EXPECT_TRUE(responder->shown.empty());
    const std::string before = rowText(g, 1);
    click(g, 12, 0, Qt::LeftButton); // a left click on a header does nothing
    EXPECT_EQ(rowText(g, 1), before);
}

// ---- Tones and the legend ------------------------------------------------------------------------

TEST_F(GridEditingTest, ToneCellOpensTheTonesWithTheLegendAndTheKeysComeBackWhenTheListCloses)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 3);
    ASSERT_TRUE(w.PanelKeyB->isVisible());
    ASSERT_FALSE(w.PanelToneDescription->isVisible());

    g->setCells(4, 2, "167.CTS67");
    click(g, 4, 2);
    QComboBox* box = comboEditor(g);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    // 1301 entries: tones 0 to 1300, each name beginning with its index.
    ASSERT_EQ(box->count(), 1301);
    EXPECT_EQ(box->itemText(0), "0.OFF");
    EXPECT_EQ(box->itemText(1300), "1300.TONE E #");
    EXPECT_EQ(box->currentText(), "167.CTS67");
    EXPECT_TRUE(box->view()->isVisible()) << "the list drops down at once";
    EXPECT_TRUE(w.PanelToneDescription->isVisible());
    EXPECT_FALSE(w.PanelKeyB->isVisible());
    EXPECT_NE(w.LabelToneDiscription->text().indexOf("Special Tone : 1296~1300"), -1);

    // Escape closes the list: the keys come back, and the edit goes on in the text.
    QTest::keyClick(box->view(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_TRUE(w.PanelKeyB->isVisible());
    EXPECT_FALSE(w.PanelToneDescription->isVisible());
    ASSERT_EQ(comboEditor(g), box) << "the edit goes on with the list closed";
    // Typing completes to the first name that begins so; Delete drops the completion.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "130");
    EXPECT_EQ(fromQ(box->currentText()), ToneNames[130]);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_EQ(g->Cells(4, 2), ToneNames[130]);
    click(g, 4, 2);
    box = comboEditor(g);
    ASSERT_NE(box, nullptr);
    // The list drops down again on this opening; Escape closes it so the typed keys reach the line
    // edit.
    QTest::keyClick(box->view(), Qt::Key_Escape);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "5x");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_EQ(g->Cells(4, 2), "5x") << "a typed tone is taken as it is; the row check judges it later";
    EXPECT_TRUE(responder->shown.empty());

    // A pick from the list with the mouse.
    click(g, 5, 1);
    box = comboEditor(g);
    ASSERT_NE(box, nullptr);
    // Still 1301 after the typed "5x" was stored, so the list is built again on each opening.
    ASSERT_EQ(box->count(), 1301) << "filled anew for every opening";
    EXPECT_TRUE(w.PanelToneDescription->isVisible());
    auto* list = qobject_cast<QListView*>(box->view());
    ASSERT_NE(list, nullptr);
    // Row index 2, the third entry; it is scrolled into view first so that its rect is a real
    // place to click.
    const QModelIndex third = list->model()->index(2, 0);
    list->scrollTo(third);
    const QPoint at = list->visualRect(third).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    EXPECT_EQ(g->Cells(5, 1), "2.DCS25I");
    EXPECT_EQ(g->activeEditor(), nullptr);
    EXPECT_TRUE(w.PanelKeyB->isVisible());
}

// On a desktop the release of the click that opened a list comes to the list (its
// popup holds the pointer); the list opens below a tone cell, so the release lands
// outside it. Here the release is delivered as the window system delivers it.
TEST_F(GridEditingTest, ReleaseOfTheClickThatOpenedAListLeavesItOpen)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 3);
    struct Case {
        const char* legend;
        int col;
        QPoint moved;   // where the release is, from the press
        bool stillOpen;
    } cases[] = {
        {"tone list, pointer still", 4, {0, 0}, true},
        {"tone list, pointer a little off", 5, {2, 1}, true},
        {"tone list, pointer dragged away above the cell", 4, {0, -40}, false},
        {"choice list, pointer still", 8, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // The press goes to the grid's viewport, and the list is already visible when mousePress
        // returns, so the release can be aimed at it.
        const QPoint press = cellCentre(g, c.col, 2);
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, press);
        const QPointer<QComboBox> box = comboEditor(g);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->view()->isVisible());
        const QPoint at = g->viewport()->mapToGlobal(press + c.moved);
        // The view's parent, the popup frame that receives releases falling outside the rows.
        QWidget* list = box->view()->parentWidget();
        // Inside the list the release goes to its rows, outside to the list's frame.
        QWidget* target = box->view()->viewport()->rect().contains(box->view()->viewport()->mapFromGlobal(at))
                              ? box->view()->viewport()
                              : list;
        // Target and position come from the same global point, so the release lands where a real
        // pointer would be.
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(at));
        settle();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->view()->isVisible(), c.stillOpen);
        if (c.stillOpen) {
            // Only the opening click's release is taken: the next one outside closes the list.
            QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, list->mapFromGlobal(at));
            settle();
            EXPECT_FALSE(box && box->view()->isVisible());
        }
        EXPECT_TRUE(w.PanelKeyB->isVisible());
        // Ends any edit left open so the next case starts from a closed grid.
        if (comboEditor(g))
            QTest::keyClick(comboEditor(g), Qt::Key_Escape);
        settle();
    }
}

TEST_F(GridEditingTest, TypingIntoTheOpenToneListReplacesTheTextAndCompletes)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 3);
    g->setCells(4, 1, "167.CTS67");

    click(g, 4, 1);
    QComboBox* box = comboEditor(g);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->lineEdit()->selectedText(), "167.CTS67") << "the editor opens with its text selected";
    // The open list has the keyboard; the typed text goes into the edit and completes.
    QTest::keyClicks(box->view(), "13");
    EXPECT_EQ(fromQ(box->lineEdit()->text()), ToneNames[13]);
    EXPECT_EQ(fromQ(box->lineEdit()->selectedText()), ToneNames[13].substr(2)) << "the completed part is selected";
    EXPECT_EQ(box->view()->currentIndex().row(), 13);
    // Appending "0" gives "130", which completes to ToneNames[130] and moves the current row to
    // 130.
    QTest::keyClick(box->view(), '0');
    EXPECT_EQ(fromQ(box->lineEdit()->text()), ToneNames[130]);
    EXPECT_EQ(box->view()->currentIndex().row(), 130);
    QTest::keyClick(box->view(), Qt::Key_Backspace); // drops the completion, not a digit
    EXPECT_EQ(box->lineEdit()->text(), "130");
    EXPECT_EQ(box->view()->currentIndex().row(), 130);
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_TRUE(w.PanelToneDescription->isVisible());
    // The text is "130" but row 130 is current, so Enter writes the full name ToneNames[130].
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(g->Cells(4, 1), ToneNames[130]);
    EXPECT_EQ(g->activeEditor(), nullptr);
    EXPECT_TRUE(w.PanelKeyB->isVisible());

    // A text that no tone begins: the list has no choice, and Enter takes the text.
    click(g, 4, 1);
    box = comboEditor(g);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box->view(), "5x");
    EXPECT_EQ(box->lineEdit()->text(), "5x");
    // No name begins with "5x", so no row is current and Enter stores the text itself.
    EXPECT_FALSE(box->view()->currentIndex().isValid());
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(g->Cells(4, 1), "5x");
    EXPECT_EQ(g->activeEditor(), nullptr);
    EXPECT_TRUE(w.PanelKeyB->isVisible());
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(GridEditingTest, LegendStaysUntilAnyListOfTheGridCloses)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillB(w, 3);

    // A left click on a tone header opens nothing and leaves the keys in place.
    click(g, 4, 0); // a tone header: no legend
    EXPECT_TRUE(w.PanelKeyB->isVisible());
    click(g, 5, 2, Qt::RightButton); // a right click on a tone cell: the legend, no list
    EXPECT_TRUE(w.PanelToneDescription->isVisible());
    EXPECT_EQ(g->activeEditor(), nullptr);
    // Opening and escaping a line editor on the name does not take the legend down.
    click(g, 1, 1); // other cells leave it up
    QTest::keyClick(lineEditor(g), Qt::Key_Escape);
    EXPECT_TRUE(w.PanelToneDescription->isVisible());

    click(g, 8, 2); // the Tx Power list opens and closes with a pick
    QComboBox* box = comboEditor(g);
    ASSERT_NE(box, nullptr);
    // Tx Power is a fixed choice: not editable, two entries; Down then Return picks the second.
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->count(), 2);
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(g->Cells(8, 2), "1.High");
    // Closing this list after a pick brings the keys back, although the legend came from the
    // earlier right click.
    EXPECT_TRUE(w.PanelKeyB->isVisible());
    EXPECT_FALSE(w.PanelToneDescription->isVisible());
}

// ---- The remembered B row ------------------------------------------------------------------------

TEST_F(GridEditingTest, AnEditForgetsTheRememberedRowOnceItNoLongerValidates)
{
    const struct {
        const char* legend;
        int col;
        const char* typed;
        const char* cell;
        const char* rangeBoxQuotes; // nullptr: no box
        int copyRowAfter;
        bool adjusted;              // the row check moved a frequency
    } cases[] = {
        {"500 spoils the row, then the range test refuses it", 3, "500", "", "500", 0, false},
        // The row check rewrote the cell first: the box quotes what it wrote.
        {"481 passes the row check, the range test refuses it", 3, "481", "", "481.00000", 3, false},
        {"off the raster: the row check moves it up, no notice", 3, "450.0126", "450.01500", nullptr, 3, true},
        {"a name edit keeps a valid row", 1, "NEW", "NEW     ", nullptr, 3, false},
    };
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    for (const auto& c : cases) {
        fillB(w, 5);
        // "Copy" on row 3 through the menu.
        click(g, 0, 3, Qt::RightButton);
        ASSERT_EQ(openMenu(), w.TntPopupMenuBCH) << c.legend;
        choose(w.TntPopupMenuBCH, w.BCH_Copy);
        ASSERT_EQ(w.BCHCopyRow, 3) << c.legend;
        responder->shown.clear();
        // Cleared so each case's expectation concerns only its own edit.
        w.FrequencyAdjusted = false;

        ASSERT_TRUE(typeInto(g, c.col, 3, QString::fromLatin1(c.typed))) << c.legend;
        EXPECT_EQ(g->Cells(c.col, 3), c.cell) << c.legend;
        EXPECT_EQ(w.BCHCopyRow, c.copyRowAfter) << c.legend;
        if (c.rangeBoxQuotes) {
            expectBox(QStringLiteral("Freqency ") + c.rangeBoxQuotes + QStringLiteral(" Mhz Not Allow!"),
                      RangeCaption, IconError, c.legend);
        } else {
            EXPECT_TRUE(responder->shown.empty()) << c.legend;
        }
        EXPECT_EQ(w.FrequencyAdjusted, c.adjusted) << c.legend;
    }

    // Once forgotten, "Past" is no longer offered.
    fillB(w, 5);
    // Set directly to row 2 so the forgetting below does not depend on the menu.
    w.BCHCopyRow = 2;
    g->setCells(6, 2, "X"); // spoils row 2 ...
    // Ending the edit of a flag cell on row 1 runs the check that finds row 2 no longer valid and
    // clears BCHCopyRow.
    click(g, 11, 1);        // ... and any edit end (here a tick) forgets it
    EXPECT_EQ(w.BCHCopyRow, 0);
    click(g, 0, 1, Qt::RightButton);
    ASSERT_EQ(openMenu(), w.TntPopupMenuBCH);
    // With nothing remembered, Past is disabled.
    EXPECT_FALSE(w.BCH_Past->isEnabled());
    dismiss(w.TntPopupMenuBCH);
}

} // namespace
