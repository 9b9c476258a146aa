// The grid control: (column, row) addressing with the header as row 0, row count
// changes, check-box cells, the cell under the pointer, and the editing events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

namespace {

// The enumerators double as column indexes in the order setColumns receives them below, Number 0
// through Emphasis 5, which is why ColCount() is 6.
enum Col { Number, Name, Tone, Power, Scan, Emphasis };

// Each test gets a fresh six-column grid with a header row and three data rows. The fixture
// records every OnEditCellDone as (column, row) and every OnComboCloseUp as (row, column).
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The argument 1 gives the grid a header row. GridWithoutHeader builds a grid with 0 and
        // finds the header hidden and row 0 a data row.
        grid = std::make_unique<Grid>(1);
        // The fields of each GridColumn, as the tests use them, are the header text, the name that
        // Column() returns, the editor type, the edit length, the read-only flag, the width and
        // the list of choices. Number and Emphasis are the read-only columns.
        grid->setColumns({
            GridColumn{QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 30, {}},
            GridColumn{QStringLiteral("CH Name"), QStringLiteral("BCH_Name"), EditorType::Normal, 8, false, 96, {}},
            GridColumn{QStringLiteral("Tx Tone"), QStringLiteral("BCH_TxTone"), EditorType::ComboList, 0, false, 112,
                       {QStringLiteral("0.OFF"), QStringLiteral("1.D023N")}},
            GridColumn{QStringLiteral("Tx Power"), QStringLiteral("BCH_TxPower"), EditorType::ComboList, 0, false, 74,
                       {QStringLiteral("0.Low"), QStringLiteral("1.High")}},
            GridColumn{QStringLiteral("Scan Channel"), QStringLiteral("BCH_AddScan"), EditorType::DataCheckBox, 0,
                       false, 38, {}},
            GridColumn{QStringLiteral("Emphasis"), QStringLiteral("BCH_Emphasis"), EditorType::DataCheckBox, 0, true,
                       52, {}},
        });
        // RowCount counts the header row. So 4 here means the header plus three data rows, and the
        // view itself holds 3 rows.
        grid->SetRowCount(4);
        // The two callbacks take their arguments in opposite orders. Each vector stores the pair
        // as it arrives, so the expectations must be written in that same order.
        grid->OnEditCellDone = [this](int c, int r) { done.emplace_back(c, r); };
        grid->OnComboCloseUp = [this](int r, int c) { closeUps.emplace_back(r, c); };
        // At 300 pixels high, the three data rows leave empty viewport space below the last one.
        // ScreenToCell relies on that space to find a point that hits no cell.
        grid->resize(500, 300);
    }

    /** The Tone column opens an editable list of 1301 choices, "0.T" to "1300.T", given anew
     *  at every opening as the program's tone columns do. */
    void typableTones()
    {
        // The grid calls this handler before it opens an editor, passing the column, the row and
        // the editor type, which the handler may change. Only the Tone column is switched to
        // ComboEdit with its own list. Every other column keeps its own type and choices.
        grid->OnGetEditorType = [this](int c, int, EditorType& e) {
            if (c != Tone)
                return;
            e = EditorType::ComboEdit;
            // The list is cleared before it is refilled, so it holds exactly 1301 choices at every
            // opening. The last case of EachDropDownEditStartsFromItsOwnCellAndChoices opens Tone
            // again and checks that count.
            grid->ClearComboString();
            for (int i = 0; i < 1301; ++i)
                grid->AddComboString(std::to_string(i) + ".T");
        };
    }

    void showGrid()
    {
        grid->show();
        // Processing events lets the show and its layout take effect, so visualRect in cellPos
        // returns the real on-screen geometry.
        QCoreApplication::processEvents();
    }

    QPoint cellPos(int col, int row) const
    {
        // Grid rows count the header as row 0, while model rows start at the first data row. So
        // grid row r is model row r - 1. For example, cellPos(Power, 3) is the centre of model
        // index (2, 3). This helper is only meaningful for data rows.
        return grid->visualRect(grid->model()->index(row - 1, col)).center();
    }

    void press(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = cellPos(col, row);
        // The press carries the button both as its button and in its held-buttons set, as a real
        // press does.
        QMouseEvent ev(QEvent::MouseButtonPress, p, grid->viewport()->mapToGlobal(p), button, button,
                       Qt::NoModifier);
        // The events go straight to the viewport rather than through QTest. This path works even
        // before the fixture makes the grid the active window.
        QApplication::sendEvent(grid->viewport(), &ev);
        // The release reports the same button but no held buttons, which is the state after a real
        // release.
        QMouseEvent up(QEvent::MouseButtonRelease, p, grid->viewport()->mapToGlobal(p), button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &up);
    }

    std::unique_ptr<Grid> grid;
    std::vector<std::pair<int, int>> done;
    std::vector<std::pair<int, int>> closeUps; // (row, column)
};

