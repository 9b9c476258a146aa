// The program sees one grid of (column, row) cells with row 0 the header, and four
// events: an edit ended, which editor to open, a press on a cell, a list closed. Qt has
// no header row among its rows and makes and drops editors per edit, so the mapping and
// the event timing live here, with the editors in a delegate. A drop-down and its list
// window are kept from one edit to the next: made anew, they cost a click its frame.

#include "platform/ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QSignalBlocker>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Text.h"

namespace {

const QString kChecked = QStringLiteral("1");
const QString kUnchecked = QStringLiteral("0");

/** Ctrl+Tab or Ctrl+Shift+Tab: the page keys of the page control around the grid. */
bool isPageKey(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(e);
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier);
}

bool isDropDown(EditorType t)
{
    return t == EditorType::ComboList || t == EditorType::ComboEdit;
}

/**
 * The drop-down editor. The grid keeps it between edits (a click would otherwise make a
 * new list window on the display every time, which can take longer than a frame), so the
 * choices it is given are often the ones it holds already.
 */
class GridDropDown : public QComboBox
{
public:
    GridDropDown(bool editable, QWidget* parent)
        : QComboBox(parent)
    {
        setEditable(editable);
        setInsertPolicy(QComboBox::NoInsert);
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMaxVisibleItems(16);
        // Tone lists hold 1301 entries: equal row heights spare measuring each one.
        if (auto* list = qobject_cast<QListView*>(view()))
            list->setUniformItemSizes(true);
        if (QLineEdit* le = lineEdit())
            le->setValidator(new Latin1Validator(le));
        // When its edit ends, the box looks its text up among the choices and writes back the
        // choice it finds, in that choice's spelling; looked up in any letter case, a text such
        // as "171.cts79.7" would be rewritten. Only a text spelled exactly as a choice is one.
        if (QCompleter* c = completer())
            c->setCaseSensitivity(Qt::CaseSensitive);
    }

    /** Makes @p items the choices; choices equal to them are left as they are. */
    void setChoices(const QStringList& items)
    {
        // The list forgets the edit before (its current row, its place): it opens as a new one.
        view()->reset();
        view()->scrollToTop();
        if (count() == items.size()) {
            int same = 0;
            while (same < count() && itemText(same) == items[same])
                ++same;
            if (same == count())
                return;
        }
        clear();
        addItems(items);
        // The list is as wide as its longest text, not as the column; measuring only the
        // text with the most characters keeps the opening of 1301 tones quick.
        const QString* longest = nullptr;
        for (const QString& item : items)
            if (!longest || item.size() > longest->size())
                longest = &item;
        const int margin = 4 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
        view()->setMinimumWidth(longest ? fontMetrics().horizontalAdvance(*longest) + margin : 0);
    }
};

} // namespace

// ---- Delegate: editors and painting -----------------------------------------------------------

