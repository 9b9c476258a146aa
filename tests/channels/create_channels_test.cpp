// The channel generation dialog on the real window, driven by input events:
// mouse clicks go through the windows (so a modal window would block them) and
// keys go to whichever control holds the focus.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"
#include "tests/support/WindowFixture.h"

namespace {

/** A box as the test responder saw it. */
struct Box {
    QString text;
    QString caption;
    int flags;
};

const QString RangeCaption = QStringLiteral("Freqency Range form 400.00000 to 480.00000 Mhz");
const QString AdjustCaption = QStringLiteral("Frequency Adjusted");

/** A click at @p local of @p target, delivered to its window as the window system would. */
void click(QWidget* target, QPoint local = {}, Qt::MouseButton button = Qt::LeftButton)
{
    if (local.isNull())
        local = target->rect().center();
    QWidget* top = target->window();
    QTest::mouseClick(top->windowHandle(), button, {}, target->mapTo(top, local));
}

/** A key pressed on the keyboard: it goes to the control that holds the focus. */
void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key(k), modifiers);
}

/** Text typed on the keyboard into the control that holds the focus. */
void typeText(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
}

/** Clicks into @p field and replaces its whole text by typing @p text. */
void retype(QWidget* field, const QString& text)
{
    click(field);
    ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    typeText(text);
}

class CreateChannelsTest : public WindowFixture
{
protected:
    TFormMain* w = nullptr;
    TFormCreateChannels* d = nullptr;

    void SetUp() override
    {
        w = &start();
        d = dialog.get();
        // A channel page has a tab once a radio type is chosen.
        w->TntTabSheetAType->setTabVisible(true);
        w->TntTabSheetBType->setTabVisible(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        WindowFixture::TearDown();
    }

    /** The user clicks the tab of @p page in the main window. */
    void clickTab(TabSheet* page)
    {
        QTabBar* bar = w->TntPageControl->tabBar();
        click(bar, bar->tabRect(w->TntPageControl->indexOf(page)).center());
        ASSERT_EQ(w->TntPageControl->ActivePage(), page);
    }

    /** The user picks @p item in the open popup menu @p menu. */
    void pick(QMenu* menu, QAction* item)
    {
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        click(menu, menu->actionGeometry(item).center());
        ASSERT_FALSE(menu->isVisible());
    }

    /** "Create Channels" chosen from the menu of a right click on the A grid. */
    void createFromAMenu()
    {
        QWidget* viewport = w->AdvColumnGridACH->viewport();
        click(viewport, QPoint(20, 10), Qt::RightButton);
        pick(w->TntPopupMenuACH, w->ACH_CreatChannels);
    }

    /** "Creat Channels" chosen from the B menu. */
    void createFromBMenu()
    {
        w->TntPopupMenuBCH->Popup(w->AdvColumnGridBCH->mapToGlobal(QPoint(10, 10)));
        pick(w->TntPopupMenuBCH, w->BCH_CreatChannels);
    }

    /** The dialog shown from the menu of @p page, active and ready for input. */
    void openFor(TabSheet* page)
    {
        clickTab(page);
        if (page == w->TntTabSheetAType)
            createFromAMenu();
        else
            createFromBMenu();
        ASSERT_TRUE(d->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    }

    std::vector<Box> boxes()
    {
        std::vector<Box> out;
        for (const ShownDialog& s : responder->shown)
            out.push_back({s.text, s.caption, s.flags});
        return out;
    }

    static std::vector<std::string> column(Grid* g, int c)
    {
        std::vector<std::string> out;
        for (int r = 1; r < g->RowCount(); ++r)
            out.push_back(g->Cells(c, r));
        return out;
    }
};

void expectBoxes(const std::vector<Box>& got, const std::vector<Box>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << i;
        EXPECT_EQ(got[i].caption, want[i].caption) << i;
        EXPECT_EQ(got[i].flags, want[i].flags) << i;
    }
}

TEST_F(CreateChannelsTest, FormHoldsItsControlsWithTheirDefaults)
{
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), "Create Channels");
    EXPECT_EQ(d->targetTable(), "");

    EXPECT_EQ(d->TntCheckBoxUseSameFreq->text(), "Rx Frequency same with Tx");
    EXPECT_TRUE(d->TntCheckBoxUseSameFreq->isChecked());
    EXPECT_EQ(d->TntGroupBoxStratTxFreq->title(), "Strat Tx  Frequency (MHz)");
    EXPECT_EQ(d->TntGroupBoxStratRxFreq->title(), "Strat Rx  Frequency (MHz)");
    EXPECT_EQ(d->TntGroupBox1->title(), "Channel Setp (KHz)");
    EXPECT_EQ(d->TntGroupBoxChannelsNumbers->title(), "The amount of CH");
    EXPECT_EQ(d->TntButtonCreate->text(), "Create");
    for (Edit* e : {d->AdvEditStratTxFreq, d->AdvEditStratRxFreq}) {
        EXPECT_EQ(e->Text(), "400.00000");
        EXPECT_EQ(e->MaxLength(), 9);
        EXPECT_EQ(controlClass(e), "TAdvEdit");
    }
    EXPECT_TRUE(d->AdvEditStratTxFreq->isEnabled());
    EXPECT_FALSE(d->AdvEditStratRxFreq->isEnabled());
    QStringList items;
    for (int i = 0; i < d->ComboBoxChannelStep->count(); ++i)
        items << d->ComboBoxChannelStep->itemText(i);
    EXPECT_EQ(items, QStringList({"12.5", "6.25", "5.0", "25.0"}));
    EXPECT_TRUE(d->ComboBoxChannelStep->isEditable());
    EXPECT_EQ(d->ComboBoxChannelStep->Text(), "12.5");
    EXPECT_EQ(d->dxSpinEditChannelNumbers->value(), 1);
    EXPECT_EQ(d->dxSpinEditChannelNumbers->minimum(), 1);
    EXPECT_EQ(d->dxSpinEditChannelNumbers->maximum(), 199);

    openFor(w->TntTabSheetAType);
    EXPECT_EQ(d->size(), QSize(339, 296));
    EXPECT_TRUE(boxes().empty());
}

