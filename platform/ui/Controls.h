#pragma once
// The buttons, edits, selectors, track bars and the rest of the window's controls,
// on top of Qt's widgets. They keep the semantics the program relies on: clicking from code runs the click handler,
// a selection set from code raises no change event, -1 means "nothing selected",
// and 8-bit texts cross the widget boundary byte for byte.

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/ui/Text.h"

class QButtonGroup;
class QGridLayout;
class QRadioButton;
class QSlider;
class QToolButton;

/** Records the control class @p cls of @p o (e.g. "TTntButton"): the name the language
 *  file's rules match to decide whose caption a file may set. */
void setControlClass(QObject* o, const char* cls);
/** The class recorded by setControlClass(), empty when none was recorded. */
QString controlClass(const QObject* o);

/** The caption of a button, group box, radio group, label, menu item, tab sheet or panel;
 *  empty for anything else. */
QString captionOf(const QObject* o);
/** Sets the caption that captionOf() reads; does nothing for other kinds of object. */
void setCaptionOf(QObject* o, const QString& caption);

/** Runs the pending events of the application, so a long handler keeps the window painted. */
void ProcessMessages();

/** A push button whose click handler can also be run from code. */
class Button : public QPushButton
{
    Q_OBJECT
public:
    /** Creates the button with no caption. */
    explicit Button(QWidget* parent = nullptr);
    /** Runs when the user clicks the button, and on Click(). */
    std::function<void()> OnClick;
    /** Runs OnClick as a user's click does, also when the button is hidden or disabled. */
    void Click();
    /** Free integer the program keeps state in. */
    int Tag = 0;
};

/** A static text label; its text is plain text, never markup. */
class Label : public QLabel
{
    Q_OBJECT
public:
    /** Creates an empty label. */
    explicit Label(QWidget* parent = nullptr);
    /** Free integer the program keeps state in. */
    int Tag = 0;
};

/** Lets through only characters that have an 8-bit code: a text that holds another is
 *  refused as it is typed or pasted, so what an edit shows is what is stored and sent. */
class Latin1Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

/** A one-line 8-bit edit: it takes only characters that have an 8-bit code. Its maximum
 *  length limits typing only: code may set a longer text, and the edit keeps it whole. */
class Edit : public QLineEdit
{
    Q_OBJECT
public:
    /** Creates an empty edit without a length limit. */
    explicit Edit(QWidget* parent = nullptr);
    /** The text as 8-bit bytes. */
    std::string Text() const;
    /** Sets the text from code (any length); raises OnChange when it differs. */
    void SetText(const std::string& text);
    /** Sets the text from code (any length); raises OnChange when it differs. */
    void SetText(const QString& text);
    /** Sets the text from code (any length); raises OnChange when it differs. */
    void SetText(const char* text) { SetText(std::string(text)); }
    /** Limits what the user can type to @p length characters (0: no limit). */
    void SetMaxLength(int length);
    /** The typing limit. */
    int MaxLength() const { return m_limit; }
    // Qt's would cut a longer text set from code: use SetText() and SetMaxLength().
    void setText(const QString&) = delete;
    void setMaxLength(int) = delete;
    int maxLength() const = delete;
    /** Runs on every change of the text, by the user or by code. */
    std::function<void()> OnChange;
    /** Runs when the focus leaves the edit for another control of its window; not when
     *  the window itself loses the activation or a popup (a menu, a list) opens over it. */
    std::function<void()> OnExit;

protected:
    bool event(QEvent* e) override;

private:
    void applyLimit(int textLength);
    int m_limit = 32767;
};

/** A group box with a caption. */
class GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    /** Creates a group box without a caption. */
    explicit GroupBox(QWidget* parent = nullptr);
};

/** A plain container panel; its caption is kept but not drawn. */
class Panel : public QFrame
{
    Q_OBJECT
public:
    /** Creates an empty panel. */
    explicit Panel(QWidget* parent = nullptr);
    /** The panel's caption (the language file may set it). */
    QString Caption;
};

class PageControl;

/** One page of a PageControl. */
class TabSheet : public QWidget
{
    Q_OBJECT
public:
    /** Creates a page; PageControl::addSheet() puts it into its control. */
    explicit TabSheet(QWidget* parent = nullptr);
    /** The tab's caption. */
    QString Caption() const { return m_caption; }
    /** Sets the caption and the tab's text, also while the tab is hidden. */
    void setCaption(const QString& caption);
    /** Whether the page has a tab in its control. */
    bool TabVisible() const { return m_tabVisible; }
    /** Shows or hides the page's tab; raises no page change event. The user cannot reach
     *  a hidden page: no key, mnemonic or wheel turn makes it current. */
    void setTabVisible(bool visible);

private:
    friend class PageControl;
    QPointer<PageControl> m_control;
    QString m_caption;
    bool m_tabVisible = true;
};