// Row 0 is addressed like any other row through Cells and setCells. Writing to it changes the
// visible header, but the column's own header text stays in ColumnHeaders.
TEST_F(GridTest, RowZeroIsTheHeaderRow)
{
    EXPECT_EQ(grid->RowCount(), 4);
    // rowCount is the view's own count, which leaves out the header. RowCount is always one more
    // than it while a header row exists.
    EXPECT_EQ(grid->rowCount(), 3) << "the header row is not a view row";
    EXPECT_EQ(grid->ColCount(), 6);
    EXPECT_EQ(grid->Cells(Name, 0), "CH Name");

    grid->setCells(Number, 0, "##");
    EXPECT_EQ(grid->Cells(Number, 0), "##");
    EXPECT_EQ(grid->horizontalHeaderItem(Number)->text(), "##");
    const std::vector<std::string> headers = grid->ColumnHeaders();
    ASSERT_EQ(headers.size(), 6u);
    EXPECT_EQ(headers[0], "CH") << "the header list keeps the column's own text";
    EXPECT_EQ(headers[Power], "Tx Power");

    // The cell keeps the bytes exactly as written. Its item shows them as Latin-1, one character
    // per byte, so the non-ASCII byte and the control byte survive the round trip.
    grid->setCells(Name, 1, "AB\xE9\x01");
    EXPECT_EQ(grid->Cells(Name, 1), "AB\xE9\x01");
    EXPECT_EQ(grid->item(0, Name)->text(), QString::fromLatin1("AB\xE9\x01"));
    EXPECT_EQ(grid->Column(Tone).name, "BCH_TxTone");
}

TEST_F(GridTest, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    // Each pair sits just past one edge of the 6 by 4 grid (column -1 or 6, row -1 or 4), except
    // the last, which is far outside.
    const std::pair<int, int> outside[] = {{-1, 1}, {6, 1}, {0, -1}, {0, 4}, {99, 99}};
    for (auto [c, r] : outside) {
        grid->setCells(c, r, "x");
        EXPECT_EQ(grid->Cells(c, r), "") << c << "," << r;
    }
    // Writes outside the grid neither add rows nor add columns.
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->ColCount(), 6);
}

TEST_F(GridTest, RowsAddedByRaisingTheCountStartEmpty)
{
    for (int r = 1; r < 4; ++r)
        grid->setCells(Name, r, "row" + std::to_string(r));
    // Shrinking the count to 2 keeps the header and row 1 and drops rows 2 and 3 with their text.
    grid->SetRowCount(2);
    EXPECT_EQ(grid->Cells(Name, 1), "row1");
    EXPECT_EQ(grid->Cells(Name, 2), "");
    // Growing the count back to 5 adds rows 2 to 4 empty. Row 2 does not get back the "row2" text
    // it had before the shrink.
    grid->SetRowCount(5);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->Cells(Name, 1), "row1");
    for (int r = 2; r < 5; ++r)
        EXPECT_EQ(grid->Cells(Name, r), "") << "row " << r;

    grid->SetRowCount(0); // the header row cannot go
    // A count below one is raised to 1, so the header row and its text remain.
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->Cells(Name, 0), "CH Name");
}

TEST(GridWithoutHeader, EveryRowIsADataRow)
{
    // Without a header row, row 0 is the first data row: Cells(0, 0) is the view's item (0, 0).
    // RowCount also equals the number of view rows, so 5 here.
    Grid info(0);
    info.setColumns({GridColumn{QString(), QStringLiteral("Caption"), EditorType::Normal, 0, true, 150, {}},
                     GridColumn{QString(), QStringLiteral("Value"), EditorType::Normal, 0, true, 145, {}}});
    info.SetRowCount(5);
    EXPECT_EQ(info.RowCount(), 5);
    EXPECT_TRUE(info.horizontalHeader()->isHidden());
    info.setCells(0, 0, "PAVA82 TYPE");
    info.setCells(1, 4, "2024-01-01");
    EXPECT_EQ(info.Cells(0, 0), "PAVA82 TYPE");
    EXPECT_EQ(info.item(0, 0)->text(), "PAVA82 TYPE");
    EXPECT_EQ(info.Cells(1, 4), "2024-01-01");
    // Row 5 is one past the last of the five rows, so it reads empty.
    EXPECT_EQ(info.Cells(1, 5), "");
}