// The table to fill comes from the page active when the dialog comes up; a
// dialog brought up again while visible keeps it.
TEST_F(CreateChannelsTest, ShowingTakesTheTableFromTheActivePage)
{
    openFor(w->TntTabSheetAType);
    EXPECT_EQ(d->targetTable(), "ACH");
    EXPECT_EQ(d->dxSpinEditChannelNumbers->maximum(), 199);
    d->dxSpinEditChannelNumbers->setValue(150);

    clickTab(w->TntTabSheetBType);
    createFromBMenu(); // already visible: only brought to the front
    EXPECT_EQ(d->targetTable(), "ACH");
    EXPECT_EQ(d->dxSpinEditChannelNumbers->value(), 150);

    d->hide();
    createFromBMenu();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->targetTable(), "BCH");
    EXPECT_EQ(d->dxSpinEditChannelNumbers->maximum(), 32);
    EXPECT_EQ(d->dxSpinEditChannelNumbers->value(), 32);

    // Neither channel page: the dialog goes away before it ever appears.
    d->hide();
    clickTab(w->TntTabSheetPava82);
    w->TntPopupMenuACH->Popup(w->mapToGlobal(QPoint(50, 50)));
    pick(w->TntPopupMenuACH, w->ACH_CreatChannels);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->targetTable(), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    clickTab(w->TntTabSheetAType);
    createFromAMenu();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->targetTable(), "ACH");
    EXPECT_EQ(d->dxSpinEditChannelNumbers->maximum(), 199);
    EXPECT_EQ(d->dxSpinEditChannelNumbers->value(), 32);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CreateChannelsTest, SpinEditStopsAtTheMaximumOfTheTable)
{
    struct Case {
        TabSheet* page;
        int maximum;
    };
    for (const Case& c : {Case{w->TntTabSheetAType, 199}, Case{w->TntTabSheetBType, 32}}) {
        SCOPED_TRACE(c.maximum);
        openFor(c.page);
        QSpinBox* spin = d->dxSpinEditChannelNumbers;
        retype(spin->findChild<QLineEdit*>(), QStringLiteral("1"));
        for (int i = 0; i < 25; ++i)
            key(Qt::Key_PageUp);
        EXPECT_EQ(spin->value(), c.maximum);
        key(Qt::Key_Up);
        EXPECT_EQ(spin->value(), c.maximum);
        retype(spin->findChild<QLineEdit*>(), QStringLiteral("250")); // a digit too many is refused
        EXPECT_LE(spin->value(), c.maximum);
        d->hide();
    }
}

// The edits take digits and one decimal mark, nine characters at most.
TEST_F(CreateChannelsTest, StartEditsTakeOnlyADecimalNumber)
{
    openFor(w->TntTabSheetAType);
    retype(d->AdvEditStratTxFreq, QStringLiteral("4x5- 0,1.2abc34567"));
    EXPECT_EQ(d->AdvEditStratTxFreq->Text(), "450,12345");
    EXPECT_EQ(d->AdvEditStratRxFreq->Text(), "450,12345"); // follows while ticked
    EXPECT_TRUE(boxes().empty());                          // nothing checked before the edit is left
}