/** Opens the in-place editors and paints centred cells, check boxes and drop-down arrows. */
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(Grid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    bool eventFilter(QObject* editor, QEvent* e) override
    {
        // Qt's delegate takes every Tab of an editor to edit the next cell, Ctrl+Tab too.
        // The page keys go on to the page control instead; the editor keeps what it holds
        // when its page is hidden, as on any focus change.
        if (isPageKey(e))
            return false;
        return QStyledItemDelegate::eventFilter(editor, e);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int col = index.column();
        const int row = index.row() + m_grid->m_fixedRows;
        QStringList items;
        const EditorType type = m_grid->editorFor(col, row, items);
        const GridColumn& column = m_grid->Column(col);
        QWidget* editor = nullptr;
        switch (type) {
        case EditorType::DataCheckBox:
            return nullptr;
        case EditorType::ComboList:
        case EditorType::ComboEdit: {
            // The idle drop-down of this kind is used again; a new one only when there is none.
            const bool editable = type == EditorType::ComboEdit;
            GridDropDown* box = std::exchange(m_idle[editable], nullptr);
            if (!box) {
                box = new GridDropDown(editable, parent);
                auto* self = const_cast<GridDelegate*>(this);
                // A pick from the list ends the edit at once. (A drop-down also reports a pick
                // when its text loses the focus after the edit has ended: that one is no pick.)
                connect(box, &QComboBox::activated, self, [self, box] {
                    if (self->m_grid->activeEditor() != box)
                        return;
                    emit self->commitData(box);
                    emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
                });
            }
            box->setChoices(items);
            m_grid->watchDropDown(box, index);
            editor = box;
            break;
        }
        case EditorType::Normal:
        case EditorType::Numeric:
        case EditorType::Float: {
            // Edit limits typing only, so a longer text loaded from a file is not cut on open.
            auto* edit = new Edit(parent);
            edit->setFrame(false);
            edit->setAlignment(Qt::AlignCenter);
            if (column.editLength > 0)
                edit->SetMaxLength(column.editLength);
            if (type == EditorType::Numeric)
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
            else if (type == EditorType::Float)
                // Digits and one decimal mark, a full stop or a comma: a frequency in MHz.
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]*)?")), edit));
            else
                edit->setValidator(new Latin1Validator(edit));
            editor = edit;
            break;
        }
        }
        m_grid->editorOpened(editor, index);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        m_grid->editorReleased(editor);
        // A drop-down is kept, hidden, for the next edit of its kind (the view has hidden it,
        // which closed its list): its list window and its choices are then made only once.
        if (auto* box = dynamic_cast<GridDropDown*>(editor)) {
            QPointer<GridDropDown>& idle = m_idle[box->isEditable()];
            if (!idle) {
                idle = box;
                return;
            }
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const int choice = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            box->setCurrentIndex(choice);
            if (box->isEditable()) {
                box->setEditText(text);
                box->lineEdit()->selectAll(); // what is typed replaces the text
            }
            // A text that is no choice (a short form, a text taken as typed) opens the list
            // with no current row, so that Enter takes nothing from it. Without this the list
            // makes its first row current when it takes the focus.
            if (choice < 0)
                box->view()->setCurrentIndex(QModelIndex());
        } else if (auto* edit = qobject_cast<Edit*>(editor)) {
            edit->SetText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (!box->isEditable() && box->currentIndex() < 0)
                return; // nothing picked: the cell keeps its text
            text = box->currentText();
        } else if (auto* edit = qobject_cast<Edit*>(editor)) {
            text = edit->text();
        } else {
            return;
        }
        text = toQ(fromQ(text)); // the cell holds 8-bit text only
        if (model->data(index, Qt::EditRole).toString() != text)
            model->setData(index, text, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column();
        const GridColumn& column = m_grid->Column(col);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.displayAlignment = Qt::AlignCenter;
        if (m_grid->m_fixedBold && col == 0) {
            opt.font.setBold(true);
            opt.backgroundBrush = opt.palette.button();
        }
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();

        if (column.editor == EditorType::DataCheckBox) {
            // The box alone, ticked exactly when the text is "1".
            const bool ticked = opt.text == kChecked;
            opt.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            QStyleOptionButton box;
            box.state = (opt.state & QStyle::State_Enabled) | (ticked ? QStyle::State_On : QStyle::State_Off);
            if (column.readOnly)
                box.state &= ~QStyle::State_Enabled;
            const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opt.widget),
                             style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, opt.widget));
            box.rect = QRect(opt.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
            box.palette = opt.palette;
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, opt.widget);
            return;
        }

        if (m_grid->DropDownAlwaysVisible && isDropDown(column.editor) && !column.readOnly) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            const int w = std::min(14, opt.rect.width() / 3);
            QStyleOption arrow;
            arrow.rect = QRect(opt.rect.right() - w, opt.rect.top(), w, opt.rect.height());
            arrow.state = opt.state & QStyle::State_Enabled;
            arrow.palette = opt.palette;
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, opt.widget);
            return;
        }
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }

private:
    Grid* m_grid;
    // The drop-downs kept between edits, one of each kind (indexed by: can be typed into).
    mutable QPointer<GridDropDown> m_idle[2];
};

// ---- Grid ------------------------------------------------------------------------------------------

Grid::Grid(int fixedRows, QWidget* parent)
    : QTableWidget(parent)
    , m_fixedRows(fixedRows > 0 ? 1 : 0)
    , m_delegate(new GridDelegate(this))
{
    setItemDelegate(m_delegate);
    setSortingEnabled(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(4);
    header->setDefaultAlignment(Qt::AlignCenter);
    if (m_fixedRows == 0)
        header->hide();
    header->viewport()->installEventFilter(this);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            m_headerCurrent = false;
    });
}

Grid::~Grid()
{
    // Open editors die with the view's children, after this object's members are gone.
    for (auto it = m_dropDowns.begin(); it != m_dropDowns.end(); ++it) {
        disconnect(it.key(), nullptr, this, nullptr);
        it.key()->removeEventFilter(this);
        if (QComboBox* box = it->box) {
            box->view()->removeEventFilter(this);
            box->view()->viewport()->removeEventFilter(this);
        }
    }
    m_dropDowns.clear();
}

void Grid::UnbindEvents()
{
    OnEditCellDone = nullptr;
    OnGetEditorType = nullptr;
    OnMouseDown = nullptr;
    OnComboCloseUp = nullptr;
}

void Grid::setColumns(const std::vector<GridColumn>& columns)
{
    m_columns = columns;
    m_headers.clear();
    QTableWidget::setColumnCount(int(columns.size()));
    for (int c = 0; c < int(columns.size()); ++c) {
        m_headers.push_back(fromQ(columns[c].header));
        setColumnWidth(c, columns[c].width);
        if (m_fixedRows > 0)
            setCells(c, 0, m_headers.back());
    }
    viewport()->update();
}

const GridColumn& Grid::Column(int c) const
{
    static const GridColumn none;
    return c >= 0 && c < int(m_columns.size()) ? m_columns[size_t(c)] : none;
}

std::vector<std::string> Grid::ColumnHeaders() const
{
    return m_headers;
}

std::string Grid::Cells(int col, int row) const
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount())
        return {};
    const QTableWidgetItem* it = row < m_fixedRows ? horizontalHeaderItem(col) : item(row - m_fixedRows, col);
    return it ? fromQ(it->text()) : std::string();
}

void Grid::setCells(int col, int row, const std::string& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount())
        return;
    const QString q = toQ(text);
    if (row < m_fixedRows) {
        if (QTableWidgetItem* h = horizontalHeaderItem(col))
            h->setText(q);
        else
            setHorizontalHeaderItem(col, new QTableWidgetItem(q));
        return;
    }
    if (QTableWidgetItem* it = item(row - m_fixedRows, col)) {
        if (it->text() != q)
            it->setText(q);
    } else if (!q.isEmpty()) {
        setItem(row - m_fixedRows, col, new QTableWidgetItem(q));
    }
}

