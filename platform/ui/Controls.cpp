#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const char* const kControlClassProperty = "controlClass";
}

// ---- Component helpers -------------------------------------------------------------

void setControlClass(QObject* o, const char* cls)
{
    if (o)
        o->setProperty(kControlClassProperty, QString::fromLatin1(cls));
}

QString controlClass(const QObject* o)
{
    return o ? o->property(kControlClassProperty).toString() : QString();
}

QString captionOf(const QObject* o)
{
    if (auto* t = qobject_cast<const TabSheet*>(o))
        return t->Caption();
    if (auto* p = qobject_cast<const Panel*>(o))
        return p->Caption;
    if (auto* g = qobject_cast<const QGroupBox*>(o))
        return g->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (auto* m = qobject_cast<const MenuItem*>(o))
        return m->Caption();
    if (auto* a = qobject_cast<const QAction*>(o))
        return a->text();
    return {};
}

void setCaptionOf(QObject* o, const QString& caption)
{
    if (auto* t = qobject_cast<TabSheet*>(o))
        t->setCaption(caption);
    else if (auto* p = qobject_cast<Panel*>(o))
        p->Caption = caption;
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(caption);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(caption);
    else if (auto* m = qobject_cast<MenuItem*>(o))
        m->setCaption(caption);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setText(caption);
}

void ProcessMessages()
{
    QCoreApplication::processEvents();
}

// ---- Button, Label, GroupBox, Panel ------------------------------------------------------

Button::Button(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void Button::Click()
{
    if (OnClick)
        OnClick();
}

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    // A caption may come from the language file: it is shown as written, never as markup.
    setTextFormat(Qt::PlainText);
}

GroupBox::GroupBox(QWidget* parent)
    : QGroupBox(parent)
{
}

Panel::Panel(QWidget* parent)
    : QFrame(parent)
{
}

// ---- Latin1Validator, Edit ------------------------------------------------------------------

QValidator::State Latin1Validator::validate(QString& input, int&) const
{
    for (QChar c : std::as_const(input))
        if (c.unicode() > 0xFF)
            return Invalid;
    return Acceptable;
}

// The native QLineEdit limit cuts any longer text, also one set from code. So the
// native limit is kept at the typing limit or at the length of a longer text,
// whichever is larger: the text is never cut, and the user cannot make it grow.

Edit::Edit(QWidget* parent)
    : QLineEdit(parent)
{
    // A letter without an 8-bit code would be shown here but sent as "?".
    setValidator(new Latin1Validator(this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
}

std::string Edit::Text() const
{
    return fromQ(text());
}

void Edit::SetText(const std::string& text)
{
    SetText(toQ(text));
}

void Edit::SetText(const QString& text)
{
    if (int(text.size()) > QLineEdit::maxLength())
        QLineEdit::setMaxLength(int(text.size())); // lifting never cuts the current text
    QLineEdit::setText(text);
    applyLimit(int(text.size()));
}

void Edit::SetMaxLength(int length)
{
    // 0 means no limit (Qt's own ceiling stands in for it).
    m_limit = length > 0 ? length : 32767;
    applyLimit(int(text().size()));
}

void Edit::applyLimit(int textLength)
{
    const int wanted = std::max(m_limit, textLength);
    if (wanted == QLineEdit::maxLength())
        return;
    // Setting the native limit re-sets the text, which moves the cursor: put it back.
    const int cursor = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = int(selectedText().size());
    QLineEdit::setMaxLength(wanted);
    if (selStart >= 0 && selLength > 0) {
        if (cursor == selStart)
            setSelection(selStart + selLength, -selLength);
        else
            setSelection(selStart, selLength);
    } else {
        setCursorPosition(cursor);
    }
}

bool Edit::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::MouseButtonPress: // middle-button paste
        applyLimit(int(text().size()));
        break;
    default:
        break;
    }
    const bool handled = QLineEdit::event(e);
    if (e->type() == QEvent::FocusOut && OnExit) {
        // Only a move to another control of the window is an exit. When another window
        // (a message box of the exit handler itself, too) comes to the front, or a popup
        // opens, the edit keeps its place in its window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OnExit();
    }
    return handled;
}

