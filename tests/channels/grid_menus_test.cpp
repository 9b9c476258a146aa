// The context menus of the channel grids on the real window.

#include <gtest/gtest.h>

#include <string>

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"
#include "tests/support/WindowFixture.h"

namespace {

class GridMenusTest : public WindowFixture
{
};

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
    const auto defaults = [&](int r) {
        std::string row;
        for (int c = 0; c < g->ColCount(); ++c)
            row += g->Cells(c, r) + '|';
        return row;
    };
    const std::string defaultRow = defaults(1);
    for (int rows : {33, 1}) { // a full table scrolled down; a table without a channel row
        g->SetRowCount(rows);
        for (int r = 1; r < rows; ++r) {
            g->setCells(1, r, "NAME" + std::to_string(r));
            g->setCells(2, r, "446.00625");
        }
        if (rows > 1)
            g->setTopRow(20);
        w.BCL_ClearAll->Click();
        EXPECT_EQ(g->RowCount(), 2) << rows;
        EXPECT_EQ(defaults(1), defaultRow) << rows;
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
    dialog->hide();
    w.TntTabSheetBType->setTabVisible(true);
    w.TntPageControl->setActivePage(w.TntTabSheetBType);
    w.BCH_CreatChannels->Click();
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