// Leaving a start edit checks its frequency; the Rx edit follows the Tx one
// while the box is ticked, also through the exit handler's own corrections.
TEST_F(CreateChannelsTest, LeavingAStartEditChecksItsFrequency)
{
    struct Case {
        const char* legend;
        bool tickBox;
        bool rxEdit; // the Rx edit is typed into (the box unticked)
        QString typed;
        std::string tx;
        std::string rx;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"comma as decimal mark, Rx follows the correction", true, false, "400,0125", "400.01250", "400.01250",
         {{"Adjust Freq From 400,0125To 400.01250 MHz.", AdjustCaption, IconNone}}},
        {"only the form changes", true, false, "400", "400.00000", "400.00000",
         {{"Adjust Freq From 400To 400.00000 MHz.", AdjustCaption, IconNone}}},
        {"out of range, both edits reset", true, false, "500", "400.00000", "400.00000",
         {{"Freqency 500 Mhz Not Allow!", RangeCaption, IconError}}},
        {"upper limit kept", true, false, "480.00000", "480.00000", "480.00000", {}},
        {"just above the upper limit", true, false, "480.00001", "400.00000", "400.00000",
         {{"Freqency 480.00001 Mhz Not Allow!", RangeCaption, IconError}}},
        {"snapped down to 6.25 kHz", true, false, "450.0075", "450.00625", "450.00625",
         {{"Adjust Freq From 450.0075To 450.00625 MHz.", AdjustCaption, IconNone}}},
        {"a lone decimal mark reads as 0", true, false, ",", "400.00000", "400.00000",
         {{"Freqency , Mhz Not Allow!", RangeCaption, IconError}}},
        {"emptied: no check", true, false, "", "", "", {}},
        {"Tx alone when unticked", false, false, "450.0125", "450.01250", "400.00000",
         {{"Adjust Freq From 450.0125To 450.01250 MHz.", AdjustCaption, IconNone}}},
        {"Rx below range", false, true, "399.99999", "400.00000", "400.00000",
         {{"Freqency 399.99999 Mhz Not Allow!", RangeCaption, IconError}}},
        {"Rx with comma", false, true, "446,00625", "400.00000", "446.00625",
         {{"Adjust Freq From 446,00625To 446.00625 MHz.", AdjustCaption, IconNone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        responder->shown.clear();
        openFor(w->TntTabSheetAType);
        d->AdvEditStratTxFreq->SetText("400.00000");
        if (d->TntCheckBoxUseSameFreq->isChecked() != c.tickBox)
            click(d->TntCheckBoxUseSameFreq);
        ASSERT_EQ(d->TntCheckBoxUseSameFreq->isChecked(), c.tickBox);
        d->AdvEditStratRxFreq->SetText("400.00000");

        retype(c.rxEdit ? d->AdvEditStratRxFreq : d->AdvEditStratTxFreq, c.typed);
        key(Qt::Key_Tab);
        EXPECT_EQ(d->AdvEditStratTxFreq->Text(), c.tx);
        EXPECT_EQ(d->AdvEditStratRxFreq->Text(), c.rx);
        expectBoxes(boxes(), c.boxes);

        // Leaving the other edit (or the one after it) checks nothing more.
        key(Qt::Key_Tab);
        EXPECT_EQ(boxes().size(), c.boxes.size());
        d->hide();
    }
}

TEST_F(CreateChannelsTest, TickBoxCouplesTheRxEditToTheTxEdit)
{
    openFor(w->TntTabSheetBType);
    click(d->TntCheckBoxUseSameFreq); // untick
    EXPECT_FALSE(d->TntCheckBoxUseSameFreq->isChecked());
    EXPECT_TRUE(d->AdvEditStratRxFreq->isEnabled());
    retype(d->AdvEditStratRxFreq, QStringLiteral("450.00000"));
    retype(d->AdvEditStratTxFreq, QStringLiteral("440.00000"));
    EXPECT_EQ(d->AdvEditStratRxFreq->Text(), "450.00000"); // no longer follows

    key(Qt::Key_Tab); // to the now enabled Rx edit
    EXPECT_EQ(QApplication::focusWidget(), d->AdvEditStratRxFreq);
    click(d->TntCheckBoxUseSameFreq); // tick again: Rx takes the Tx text and is locked
    EXPECT_TRUE(d->TntCheckBoxUseSameFreq->isChecked());
    EXPECT_FALSE(d->AdvEditStratRxFreq->isEnabled());
    EXPECT_EQ(d->AdvEditStratRxFreq->Text(), "440.00000");

    // Shown again, the dialog applies the box as it stands.
    d->hide();
    d->AdvEditStratRxFreq->setEnabled(true);
    d->AdvEditStratRxFreq->SetText("470.00000");
    createFromBMenu();
    EXPECT_FALSE(d->AdvEditStratRxFreq->isEnabled());
    EXPECT_EQ(d->AdvEditStratRxFreq->Text(), "440.00000");
    EXPECT_TRUE(boxes().empty());
}

// A run of channels, filled in by the user and created with a click on Create.
TEST_F(CreateChannelsTest, CreateWritesTheRun)
{
    struct Case {
        const char* legend;
        bool toB;
        QString tx;
        bool rxApart; // the box unticked and rx typed; otherwise Rx follows Tx
        QString rx;
        QString step; // typed; "#n" picks item n of the list
        int count;
        std::vector<std::string> txs; // rows written, and so the row count
        std::vector<std::string> rxs; // empty: as txs
        std::vector<Box> boxes;
        bool staysOpen = false;
    };
    const Box overRange{"Frequency Over Range!!!", "Error", IconError};
    const Case cases[] = {
        {"A run of three", false, "400.00000", false, "", "12.5", 3, {"400.00000", "400.01250", "400.02500"}, {}, {}},
        {"B run of two", true, "446.00625", false, "", "12.5", 2, {"446.00625", "446.01875"}, {}, {}},
        {"ends on the upper limit", false, "479.00000", false, "", "500", 3, {"479.00000", "479.50000", "480.00000"},
         {}, {}},
        {"one channel at the upper limit", false, "480.00000", false, "", "12.5", 1, {"480.00000"}, {}, {}},
        {"one channel at the lower limit", true, "400.00000", false, "", "12.5", 1, {"400.00000"}, {}, {}},
        {"A over range after one row", false, "479.99000", false, "", "12.5", 3, {"479.99000"}, {}, {overRange}},
        {"B over range after two rows", true, "479.98000", false, "", "#0", 4, {"479.98000", "479.99250"}, {},
         {overRange}},
        {"Rx alone goes over range", false, "440.00000", true, "479.99000", "#1", 3, {"440.00000", "440.00625"},
         {"479.99000", "479.99625"}, {overRange}},
        {"step 0 repeats the frequency", true, "450.00000", false, "", "0", 3, {"450.00000", "450.00000", "450.00000"},
         {}, {}},
        {"an empty step is 12 kHz", false, "400.00000", false, "", "", 3, {"400.00000", "400.01200", "400.02400"}, {},
         {}},
        {"a negative step goes below the range unchecked", false, "400.00000", false, "", "-12.5", 3,
         {"400.00000", "399.98750", "399.97500"}, {}, {}},
        {"steps from the list, Tx and Rx apart", true, "446.00625", true, "450.00000", "#3", 2,
         {"446.00625", "446.03125"}, {"450.00000", "450.02500"}, {}},
        {"comma as decimal mark, checked as Create takes the focus", false, "446,00625", false, "", "#2", 2,
         {"446.00625", "446.01125"}, {}, {{"Adjust Freq From 446,00625To 446.00625 MHz.", AdjustCaption, IconNone}}},
        {"Tx empty refuses the run", false, "", false, "", "12.5", 3, {}, {},
         {{"Tx Frequency Error!!!", "Error", IconError}}, true},
        {"B cleared before an empty Tx is refused", true, "", false, "", "12.5", 3, {}, {},
         {{"Tx Frequency Error!!!", "Error", IconError}}, true},
        {"Rx empty refuses the run", true, "446.00625", true, "", "12.5", 3, {}, {},
         {{"Rx Frequency Error!!!", "Error", IconError}}, true},
    };
    Grid* a = w->AdvColumnGridACH;
    Grid* b = w->AdvColumnGridBCH;
    std::vector<std::string> bDefaults; // the default B row, as the window starts with it
    for (int col = 0; col < b->ColCount(); ++col)
        bDefaults.push_back(b->Cells(col, 1));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        responder->shown.clear();
        // Tables that hold more than the run, the B table scrolled down.
        a->SetRowCount(11);
        for (int r = 1; r < 11; ++r)
            for (int col = 0; col < 3; ++col)
                a->setCells(col, r, "old");
        b->SetRowCount(33);
        for (int r = 1; r < 33; ++r)
            for (int col = 0; col < b->ColCount(); ++col)
                b->setCells(col, r, "old");
        b->setTopRow(20);

        openFor(c.toB ? w->TntTabSheetBType : w->TntTabSheetAType);
        Grid* g = c.toB ? b : a;
        Grid* other = c.toB ? a : b;
        const int otherRows = other->RowCount();

        if (d->TntCheckBoxUseSameFreq->isChecked() == c.rxApart)
            click(d->TntCheckBoxUseSameFreq);
        if (c.rxApart)
            retype(d->AdvEditStratRxFreq, c.rx);
        if (c.step.startsWith('#')) {
            click(d->ComboBoxChannelStep);
            key(Qt::Key_F4); // opens the list
            QAbstractItemView* list = d->ComboBoxChannelStep->view();
            ASSERT_TRUE(list->isVisible());
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < c.step.mid(1).toInt(); ++i)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            ASSERT_FALSE(list->isVisible());
            // The offscreen platform gives the activation back to no window when a popup
            // closes; a window manager gives it back to the dialog.
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        } else {
            retype(d->ComboBoxChannelStep->lineEdit(), c.step);
        }
        retype(d->dxSpinEditChannelNumbers->findChild<QLineEdit*>(), QString::number(c.count));
        retype(d->AdvEditStratTxFreq, c.tx);
        click(d->TntButtonCreate); // takes the focus from the Tx edit first

        expectBoxes(boxes(), c.boxes);
        EXPECT_EQ(d->isVisible(), c.staysOpen);
        EXPECT_EQ(other->RowCount(), otherRows);
        if (c.staysOpen) {
            if (c.toB) { // cleared before the start was refused
                ASSERT_EQ(b->RowCount(), 2);
                for (int col = 0; col < b->ColCount(); ++col)
                    EXPECT_EQ(b->Cells(col, 1), bDefaults[col]) << col;
            } else {
                EXPECT_EQ(a->RowCount(), 11);
                EXPECT_EQ(a->Cells(1, 1), "old");
            }
            d->hide();
            continue;
        }
        const std::vector<std::string>& rxs = c.rxs.empty() ? c.txs : c.rxs;
        ASSERT_EQ(g->RowCount(), int(c.txs.size()) + 1);
        std::vector<std::string> numbers;
        for (size_t i = 1; i <= c.txs.size(); ++i)
            numbers.push_back(std::to_string(i));
        EXPECT_EQ(column(g, 0), numbers);
        if (!c.toB) {
            EXPECT_EQ(column(a, 1), c.txs);
            EXPECT_EQ(column(a, 2), rxs);
            continue;
        }
        EXPECT_EQ(column(b, 2), c.txs);
        EXPECT_EQ(column(b, 3), rxs);
        for (int r = 1; r < b->RowCount(); ++r) {
            EXPECT_EQ(b->Cells(1, r), "#CH " + std::to_string(r) + "#");
            for (int col = 4; col < b->ColCount(); ++col)
                EXPECT_EQ(b->Cells(col, r), bDefaults[col]) << r << "," << col;
        }
        EXPECT_EQ(b->TopRow(), 1);
    }
}

