// The context menus of the channel grids on the real window.

#include <gtest/gtest.h>

#include <string>

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"
#include "tests/channels/GridUser.h"

namespace {

// An empty subclass, so every test below runs under its own suite name with GridUserFixture's
// setup.
class GridMenusTest : public GridUserFixture
{
};

/** Gives the B grid @p rows rows of valid channels that differ from row to row. */
void fillBDistinct(TFormMain& w, int rows)
{
    Grid* g = w.AdvColumnGridBCH;
    // Row 0 is the header, so rows 1 to rows - 1 are filled; for example, rows 6 gives five
    // channel rows.
    g->SetRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        // ResetBchRow runs before the cells are set, so the columns not written here keep what it
        // gives them and the cells set below are not overwritten. Row 3 ends up with "NAME3   ",
        // "443.00000", "443.00625" and "3.X".
        w.ResetBchRow(r);
        g->setCells(1, r, "NAME" + std::to_string(r) + "   ");
        g->setCells(2, r, "44" + std::to_string(r) + ".00000");
        g->setCells(3, r, "44" + std::to_string(r) + ".00625");
        g->setCells(4, r, std::to_string(r) + ".X");
        // Odd rows get "1" and even rows "0", so neighbouring rows differ in column 11 too.
        g->setCells(11, r, r % 2 ? "1" : "0");
    }
}

/** Opens the A menu as the user does: a left click on the row's number makes it current,
 *  a right click over @p pointerRow opens the menu. */
QMenu* openAMenu(Grid* g, int currentRow, int pointerRow)
{
    // Column 0 is the row's number, and a left click there moves the current row. Column 1 is
    // clicked with the right button only to place the pointer.
    GridUserFixture::click(g, 0, currentRow);
    GridUserFixture::click(g, 1, pointerRow, Qt::RightButton);
    return GridUserFixture::openMenu();
}

TEST_F(GridMenusTest, ClearAllLeavesOneEmptyARow)
{
    TFormMain& w = start();
    Grid* g = w.AdvColumnGridACH;
    g->SetRowCount(6);
    for (int r = 1; r < 6; ++r) {
        g->setCells(0, r, std::to_string(r));
        g->setCells(1, r, "446.00625");
        g->setCells(2, r, "446.00625");
    }
    // Five filled rows go in. Afterwards the count is 2, the header plus a single row numbered 1
    // with both frequency cells empty.
    w.ACH_ClearAll->Click();
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(0, 1), "1");
    EXPECT_EQ(g->Cells(1, 1), "");
    EXPECT_EQ(g->Cells(2, 1), "");
}

TEST_F(GridMenusTest, ClearAllBringsBackOneDefaultBRowScrolledToTheTop)
{
    TFormMain& w = start();
    Grid* g = w.AdvColumnGridBCH;
    // Joins every cell of row r with '|' after each, so a whole row compares as one string.
    const auto defaults = [&](int r) {
        std::string row;
        for (int c = 0; c < g->ColCount(); ++c)
            row += g->Cells(c, r) + '|';
        return row;
    };
    // Taken before anything is filled, so it records the row as start() leaves it.
    const std::string defaultRow = defaults(1);
    for (int rows : {33, 1}) { // a full table scrolled down; a table without a channel row
        g->SetRowCount(rows);
        for (int r = 1; r < rows; ++r) {
            g->setCells(1, r, "NAME" + std::to_string(r));
            g->setCells(2, r, "446.00625");
        }
        // Only a table with rows can be scrolled. With 1 row there is no channel row to scroll to.
        if (rows > 1)
            g->setTopRow(20);
        w.BCL_ClearAll->Click();
        EXPECT_EQ(g->RowCount(), 2) << rows;
        EXPECT_EQ(defaults(1), defaultRow) << rows;
        // Clear All must also scroll back so row 1 is the top row.
        EXPECT_EQ(g->TopRow(), 1) << rows;
    }
}