TEST_F(GridTest, CheckBoxClickTogglesTheTextAndReportsTheEdit)
{
    // With CheckAlwaysActive set, the first click on a check-box cell toggles it, even when that
    // cell is not yet current.
    grid->CheckAlwaysActive = true;
    showGrid();
    grid->setCells(Scan, 1, "1");
    // "true" is not ticked, so the first press on this cell writes "1" rather than "0".
    grid->setCells(Scan, 2, "true"); // only "1" is ticked
    grid->setCells(Emphasis, 1, "1");

    press(Scan, 1);
    EXPECT_EQ(grid->Cells(Scan, 1), "0");
    press(Scan, 2);
    EXPECT_EQ(grid->Cells(Scan, 2), "1");
    press(Scan, 2);
    EXPECT_EQ(grid->Cells(Scan, 2), "0");
    const std::vector<std::pair<int, int>> expected = {{Scan, 1}, {Scan, 2}, {Scan, 2}};
    // Each toggle is reported once as (column, row), including the second toggle of the same cell.
    EXPECT_EQ(done, expected);

    // Emphasis is a read-only column. The press leaves the cell as it is and adds no report.
    press(Emphasis, 1); // read-only: the user cannot change it
    EXPECT_EQ(grid->Cells(Emphasis, 1), "1");
    EXPECT_EQ(done.size(), 3u);
    EXPECT_TRUE(grid->HasCheckBox(Emphasis, 1));
    // HasCheckBox is true only for data cells of DataCheckBox columns. It is false for the header
    // row and for every other column.
    EXPECT_FALSE(grid->HasCheckBox(Emphasis, 0));
    EXPECT_FALSE(grid->HasCheckBox(Name, 1));
}

TEST_F(GridTest, WithoutCheckAlwaysActiveTheFirstClickOnlyMakesTheCellCurrent)
{
    showGrid();
    grid->setCells(Scan, 3, "0");
    // Without CheckAlwaysActive, this first click only makes Scan row 3 current. The current cell
    // starts at row 1, so the cell is not yet current when clicked.
    press(Scan, 3);
    EXPECT_EQ(grid->Cells(Scan, 3), "0");
    // Once the cell is current, the second click toggles "0" to "1".
    press(Scan, 3);
    EXPECT_EQ(grid->Cells(Scan, 3), "1");
}

TEST_F(GridTest, ScreenToCellMapsDataCellsHeaderCellsAndEmptySpace)
{
    showGrid();
    int col = 0, row = 0;
    // ScreenToCell takes a global point and fills in the grid column and row, where the first data
    // row is 1.
    ASSERT_TRUE(grid->ScreenToCell(grid->viewport()->mapToGlobal(cellPos(Power, 3)), col, row));
    EXPECT_EQ(col, Power);
    EXPECT_EQ(row, 3);

    QHeaderView* header = grid->horizontalHeader();
    // The point lies 5 pixels into the Tone section, halfway down the header. A point on the
    // header maps to row 0.
    const QPoint headerPos(header->sectionViewportPosition(Tone) + 5, header->height() / 2);
    ASSERT_TRUE(grid->ScreenToCell(header->viewport()->mapToGlobal(headerPos), col, row));
    EXPECT_EQ(col, Tone);
    EXPECT_EQ(row, 0);

    // This point is 2 pixels above the bottom of the 300-pixel viewport, well below the three data
    // rows.
    const QPoint below(5, grid->viewport()->height() - 2); // under the last row
    EXPECT_FALSE(grid->ScreenToCell(grid->viewport()->mapToGlobal(below), col, row));
    // On a miss, ScreenToCell returns false and sets both outputs to -1. It does not leave them at
    // their earlier values.
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

TEST_F(GridTest, MouseDownReportsTheCellAndOnlyTheLeftButtonMovesTheCurrentCell)
{
    showGrid();
    std::vector<std::tuple<Qt::MouseButton, int, int>> downs;
    // Every press is reported with its button and the grid column and row, whichever button it is.
    grid->OnMouseDown = [&](Qt::MouseButton b, int c, int r, const QPoint&) { downs.emplace_back(b, c, r); };
    EXPECT_EQ(grid->Row(), 1) << "the first data row is current at first";

    press(Number, 2);
    EXPECT_EQ(grid->Row(), 2);
    press(Name, 3, Qt::RightButton);
    // The right press is reported but moves neither the current row nor the current column.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), Number);

    QHeaderView* header = grid->horizontalHeader();
    const QPoint hp(header->sectionViewportPosition(Number) + 5, header->height() / 2);
    QMouseEvent ev(QEvent::MouseButtonPress, hp, header->viewport()->mapToGlobal(hp), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
    // A press on the header goes to the header's own viewport and is reported as row 0 of its
    // column.
    QApplication::sendEvent(header->viewport(), &ev);

    using D = std::tuple<Qt::MouseButton, int, int>;
    const std::vector<D> expected = {D{Qt::LeftButton, Number, 2}, D{Qt::RightButton, Name, 3},
                                     D{Qt::LeftButton, Number, 0}};
    EXPECT_EQ(downs, expected);
}

TEST_F(GridTest, FocusCellAndSelectRowsIncludingTheHeaderRow)
{
    // SelectRows takes a first grid row and a count. Grid row 2 is view row 1, which is the row
    // checked below.
    grid->SelectRows(2, 1);
    grid->FocusCell(Number, 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), Number);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, QModelIndex()));

    // FocusCell accepts row 0, the header, and Row() then reports 0.
    grid->FocusCell(Number, 0); // the header cell of column 0
    EXPECT_EQ(grid->Row(), 0);
    grid->FocusCell(Power, 3);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), Power);
}

