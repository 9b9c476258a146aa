#pragma once
// The grid control of the channel tables and the information grid. The program
// addresses cells as (column, row) with row 0 the header row, and keeps its
// tables only in the cells; the Qt view has no header row among its rows, so
// the header row is mapped onto the horizontal header.

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>


class GridDelegate;
class QKeyEvent;

/** The in-place editor a cell opens. */
enum class EditorType { Normal, Numeric, Float, ComboList, ComboEdit, DataCheckBox };

/** Settings of one grid column. */
struct GridColumn {
    QString header;                         ///< header text (row 0 when the grid has a header row)
    QString name;                           ///< the column's name
    EditorType editor = EditorType::Normal; ///< the editor its cells open
    int editLength = 0;                     ///< typing limit of the editor, 0 = none
    bool readOnly = false;                  ///< the user cannot change its cells
    int width = 64;                         ///< width in pixels
    QStringList comboItems;                 ///< choices of a drop-down editor
};

/** A grid of 8-bit cell texts addressed as (column, row). With one fixed row, row 0 is
 *  the header row, shown as the column headers; data rows are 1 to RowCount() - 1. */
class Grid : public QTableWidget
{
    Q_OBJECT
public:
    /** Creates an empty grid; @p fixedRows 1 gives it a header row 0, 0 makes every row a data row. */
    explicit Grid(int fixedRows, QWidget* parent = nullptr);
    ~Grid() override;

    /** Number of header rows (0 or 1). */
    int FixedRows() const { return m_fixedRows; }
    /** Sets the columns: their count, settings, widths and header texts. */
    void setColumns(const std::vector<GridColumn>& columns);
    /** The settings of column @p c (default settings outside the grid). */
    const GridColumn& Column(int c) const;
    /** The header texts given by setColumns(); rewriting a header cell does not change them. */
    std::vector<std::string> ColumnHeaders() const;

    /** The text of cell (@p col, @p row); empty outside the grid. */
    std::string Cells(int col, int row) const;
    /** Sets the text of cell (@p col, @p row); ignored outside the grid. */
    void setCells(int col, int row, const std::string& text);

    /**
     * Writes every cell, row 0 to the last and column 0 to the last, as a channel file
     * (see CsvText()) to @p fileName, which is in the file system's encoding. The file is
     * replaced only once the whole text is on the disk. Throws FileError naming the file
     * and the cause; an earlier file of that name is then left as it was.
     */
    void SaveToCSV(const std::string& fileName) const;
    /**
     * Reads the channel file @p fileName (in the file system's encoding) into the cells, as
     * LoadCsvText() does. Throws FileError naming the file and the cause when the file cannot
     * be opened or read, is no regular file, holds more than channelfile::MaxFileBytes or a table
     * beyond channelfile::MaxColumns or channelfile::MaxCells; the grid is then unchanged.
     */
    void LoadFromCSV(const std::string& fileName, int maxRows = -1);
    /**
     * The channel-file text of the grid: one record per row with one field per column
     * (channelfile::AppendRecord). A Float column writes a cell that is a plain decimal number with
     * five decimals.
     */
    std::string CsvText() const;
    /**
     * Fills the cells from the channel-file @p text: line i sets the cells of row i from
     * column 0 on (channelfile::SplitFields, with the separator the first two lines give), the
     * column count grows to the widest line and never shrinks, the row count becomes the
     * number of lines (at least the header row), and cells that no field reaches keep
     * their text. @p maxRows -1 takes every line; otherwise at most that many lines.
     * Throws channelfile::TableTooLarge, before any cell changes, when the table would have more
     * than channelfile::MaxColumns columns or channelfile::MaxCells cells.
     */
    void LoadCsvText(std::string_view text, int maxRows = -1);

    /** Number of rows, the header row included. */
    int RowCount() const { return rowCount() + m_fixedRows; }
    /** Sets the number of rows, the header row included; new rows start empty. */
    void SetRowCount(int n);
    /** Counts without the header row: use SetRowCount(). */
    void setRowCount(int) = delete;
    /** Number of columns. */
    int ColCount() const { return columnCount(); }
    /** Sets the number of columns; new columns get default settings. */
    void setColCount(int n);

    /** Row of the current cell (the first data row when no cell was made current). */
    int Row() const;
    /** Column of the current cell. */
    int Col() const;
    /** Makes (@p col, @p row) the current cell; the header row is allowed. */
    void FocusCell(int col, int row);
    /** Selects @p count whole rows from @p row on. */
    void SelectRows(int row, int count);
    /** The first data row shown at the top. */
    int TopRow() const;
    /** Scrolls so that @p row is the first data row shown. */
    void setTopRow(int row);
    /** The cell under the screen position @p globalPos; false and -1/-1 when there is none. */
    bool ScreenToCell(const QPoint& globalPos, int& col, int& row) const;
    /** Where the pointer is, as the grid last saw it: the screen position of the latest
     *  press over its cells or its header (inside OnMouseDown, the press being handled). */
    QPoint CursorPos() const { return m_pointer; }