TEST_F(GridMenusTest, CreateItemsShowTheDialogWithoutWaiting)
{
    TFormMain& w = start();
    ASSERT_FALSE(dialog->isVisible());
    // Each menu belongs to its page; the dialog stays up only over a channel page.
    w.TntTabSheetAType->setTabVisible(true);
    w.TntPageControl->setActivePage(w.TntTabSheetAType);
    w.ACH_CreatChannels->Click(); // returns at once: the dialog is modeless
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // Hidden between the two clicks, so the second check proves that the B item shows the dialog
    // by itself.
    dialog->hide();
    w.TntTabSheetBType->setTabVisible(true);
    w.TntPageControl->setActivePage(w.TntTabSheetBType);
    w.BCH_CreatChannels->Click();
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace

namespace {

// ---- The A menu ----------------------------------------------------------------------------------

TEST_F(GridMenusTest, AMenuActsOnTheCurrentRowNotTheRowUnderThePointer)
{
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    fillADistinct(g, 9);
    click(g, 1, 2); // a click on a frequency opens its editor; Escape leaves it
    ASSERT_NE(lineEditor(g), nullptr);
    QTest::keyClick(lineEditor(g), Qt::Key_Escape);
    // Taken before the click, so the menu is expected to open exactly at the pointer over row 7.
    const QPoint pointer = screenPos(g, 2, 7);
    click(g, 2, 7, Qt::RightButton);
    QMenu* menu = openMenu();
    ASSERT_EQ(menu, w.TntPopupMenuACH);
    EXPECT_EQ(menu->pos(), pointer);
    // The popup row is the current row (2), not row 7 under the pointer.
    EXPECT_EQ(w.ACHPopupRow, 2);
    EXPECT_EQ(g->Row(), 2) << "a right click does not move the current cell";
    EXPECT_EQ(g->activeEditor(), nullptr) << "nor open an editor";
    dismiss(menu);

    click(g, 1, 0, Qt::RightButton); // over the header: the same menu
    EXPECT_EQ(openMenu(), w.TntPopupMenuACH);
    dismiss(w.TntPopupMenuACH);
}

TEST_F(GridMenusTest, AMenuOffersCopyPasteAndDeleteByTheRow)
{
    // Each case sets the current row, optionally its transmit text and the remembered row, then
    // checks which items are enabled.
    const struct {
        const char* legend;
        int row;            // made current; the grid has rows 1 to 4, row 5 the empty entry row
        const char* tx;     // written into the row's transmit cell first (nullptr: left)
        int copyRow;
        bool copy, past, del;
        const char* txAfter; // the transmit cell after the menu opened
    } cases[] = {
        {"the empty entry row", 5, nullptr, 0, false, false, true, ""},
        {"the entry row, a row remembered", 5, nullptr, 2, false, true, true, ""},
        {"a valid row", 2, nullptr, 0, true, false, true, "402.00000"},
        {"a row out of band", 3, "483", 0, false, false, true, "483"},
        {"opening normalises the row", 3, "446,001", 1, true, true, true, "446.00500"},
        {"the remembered row lies past the end", 2, nullptr, 6, true, false, true, "402.00000"},
    };
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    for (const auto& c : cases) {
        // Refilled for each case, so no case sees cells changed by the one before.
        fillADistinct(g, 6);
        if (c.tx)
            g->setCells(1, c.row, c.tx);
        // Set directly rather than through Copy, so each case can choose any number, including 0
        // or one past the end.
        w.ACHCopyRow = c.copyRow;
        QMenu* menu = openAMenu(g, c.row, 1);
        ASSERT_EQ(menu, w.TntPopupMenuACH) << c.legend;
        EXPECT_EQ(w.ACH_Copy->isEnabled(), c.copy) << c.legend;
        EXPECT_EQ(w.ACH_Past->isEnabled(), c.past) << c.legend;
        EXPECT_EQ(w.ACH_Delete->isEnabled(), c.del) << c.legend;
        EXPECT_TRUE(w.ACH_CreatChannels->isEnabled()) << c.legend;
        EXPECT_TRUE(w.ACH_ClearAll->isEnabled()) << c.legend;
        dismiss(menu);
        // Checked after dismiss with no choice made, so any change comes from opening the menu
        // alone.
        EXPECT_EQ(g->Cells(1, c.row), c.txAfter) << c.legend;
    }

    // Clear All keeps the remembered row; Paste comes back once the row lies inside the grid again.
    fillADistinct(g, 6);
    w.ACHCopyRow = 0;
    openAMenu(g, 4, 4);
    choose(w.TntPopupMenuACH, w.ACH_Copy);
    openAMenu(g, 1, 1);
    choose(w.TntPopupMenuACH, w.ACH_ClearAll);
    // Clear All shrinks the grid to one row but keeps ACHCopyRow at 4. Row 4 then lies outside the
    // grid, so Paste is off until the refill brings it back.
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(w.ACHCopyRow, 4);
    openAMenu(g, 1, 1);
    EXPECT_FALSE(w.ACH_Past->isEnabled());
    dismiss(w.TntPopupMenuACH);
    fillADistinct(g, 6);
    openAMenu(g, 1, 1);
    EXPECT_TRUE(w.ACH_Past->isEnabled());
    dismiss(w.TntPopupMenuACH);
}

TEST_F(GridMenusTest, APastOntoTheEntryRowCompletesItAndAppendsTheNextOne)
{
    const struct {
        const char* legend;
        int rows;
        const char* sourceTx;
        int rowsAfter;
    } cases[] = {
        {"a valid row: a new entry row follows", 6, nullptr, 7},
        {"199 rows: the 200th is the new entry row", 199, nullptr, 200},
        {"200 rows: nothing is appended", 200, nullptr, 200},
        {"an invalid row: pasted, nothing appended", 6, "500", 6},
        {"an off-raster row is normalised on the way", 6, "402,001", 7},
    };
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    for (const auto& c : cases) {
        fillADistinct(g, c.rows);
        // The last row is the empty entry row. For 199 rows that is row 198, and the new entry row
        // becomes row 199.
        const int entry = c.rows - 1;
        openAMenu(g, 2, 2);
        choose(w.TntPopupMenuACH, w.ACH_Copy);
        ASSERT_EQ(w.ACHCopyRow, 2) << c.legend;
        // The source is changed after Copy, so the expected values show that Paste reads the row
        // at paste time.
        if (c.sourceTx)
            g->setCells(1, 2, c.sourceTx); // Paste takes what the row holds when it runs
        openAMenu(g, entry, entry);
        ASSERT_TRUE(w.ACH_Past->isEnabled()) << c.legend;
        choose(w.TntPopupMenuACH, w.ACH_Past);
        EXPECT_EQ(g->RowCount(), c.rowsAfter) << c.legend;
        EXPECT_EQ(g->Cells(0, entry), std::to_string(entry)) << c.legend << ": the number stays";
        // Row 2's receive cell always arrives unchanged.
        EXPECT_EQ(g->Cells(2, entry), "402.00625") << c.legend;
        // A new entry row is appended only when the pasted row is valid and RowCount is below 200.
        // Then an off-raster "402,001" arrives as "402.00500". Otherwise the transmit text is
        // pasted as it stands, so "500" stays "500".
        if (c.rowsAfter > c.rows) {
            EXPECT_EQ(g->Cells(1, entry), c.sourceTx ? "402.00500" : "402.00000") << c.legend;
            // The appended entry row has only its number, followed by three empty cells.
            EXPECT_EQ(rowText(g, c.rowsAfter - 1), std::to_string(c.rowsAfter - 1) + "|||") << c.legend;
        } else {
            EXPECT_EQ(g->Cells(1, entry), c.sourceTx ? c.sourceTx : "402.00000") << c.legend;
        }
        EXPECT_EQ(g->Row(), entry) << c.legend << ": the focus does not move";
    }
}

TEST_F(GridMenusTest, ADeleteMovesTheRowsUpAndTheRememberedRowStaysByNumber)
{
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    fillADistinct(g, 9); // rows 1 to 7, entry row 8
    openAMenu(g, 5, 5);
    choose(w.TntPopupMenuACH, w.ACH_Copy);
    openAMenu(g, 3, 3);
    choose(w.TntPopupMenuACH, w.ACH_Delete);
    // Deleting row 3 shifts rows 4 to 8 up by one. ACHCopyRow stays 5 even though row 5 now holds
    // a different channel.
    EXPECT_EQ(g->RowCount(), 8);
    EXPECT_EQ(w.ACHCopyRow, 5);
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(g->Cells(0, r), std::to_string(r)) << "the numbers stay in place";
    // fillADistinct gives row r the transmit "40r.00000", so the old row 4 (404) now sits at row
    // 3.
    EXPECT_EQ(g->Cells(1, 3), "404.00000");
    EXPECT_EQ(g->Cells(1, 5), "406.00000") << "row 5 now holds what was row 6";
    EXPECT_EQ(rowText(g, 7), "7|||") << "the entry row moved up";

    // Row 7 is now the entry row, and Paste there takes the current content of row 5.
    openAMenu(g, 7, 7);
    choose(w.TntPopupMenuACH, w.ACH_Past);
    EXPECT_EQ(g->Cells(1, 7), "406.00000") << "Paste takes the remembered row as it is now";

    // The last row is only emptied; row 1 of a three-row table takes the entry row's texts.
    const struct {
        int rows;
        int row;
        int rowsAfter;
    } cases[] = {{5, 4, 5}, {2, 1, 2}, {3, 1, 2}, {4, 2, 3}};
    for (const auto& c : cases) {
        fillADistinct(g, c.rows);
        if (c.row == c.rows - 1)
            g->setCells(1, c.row, "450.00000"); // a filled last row is emptied
        openAMenu(g, c.row, c.row);
        choose(w.TntPopupMenuACH, w.ACH_Delete);
        EXPECT_EQ(g->RowCount(), c.rowsAfter) << c.rows << "/" << c.row;
        // Columns 1 to 3 must be empty afterwards, while the number in column 0 stays in place.
        EXPECT_EQ(rowText(g, c.row, 1), "||") << c.rows << "/" << c.row;
        EXPECT_EQ(g->Cells(0, c.row), std::to_string(c.row)) << c.rows << "/" << c.row;
    }
}

TEST_F(GridMenusTest, ClearAllFromTheAMenuAndTheWindowStaysUsableWithTheCreateDialogOpen)
{
    TFormMain& w = startOnPage(false);
    Grid* g = w.AdvColumnGridACH;
    // A full 200-row table, with the menu opened far down at row 150.
    fillADistinct(g, 200);
    openAMenu(g, 150, 150);
    choose(w.TntPopupMenuACH, w.ACH_ClearAll);
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(rowText(g, 1), "1|||");

    openAMenu(g, 1, 1);
    choose(w.TntPopupMenuACH, w.ACH_CreatChannels);
    EXPECT_TRUE(dialog->isVisible());
    // Typing into the grid while the modeless dialog is up shows that the window still takes
    // input.
    ASSERT_TRUE(typeInto(g, 1, 1, QStringLiteral("446.00625")));
    EXPECT_EQ(g->Cells(1, 1), "446.00625") << "the main window takes edits meanwhile";
    EXPECT_TRUE(dialog->isVisible());
}

// ---- The B menu ----------------------------------------------------------------------------------

/** Opens the B menu on @p row with a right click on its number. */
QMenu* openBMenu(Grid* g, int row)
{
    // The B menu is opened from the number column, which also makes that row the target.
    GridUserFixture::click(g, 0, row, Qt::RightButton);
    return GridUserFixture::openMenu();
}

TEST_F(GridMenusTest, BDeleteMovesTheRowsUpAndDropsTheLast)
{
    const struct {
        int row;
        std::vector<int> left; // the source rows of rows 1 to 4 afterwards
    } cases[] = {{5, {1, 2, 3, 4}}, {2, {1, 3, 4, 5}}, {1, {2, 3, 4, 5}}};
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    for (const auto& c : cases) {
        fillBDistinct(w, 6);
        std::vector<std::string> before(6);
        for (int r = 1; r < 6; ++r)
            before[size_t(r)] = rowText(g, r, 1);
        // Remembered row 5 lets the test check that a delete does not renumber it, even when row 5
        // itself is removed.
        w.BCHCopyRow = 5;
        ASSERT_EQ(openBMenu(g, c.row), w.TntPopupMenuBCH) << c.row;
        EXPECT_TRUE(w.BCH_Delete->isEnabled());
        choose(w.TntPopupMenuBCH, w.BCH_Delete);
        ASSERT_EQ(g->RowCount(), 5) << c.row;
        for (int r = 1; r < 5; ++r) {
            EXPECT_EQ(g->Cells(0, r), std::to_string(r)) << c.row;
            EXPECT_EQ(rowText(g, r, 1), before[size_t(c.left[size_t(r - 1)])]) << c.row << ": row " << r;
        }
        EXPECT_EQ(w.BCHCopyRow, 5) << "the remembered number is not moved";
    }
}

TEST_F(GridMenusTest, BDeleteOfTheOnlyRowLeavesNoneAndClearAllFromTheNumberHeaderBringsOneBack)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    const std::string defaults = rowText(g, 1);
    fillBDistinct(w, 2);
    openBMenu(g, 1);
    choose(w.TntPopupMenuBCH, w.BCH_Delete);
    // Only the header is left, so no channel row remains.
    EXPECT_EQ(g->RowCount(), 1);

    click(g, 0, 0); // the number header, any button
    ASSERT_EQ(openMenu(), w.TntPopupMenuBCH);
    // With the popup row at 0, every item that needs a row is off. Only Create and Clear All stay
    // on.
    EXPECT_EQ(w.BCHPopupRow, 0);
    EXPECT_FALSE(w.BCH_Copy->isEnabled());
    EXPECT_FALSE(w.BCH_Past->isEnabled());
    EXPECT_FALSE(w.BCH_Delete->isEnabled());
    EXPECT_TRUE(w.BCH_CreatChannels->isEnabled());
    choose(w.TntPopupMenuBCH, w.BCL_ClearAll);
    ASSERT_EQ(g->RowCount(), 2);
    // Clear All restores the row exactly as captured before the fill.
    EXPECT_EQ(rowText(g, 1), defaults);
}

TEST_F(GridMenusTest, BPastCopiesEverythingButTheNumberAsTheRowIsNow)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillBDistinct(w, 5);
    openBMenu(g, 1);
    choose(w.TntPopupMenuBCH, w.BCH_Copy);
    ASSERT_EQ(w.BCHCopyRow, 1);
    // Changes flag columns 10 to 14 after the Copy, so the comparison proves that Paste reads row
    // 1 as it is at paste time.
    for (int c = 10; c <= 14; ++c)
        g->setCells(c, 1, c % 2 ? "1" : "0");
    g->setCells(5, 1, "OFF"); // no longer a valid tone: Paste does not check

    ASSERT_EQ(openBMenu(g, 4), w.TntPopupMenuBCH);
    EXPECT_TRUE(w.BCH_Past->isEnabled());
    choose(w.TntPopupMenuBCH, w.BCH_Past);
    // Row 4 must match row 1 in columns 1 to 14.
    EXPECT_EQ(rowText(g, 4, 1), rowText(g, 1, 1)) << "the fourteen columns after the number, the flags included";
    EXPECT_EQ(g->Cells(0, 4), "4");
    EXPECT_EQ(g->RowCount(), 5) << "the B grid does not grow on Paste";
}