TEST_F(GridTest, ReadOnlyColumnsNeverOpenAnEditor)
{
    showGrid();
    int asked = 0;
    grid->OnGetEditorType = [&](int, int, EditorType&) { ++asked; };
    // Number is read-only, so neither a press nor an explicit edit() opens an editor. The handler
    // is never asked, so the read-only check comes first.
    press(Number, 1);
    EXPECT_EQ(grid->activeEditor(), nullptr);
    grid->edit(grid->model()->index(0, Number));
    EXPECT_EQ(grid->activeEditor(), nullptr);
    EXPECT_EQ(asked, 0);
}

TEST_F(GridTest, EditorTypeHandlerSwitchesToAnEditableListOfItsOwn)
{
    showGrid();
    typableTones();
    grid->setCells(Tone, 2, "0.OFF");
    // The cell's text becomes the editable box's text even though "0.OFF" is not one of its 1301
    // choices.
    press(Tone, 2); // opens the editor with its list dropped down
    auto* box = qobject_cast<QComboBox*>(grid->activeEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->count(), 1301);
    EXPECT_EQ(box->currentText(), "0.OFF");
    EXPECT_TRUE(box->view()->isVisible());

    box->hidePopup();
    // Hiding the list fires OnComboCloseUp with the row first and the column second. This close
    // does not end the edit.
    const std::vector<std::pair<int, int>> closed = {{2, Tone}};
    EXPECT_EQ(closeUps, closed) << "(row, column)";

    // Choice i reads as i followed by ".T", so index 171 is "171.T".
    box->setCurrentIndex(171);
    // An activation commits the chosen text, closes the editor and reports the edit once.
    emit box->activated(171); // the user's pick ends the edit
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(Tone, 2), "171.T");
    EXPECT_EQ(grid->activeEditor(), nullptr);
    const std::vector<std::pair<int, int>> edits = {{Tone, 2}};
    EXPECT_EQ(done, edits);
}

TEST_F(GridTest, ColumnListIsUsedWhenTheHandlerLeavesTheEditor)
{
    showGrid();
    // A handler that leaves the type as it is keeps the column's ComboList editor and the column's
    // two choices.
    grid->OnGetEditorType = [](int, int, EditorType&) {};
    press(Power, 1);
    auto* box = qobject_cast<QComboBox*>(grid->activeEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->count(), 2);
    // The empty cell matches no choice, so nothing is selected in the box.
    EXPECT_EQ(box->currentIndex(), -1) << "an empty cell is no item";
    box->hidePopup();
    grid->setFocus();
    // Leaving the list without a pick keeps the cell's text.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &esc);
    QCoreApplication::processEvents();
    // Escape after the list has closed, with no pick made, leaves the cell empty and adds no
    // report.
    EXPECT_EQ(grid->Cells(Power, 1), "");
}