void Grid::writeCsv(const std::function<void(std::string& text, bool last)>& flush) const
{
    const int rows = RowCount();
    const int cols = ColCount();
    std::vector<bool> numberColumns(size_t(std::max(cols, 0)));
    for (int c = 0; c < cols; ++c)
        numberColumns[size_t(c)] = Column(c).editor == EditorType::Float;
    std::string text;
    std::vector<std::string> cells(size_t(std::max(cols, 0)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            cells[size_t(c)] = Cells(c, r);
        channelfile::AppendRecord(text, cells, numberColumns);
        flush(text, r + 1 == rows);
    }
    if (rows == 0)
        flush(text, true);
}

std::string Grid::CsvText() const
{
    std::string out;
    writeCsv([&out](std::string& text, bool last) {
        if (last)
            out = std::move(text);
    });
    return out;
}

void Grid::SaveToCSV(const std::string& fileName) const
{
    // The text goes out in pieces, so a large table never needs its whole file in memory.
    ReplacingFile file(fileName);
    writeCsv([&file](std::string& text, bool last) {
        if (last || text.size() >= 65536) {
            file.write(text);
            text.clear();
        }
    });
    file.commit();
}

void Grid::LoadFromCSV(const std::string& fileName, int maxRows)
{
    const std::string text = ReadFileText(fileName, channelfile::MaxFileBytes);
    try {
        LoadCsvText(text, maxRows);
    } catch (const channelfile::TableTooLarge& e) {
        throw FileError("read", fileName, EFBIG, e.what());
    }
}

void Grid::LoadCsvText(std::string_view text, int maxRows)
{
    // The size is checked before the grid grows: first the rows at the grid's own columns,
    // before the lines are cut (a text of nothing but line breaks), then with the widest line.
    size_t rows = channelfile::CountLines(text);
    if (maxRows >= 0)
        rows = std::min(rows, size_t(maxRows));
    const size_t ownColumns = size_t(std::max(ColCount(), 1));
    channelfile::CheckTableSize(std::max(rows, size_t(m_fixedRows)), ownColumns);

    std::vector<std::string_view> lines = channelfile::SplitLines(text);
    const auto separator = channelfile::ChooseSeparator(lines);
    lines.resize(rows);

    // The widest line first, so the columns grow once and not line by line.
    size_t widest = 0;
    for (std::string_view line : lines)
        widest = std::max(widest, channelfile::CountFields(line, separator));
    channelfile::CheckTableSize(std::max(rows, size_t(m_fixedRows)), std::max(widest, ownColumns));
    if (widest > size_t(ColCount()))
        setColCount(int(widest));
    SetRowCount(int(rows));

    std::vector<std::string> fields;
    const auto fillRow = [&](size_t i) {
        channelfile::SplitFields(lines[i], separator, fields);
        for (size_t c = 0; c < fields.size(); ++c)
            setCells(int(c), int(i), fields[c]);
    };
    size_t i = 0;
    // The header row goes through the header's own signals, so it is resized and redrawn.
    for (; i < lines.size() && i < size_t(m_fixedRows); ++i)
        fillRow(i);
    {
        // One change signal per cell costs more than the cells themselves on a large file;
        // the view is told once at the end instead. Nothing else listens to cell changes.
        const QSignalBlocker quiet(model());
        for (; i < lines.size(); ++i)
            fillRow(i);
    }
    viewport()->update();
}

void Grid::SetRowCount(int n)
{
    // Removed rows take their items with them, so rows added later start empty.
    QTableWidget::setRowCount(std::max(n, m_fixedRows) - m_fixedRows);
}

void Grid::setColCount(int n)
{
    n = std::max(n, 0);
    QTableWidget::setColumnCount(n);
    m_columns.resize(size_t(n));
    m_headers.resize(size_t(n));
}

int Grid::Row() const
{
    if (m_headerCurrent)
        return 0;
    const QModelIndex i = currentIndex();
    if (i.isValid())
        return i.row() + m_fixedRows;
    // The grid always has a current cell: the first data row until another is chosen.
    return rowCount() > 0 ? m_fixedRows : 0;
}

int Grid::Col() const
{
    if (m_headerCurrent)
        return m_headerCol;
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void Grid::FocusCell(int col, int row)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount())
        return;
    if (row < m_fixedRows) {
        selectionModel()->clearCurrentIndex();
        m_headerCurrent = true;
        m_headerCol = col;
        return;
    }
    const QModelIndex idx = model()->index(row - m_fixedRows, col);
    // Keep a row selection made just before (SelectRows, then FocusCell).
    const auto flags = selectionModel()->isSelected(idx) ? QItemSelectionModel::NoUpdate
                                                         : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(idx, flags);
    m_headerCurrent = false;
}

