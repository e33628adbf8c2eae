#pragma once

#include <QTableWidget>
#include <vector>

class QPainter;
class QStyleOptionViewItem;

// A grid of text cells in the manner of the classic flex grid: cells are
// addressed by row and column from 0, the first fixedRows() rows and
// fixedCols() columns are grey captions that cannot be selected, colours and
// bold marks are per cell, widths and heights are in twips. No cell is
// editable; windows react to the signals. Use setRows()/setCols() rather than
// setRowCount()/setColumnCount() so new cells get the right look.
// The fixed columns stay at the left edge when the grid scrolls sideways; the other
// columns pass under them a whole column at a time, so the first one beside them always
// shows whole. The fixed rows stay at the top when the grid scrolls down, and rows scroll a
// whole row at a time: while the grid's own scroll bar can move them, only whole rows show,
// under the fixed ones and at the bottom. Tab moves the focus on to the next control instead
// of walking the cells.
class Grid : public QTableWidget
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    int rows() const { return rowCount(); }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    // The first column past the fixed ones that shows whole at their right: setting it scrolls
    // the grid sideways (no further than its last column allows).
    int leftCol() const;
    void setLeftCol(int col);

    // The current cell (currentRow() and currentColumn() read it).
    void setCurrentRow(int row);
    void setCurrentCol(int col);

    // Out-of-range cells read as empty and ignore writes.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // Empties every cell's text, keeping colours and marks.
    void clearTexts();

    // A check box in the cell, which the user ticks with the mouse or the space bar.
    void setCellCheckable(int row, int col, bool checked = false);
    bool cellChecked(int row, int col) const;
    void setCellChecked(int row, int col, bool checked);

    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    QFont cellFont(int row, int col) const;
    void setCellFont(int row, int col, const QFont &font);
    Qt::Alignment cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    // Every cell of the column, also those of rows added later.
    void setColAlignment(int col, Qt::Alignment alignment);

    // Twips; a width of 0 hides the column. Reads give back what was set.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeightTwips(int row) const;
    void setRowHeightTwips(int row, int twips);
    // Height given to rows that have none of their own.
    void setDefaultRowHeightTwips(int twips);
    // The same height set from the grid's font, as a new grid has it from the window's: a
    // window that gives the grid a font of its own calls it once the font is set.
    void fitRowsToFont();
    // The height that shows `rows` whole rows of the default height, the frame included.
    int heightForRows(int rows) const;

    // Appends a row after the last one, its cells from a text split at tab characters (cells
    // past the last column are dropped).
    void addItem(const QString &text);
    // A row whose equal neighbouring texts show as one cell, kept so as its texts change.
    void setMergeRow(int row, bool merge);
    bool mergeRow(int row) const { return m_mergeRows.contains(row); }
    // Sorts the rows below the fixed rows ascending by the numeric value (the text's leading
    // number, 0 when it has none) of the adjacent key columns firstKey to lastKey, the first
    // key first. Rows with equal keys keep their order; row heights stay with their positions.
    void sortNumeric(int firstKey, int lastKey);

    // The colours cells take when nothing else was set.
    QColor foreColor() const { return m_foreColor; }
    QColor backColor() const { return m_backColor; }
    QColor fixedBackColor() const { return m_fixedBackColor; }

    // Where cells are seen and hit, the fixed columns held at the left edge.
    QModelIndex indexAt(const QPoint &point) const override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // A mouse button pressed over the cell (row, col), or -1, -1 outside the
    // cells. Only the left button moves the current cell; it has moved when
    // the signal comes.
    void mousePressed(int row, int col, Qt::MouseButton button);
    // A key pressed while the grid has the focus, before the grid moves the
    // current cell with it; keyTyped follows with the text when the key types one: a printable
    // character with no Ctrl or Alt, or Backspace and Delete. Tab, Enter, Escape and the like
    // type nothing.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void keyTyped(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A committed text is typed into the cells as its keys, for the window that governs them
    // (see gridtyping.h).
    void inputMethodEvent(QInputMethodEvent *event) override;
    // The paging keys move a page of the rows in view, and Up, PageUp and Ctrl+Home stop at the
    // first row below the fixed ones, which the rows scroll under.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // Typed keys belong to the cell the player chose: the table's jump to the row whose text
    // starts with them is never wanted.
    void keyboardSearch(const QString &search) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    // Sideways offsets at which a column starts right at the fixed columns' edge, in order.
    std::vector<int> columnStops() const;
    // The scroll bar's action (an arrow, the wheel, a drag) moved on to such an offset.
    void snapSideways(int action);
    // Pixel widths of the columns from their twips.
    void layOutColumns();
    // The width of the visible fixed columns, and of the strip they are drawn in over the
    // scrolled cells (0 while the grid is not scrolled sideways).
    int fixedColsWidth() const;
    int frozenWidth() const;
    void paintFrozenColumns();
    void paintFrozenRows();
    // One cell as the table view draws it, at `rect`: the row panel, the delegate, the lines.
    void paintCell(QPainter &painter, const QStyleOptionViewItem &base, const QModelIndex &index,
                   const QRect &rect);
    // The height of the visible fixed rows; where the first scrolled row shows whole below them
    // (0 while the grid is not scrolled down); where the last row that shows whole ends.
    int fixedRowsHeight() const;
    int frozenBottom() const;
    int wholeRowsBottom() const;
    // How many rows below the fixed ones show whole now, one at least.
    int pageRows() const;
    // The row `count` shown rows after `row` (before it when negative), kept between the first
    // row below the fixed ones and the last.
    int rowsFrom(int row, int count) const;
    bool inRange(int row, int col) const;
    QTableWidgetItem *cell(int row, int col);
    void styleNewCell(QTableWidgetItem *item, int row, int col) const;
    void restyleFixedArea(int fromRow, int toRow);
    void applyFixedState(int row, int col);
    // Widths, heights and column alignments live in the (hidden) header
    // items, so they follow inserted and removed rows and columns.
    QTableWidgetItem *colHeader(int col);
    QTableWidgetItem *rowHeader(int row);
    Qt::Alignment colAlignment(int col) const;
    void updateMerge(int row);

    QList<int> m_mergeRows;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QColor m_foreColor;
    QColor m_backColor;
    QColor m_fixedBackColor;
};