TEST_F(GridTest, TextEditKeepsALongerTextAndReportsTheEnd)
{
    showGrid();
    // A text longer than the edit length, such as one read from a file, is shown whole. Enter
    // commits it whole, without cutting it to 8 characters.
    grid->setCells(Name, 3, "ABCDEFGHIJ"); // longer than the edit length 8, e.g. from a file
    press(Name, 3);
    auto* edit = qobject_cast<QLineEdit*>(grid->activeEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "ABCDEFGHIJ");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(Name, 3), "ABCDEFGHIJ");
    const std::vector<std::pair<int, int>> edits = {{Name, 3}};
    EXPECT_EQ(done, edits);

    press(Name, 1);
    edit = qobject_cast<QLineEdit*>(grid->activeEditor());
    ASSERT_NE(edit, nullptr);
    for (QChar ch : QStringLiteral("Channel One")) {
        // Each key event has key code 0 and carries the character only as its text, which the line
        // edit inserts.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &key);
    }
    QApplication::sendEvent(edit, &enter);
    QCoreApplication::processEvents();
    // "Channel " is the first 8 of the 11 typed characters, trailing space included. The rest are
    // refused.
    EXPECT_EQ(grid->Cells(Name, 1), "Channel ") << "typing stops at the edit length";
}

TEST_F(GridTest, TopRowScrollsToTheRow)
{
    // 251 rows give 250 data rows, more than fit in 300 pixels, so the view can scroll down to row
    // 100.
    grid->SetRowCount(251);
    showGrid();
    // TopRow counts in grid rows, so the first data row at the top reads 1 and not 0.
    EXPECT_EQ(grid->TopRow(), 1);
    grid->setTopRow(100);
    EXPECT_EQ(grid->TopRow(), 100);
    // After shrinking to a single data row, setTopRow(1) still places that row at the top.
    grid->SetRowCount(2);
    grid->setTopRow(1);
    EXPECT_EQ(grid->TopRow(), 1);
}

} // namespace

// ---- Real events through Qt Test ------------------------------------------------------------------

namespace {

// These tests use the same grid, shown and made the active window, and drive it with QTest events
// so that focus and key handling take their normal course.
class GridEventsTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        showGrid();
        // The grid must be the active window, or QTest key clicks would not reach the editor that
        // has focus.
        QApplication::setActiveWindow(grid.get());
    }

    void clickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, cellPos(col, row));
        // Processing events after the click lets queued work, such as opening an editor or
        // dropping down its list, finish before the test checks it.
        QCoreApplication::processEvents();
    }

    QPoint headerPos(int col) const
    {
        QHeaderView* h = grid->horizontalHeader();
        // The point is the centre of the column's section, in header-viewport coordinates.
        return {h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2};
    }
};

TEST_F(GridEventsTest, EnterCommitsAndEndsTheEditEscapeDropsItSilently)
{
    grid->setCells(Name, 2, "OLD");
    const struct {
        Qt::Key key;
        const char* cell;
        size_t edits;
    } cases[] = {{Qt::Key_Escape, "OLD", 0}, {Qt::Key_Return, "NEW", 1}, {Qt::Key_Enter, "NEW", 2}};
    for (const auto& c : cases) {
        // Each case must have ended its edit. Otherwise this click would not open a fresh line
        // edit on Name row 2.
        clickCell(Name, 2);
        auto* edit = qobject_cast<QLineEdit*>(grid->activeEditor());
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "NEW");
        QTest::keyClick(edit, c.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->activeEditor(), nullptr) << c.key;
        EXPECT_EQ(grid->Cells(Name, 2), c.cell) << c.key;
        EXPECT_EQ(done.size(), c.edits) << c.key;
    }
    // Leaving the cell with a click elsewhere ends the edit as Enter does.
    clickCell(Name, 3);
    QTest::keyClicks(grid->activeEditor(), "X");
    // Clicking another cell ends the edit as Enter does: it commits "X" and adds the third report.
    clickCell(Name, 1);
    EXPECT_EQ(grid->Cells(Name, 3), "X");
    ASSERT_GE(done.size(), 3u);
    EXPECT_EQ(done[2], std::make_pair(int(Name), 3));
}

TEST_F(GridEventsTest, FloatEditorTakesDigitsAndOneDecimalMarkUpToItsLength)
{
    // This test replaces the fixture's columns with two: Number and a Float column of length 9.
    grid->setColumns({
        GridColumn{QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 30, {}},
        GridColumn{QStringLiteral("Tx"), QStringLiteral("Tx"), EditorType::Float, 9, false, 96, {}},
    });
    const struct {
        const char* keys;
        const char* text;
    } cases[] = {
        {"-446.00625", "446.00625"}, {"446,00625", "446,00625"}, {"4.4.6", "4.46"},
        {"446.006250", "446.00625"}, {"1e3 x", "13"},
    };
    for (const auto& c : cases) {
        clickCell(1, 1);
        auto* edit = qobject_cast<QLineEdit*>(grid->activeEditor());
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, c.keys);
        EXPECT_EQ(edit->text(), c.text) << c.keys;
        // Escape drops the text, so the next case starts from the same empty cell.
        QTest::keyClick(edit, Qt::Key_Escape);
    }
}