void Grid::SelectRows(int row, int count)
{
    const int first = std::max(row, m_fixedRows) - m_fixedRows;
    const int last = std::min(row + count, RowCount()) - 1 - m_fixedRows;
    if (count <= 0 || first > last || columnCount() == 0)
        return;
    const QItemSelection rows(model()->index(first, 0), model()->index(last, columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    if (m_inPress)
        m_rowsSelectedInPress = true;
}

int Grid::TopRow() const
{
    return verticalScrollBar()->value() + m_fixedRows; // rows scroll one by one
}

void Grid::setTopRow(int row)
{
    if (row < m_fixedRows || row >= RowCount())
        return;
    executeDelayedItemsLayout(); // the scroll range may still wait for a new row count
    scrollTo(model()->index(row - m_fixedRows, 0), QAbstractItemView::PositionAtTop);
}

bool Grid::cellAt(const QPoint& viewportPos, int& col, int& row) const
{
    if (viewport()->rect().contains(viewportPos)) {
        const int r = rowAt(viewportPos.y());
        const int c = columnAt(viewportPos.x());
        if (r >= 0 && c >= 0) {
            col = c;
            row = r + m_fixedRows;
            return true;
        }
    }
    col = row = -1;
    return false;
}

bool Grid::ScreenToCell(const QPoint& globalPos, int& col, int& row) const
{
    if (cellAt(viewport()->mapFromGlobal(globalPos), col, row))
        return true;
    const QHeaderView* header = horizontalHeader();
    if (m_fixedRows > 0 && !header->isHidden()) {
        const QPoint p = header->viewport()->mapFromGlobal(globalPos);
        if (header->viewport()->rect().contains(p)) {
            const int c = header->logicalIndexAt(p.x());
            if (c >= 0) {
                col = c;
                row = 0;
                return true;
            }
        }
    }
    col = row = -1;
    return false;
}

void Grid::setFixedColumnBold(bool bold)
{
    m_fixedBold = bold;
    viewport()->update();
}

bool Grid::HasCheckBox(int col, int row) const
{
    return row >= m_fixedRows && row < RowCount() && col >= 0 && col < columnCount() &&
           Column(col).editor == EditorType::DataCheckBox;
}

void Grid::ClearComboString()
{
    m_comboStrings.clear();
    m_comboTouched = true;
}

void Grid::AddComboString(const std::string& text)
{
    m_comboStrings.append(toQ(text));
    m_comboTouched = true;
}

EditorType Grid::editorFor(int col, int row, QStringList& items)
{
    const GridColumn& column = Column(col);
    if (column.readOnly)
        return EditorType::DataCheckBox; // means: no editor
    EditorType type = column.editor;
    m_comboTouched = false;
    if (OnGetEditorType)
        OnGetEditorType(col, row, type);
    items = m_comboTouched ? m_comboStrings : column.comboItems;
    return type;
}

void Grid::editorOpened(QWidget* editor, const QModelIndex& index)
{
    m_activeEditor = editor;
    m_editIndex = index;
}

void Grid::editorReleased(QWidget* editor)
{
    // A drop-down outlives its edit, so the view's releasing it ends the edit here.
    if (editor == m_activeEditor) {
        m_activeEditor = nullptr;
        m_editIndex = QPersistentModelIndex();
    }
}

void Grid::watchDropDown(QComboBox* box, const QModelIndex& index)
{
    QAbstractItemView* list = box->view();
    QWidget* container = list->parentWidget();
    if (!container)
        return;
    const bool watched = m_dropDowns.contains(container);
    m_dropDowns.insert(container, DropDown{index.row() + m_fixedRows, index.column(), container->isVisible(), box});
    if (watched)
        return; // a drop-down used again only moves to its new cell
    // Installed after the combo box's own filters, so these see the list's events first.
    container->installEventFilter(this);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(container, &QObject::destroyed, this, [this](QObject* o) { m_dropDowns.remove(o); });
}

void Grid::toggleCheck(int col, int row)
{
    setCells(col, row, Cells(col, row) == "1" ? "0" : "1");
    editDone(col, row);
}

void Grid::editDone(int col, int row)
{
    if (OnEditCellDone)
        OnEditCellDone(col, row);
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QPersistentModelIndex edited;
    if (editor == m_activeEditor) {
        edited = m_editIndex;
        m_activeEditor = nullptr;
        m_editIndex = QPersistentModelIndex();
    }
    // Escape drops what was typed: the cell keeps its text and no edit has ended.
    const bool cancelled = hint == QAbstractItemDelegate::RevertModelCache;
    // Tab ends the edit without moving on: the handler may move the focus itself.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTableWidget::closeEditor(editor, hint);
    if (edited.isValid() && !cancelled)
        editDone(edited.column(), edited.row() + m_fixedRows);
}

void Grid::mousePressEvent(QMouseEvent* e)
{
    const Qt::MouseButton button = e->button();
    const QPoint global = e->globalPosition().toPoint();
    m_rowsSelectedInPress = false;
    int col, row;
    const bool onCell = cellAt(e->position().toPoint(), col, row);
    const QPointer<Grid> self(this);

    if (button == Qt::LeftButton) {
        const QModelIndex before = currentIndex();
        QTableWidget::mousePressEvent(e);
        if (!self)
            return;
        if (onCell && row >= m_fixedRows) {
            const GridColumn& column = Column(col);
            const QModelIndex idx = model()->index(row - m_fixedRows, col);
            if (column.editor == EditorType::DataCheckBox) {
                if (!column.readOnly && (CheckAlwaysActive || before == idx))
                    toggleCheck(col, row);
            } else if (!column.readOnly && editTriggers() != QAbstractItemView::NoEditTriggers && isEnabled() &&
                       currentIndex() == idx && !activeEditor()) {
                // A click opens the editor at once, and a drop-down with its list open.
                edit(idx);
                if (auto* box = qobject_cast<QComboBox*>(activeEditor())) {
                    box->showPopup();
                    // The list took the focus from the edit, which dropped its selection.
                    if (QLineEdit* text = box->lineEdit())
                        text->selectAll();
                    if (box->view()->isVisible())
                        m_openingPress = {box->view()->parentWidget(), global};
                }
            }
        }
    } else {
        // Only the left button moves the current cell; the menus act on the current row.
        e->accept();
    }
    if (!self)
        return;
    m_inPress = true;
    pressed(button, col, row, global);
    if (self)
        m_inPress = false;
}

void Grid::pressed(Qt::MouseButton button, int col, int row, const QPoint& globalPos)
{
    const QPointer<Grid> self(this);
    m_pointer = globalPos;
    if (OnMouseDown)
        OnMouseDown(button, col, row, globalPos);
    if (self && button == Qt::RightButton)
        openPopupMenu(globalPos);
}

void Grid::mouseReleaseEvent(QMouseEvent* e)
{
    m_openingPress = {}; // the list did not take this release
    if (!m_rowsSelectedInPress) {
        QTableWidget::mouseReleaseEvent(e);
        return;
    }
    // A press on a cell that was selected already leaves Qt's selection to the release,
    // which would undo the rows the press handler selected.
    m_rowsSelectedInPress = false;
    const QItemSelection kept = selectionModel()->selection();
    QTableWidget::mouseReleaseEvent(e);
    if (selectionModel()->selection() != kept)
        selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
}

void Grid::focusOutEvent(QFocusEvent* e)
{
    // Qt's item view repaints its whole viewport when it loses the focus. That is a full
    // frame's work for a large table, and it comes exactly when a click opens an editor
    // and its list, before the list is drawn. Without the focus only the current cell's
    // frame and the selected cells look different (unless the style's colours for text
    // and background change too), so only they are repainted.
    QAbstractScrollArea::focusOutEvent(e);
    const QPalette& p = palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::AlternateBase}) {
        if (p.brush(QPalette::Active, role) != p.brush(QPalette::Inactive, role)) {
            viewport()->update();
            return;
        }
    }
    QRegion changed = visualRegionForSelection(selectionModel()->selection());
    if (currentIndex().isValid())
        changed += visualRect(currentIndex());
    viewport()->update(changed);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second click of a double click is a press like the first (a check box toggles again).
    mousePressEvent(e);
}