// ---- TabSheet, PageControl ----------------------------------------------------------------

TabSheet::TabSheet(QWidget* parent)
    : QWidget(parent)
{
}

void TabSheet::setCaption(const QString& caption)
{
    m_caption = caption;
    if (m_control) {
        const int i = m_control->indexOf(this);
        if (i >= 0)
            m_control->setTabText(i, caption);
    }
}

void TabSheet::setTabVisible(bool visible)
{
    m_tabVisible = visible;
    if (m_control)
        m_control->applyTabVisible(this);
}

PageControl::PageControl(QWidget* parent)
    : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (m_codeChange == 0 && OnChange)
            OnChange();
    });
}

void PageControl::addSheet(TabSheet* sheet, const QString& caption)
{
    ++m_codeChange;
    sheet->m_control = this;
    sheet->m_caption = caption;
    addTab(sheet, caption);
    applyTabVisible(sheet);
    --m_codeChange;
}

TabSheet* PageControl::ActivePage() const
{
    return qobject_cast<TabSheet*>(currentWidget());
}

void PageControl::setActivePage(TabSheet* sheet)
{
    ++m_codeChange;
    QTabWidget::setCurrentWidget(sheet);
    --m_codeChange;
}

void PageControl::applyTabVisible(TabSheet* sheet)
{
    const int i = indexOf(sheet);
    if (i < 0)
        return;
    // Hiding the current tab moves to another one: that is no user switch either.
    ++m_codeChange;
    const bool visible = sheet->TabVisible();
    QTabWidget::setTabVisible(i, visible);
    // Qt still lets Ctrl+Tab, the wheel and the tab's mnemonic select a hidden tab; a
    // disabled one they pass over. Only the tab is disabled, not the page, whose
    // controls keep their state for the code that works on them while it is hidden.
    tabBar()->setTabEnabled(i, visible);
    --m_codeChange;
}

// ---- ComboBox ----------------------------------------------------------------------------
// Qt keeps a current index that follows picks, but typed text does not move it, and
// Qt selects item 0 when items arrive in an empty box. The selection index here is
// the program's: the picked item, or for typed text the item it names exactly.

namespace {
int exactItem(const QComboBox* box, const QString& text)
{
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current) == text)
        return current;
    for (int i = 0, n = box->count(); i < n; ++i)
        if (box->itemText(i) == text)
            return i;
    return -1;
}
} // namespace

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    connect(this, &QComboBox::activated, this, &ComboBox::userPicked);

    // Connected after QComboBox's own model slots, so these run after Qt's handling.
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        m_wasEmpty = count() == 0;
        m_indexBeforeInsert = currentIndex();
        m_textBeforeInsert = currentText();
    });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_wasEmpty && m_indexBeforeInsert < 0 && currentIndex() >= 0) {
            // Items added to an empty box leave it without a selection.
            QComboBox::setCurrentIndex(-1);
            if (isEditable())
                setEditText(m_textBeforeInsert);
        }
        m_wasEmpty = false;
        rememberState();
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, &ComboBox::rememberState);
    connect(m, &QAbstractItemModel::modelReset, this, &ComboBox::rememberState);
}

void ComboBox::SetEditable(bool editable)
{
    QComboBox::setEditable(editable);
    if (QLineEdit* le = lineEdit()) {
        disconnect(le, &QLineEdit::textEdited, this, nullptr);
        connect(le, &QLineEdit::textEdited, this, &ComboBox::userTyped);
    }
    m_typed = false;
    rememberState();
}

int ComboBox::ItemIndex() const
{
    if (isEditable() && m_typed)
        return exactItem(this, currentText());
    const int i = currentIndex();
    return i >= 0 && i < count() ? i : -1;
}