TEST_F(GridEventsTest, RightPressOpensTheMenuOnceAtThePointerAndKeepsTheCurrentCell)
{
    PopupMenu menu(grid.get());
    menu.addAction(QStringLiteral("Copy"));
    int opened = 0;
    // OnPopup counts every time the menu opens. The count checks for double openings and for
    // openings that should not happen.
    menu.OnPopup = [&] { ++opened; };
    grid->setPopupMenu(&menu);

    clickCell(Number, 1);
    const QPoint at = cellPos(Power, 3);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_TRUE(menu.isVisible());
    // The menu opens at the global position of the press, and CursorPos records that same point.
    EXPECT_EQ(menu.pos(), grid->viewport()->mapToGlobal(at));
    EXPECT_EQ(grid->CursorPos(), grid->viewport()->mapToGlobal(at));
    // The right press leaves the current row at 1 and opens no editor.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->activeEditor(), nullptr);
    // The system's own context-menu event for the same press opens nothing more.
    QContextMenuEvent system(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    // A context-menu event of the mouse kind, arriving after the right press, does not open the
    // menu again, so the count stays 1.
    QApplication::sendEvent(grid->viewport(), &system);
    EXPECT_EQ(opened, 1);
    menu.hide();

    // A right press on the header opens the menu too, making the count 2, and CursorPos gives the
    // header point in global coordinates.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::RightButton, Qt::NoModifier, headerPos(Tone));
    EXPECT_TRUE(menu.isVisible()) << "over the header as well";
    EXPECT_EQ(grid->CursorPos(), grid->horizontalHeader()->viewport()->mapToGlobal(headerPos(Tone)));
    menu.hide();

    // A keyboard context-menu event, such as the menu key sends, opens the menu for the count of
    // 3.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), grid->viewport()->mapToGlobal(QPoint()));
    QApplication::sendEvent(grid->viewport(), &key);
    EXPECT_TRUE(menu.isVisible()) << "the menu key";
    EXPECT_EQ(opened, 3);
    menu.hide();

    // Once the menu is removed, a right press opens nothing.
    grid->setPopupMenu(nullptr);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(opened, 3) << "without a menu, none";
}

// The grid keeps a drop-down editor for the next edit of its kind; nothing of one edit
// may show in the next: not its choices, its text, its list's place or its current row.
TEST_F(GridEventsTest, EachDropDownEditStartsFromItsOwnCellAndChoices)
{
    typableTones();
    grid->setCells(Tone, 1, "700.T");
    // "typed" is not among the tone choices, so the list opens with no current row, as the second
    // case expects.
    grid->setCells(Tone, 2, "typed");
    grid->setCells(Power, 1, "1.High");
    const struct {
        const char* legend;
        int col;
        int row;
        bool editable;
        int count;
        const char* text;
        int listRow; // the list's current row (none when the cell holds no choice)
    } cases[] = {
        {"tone list", Tone, 1, true, 1301, "700.T", 700},
        {"tone list, a text that is no choice", Tone, 2, true, 1301, "typed", -1},
        {"power list", Power, 1, false, 2, "1.High", 1},
        {"power list, an empty cell", Power, 2, false, 2, "", -1},
        {"tone list again", Tone, 1, true, 1301, "700.T", 700},
    };
    size_t closes = 0;
    std::map<std::pair<int, int>, int> listPlace; // where the list of a cell opened
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        clickCell(c.col, c.row);
        auto* box = qobject_cast<QComboBox*>(grid->activeEditor());
        ASSERT_NE(box, nullptr);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(box->isEditable(), c.editable);
        ASSERT_EQ(box->count(), c.count);
        // The last item tells which list the box holds: the handler's tone list ends at "1300.T",
        // and the Power column's list ends at "1.High".
        EXPECT_EQ(box->itemText(c.count - 1), c.col == Tone ? "1300.T" : "1.High");
        EXPECT_EQ(box->currentText(), c.text);
        if (c.editable) {
            // In an editable box, the whole text starts selected, so typing replaces it.
            EXPECT_EQ(box->lineEdit()->selectedText(), c.text);
        }
        EXPECT_EQ(list->currentIndex().row(), c.listRow);
        // With no current row, or the first row current, the list must open scrolled to its top.
        if (c.listRow <= 0) {
            EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "the list opens at its top";
        }
        // emplace keeps the first value stored for each cell. The fifth case, which reopens Tone
        // row 1, is therefore compared with where the first case opened. For a new cell the check
        // trivially passes.
        const auto place = listPlace.emplace(std::make_pair(c.col, c.row), list->verticalScrollBar()->value());
        EXPECT_EQ(list->verticalScrollBar()->value(), place.first->second) << "opens where it opened before";
        // Leave traces the next edit must not see: a typed text, the list scrolled away.
        if (c.editable)
            QTest::keyClicks(list, "12");
        list->scrollToBottom();
        // This Escape goes to the list. It closes only the list, which counts one close-up as
        // (row, column), and the box stays the active editor.
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(closeUps.size(), ++closes);
        EXPECT_EQ(closeUps.back(), std::make_pair(c.row, c.col)) << "(row, column)";
        ASSERT_EQ(grid->activeEditor(), box) << "Escape closes the list, the edit goes on";
        // The second Escape ends the edit without committing it. The cell keeps its text despite
        // the "12" typed into the list, and no edit is reported.
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(grid->activeEditor(), nullptr);
        EXPECT_EQ(grid->Cells(c.col, c.row), c.text);
    }
    // There are five close-ups, one per case. Ending an edit whose list is already closed adds
    // none.
    EXPECT_EQ(closeUps.size(), closes) << "the end of an edit with its list closed is no close-up";
    EXPECT_TRUE(done.empty());
}