// The dialog leaves the main window usable, and fills the table chosen when it
// came up even after the user switched pages.
TEST_F(CreateChannelsTest, MainWindowStaysUsableWhileTheDialogIsOpen)
{
    openFor(w->TntTabSheetAType);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Clicks into the main window reach it: the user switches pages there.
    clickTab(w->TntTabSheetBType);
    clickTab(w->TntTabSheetPava82);
    clickTab(w->TntTabSheetBType);
    EXPECT_TRUE(d->isVisible());

    const int bRows = w->AdvColumnGridBCH->RowCount();
    retype(d->dxSpinEditChannelNumbers->findChild<QLineEdit*>(), QStringLiteral("2"));
    click(d->TntButtonCreate);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(w->AdvColumnGridACH->RowCount(), 3);
    EXPECT_EQ(w->AdvColumnGridACH->Cells(1, 2), "400.01250");
    EXPECT_EQ(w->AdvColumnGridBCH->RowCount(), bRows);
    EXPECT_EQ(w->AdvColumnGridBCH->Cells(1, 1), "");
}

// While a transfer runs the grids are locked: Create leaves the table to it.
TEST_F(CreateChannelsTest, CreateLeavesALockedTableAlone)
{
    openFor(w->TntTabSheetBType);
    w->AdvColumnGridBCH->SetRowCount(4);
    w->AdvColumnGridBCH->setCells(2, 3, "446.00625");
    w->AdvColumnGridBCH->setEnabled(false); // as UpdateConnectionControls does for a transfer
    click(d->TntButtonCreate);
    EXPECT_EQ(w->AdvColumnGridBCH->RowCount(), 4);
    EXPECT_EQ(w->AdvColumnGridBCH->Cells(2, 3), "446.00625");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(boxes().empty());
}

} // namespace