void ComboBox::setItemIndex(int i)
{
    m_typed = false;
    if (i < 0 || i >= count())
        i = -1;
    QComboBox::setCurrentIndex(i);
    if (isEditable()) {
        // Nothing selected shows an empty edit, not a stale text.
        const QString shown = i >= 0 ? itemText(i) : QString();
        if (currentText() != shown)
            setEditText(shown);
    }
    rememberState();
}

std::string ComboBox::Text() const
{
    return fromQ(currentText());
}

void ComboBox::setText(const std::string& text)
{
    const QString q = toQ(text);
    if (!isEditable()) {
        QComboBox::setCurrentIndex(exactItem(this, q));
    } else {
        const int current = ItemIndex();
        m_typed = false;
        if (!(current >= 0 && itemText(current) == q))
            QComboBox::setCurrentIndex(-1);
        else if (currentIndex() != current)
            QComboBox::setCurrentIndex(current);
        if (currentText() != q)
            setEditText(q);
    }
    rememberState();
}

void ComboBox::SetItemText(int index, const std::string& text)
{
    SetItemText(index, toQ(text));
}

void ComboBox::SetItemText(int index, const QString& text)
{
    // Qt rewrites the edit text when the item is its current one; typed text stays.
    const bool keepEdit = isEditable() && m_typed;
    const QString edit = keepEdit ? currentText() : QString();
    QComboBox::setItemText(index, text);
    if (keepEdit && currentText() != edit)
        setEditText(edit);
    rememberState();
}

void ComboBox::userPicked(int)
{
    m_typed = false;
    if (ItemIndex() == m_lastIndex && currentText() == m_lastText)
        return;
    rememberState();
    if (OnChange)
        OnChange();
}

void ComboBox::userTyped()
{
    m_typed = true;
    rememberState();
    if (OnChange)
        OnChange();
}

void ComboBox::rememberState()
{
    m_lastIndex = ItemIndex();
    m_lastText = currentText();
}

// ---- RadioGroup ----------------------------------------------------------------------------

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setVerticalSpacing(2);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        // A click on the checked button changes nothing and raises nothing.
        if (id == m_index)
            return;
        m_index = id;
        if (OnClick)
            OnClick();
    });
}

void RadioGroup::setItems(const QStringList& items)
{
    for (QRadioButton* b : std::as_const(m_buttons)) {
        m_group->removeButton(b);
        m_layout->removeWidget(b);
        b->hide();
        b->deleteLater(); // the call may come from one of these buttons' own click
    }
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        m_buttons.append(b);
    }
    relayout();
    const int keep = std::min(m_index, int(m_buttons.size()) - 1);
    m_index = -1;
    setItemIndex(keep);
}

QStringList RadioGroup::Items() const
{
    QStringList out;
    for (const QRadioButton* b : m_buttons)
        out << b->text();
    return out;
}

void RadioGroup::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    relayout();
}

void RadioGroup::relayout()
{
    for (QRadioButton* b : std::as_const(m_buttons))
        m_layout->removeWidget(b);
    // Column by column: the first column fills before the next begins.
    const int n = int(m_buttons.size());
    const int perColumn = std::max(1, (n + m_columns - 1) / m_columns);
    for (int i = 0; i < n; ++i)
        m_layout->addWidget(m_buttons[i], i % perColumn, i / perColumn);
}

int RadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int i)
{
    const int n = int(m_buttons.size());
    if (i >= n)
        i = n - 1;
    if (i < 0) {
        // An exclusive group cannot uncheck its last button: lift the rule for the moment.
        if (QAbstractButton* checked = m_group->checkedButton()) {
            m_group->setExclusive(false);
            checked->setChecked(false);
            m_group->setExclusive(true);
        }
        m_index = -1;
        return;
    }
    m_buttons[i]->setChecked(true);
    m_index = i;
}

QRadioButton* RadioGroup::button(int i) const
{
    return i >= 0 && i < m_buttons.size() ? m_buttons[i] : nullptr;
}

