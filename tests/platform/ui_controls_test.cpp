// The stand-in controls: the semantics the program relies on (selection indexes,
// change events only for the user's changes, clicks from code, clamping, 8-bit text).

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "platform/ui/Controls.h"

namespace {

// Sends one key press per QChar, with key code 0 and the character as the event's text, and no
// release. A QChar is one UTF-16 unit, so a character outside the basic plane would arrive as two
// presses.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Sends a press with only a key code and no text, for keys that act rather than insert, such as
// Tab, Backspace or Down.
void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Press and release at the same widget-local point, each with the matching global position. The
// release carries NoButton in its button state because no button is held once it ends.
void clickAt(QWidget* w, QPoint pos)
{
    const QPoint global = w->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The 256 byte values must give 256 characters with the same code points, e.g. byte 0xE9 gives
// U+00E9, and must come back byte for byte.
TEST(Text, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(char(i));
    const QString q = toQ(all);
    ASSERT_EQ(q.size(), 256);
    EXPECT_EQ(q.at(0xE9), QChar(0xE9));
    EXPECT_EQ(fromQ(q), all);
}

// The second case shows the count is per code point: U+1F600 is two UTF-16 units in the QString,
// yet only one '?' comes out.
TEST(Text, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(fromQ(QString::fromUtf8("a\u20ACb")), "a?b");
    EXPECT_EQ(fromQ(QString::fromUtf8("x\U0001F600y")), "x?y"); // a surrogate pair is one character
}

// Every kind must take and return a caption of characters above U+00FF through the same
// setCaptionOf and captionOf pair. A control class is stored per object; an object never given one
// reports an empty name.
TEST(Components, ClassAndCaptionOfEachKind)
{
    Button button;
    GroupBox group;
    RadioGroup radios;
    Label label;
    MenuItem item;
    Panel panel;
    PageControl pages;
    // The sheet is created on the heap with the page control as parent, so the page control
    // deletes it.
    auto* sheet = new TabSheet(&pages);
    pages.addSheet(sheet, QStringLiteral("A Type"));

    setControlClass(&button, "TTntButton");
    EXPECT_EQ(controlClass(&button), "TTntButton");
    EXPECT_EQ(controlClass(&label), "");

    QObject* objects[] = {&button, &group, &radios, &label, &item, &panel, sheet};
    for (QObject* o : objects) {
        setCaptionOf(o, QString::fromUtf8("\u0417\u0430\u0433\u0440\u0443\u0437\u0438\u0442\u044C"));
        EXPECT_EQ(captionOf(o), QString::fromUtf8("\u0417\u0430\u0433\u0440\u0443\u0437\u0438\u0442\u044C"))
            << o->metaObject()->className();
    }
    // The caption must reach what Qt draws: the button's text, the radio group's title and the
    // tab's text in its page control.
    EXPECT_EQ(button.text(), captionOf(&button));
    EXPECT_EQ(radios.title(), captionOf(&radios));
    EXPECT_EQ(pages.tabText(0), sheet->Caption());
    // An object of no known kind gives an empty caption rather than failing.
    QObject plain;
    EXPECT_EQ(captionOf(&plain), "");
}

// Click() runs OnClick whether or not the button is shown or enabled. Qt's click() does nothing on
// a disabled button, so the button is enabled before the user's path is tried.
TEST(Button, ClickFromCodeRunsTheHandlerEvenHiddenOrDisabled)
{
    Button b;
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    b.hide();
    b.setEnabled(false);
    b.Click();
    EXPECT_EQ(clicks, 1);
    b.setEnabled(true);
    b.click(); // as the user does
    EXPECT_EQ(clicks, 2);
}

TEST(MenuItem, ClickFromCodeAndUserChoiceRunTheHandler)
{
    MenuItem m;
    int clicks = 0;
    m.OnClick = [&] { ++clicks; };
    m.setVisible(false);
    m.setEnabled(false);
    m.Click();
    EXPECT_EQ(clicks, 1);
    m.setEnabled(true);
    m.setVisible(true);
    m.trigger();
    EXPECT_EQ(clicks, 2);

    // Image index -1 means no icon. Indexes 0 and 1 must render differently at 16 px, and setting
    // -1 again must clear the icon.
    EXPECT_EQ(m.ImageIndex(), -1);
    m.setImageIndex(1);
    EXPECT_EQ(m.ImageIndex(), 1);
    EXPECT_FALSE(m.icon().isNull());
    EXPECT_NE(MenuItem::stateIcon(0).pixmap(16).toImage(), MenuItem::stateIcon(1).pixmap(16).toImage());
    m.setImageIndex(-1);
    EXPECT_TRUE(m.icon().isNull());
}

TEST(MenuItem, DashCaptionMakesASeparatorLine)
{
    MenuItem m;
    // The caption keeps "-" while the drawn text is empty. A later real caption turns the
    // separator off again.
    setCaptionOf(&m, QStringLiteral("-"));
    EXPECT_TRUE(m.isSeparator());
    EXPECT_EQ(captionOf(&m), "-");
    EXPECT_EQ(m.text(), ""); // Qt would draw a separator's text as a section title
    m.setCaption(QStringLiteral("Copy"));
    EXPECT_FALSE(m.isSeparator());
    EXPECT_EQ(m.Caption(), "Copy");
    EXPECT_EQ(m.text(), "Copy");
}

TEST(Edit, MaxLengthLimitsTypingButNotCode)
{
    Edit e;
    int changes = 0;
    e.OnChange = [&] { ++changes; };
    // The limit of 8 applies to typing only. Trace: SetText of 12 characters keeps all 12 and
    // counts one change. A typed 'x' is refused and counts none. Setting the same text again
    // counts none. "abc" plus "defghijk" takes only "defgh" to reach 8 characters, so the count
    // becomes 1 + 1 + 5 = 7.
    e.SetMaxLength(8);

    e.SetText(std::string("0123456789AB"));
    EXPECT_EQ(e.Text(), "0123456789AB");
    EXPECT_EQ(changes, 1);
    typeText(&e, QStringLiteral("x")); // over the limit: the text cannot grow
    EXPECT_EQ(e.Text(), "0123456789AB");
    EXPECT_EQ(changes, 1);

    e.SetText(std::string("0123456789AB")); // the same text changes nothing
    EXPECT_EQ(changes, 1);

    e.SetText(std::string("abc"));
    typeText(&e, QStringLiteral("defghijk"));
    EXPECT_EQ(e.Text(), "abcdefgh");
    EXPECT_EQ(changes, 1 + 1 + 5); // the code change, then one per accepted key

    // Bytes 0xA0 and 0xFF must survive the edit unchanged.
    e.SetText(std::string("\xA0x\xFF"));
    EXPECT_EQ(e.Text(), "\xA0x\xFF");
}

TEST(Edit, ShorteningALongTextBringsBackTheLimit)
{
    Edit e;
    // Six characters over a limit of 4. Three backspaces from the end leave "abc". After that the
    // limit holds again, so of "xyz" only 'x' fits.
    e.SetMaxLength(4);
    e.SetText(std::string("abcdef"));
    e.setCursorPosition(6);
    pressKey(&e, Qt::Key_Backspace);
    pressKey(&e, Qt::Key_Backspace);
    pressKey(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.Text(), "abc");
    typeText(&e, QStringLiteral("xyz"));
    EXPECT_EQ(e.Text(), "abcx");
}

/** Shows @p w, brings it to the front and waits (bounded) until it is the active window. */
bool showActive(QWidget& w)
{
    // The wait is bounded at 2000 ms, with events processed in steps of up to 5 ms. The result
    // lets callers fail with ASSERT instead of hanging where a window manager never activates the
    // window.
    w.show();
    w.activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (!w.isActiveWindow() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return w.isActiveWindow();
}

// The exit event belongs to a move of the focus between the controls of one
// window; the window losing the activation or a popup opening is no exit.
TEST(Edit, ExitRunsWhenTheFocusMovesToAnotherControl)
{
    // The layout reparents both edits into the window, which deletes them. The handler records
    // where the focus is at the moment it runs.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new Edit;
    auto* second = new Edit;
    layout->addWidget(first);
    layout->addWidget(second);
    int exits = 0;
    bool secondHadFocus = false;
    first->OnExit = [&] {
        ++exits;
        secondHadFocus = second->hasFocus();
    };
    ASSERT_TRUE(showActive(window));
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(first->hasFocus());

    pressKey(first, Qt::Key_Tab);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(secondHadFocus); // the focus has moved when the handler runs
    // Only the first edit has an OnExit, so focus coming back to it must not count.
    pressKey(second, Qt::Key_Backtab);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(exits, 1); // coming back is no exit

    // The edit loses focus only because another window becomes active. That is not an exit, and
    // the window still remembers the edit as its focus widget.
    QWidget other;
    ASSERT_TRUE(showActive(other));
    EXPECT_EQ(exits, 1); // another window in front: the edit keeps its place
    EXPECT_EQ(window.focusWidget(), first);
    ASSERT_TRUE(showActive(window));
    EXPECT_TRUE(first->hasFocus());

    // The menu is a popup with the edit as parent. The ASSERT makes sure the popup really opened,
    // so the unchanged count afterwards means something.
    QMenu menu(first);
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(first->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    menu.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 1);

    // A move to another control of the same window counts as an exit even when code makes it.
    second->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(exits, 2);
}

// ---- ComboBox --------------------------------------------------------------------------------

TEST(ComboBox, SelectionFromCodeIsClampedToNothingAndRaisesNoChange)
{
    ComboBox c;
    int changes = 0;
    c.OnChange = [&] { ++changes; };
    // No OnChange is expected anywhere in this test, since every change here comes from code.
    c.addItems({QStringLiteral("No Function"), QStringLiteral("Monitor"), QStringLiteral("Scan")});
    EXPECT_EQ(c.ItemIndex(), -1) << "items added to an empty box select nothing";

    struct Case {
        int set;
        int index;
        const char* text;
    } cases[] = {{1, 1, "Monitor"}, {3, -1, ""}, {2, 2, "Scan"}, {-1, -1, ""}, {-7, -1, ""}, {0, 0, "No Function"}};
    for (const Case& k : cases) {
        c.setItemIndex(k.set);
        EXPECT_EQ(c.ItemIndex(), k.index) << "set " << k.set;
        EXPECT_EQ(c.Text(), k.text) << "set " << k.set;
    }
    // setText selects the item with exactly that text. Text matching no item clears the selection.
    c.setText("Scan");
    EXPECT_EQ(c.ItemIndex(), 2);
    c.setText("Other");
    EXPECT_EQ(c.ItemIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST(ComboBox, UserPickRaisesChangeOnlyWhenTheSelectionMoves)
{
    ComboBox c;
    int changes = 0;
    c.OnChange = [&] { ++changes; };
    c.addItems({QStringLiteral("No Function"), QStringLiteral("Monitor"), QStringLiteral("Scan")});
    c.setItemIndex(0);
    // Down moves the selection from 0 to 1 and raises one change. An activated signal for the
    // already selected item raises none.
    pressKey(&c, Qt::Key_Down);
    EXPECT_EQ(c.ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    emit c.activated(1); // the same item picked again
    EXPECT_EQ(changes, 1);
}

TEST(ComboBox, EditableTextSelectsOnlyAnExactItem)
{
    ComboBox c;
    c.SetEditable(true);
    c.addItems({QStringLiteral("Level 0"), QStringLiteral("Level 1"), QStringLiteral("Level 2")});
    EXPECT_EQ(c.ItemIndex(), -1);
    EXPECT_EQ(c.Text(), "");
    int changes = 0;
    c.OnChange = [&] { ++changes; };

    // The form's state: "Level 1" shown, nothing selected.
    c.setItemIndex(-1);
    // Text set from code that matches item 1 still selects nothing here. Code text keeps a
    // selection only when it equals the selected item's text, as the next steps show.
    c.setText("Level 1");
    EXPECT_EQ(c.ItemIndex(), -1);
    EXPECT_EQ(c.Text(), "Level 1");

    c.setItemIndex(2);
    EXPECT_EQ(c.Text(), "Level 2");
    c.setText("Level 2"); // the selected item's own text keeps the selection
    EXPECT_EQ(c.ItemIndex(), 2);
    c.setText("Level 9");
    EXPECT_EQ(c.ItemIndex(), -1);
    EXPECT_EQ(c.Text(), "Level 9");
    c.setItemIndex(-1);
    EXPECT_EQ(c.Text(), "") << "nothing selected shows an empty edit";
    EXPECT_EQ(changes, 0);

    c.setCompleter(nullptr); // type exactly what the test types
    c.setItemIndex(0);
    // The line edit's text is all selected, so the first typed character replaces it. The text
    // then changes once per key: 7 keys give the exact item text and select index 1. The eighth
    // key, 'x', clears the selection.
    c.lineEdit()->selectAll();
    typeText(c.lineEdit(), QStringLiteral("Level 1"));
    EXPECT_EQ(c.Text(), "Level 1");
    EXPECT_EQ(c.ItemIndex(), 1);
    typeText(c.lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(c.ItemIndex(), -1);
    EXPECT_EQ(changes, 8); // one per typed character
}

TEST(ComboBox, RewritingItemTextsKeepsTheSelection)
{
    ComboBox c;
    c.SetEditable(true);
    c.addItems({QStringLiteral("0.01 W"), QStringLiteral("0.5 W"), QStringLiteral("1 W")});
    c.setItemIndex(1);
    // Item 1 takes the text item 2 had, and item 2 is rewritten. The selection stays on index 1,
    // and the edit shows item 1's new text.
    c.SetItemText(1, std::string("1 W"));
    c.SetItemText(2, std::string("4 W"));
    EXPECT_EQ(c.ItemIndex(), 1);
    EXPECT_EQ(c.Text(), "1 W");
}

// ---- RadioGroup ------------------------------------------------------------------------------

TEST(RadioGroup, SelectionFromCodeClampsToTheLastAndClears)
{
    RadioGroup r;
    int clicks = 0;
    r.OnClick = [&] { ++clicks; };
    r.setItems({QStringLiteral("OFF"), QStringLiteral("ON")});
    EXPECT_EQ(r.ItemIndex(), -1);

    // Unlike ComboBox, an index past the end clamps to the last item (5 and 2 give 1), while any
    // negative index clears the choice.
    const std::pair<int, int> cases[] = {{1, 1}, {5, 1}, {-3, -1}, {0, 0}, {2, 1}, {-1, -1}};
    for (auto [set, expected] : cases) {
        r.setItemIndex(set);
        EXPECT_EQ(r.ItemIndex(), expected) << "set " << set;
    }
    // After the final -1 no button may stay checked, even though one was checked just before.
    EXPECT_FALSE(r.button(0)->isChecked());
    EXPECT_FALSE(r.button(1)->isChecked());
    EXPECT_EQ(clicks, 0);
}

TEST(RadioGroup, UserClickRaisesOnClickWhenTheChoiceChanges)
{
    RadioGroup r;
    int clicks = 0;
    r.OnClick = [&] { ++clicks; };
    r.setItems({QStringLiteral("A Type"), QStringLiteral("B Type")});
    // A second click on the already chosen button raises nothing. After the choice is cleared from
    // code, the same click counts again.
    r.button(1)->click();
    EXPECT_EQ(r.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    r.button(1)->click();
    EXPECT_EQ(clicks, 1);
    r.setItemIndex(-1);
    r.button(1)->click();
    EXPECT_EQ(clicks, 2);

    // The earlier choice, 1, is past the new single item, so it clamps to 0.
    r.setItems({QStringLiteral("X")}); // new items keep the choice within range
    EXPECT_EQ(r.ItemIndex(), 0);
    EXPECT_EQ(r.Items(), QStringList{QStringLiteral("X")});
}

// ---- TrackBar, ProgressBar -------------------------------------------------------------------

TEST(TrackBar, PositionIsClampedAndShownThroughTheFormat)
{
    TrackBar t;
    t.setRange(10, 1000);
    t.setFormat(QStringLiteral("Tx Power 0.01W : %d"));
    // Positions clamp into [10, 1000]. The label fills %d with the clamped position.
    const std::pair<int, int> cases[] = {{75, 75}, {2000, 1000}, {5, 10}, {-400, 10}, {1000, 1000}};
    for (auto [set, expected] : cases) {
        t.setPosition(set);
        EXPECT_EQ(t.Position(), expected) << "set " << set;
    }
    EXPECT_EQ(t.LabelText(), "Tx Power 0.01W : 1000");

    // Narrowing the range pulls position 1000 down to 300 and updates the label. A new format
    // applies at once, and -301 clamps to -300.
    t.setRange(-300, 300);
    EXPECT_EQ(t.Position(), 300);
    EXPECT_EQ(t.Min(), -300);
    EXPECT_EQ(t.LabelText(), "Tx Power 0.01W : 300");
    t.setFormat(QStringLiteral("LNA Shift : %d"));
    t.setPosition(-301);
    EXPECT_EQ(t.LabelText(), "LNA Shift : -300");
}

TEST(TrackBar, MouseReleaseRaisesOnMouseUpOnceAfterTheMove)
{
    TrackBar t;
    t.setRange(0, 100);
    t.resize(300, 60);
    t.show();
    std::vector<int> ups; // the position each OnMouseUp saw
    t.OnMouseUp = [&] { ups.push_back(t.Position()); };
    // Only a real mouse release raises OnMouseUp; a position set from code does not.
    t.setPosition(50); // code raises nothing
    EXPECT_TRUE(ups.empty());
    clickAt(t.slider(), t.slider()->rect().center());
    EXPECT_EQ(ups, std::vector<int>{50});

    // An end button steps first; the release then reports the new position, also at the end.
    clickAt(t.upButton(), t.upButton()->rect().center());
    clickAt(t.downButton(), t.downButton()->rect().center());
    t.setPosition(100);
    clickAt(t.upButton(), t.upButton()->rect().center());
    // The up button steps to 51 and the down button back to 50. At the maximum the up button
    // cannot step, but its release still reports 100.
    EXPECT_EQ(ups, (std::vector<int>{50, 51, 50, 100}));
}

TEST(ProgressBar, PositionStaysWithinZeroToMax)
{
    ProgressBar p;
    p.setMax(32);
    // Positions clamp into [0, max]. Lowering max to 10 then pulls position 32 down to 10.
    const std::pair<int, int> cases[] = {{1, 1}, {40, 32}, {-1, 0}, {32, 32}};
    for (auto [set, expected] : cases) {
        p.setPosition(set);
        EXPECT_EQ(p.Position(), expected) << "set " << set;
    }
    p.setMax(10);
    EXPECT_EQ(p.Position(), 10);
    p.setText(QStringLiteral("Write 100%"));
    EXPECT_EQ(p.Text(), "Write 100%");
    // Qt's own progress bar text would be a formatted percentage; here it must be the caption
    // exactly as set.
    EXPECT_EQ(p.text(), "Write 100%") << "the caption is drawn as given";
}

// ---- Memo ----------------------------------------------------------------------------------

TEST(Memo, CountsAndReturnsLinesAsAdded)
{
    Memo m;
    EXPECT_EQ(m.LineCount(), 0);
    m.AddLine("");
    EXPECT_EQ(m.LineCount(), 1) << "an empty line is a line";
    m.AddLine("$PAVA82,INFO,A,1.0");
    m.AddLine("b\xFF");
    EXPECT_EQ(m.LineCount(), 3);
    EXPECT_EQ(m.Line(0), "");
    EXPECT_EQ(m.Line(1), "$PAVA82,INFO,A,1.0");
    EXPECT_EQ(m.Line(2), "b\xFF");
    // Indexes outside 0 to count-1, whether past the end or negative, give an empty line rather
    // than an error.
    EXPECT_EQ(m.Line(3), "");
    EXPECT_EQ(m.Line(-1), "");

    m.Clear();
    EXPECT_EQ(m.LineCount(), 0);
    // A CR LF inside the added text splits it into two lines. An empty document counts as zero
    // lines, while an added empty line counts as one.
    m.AddLine("one\r\ntwo");
    EXPECT_EQ(m.LineCount(), 2);
    m.setPlainText(QString());
    EXPECT_EQ(m.LineCount(), 0);
}

TEST(Memo, ManyLinesStayScrolledToTheEnd)
{
    Memo m;
    // The memo is sized and shown so the scroll range is laid out. A maximum above 0 makes sure
    // there was something to scroll.
    m.resize(300, 200);
    m.show();
    for (int i = 0; i < 1001; ++i)
        m.AddLine("Queue:7    :::::  line " + std::to_string(i));
    EXPECT_EQ(m.LineCount(), 1001);
    EXPECT_EQ(m.Line(1000), "Queue:7    :::::  line 1000");
    EXPECT_GT(m.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(m.verticalScrollBar()->value(), m.verticalScrollBar()->maximum());

    int dbl = 0;
    m.OnDblClick = [&] { ++dbl; };
    const QPoint p = m.viewport()->rect().center();
    QMouseEvent ev(QEvent::MouseButtonDblClick, p, m.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
    // The event goes to the viewport, which is where a scroll area receives mouse events.
    QApplication::sendEvent(m.viewport(), &ev);
    EXPECT_EQ(dbl, 1);
}

// ---- PageControl ------------------------------------------------------------------------------

TEST(PageControl, OnlyTheUsersSwitchRaisesOnChange)
{
    PageControl pc;
    int changes = 0;
    pc.OnChange = [&] { ++changes; };
    TabSheet* sheets[3];
    const char* captions[] = {"Pava 82", "A Type", "Factory"};
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TabSheet(&pc);
        pc.addSheet(sheets[i], QString::fromLatin1(captions[i]));
    }
    pc.show();
    EXPECT_EQ(pc.ActivePage(), sheets[0]);

    // Switching pages from code raises nothing. Setting the tab bar's index stands in for the
    // user's pick and raises one change.
    pc.setActivePage(sheets[1]);
    EXPECT_EQ(pc.ActivePage(), sheets[1]);
    pc.setActivePage(sheets[0]);
    EXPECT_EQ(changes, 0);

    pc.tabBar()->setCurrentIndex(2); // the user picks the Factory tab
    EXPECT_EQ(pc.ActivePage(), sheets[2]);
    EXPECT_EQ(changes, 1);

    sheets[2]->setTabVisible(false); // hiding the shown tab moves away without an event
    EXPECT_FALSE(sheets[2]->TabVisible());
    EXPECT_NE(pc.ActivePage(), sheets[2]);
    EXPECT_EQ(changes, 1);

    sheets[1]->setTabVisible(false);
    // A caption set while the tab is hidden still reaches the tab text. Showing the tab again
    // raises no change.
    sheets[1]->setCaption(QStringLiteral("Typ A"));
    EXPECT_EQ(pc.tabText(1), "Typ A");
    sheets[1]->setTabVisible(true);
    EXPECT_TRUE(pc.isTabVisible(1));
    EXPECT_EQ(changes, 1);
}

TEST(PageControl, TabHiddenBeforeItIsAddedStaysHidden)
{
    PageControl pc;
    auto* a = new TabSheet(&pc);
    auto* b = new TabSheet(&pc);
    // Visibility set before the sheet is added must survive addSheet.
    b->setTabVisible(false);
    pc.addSheet(a, QStringLiteral("A"));
    pc.addSheet(b, QStringLiteral("B"));
    EXPECT_FALSE(pc.isTabVisible(1));
}

// ---- Timer, BusyIndicator ------------------------------------------------------------------------

TEST(Timer, TicksOnlyWhileEnabled)
{
    Timer t;
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    // The timer starts disabled. Over 30 ms with a 5 ms interval, no tick arrives. Once enabled,
    // the test waits up to 2000 ms for three ticks. After disabling, 30 ms must pass without a
    // tick.
    t.setInterval(5);
    EXPECT_FALSE(t.Enabled());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ticks, 0);

    t.setEnabled(true);
    clock.restart();
    while (ticks < 3 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GE(ticks, 3);

    t.setEnabled(false);
    const int stopped = ticks;
    clock.restart();
    while (clock.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ticks, stopped);
}

TEST(BusyIndicator, AnimatesOnlyWhileVisible)
{
    QWidget page;
    auto* bar = new BusyIndicator(BusyIndicator::Kind::Bar, &page);
    auto* ring = new BusyIndicator(BusyIndicator::Kind::Circular, &page);
    ring->hide();
    page.show();
    // Children are shown with their page. The ring, hidden on its own, stays still until it is
    // shown. Hiding the page stops both indicators.
    EXPECT_TRUE(bar->isAnimating());
    EXPECT_FALSE(ring->isAnimating());
    ring->show();
    EXPECT_TRUE(ring->isAnimating());
    page.hide(); // e.g. another tab page shown
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_FALSE(ring->isAnimating());
}

} // namespace