    /** Draws column 0 as a bold caption column. */
    void setFixedColumnBold(bool bold);
    /** Whether cell (@p col, @p row) shows a check box. */
    bool HasCheckBox(int col, int row) const;
    /** The menu a right press over the grid (cells or header) or the menu key opens (nullptr: none). */
    void setPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    /** Empties the choice list of the editor being opened (call from OnGetEditorType). */
    void ClearComboString();
    /** Appends a choice to the list of the editor being opened (call from OnGetEditorType). */
    void AddComboString(const std::string& text);

    /** The open in-place editor, nullptr when no cell is edited. */
    QWidget* activeEditor() const { return m_editIndex.isValid() ? m_activeEditor.data() : nullptr; }

    /** An in-place edit ended; the new text is in the cell. */
    std::function<void(int col, int row)> OnEditCellDone;
    /** Asked before a cell's editor opens; may change the editor and fill the choice list. */
    std::function<void(int col, int row, EditorType& editor)> OnGetEditorType;
    /** A mouse button was pressed: the cell under the pointer (-1/-1 when none; a header cell
     *  gives row 0) and the pointer's screen position. */
    std::function<void(Qt::MouseButton button, int col, int row, const QPoint& globalPos)> OnMouseDown;
    /** A drop-down of the grid closed, whatever closed it. */
    std::function<void(int row, int col)> OnComboCloseUp;

    /** Drops every event handler: for an owner that goes away before the grid, since an
     *  editor still open ends while the widgets are taken down. */
    void UnbindEvents();

    /** A single click toggles a check box (otherwise the cell must be current first). */
    bool CheckAlwaysActive = false;
    /** Drop-down cells show their arrow in every row, not only while edited. */
    bool DropDownAlwaysVisible = false;
    /** Qt paints double-buffered anyway. */
    void setDoubleBuffered(bool) {}

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class GridDelegate;
    bool cellAt(const QPoint& viewportPos, int& col, int& row) const;
    // Builds the channel-file text record by record; @p flush may take the text so far.
    void writeCsv(const std::function<void(std::string& text, bool last)>& flush) const;
    void toggleCheck(int col, int row);
    void editDone(int col, int row);
    // Called by the delegate when it opens an editor.
    EditorType editorFor(int col, int row, QStringList& items);
    void editorOpened(QWidget* editor, const QModelIndex& index);
    // Called by the delegate when the view lets an editor go (it may be kept for another edit).
    void editorReleased(QWidget* editor);
    // Watches the list of drop-down @p box, which now edits @p index.
    void watchDropDown(QComboBox* box, const QModelIndex& index);
    // An event of a drop-down's list; true when the grid took it.
    bool dropDownEvent(QObject* watched, QEvent* e);
    // A key pressed in the open list of @p box; true when the grid took it.
    bool keyInOpenList(QComboBox* box, QKeyEvent* e);
    // Typing into the open list of @p box when its text can be typed; true when taken.
    bool typedIntoOpenList(QComboBox* box, QKeyEvent* e);
    void openPopupMenu(const QPoint& globalPos);
    // A press over a cell or a header cell: remembered as the pointer's place, reported
    // through OnMouseDown, and a right press opens the grid's menu.
    void pressed(Qt::MouseButton button, int col, int row, const QPoint& globalPos);

    int m_fixedRows;
    std::vector<GridColumn> m_columns;
    std::vector<std::string> m_headers;
    GridDelegate* m_delegate;
    QPointer<QMenu> m_popupMenu;
    QPoint m_pointer;
    // A press is being handled; its handler selected rows, which its release must keep.
    bool m_inPress = false;
    bool m_rowsSelectedInPress = false;
    QPointer<QWidget> m_activeEditor;
    QPersistentModelIndex m_editIndex;
    QStringList m_comboStrings;
    bool m_comboTouched = false;
    bool m_fixedBold = false;
    // The header row is current (after FocusCell(c, 0)); Qt cannot make it current.
    bool m_headerCurrent = false;
    int m_headerCol = 0;
    // Drop-down lists of editors, with the cell each belongs to and whether it is open.
    struct DropDown {
        int row;
        int col;
        bool open;
        QPointer<QComboBox> box;
    };
    QHash<QObject*, DropDown> m_dropDowns;
    // The list a press of the grid opened (its container), until that click's release.
    struct OpeningPress {
        QPointer<QWidget> list;
        QPoint at; // where the press was, on the screen
    } m_openingPress;
};