/** Tabbed pages; OnChange reports only the user's page switches. */
class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    /** Creates an empty page control. */
    explicit PageControl(QWidget* parent = nullptr);
    /** Appends @p sheet as a page with the tab text @p caption. */
    void addSheet(TabSheet* sheet, const QString& caption);
    /** The page shown, nullptr when none. */
    TabSheet* ActivePage() const;
    /** Shows @p sheet from code; raises no OnChange. */
    void setActivePage(TabSheet* sheet);
    // Qt's would report a switch from code as the user's: use setActivePage().
    void setCurrentIndex(int) = delete;
    void setCurrentWidget(QWidget*) = delete;
    /** Runs after the user switched to another page. */
    std::function<void()> OnChange;

private:
    friend class TabSheet;
    void applyTabVisible(TabSheet* sheet);
    int m_codeChange = 0;
};

/** A drop-down selector. Its value is the selection index (-1: nothing selected).
 *  An editable one also takes typed text: a typed text that is exactly an item
 *  selects that item, any other leaves the selector without a selection. */
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    /** Creates an empty, non-editable selector. */
    explicit ComboBox(QWidget* parent = nullptr);
    /** Makes the selector take typed text (or not). */
    void SetEditable(bool editable);
    /** The selection index, -1 when nothing is selected. */
    int ItemIndex() const;
    /** Selects item @p i from code; an index outside the items selects nothing. Raises no OnChange. */
    void setItemIndex(int i);
    /** The shown text as 8-bit bytes (the edit text of an editable selector). */
    std::string Text() const;
    /** Sets the shown text from code. A text other than the selected item's leaves
     *  nothing selected; a non-editable selector selects the item with that text. */
    void setText(const std::string& text);
    /** Rewrites the text of item @p index, keeping the selection and typed text. */
    void SetItemText(int index, const std::string& text);
    /** Rewrites the text of item @p index, keeping the selection and typed text. */
    void SetItemText(int index, const QString& text);
    // Qt's would lose the typed text or miss the selection rules: use the ones above.
    void setEditable(bool) = delete;
    void setItemText(int, const QString&) = delete;
    /** Runs after the user picked an item or typed into the edit; never for changes from code. */
    std::function<void()> OnChange;

private:
    void userPicked(int index);
    void userTyped();
    void rememberState();
    // The user typed since the last pick: the selection follows the edit text.
    bool m_typed = false;
    // State before items are inserted, to undo Qt's automatic pick of item 0.
    int m_indexBeforeInsert = -1;
    QString m_textBeforeInsert;
    bool m_wasEmpty = false;
    // Last state reported, so a pick of the same item raises nothing.
    int m_lastIndex = -1;
    QString m_lastText;
};

/** A group of radio buttons; the value is the index of the checked one (-1: none). */
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    /** Creates an empty group. */
    explicit RadioGroup(QWidget* parent = nullptr);
    /** Replaces the buttons; the selection stays, limited to the new last item. */
    void setItems(const QStringList& items);
    /** The button texts. */
    QStringList Items() const;
    /** Lays the buttons out in @p columns columns (1 by default). */
    void setColumns(int columns);
    /** The checked button's index, -1 when none is checked. */
    int ItemIndex() const;
    /** Checks button @p i from code: an index past the end checks the last button,
     *  a negative one clears the group. Raises no OnClick. */
    void setItemIndex(int i);
    /** The radio button of item @p i (nullptr outside the items). */
    QRadioButton* button(int i) const;
    /** Runs when the user checks another button. */
    std::function<void()> OnClick;
    /** Free integer the program keeps state in. */
    int Tag = 0;

private:
    void relayout();
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    QList<QRadioButton*> m_buttons;
    int m_columns = 1;
    int m_index = -1;
};

/** A slider with its label above it; the label shows Format() with the position
 *  in place of "%d". Small -/+ buttons at the ends step the position. */
class TrackBar : public QWidget
{
    Q_OBJECT
public:
    /** Creates a slider with the range 0 to 10 and an empty label format. */
    explicit TrackBar(QWidget* parent = nullptr);
    /** Sets the range; the position is clamped into it. */
    void setRange(int min, int max);
    /** Lowest position. */
    int Min() const;
    /** Highest position. */
    int Max() const;
    /** Current position. */
    int Position() const;
    /** Sets the position from code, clamped into the range; raises nothing. */
    void setPosition(int position);
    /** The label format. */
    QString Format() const { return m_format; }
    /** Sets the label format; "%d" stands for the position. */
    void setFormat(const QString& format);
    /** The label as shown. */
    QString LabelText() const;
    /** Sets the distance between tick marks. */
    void setShowImageAtSteps(int steps);
    /** The slider itself. */
    QSlider* slider() const { return m_slider; }
    /** The end button that steps the position down by one. */
    QToolButton* downButton() const { return m_down; }
    /** The end button that steps the position up by one. */
    QToolButton* upButton() const { return m_up; }
    /** Runs when a mouse button is released over the slider or its end buttons, once, after
     *  the move or the last step that the press made: a held end button steps without it. */
    std::function<void()> OnMouseUp;

private:
    void updateLabel();
    void mouseReleased();
    QLabel* m_label;
    QSlider* m_slider;
    QToolButton* m_down;
    QToolButton* m_up;
    QString m_format;
};