// ---- TrackBar -----------------------------------------------------------------------------

namespace {
/**
 * A part of a TrackBar that reports the release of a mouse button once the part has
 * handled it: the slider has moved, an end button has made its last step. A button's own
 * released() signal comes before its click's step, and again on every step of its auto
 * repeat, so it cannot say when the user has let go.
 */
template <class Part>
class ReleaseReporting : public Part
{
public:
    using Part::Part;
    std::function<void()> released;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        Part::mouseReleaseEvent(e);
        if (released)
            released();
    }
};
} // namespace

TrackBar::TrackBar(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    auto* slider = new ReleaseReporting<QSlider>(Qt::Horizontal, this);
    auto* down = new ReleaseReporting<QToolButton>(this);
    auto* up = new ReleaseReporting<QToolButton>(this);
    m_slider = slider;
    m_down = down;
    m_up = up;
    m_slider->setRange(0, 10);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_label->setAlignment(Qt::AlignCenter);
    m_down->setText(QStringLiteral("-"));
    m_up->setText(QStringLiteral("+"));
    for (QToolButton* b : {m_down, m_up}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(20, 20);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_label);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(m_down);
    row->addWidget(m_slider, 1);
    row->addWidget(m_up);
    column->addLayout(row);

    connect(m_slider, &QSlider::valueChanged, this, &TrackBar::updateLabel);
    // A click or a step of a held button moves the position; letting go writes.
    connect(m_down, &QToolButton::clicked, this, [this] { setPosition(Position() - 1); });
    connect(m_up, &QToolButton::clicked, this, [this] { setPosition(Position() + 1); });
    slider->released = down->released = up->released = [this] { mouseReleased(); };
    updateLabel();
}

void TrackBar::setRange(int min, int max)
{
    m_slider->setRange(min, max);
    updateLabel();
}

int TrackBar::Min() const
{
    return m_slider->minimum();
}

int TrackBar::Max() const
{
    return m_slider->maximum();
}

int TrackBar::Position() const
{
    return m_slider->value();
}

void TrackBar::setPosition(int position)
{
    m_slider->setValue(position); // QAbstractSlider clamps into the range
}

void TrackBar::setFormat(const QString& format)
{
    m_format = format;
    updateLabel();
}

QString TrackBar::LabelText() const
{
    return m_label->text();
}

void TrackBar::setShowImageAtSteps(int steps)
{
    m_slider->setTickInterval(std::max(0, steps));
    if (steps > 0)
        m_slider->setPageStep(steps);
}

void TrackBar::updateLabel()
{
    QString text = m_format;
    text.replace(QLatin1String("%d"), QString::number(m_slider->value()));
    m_label->setText(text);
}

void TrackBar::mouseReleased()
{
    if (OnMouseUp)
        OnMouseUp();
}

// ---- Memo -----------------------------------------------------------------------------------

Memo::Memo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false); // a log needs no undo, and the stack would only grow
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_adding)
            m_hasLines = !document()->isEmpty();
    });
}

void Memo::AddLine(const std::string& line)
{
    m_adding = true;
    QTextCursor c(document());
    c.beginEditBlock();
    c.movePosition(QTextCursor::End);
    if (m_hasLines)
        c.insertBlock();
    c.insertText(toQ(line));
    c.endEditBlock();
    m_hasLines = true;
    m_adding = false;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

int Memo::LineCount() const
{
    return m_hasLines ? document()->blockCount() : 0;
}

std::string Memo::Line(int i) const
{
    if (i < 0 || i >= LineCount())
        return {};
    return fromQ(document()->findBlockByNumber(i).text());
}

void Memo::Clear()
{
    m_adding = true;
    clear();
    m_hasLines = false;
    m_adding = false;
}

void Memo::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (OnDblClick)
        OnDblClick();
}

// ---- ProgressBar ------------------------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    apply();
}