TEST_F(GridEventsTest, RemovingTheEditedRowEndsTheEditAndItsList)
{
    grid->setCells(Power, 2, "0.Low");
    clickCell(Power, 3);
    QPointer<QComboBox> box = qobject_cast<QComboBox*>(grid->activeEditor());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->view()->isVisible());
    // The count of 3 leaves grid rows 0 to 2, so the row being edited is removed.
    grid->SetRowCount(3); // row 3 goes
    EXPECT_EQ(grid->activeEditor(), nullptr);
    // The box may be deleted along with the edit. The QPointer then reads null, and the check
    // still passes.
    EXPECT_FALSE(box && box->view()->isVisible());
    const std::vector<std::pair<int, int>> closed = {{3, Power}};
    // The removal counts as a close-up of the list, with the removed row's number, (3, Power).
    EXPECT_EQ(closeUps, closed);
    // The next click opens a drop-down of its own cell.
    clickCell(Power, 2);
    box = qobject_cast<QComboBox*>(grid->activeEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->currentText(), "0.Low");
    // Down moves from "0.Low" to "1.High", and Return on the list commits that choice as one edit.
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(Power, 2), "1.High");
    const std::vector<std::pair<int, int>> edits = {{Power, 2}};
    EXPECT_EQ(done, edits);
}

TEST_F(GridEventsTest, RowsSelectedByThePressHandlerSurviveTheRelease)
{
    // The handler selects the whole pressed row and makes its Number cell current, during the
    // press.
    grid->OnMouseDown = [this](Qt::MouseButton, int col, int row, const QPoint&) {
        if (col == Number && row > 0) {
            grid->SelectRows(row, 1);
            grid->FocusCell(Number, row);
        }
    };
    // The selection the handler made on the press must still be there after the release. On the
    // second pass, the press lands on a cell that is already selected.
    for (int i = 0; i < 2; ++i) { // the second press lands on a cell that is selected already
        clickCell(Number, 2);
        for (int c = 0; c < grid->ColCount(); ++c)
            EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(1, c))) << i << "," << c;
    }
    // A click on another column, which the handler ignores, selects only that cell and drops the
    // row selection.
    clickCell(Name, 3); // an ordinary click selects its cell only
    EXPECT_FALSE(grid->selectionModel()->isSelected(grid->model()->index(1, Number)));
}

} // namespace

// ---- Tab and Shift+Tab ------------------------------------------------------------------------------