/** A read-only log of 8-bit lines that stays scrolled to its end. */
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    /** Creates an empty, read-only log. */
    explicit Memo(QWidget* parent = nullptr);
    /** Appends @p line as one new line (line breaks inside it start further lines). */
    void AddLine(const std::string& line);
    /** Number of lines; 0 for an empty log. */
    int LineCount() const;
    /** Line @p i as 8-bit bytes, empty outside the log. */
    std::string Line(int i) const;
    /** Empties the log. */
    void Clear();
    /** Runs when the user double-clicks the log. */
    std::function<void()> OnDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // An empty document holds either no line or one empty line.
    bool m_hasLines = false;
    bool m_adding = false;
};

/** A progress bar with a caption inside; the position always lies in 0..Max. */
class ProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    /** Creates a bar with Max 100, position 0 and no caption. */
    explicit ProgressBar(QWidget* parent = nullptr);
    /** The maximum. */
    int Max() const { return m_max; }
    /** Sets the maximum (not below 0); the position is clamped into the new range. */
    void setMax(int max);
    /** The position. */
    int Position() const { return m_position; }
    /** Sets the position, clamped into 0..Max. */
    void setPosition(int position);
    /** The caption shown inside the bar. */
    QString Text() const { return m_text; }
    /** Sets the caption shown inside the bar. */
    void setText(const QString& text);
    /** What the bar draws: the caption. */
    QString text() const override { return m_text; }

private:
    void apply();
    int m_max = 100;
    int m_position = 0;
    QString m_text;
};

/** An animated "working" indicator; it animates only while visible. */
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    /** The look: a bar of moving dots, or a turning ring. */
    enum class Kind { Bar, Circular };
    /** Creates the indicator of kind @p kind. */
    explicit BusyIndicator(Kind kind, QWidget* parent = nullptr);
    /** The look. */
    Kind kind() const { return m_kind; }
    /** Whether the animation timer runs. */
    bool isAnimating() const { return m_timer.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    Kind m_kind;
    QTimer m_timer;
    int m_step = 0;
};

/** A menu item whose click handler can also be run from code; it may show one
 *  of two state images. Its caption "-" makes it a separator line. */
class MenuItem : public QAction
{
    Q_OBJECT
public:
    /** Creates an item without a caption. */
    explicit MenuItem(QObject* parent = nullptr);
    /** Runs when the user chooses the item, and on Click(). */
    std::function<void()> OnClick;
    /** Runs OnClick as the user's choice does, also when the item is hidden or disabled. */
    void Click();
    /** The caption; "-" for a separator line. */
    QString Caption() const;
    /** Sets the caption: "-" makes the item a separator line, any other caption a normal item. */
    void setCaption(const QString& caption);
    /** The image shown: 0 not connected, 1 connected, -1 none. */
    int ImageIndex() const { return m_imageIndex; }
    /** Shows image @p index (0 grey circle with a cross, 1 green circle with a tick, -1 none). */
    void setImageIndex(int index);
    /** A menu bar draws an icon in place of the text: such an item keeps its image index but shows its caption. */
    void setTextInMenuBar(bool on) { m_textInMenuBar = on; setImageIndex(m_imageIndex); }
    /** The 16x16 state image @p index (0 or 1); a null icon otherwise. */
    static QIcon stateIcon(int index);

private:
    int m_imageIndex = -1;
    bool m_textInMenuBar = false;
};

/** A context menu; OnPopup runs just before it shows. */
class PopupMenu : public QMenu
{
    Q_OBJECT
public:
    /** Creates an empty menu. */
    explicit PopupMenu(QWidget* parent = nullptr);
    /** Runs before the menu shows. */
    std::function<void()> OnPopup;
    /** Opens the menu at @p globalPos without waiting for it to close. */
    void Popup(const QPoint& globalPos);
};

/** A repeating timer; it runs while enabled with an interval above 0. */
class Timer : public QObject
{
    Q_OBJECT
public:
    /** Creates a disabled timer with the interval 1000 ms. */
    explicit Timer(QObject* parent = nullptr);
    /** Interval in milliseconds. */
    int Interval() const { return m_interval; }
    /** Sets the interval; a running timer starts its period anew. */
    void setInterval(int ms);
    /** Whether the timer is enabled. */
    bool Enabled() const { return m_enabled; }
    /** Enables or disables the timer; enabling starts a new period, enabling an enabled timer does nothing. */
    void setEnabled(bool enabled);
    /** Runs at every period while enabled. */
    std::function<void()> OnTimer;

private:
    void update();
    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
};

/** Shows a picture at its own size, without scaling. */
class ImageBox : public QLabel
{
    Q_OBJECT
public:
    /** Creates an empty picture box. */
    explicit ImageBox(QWidget* parent = nullptr);
    /** Shows @p image. */
    void setPicture(const QImage& image);
    /** The picture shown (a null image at first). */
    const QImage& Picture() const { return m_picture; }

private:
    QImage m_picture;
};