void ProgressBar::setMax(int max)
{
    m_max = std::max(0, max);
    m_position = std::clamp(m_position, 0, m_max);
    apply();
}

void ProgressBar::setPosition(int position)
{
    m_position = std::clamp(position, 0, m_max);
    apply();
}

void ProgressBar::setText(const QString& text)
{
    m_text = text;
    update();
}

void ProgressBar::apply()
{
    // A range of 0..0 would make QProgressBar animate as "busy": show an empty bar instead.
    setRange(0, std::max(1, m_max));
    setValue(m_position);
    update();
}

// ---- BusyIndicator ---------------------------------------------------------------------------

BusyIndicator::BusyIndicator(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 1200;
        update();
    });
}

QSize BusyIndicator::sizeHint() const
{
    return m_kind == Kind::Bar ? QSize(64, 14) : QSize(24, 24);
}

void BusyIndicator::showEvent(QShowEvent*)
{
    m_timer.start();
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    m_timer.stop();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = palette().color(QPalette::Highlight);
    if (m_kind == Kind::Bar) {
        // Five dots run from left to right, one after the other.
        const qreal d = std::min<qreal>(height() - 2, 8);
        const qreal span = width() + 5 * d * 2;
        for (int i = 0; i < 5; ++i) {
            const qreal x = std::fmod(m_step * 3.0 + i * d * 1.8, span) - 5 * d;
            QColor c = colour;
            c.setAlphaF(0.4 + 0.12 * i);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QRectF(x, (height() - d) / 2, d, d));
        }
        return;
    }
    // A quarter ring turns round a faint full ring.
    const qreal side = std::min(width(), height()) - 4;
    const QRectF r((width() - side) / 2, (height() - side) / 2, side, side);
    QColor faint = colour;
    faint.setAlphaF(0.25);
    p.setPen(QPen(faint, 3));
    p.drawEllipse(r);
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(r, -(m_step * 24 % 360) * 16, 90 * 16);
}

// ---- MenuItem, PopupMenu ------------------------------------------------------------------------

MenuItem::MenuItem(QObject* parent)
    : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

void MenuItem::Click()
{
    if (OnClick)
        OnClick();
}

QString MenuItem::Caption() const
{
    return isSeparator() ? QStringLiteral("-") : text();
}

void MenuItem::setCaption(const QString& caption)
{
    // Qt draws the text of a separator as a section title, so the dash that names a
    // separator must not become its text: the line alone stands for it.
    const bool line = caption == QLatin1String("-");
    setSeparator(line);
    setText(line ? QString() : caption);
}

void MenuItem::setImageIndex(int index)
{
    m_imageIndex = index;
    setIcon(m_textInMenuBar ? QIcon() : stateIcon(index));
}

namespace {
QImage drawStateImage(bool connected)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = connected ? QColor(0x2e, 0xa0, 0x3c) : QColor(0x9a, 0x9a, 0x9a);
    p.setPen(QPen(fill.darker(130), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (connected) {
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5.5);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    return img;
}
} // namespace

QIcon MenuItem::stateIcon(int index)
{
    if (index != 0 && index != 1)
        return {};
    // Kept as images: pixmaps must not outlive the application object.
    static const QImage images[2] = {drawStateImage(false), drawStateImage(true)};
    return QIcon(QPixmap::fromImage(images[index]));
}

PopupMenu::PopupMenu(QWidget* parent)
    : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (OnPopup)
            OnPopup();
    });
}

void PopupMenu::Popup(const QPoint& globalPos)
{
    popup(globalPos);
}

// ---- Timer ----------------------------------------------------------------------------------------

Timer::Timer(QObject* parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            OnTimer();
    });
}

void Timer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    update();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void Timer::update()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

// ---- ImageBox --------------------------------------------------------------------------------------

ImageBox::ImageBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImageBox::setPicture(const QImage& image)
{
    m_picture = image;
    setPixmap(QPixmap::fromImage(image));
}