namespace {

/** A grid of four columns and three data rows between two buttons, as on a page. */
class GridTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The button, the grid and the button sit in one horizontal layout in that order, which
        // makes the focus order before, grid, after. The page owns all three widgets and deletes
        // them.
        auto* row = new QHBoxLayout(&page);
        before = new QPushButton(QStringLiteral("Before"), &page);
        grid = new Grid(1, &page);
        after = new QPushButton(QStringLiteral("After"), &page);
        row->addWidget(before);
        row->addWidget(grid);
        row->addWidget(after);
        // The four columns keep their default fields apart from the width. The Tab editor test
        // expects a line edit from them.
        std::vector<GridColumn> columns(4);
        for (GridColumn& c : columns)
            c.width = 40;
        grid->setColumns(columns);
        // The grid gets a header plus three data rows, so the last cell is (3, 3).
        grid->SetRowCount(4);
        page.resize(500, 300);
        page.show();
        QApplication::setActiveWindow(&page);
        QCoreApplication::processEvents();
    }

    QWidget page;
    QPushButton* before = nullptr;
    Grid* grid = nullptr;
    QPushButton* after = nullptr;
};

TEST_F(GridTabTest, TabMovesFromCellToCellAndLeavesAtTheEnds)
{
    enum Focus { InGrid, Before, After };
    const struct {
        const char* legend;
        std::vector<int> hiddenCols;
        // The hidden rows are given in grid rows and are converted to view rows when they are
        // hidden.
        std::vector<int> hiddenRows; // grid rows, 1 the first data row
        bool tabNavigation;
        int col, row;
        bool back; // Shift+Tab
        Focus focus;
        // Tab moves along a row and wraps to the start of the next row. It leaves the grid past
        // the last visible cell, and Shift+Tab leaves before the first. Hidden columns and rows
        // move those ends. Leaving keeps the current cell.
        int toCol, toRow; // the current cell afterwards
    } cases[] = {
        {"Tab moves to the next cell", {}, {}, true, 1, 1, false, InGrid, 2, 1},
        {"Tab at a row's end moves to the next row", {}, {}, true, 3, 1, false, InGrid, 0, 2},
        {"Tab at the last cell moves on", {}, {}, true, 3, 3, false, After, 3, 3},
        {"Shift+Tab at a row's start moves to the row above", {}, {}, true, 0, 2, true, InGrid, 3, 1},
        {"Shift+Tab at the first cell moves back", {}, {}, true, 0, 1, true, Before, 0, 1},
        {"the last column hidden", {3}, {}, true, 2, 3, false, After, 2, 3},
        {"the last row hidden", {}, {3}, true, 3, 2, false, After, 3, 2},
        {"the first column hidden", {0}, {}, true, 1, 1, true, Before, 1, 1},
        {"the first row hidden", {}, {1}, true, 0, 2, true, Before, 0, 2},
        {"no Tab navigation: Tab", {}, {}, false, 1, 2, false, After, 1, 2},
        {"no Tab navigation: Shift+Tab", {}, {}, false, 1, 2, true, Before, 1, 2},
    };
    for (const auto& c : cases) {
        // Every case sets the hidden state of every column and row again, so nothing hidden by an
        // earlier case carries over.
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->setColumnHidden(col, std::count(c.hiddenCols.begin(), c.hiddenCols.end(), col) > 0);
        for (int row = 1; row < grid->RowCount(); ++row)
            grid->setRowHidden(row - 1, std::count(c.hiddenRows.begin(), c.hiddenRows.end(), row) > 0);
        grid->setTabKeyNavigation(c.tabNavigation);
        grid->setFocus();
        grid->FocusCell(c.col, c.row);
        QTest::keyClick(grid, Qt::Key_Tab, c.back ? Qt::ShiftModifier : Qt::NoModifier);
        // The Focus enumerators index this array: InGrid 0, Before 1, After 2.
        QWidget* const widgets[] = {grid, before, after};
        EXPECT_EQ(QApplication::focusWidget(), widgets[c.focus]) << c.legend;
        EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(c.toCol, c.toRow)) << c.legend;
    }
}

TEST_F(GridTabTest, TabInAnEditorAtTheLastCellEndsTheEditAndKeepsTheFocus)
{
    int edits = 0;
    grid->OnEditCellDone = [&](int, int) { ++edits; };
    grid->setFocus();
    // (3, 3) is the last cell, where a plain Tab leaves the grid for the After button.
    grid->FocusCell(3, 3);
    grid->edit(grid->currentIndex());
    auto* edit = qobject_cast<QLineEdit*>(grid->activeEditor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "X");
    // Tab in an open editor commits "X" with one report and closes the editor. Unlike a plain Tab
    // at this cell, it keeps the focus in the grid and the current cell at (3, 3).
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->activeEditor(), nullptr);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(grid->Cells(3, 3), "X");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(3, 3));
}

} // namespace