TEST_F(GridMenusTest, OpeningTheBMenuNormalisesItsRowEvenWithoutAChoice)
{
    TFormMain& w = startOnPage(true);
    Grid* g = w.AdvColumnGridBCH;
    fillBDistinct(w, 4);
    g->setCells(1, 3, "AB");
    g->setCells(2, 3, "446,001");
    g->setCells(13, 3, "true");
    ASSERT_EQ(openBMenu(g, 3), w.TntPopupMenuBCH);
    EXPECT_TRUE(w.BCH_Copy->isEnabled());
    dismiss(w.TntPopupMenuBCH);
    // Opening alone pads the name to eight characters, turns "446,001" into "446.00500" and turns
    // "true" into "0". It also raises FrequencyAdjusted.
    EXPECT_EQ(g->Cells(1, 3), "AB      ");
    EXPECT_EQ(g->Cells(2, 3), "446.00500");
    EXPECT_EQ(g->Cells(13, 3), "0");
    EXPECT_TRUE(w.FrequencyAdjusted);

    // "2.X" in column 8 makes row 2 invalid. Copy goes off, but Delete stays on for any row.
    g->setCells(8, 2, "2.X"); // an invalid row: no Copy, still Delete
    ASSERT_EQ(openBMenu(g, 2), w.TntPopupMenuBCH);
    EXPECT_FALSE(w.BCH_Copy->isEnabled());
    EXPECT_TRUE(w.BCH_Delete->isEnabled());
    dismiss(w.TntPopupMenuBCH);
}

// ---- The type selector ---------------------------------------------------------------------------

TEST_F(GridMenusTest, TypeSelectorShowsTheChosenChannelPageOnly)
{
    TFormMain& w = start();
    // Neither channel page is shown before a type is chosen.
    ASSERT_FALSE(w.TntTabSheetAType->TabVisible());
    ASSERT_FALSE(w.TntTabSheetBType->TabVisible());
    // The order 1, 0, 1 switches both ways. Index 0 shows only the A page and index 1 only the B
    // page.
    for (int index : {1, 0, 1}) {
        chooseType(w, index);
        EXPECT_EQ(w.TntTabSheetAType->TabVisible(), index == 0) << index;
        EXPECT_EQ(w.TntTabSheetBType->TabVisible(), index == 1) << index;
        // Choosing a type changes which tabs are visible, but the active page stays
        // TntTabSheetPava82.
        EXPECT_EQ(w.TntPageControl->ActivePage(), w.TntTabSheetPava82) << "the page shown stays";
    }
}

} // namespace