void Grid::keyPressEvent(QKeyEvent* e)
{
    // Qt's table moves the current cell on Ctrl+Tab as on Tab; the page control around
    // the grid shows the next page with it instead.
    if (isPageKey(e)) {
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Space && state() != QAbstractItemView::EditingState && !m_headerCurrent) {
        const int col = Col();
        const int row = Row();
        if (HasCheckBox(col, row) && currentIndex().isValid()) {
            if (!Column(col).readOnly)
                toggleCheck(col, row);
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

bool Grid::focusNextPrevChild(bool next)
{
    // Tab moves from cell to cell, but Qt's table wraps from the last cell to the first and
    // back, which would keep the keyboard in the grid for ever. At the last cell Tab visits
    // (Shift+Tab: the first) the focus moves on to the next (previous) control instead.
    // An open editor handles its Tab itself.
    const QModelIndex from = currentIndex();
    if (tabKeyNavigation() && state() != QAbstractItemView::EditingState && from.isValid()) {
        const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
        if (to.isValid()) {
            // Positions in the order Tab visits the cells: row by row, column by column, as shown.
            auto place = [this](const QModelIndex& i) {
                return std::pair(verticalHeader()->visualIndex(i.row()), horizontalHeader()->visualIndex(i.column()));
            };
            if (next ? place(to) <= place(from) : place(to) >= place(from))
                return QAbstractScrollArea::focusNextPrevChild(next);
        }
    }
    return QTableWidget::focusNextPrevChild(next);
}

void Grid::contextMenuEvent(QContextMenuEvent* e)
{
    // Without a menu of its own the grid shows none (not its parent's either). A right
    // press opens the menu already, and the system's own event for it must not open it
    // again; the menu key, or an event that comes without a press, still opens it.
    e->accept();
    if (!m_popupMenu || m_popupMenu->isVisible())
        return;
    if (e->reason() == QContextMenuEvent::Keyboard) {
        QRect cell = visualRect(currentIndex());
        if (!cell.isValid())
            cell = viewport()->rect();
        openPopupMenu(viewport()->mapToGlobal(cell.center()));
        return;
    }
    openPopupMenu(e->globalPos());
}

void Grid::openPopupMenu(const QPoint& globalPos)
{
    if (!m_popupMenu)
        return;
    if (auto* popup = qobject_cast<PopupMenu*>(m_popupMenu.data()))
        popup->Popup(globalPos);
    else
        m_popupMenu->popup(globalPos);
}

bool Grid::eventFilter(QObject* watched, QEvent* e)
{
    // The second press of a double click is a press as well, as over the cells.
    if (watched == horizontalHeader()->viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        auto* me = static_cast<QMouseEvent*>(e);
        const int col = horizontalHeader()->logicalIndexAt(me->position().toPoint().x());
        pressed(me->button(), col, col >= 0 ? 0 : -1, me->globalPosition().toPoint());
        return false;
    }
    if (dropDownEvent(watched, e))
        return true;
    return QTableWidget::eventFilter(watched, e);
}

bool Grid::dropDownEvent(QObject* watched, QEvent* e)
{
    // The events of a list come to its container, its view or the view's viewport.
    QObject* container = watched;
    for (int up = 0; container && up < 3 && !m_dropDowns.contains(container); ++up)
        container = container->parent();
    const auto it = m_dropDowns.find(container);
    if (it == m_dropDowns.end())
        return false;

    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == container) {
            const bool wasOpen = it->open;
            it->open = e->type() == QEvent::Show;
            if (!it->open && m_openingPress.list == container)
                m_openingPress = {};
            // Whatever closed the list (a pick, Escape, a click elsewhere), it is a close-up.
            if (wasOpen && !it->open && OnComboCloseUp)
                OnComboCloseUp(it->row, it->col);
        }
        return false;
    case QEvent::MouseButtonRelease: {
        // The list opened on the press of a click; the release of that click comes to the
        // list, outside it when it opened below the cell, and would close it again (or pick
        // the row under the pointer). A release after the pointer moved away still acts.
        if (m_openingPress.list != container)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        const bool still = (at - m_openingPress.at).manhattanLength() <= QApplication::startDragDistance();
        m_openingPress = {};
        return still;
    }
    case QEvent::ShortcutOverride: {
        // The list would take Enter already here, when the key is announced as a possible
        // shortcut, and pick its current row. Claimed for the list, Enter comes on as a key
        // press, where the grid ends every edit by Enter in one place (keyInOpenList).
        auto* key = static_cast<QKeyEvent*>(e);
        if (it->box && watched == it->box->view() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            key->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        // Escape would close the list's window, and a closed window gives up its native
        // window, which the next opening would have to make again on the display. Hidden,
        // the list is just as closed.
        if (key->matches(QKeySequence::Cancel) && it->box) {
            it->box->hidePopup();
            return true;
        }
        return it->box && watched == it->box->view() && keyInOpenList(it->box, key);
    }
    default:
        return false;
    }
}

bool Grid::keyInOpenList(QComboBox* box, QKeyEvent* e)
{
    // The open list has the keyboard. Enter and Tab end the edit: with the row the user
    // moved or typed to, or, with no current row, with the text as it stands (the cell's own
    // text when nothing was typed). Typing goes on into the edit of a drop-down that can be
    // typed into. Arrows and Escape stay the list's.
    QAbstractItemView* list = box->view();
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const QModelIndex current = list->currentIndex();
        box->hidePopup();
        if (current.isValid())
            box->setCurrentIndex(current.row());
        commitData(box);
        closeEditor(box, QAbstractItemDelegate::NoHint);
        return true;
    }
    return typedIntoOpenList(box, e);
}

bool Grid::typedIntoOpenList(QComboBox* box, QKeyEvent* e)
{
    // In a drop-down that can also be typed into, the text goes on into its edit, where it
    // replaces the selected text and completes to the first choice it begins, and the list
    // follows to that choice.
    QLineEdit* edit = box->lineEdit();
    if (!edit)
        return false;
    QAbstractItemView* list = box->view();
    const int key = e->key();
    const bool erased = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (!erased && (e->text().isEmpty() || !e->text().at(0).isPrint()))
        return false;
    QCoreApplication::sendEvent(edit, e);
    // The edit completes only while it has the focus, which the list holds: the
    // completion is done here, as the edit would do it, the completed part selected.
    const QString typed = edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
    const int row = typed.isEmpty() ? -1 : box->findText(typed, Qt::MatchStartsWith);
    if (row < 0) {
        list->selectionModel()->clear();
        return true;
    }
    if (!erased) {
        const QString choice = box->itemText(row);
        edit->setText(typed + choice.mid(typed.size()));
        edit->setSelection(int(typed.size()), int(choice.size() - typed.size()));
    }
    const QModelIndex choice = list->model()->index(row, box->modelColumn(), list->rootIndex());
    list->setCurrentIndex(choice);
    list->scrollTo(choice, QAbstractItemView::PositionAtTop);
    return true;
}
