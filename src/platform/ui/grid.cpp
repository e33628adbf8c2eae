/*
 * Builds a grid on QTableWidget with sizes in twips and leading rows and columns that stay in
 * place while the rest scrolls. The fixed cells are ordinary table cells: the base view scrolls
 * and paints them, paintEvent then draws them again on top, and indexAt and visualRect shift
 * coordinates to match that picture. Cells are made on demand with the grid's colours, and the
 * twips and column alignments live in the items of the two hidden headers. With fixed columns the
 * view scrolls sideways by pixels, and snapSideways, scrollTo and updateGeometries bring it to the
 * offsets columnStops lists.
 */
#include "platform/ui/grid.h"

#include "platform/number.h"
#include "platform/ui/gridtyping.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace {

constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// Both roles are stored on header items: twips for a column's width or a row's height, the
// alignment for columns. Qt leaves the roles from UserRole up to the application.
constexpr int kTwipsRole = Qt::UserRole;
constexpr int kAlignmentRole = Qt::UserRole + 1;

// The leading number of a text: blanks skipped, an optional sign, digits and decimals after a
// "."; 0 when there is none.
double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    while (i < text.size() && isAsciiDigit(text.at(i)))
        ++i;
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && isAsciiDigit(text.at(i)))
            ++i;
    }
    bool ok = false;
    const double value = QStringView(text).mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

int storedTwips(const QTableWidgetItem *header)
{
    // -1 means that no size was ever stored, which callers must tell apart from 0, the size of a
    // hidden column or row.
    if (!header)
        return -1;
    const QVariant v = header->data(kTwipsRole);
    return v.isValid() ? v.toInt() : -1;
}

// Cells keep one pixel of room on either side of their text, as the classic flex grid does:
// the column widths of the layouts leave no more, where Qt's own views keep three.
class GridStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // Qt's item drawing adds one pixel to this metric on either side of the text, so 0 here
        // leaves exactly that one pixel.
        if (metric == PM_FocusFrameHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    // setStyle does not take ownership of the style; making the grid its parent ties the style's
    // life to the grid's.
    auto *style = new GridStyle;
    style->setParent(this);
    setStyle(style);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // Without this, Qt would raise a narrow column or row to the header's own minimum size.
        // The fixed resize mode leaves sizes to the code, not to the user's mouse.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    fitRowsToFont();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Tab moves the focus on to the next control instead of stepping through the cells.
    setTabKeyNavigation(false);
    m_foreColor = palette().color(QPalette::Text);
    m_backColor = palette().color(QPalette::Base);
    m_fixedBackColor = palette().color(QPalette::Button);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Qt emits actionTriggered after the slider position has moved but before the value follows,
    // which gives snapSideways the chance to change where the view will land.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &Grid::snapSideways);
}

void Grid::setRows(int rows)
{
    const int old = rowCount();
    rows = std::max(rows, 0);
    setRowCount(rows);
    // New cells in the fixed area are made at once, as a missing cell would not show the fixed
    // background. The others stay null until something is written to them.
    for (int r = old; r < rows; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (isFixed(r, c))
                cell(r, c);
        }
    }
}

void Grid::setCols(int cols)
{
    const int old = columnCount();
    cols = std::max(cols, 0);
    setColumnCount(cols);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = old; c < cols; ++c) {
            if (isFixed(r, c))
                cell(r, c);
        }
    }
    // Spans depend on which neighbouring columns hold equal texts, so a change in the number of
    // columns calls for working them out again.
    for (int row : std::as_const(m_mergeRows))
        updateMerge(row);
}

void Grid::setFixedRows(int rows)
{
    const int old = m_fixedRows;
    m_fixedRows = std::max(rows, 0);
    // Only the rows between the two counts change their state: going from 1 to 3, or from 3 to 1,
    // restyles rows 1 and 2.
    restyleFixedArea(std::min(old, m_fixedRows), std::max(old, m_fixedRows));
}

void Grid::setFixedCols(int cols)
{
    const int old = m_fixedCols;
    m_fixedCols = std::max(cols, 0);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = std::min(old, m_fixedCols);
             c < std::min(std::max(old, m_fixedCols), columnCount()); ++c)
            applyFixedState(r, c);
    }
    // The view scrolls by pixels and the stops keep to whole columns: Qt's own whole-column
    // scrolling would put the first scrolled column at the left edge, under the fixed ones.
    setHorizontalScrollMode(m_fixedCols > 0 ? QAbstractItemView::ScrollPerPixel
                                            : QAbstractItemView::ScrollPerItem);
    // The scroll range ends at a stop from columnStops, which counts from the first column that is
    // not fixed, so the range must be worked out again.
    updateGeometries();
    viewport()->update();
}

void Grid::restyleFixedArea(int fromRow, int toRow)
{
    for (int r = fromRow; r < std::min(toRow, rowCount()); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            applyFixedState(r, c);
    }
}

void Grid::applyFixedState(int row, int col)
{
    // Missing cells are created here. The background and the flags are replaced, so a cell's own
    // colour or check box must be set after the fixed rows and columns, not before.
    QTableWidgetItem *item = cell(row, col);
    const bool fixed = isFixed(row, col);
    item->setBackground(fixed ? m_fixedBackColor : m_backColor);
    item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void Grid::setCurrentRow(int row)
{
    // With no current cell, currentColumn() is -1, which would name no cell; column 0 is taken
    // instead.
    setCurrentCell(row, std::max(currentColumn(), 0));
}

void Grid::setCurrentCol(int col)
{
    setCurrentCell(std::max(currentRow(), 0), col);
}

QTableWidgetItem *Grid::colHeader(int col)
{
    // The header is hidden but its items still serve as storage, made when first needed and owned
    // by the table.
    if (!horizontalHeaderItem(col))
        setHorizontalHeaderItem(col, new QTableWidgetItem);
    return horizontalHeaderItem(col);
}

QTableWidgetItem *Grid::rowHeader(int row)
{
    if (!verticalHeaderItem(row))
        setVerticalHeaderItem(row, new QTableWidgetItem);
    return verticalHeaderItem(row);
}

Qt::Alignment Grid::colAlignment(int col) const
{
    const QTableWidgetItem *header = horizontalHeaderItem(col);
    const QVariant v = header ? header->data(kAlignmentRole) : QVariant();
    // A column with no stored alignment, or with no header item at all, falls back to left and
    // vertically centred.
    return v.isValid() ? Qt::Alignment(v.toInt()) : kDefaultAlignment;
}

bool Grid::inRange(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
}

void Grid::styleNewCell(QTableWidgetItem *item, int row, int col) const
{
    const bool fixed = isFixed(row, col);
    // A fixed cell stays enabled, so it is not drawn greyed out, but it cannot be selected.
    item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setForeground(m_foreColor);
    item->setBackground(fixed ? m_fixedBackColor : m_backColor);
    item->setTextAlignment(colAlignment(col));
}

QTableWidgetItem *Grid::cell(int row, int col)
{
    // Row and column must be in range; the callers check this. The new item is styled before it
    // goes into the table, which then owns it, so the pointer must not be deleted by whoever asked
    // for it.
    QTableWidgetItem *existing = item(row, col);
    if (existing)
        return existing;
    auto *created = new QTableWidgetItem;
    styleNewCell(created, row, col);
    setItem(row, col, created);
    return created;
}

QString Grid::text(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void Grid::setText(int row, int col, const QString &text)
{
    if (!inRange(row, col))
        return;
    cell(row, col)->setText(text);
    // Spans follow the texts, so a new text in a merged row may join or part neighbouring cells.
    if (m_mergeRows.contains(row))
        updateMerge(row);
}

void Grid::clearTexts()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // Only the texts go: colours, fonts, check boxes and spans stay, and cells not yet
            // made are not created.
            if (QTableWidgetItem *it = item(r, c))
                it->setText(QString());
        }
    }
}

void Grid::setCellCheckable(int row, int col, bool checked)
{
    if (!inRange(row, col))
        return;
    QTableWidgetItem *it = cell(row, col);
    // The flag lets the user toggle the box; the check state set next is what makes the view draw
    // one. The other flags are kept, so a fixed cell stays fixed.
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool Grid::cellChecked(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && (it->flags() & Qt::ItemIsUserCheckable) && it->checkState() == Qt::Checked;
}

void Grid::setCellChecked(int row, int col, bool checked)
{
    // Unlike setCellCheckable, this neither creates a cell nor turns a plain one into a check box;
    // such calls do nothing.
    QTableWidgetItem *it = inRange(row, col) ? item(row, col) : nullptr;
    if (it && (it->flags() & Qt::ItemIsUserCheckable))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QColor Grid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->foreground().color() : m_foreColor;
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    if (inRange(row, col))
        cell(row, col)->setForeground(color);
}

QColor Grid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    if (it)
        return it->background().color();
    // A cell not made yet reports the colour that styleNewCell would give it.
    return isFixed(row, col) ? m_fixedBackColor : m_backColor;
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    if (inRange(row, col))
        cell(row, col)->setBackground(color);
}

QFont Grid::cellFont(int row, int col) const
{
    // A cell without a font of its own is drawn in the grid's.
    const QTableWidgetItem *it = item(row, col);
    return it && it->data(Qt::FontRole).isValid() ? it->font() : font();
}

void Grid::setCellFont(int row, int col, const QFont &font)
{
    if (inRange(row, col))
        cell(row, col)->setFont(font);
}

bool Grid::cellBold(int row, int col) const
{
    return cellFont(row, col).bold();
}

void Grid::setCellBold(int row, int col, bool bold)
{
    if (!inRange(row, col))
        return;
    // Starting from the font the cell is drawn in now keeps its family and size and changes the
    // weight alone.
    QFont f = cellFont(row, col);
    f.setBold(bold);
    cell(row, col)->setFont(f);
}

Qt::Alignment Grid::cellAlignment(int row, int col) const
{
    if (const QTableWidgetItem *it = item(row, col))
        return Qt::Alignment(it->textAlignment());
    return colAlignment(col);
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (inRange(row, col))
        cell(row, col)->setTextAlignment(alignment);
}

void Grid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    // The header keeps the alignment for cells made later, which styleNewCell reads. Existing
    // cells are overwritten, also those given their own by setCellAlignment.
    colHeader(col)->setData(kAlignmentRole, int(alignment));
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem *it = item(r, col))
            it->setTextAlignment(alignment);
    }
}

int Grid::colWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    // The stored twips come back exactly as they were set, whatever layOutColumns did to the
    // pixels by rounding or narrowing. A column without them is measured on screen.
    const int twips = storedTwips(horizontalHeaderItem(col));
    return twips >= 0 ? twips : pixelsToTwips(columnWidth(col));
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    twips = std::max(twips, 0);
    // Stored before layOutColumns runs, since that method reads the widths from the headers. A
    // width of 0, or a negative one raised to 0, hides the column; a later positive width shows it
    // again.
    colHeader(col)->setData(kTwipsRole, twips);
    setColumnHidden(col, twips == 0);
    layOutColumns();
}

void Grid::layOutColumns()
{
    // Each column ends where the running sum of the widths so far ends, so the rounding of one
    // column is made up by the next and the columns together are as wide as their twips.
    std::vector<int> widths(size_t(columnCount()), -1);
    // Entries left at -1 belong to columns that are hidden or have no twips stored. The visible
    // ones among them count in the total, but their widths are not touched below.
    int total = 0;
    int sumTwips = 0;
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int twips = storedTwips(horizontalHeaderItem(c));
        if (twips < 0) {
            total += columnWidth(c);
            continue;
        }
        // If 15 twips made a pixel, rounded to the nearest, three columns of 110 twips would end
        // at 7, 15 and 22 and be 7, 8 and 7 wide; rounded one by one they would add up to 21. A
        // visible column keeps at least one pixel.
        widths[size_t(c)] = std::max(twipsToPixels(sumTwips + twips) - twipsToPixels(sumTwips), 1);
        sumTwips += twips;
        total += widths[size_t(c)];
    }
    // The classic layouts give their columns the grid's whole width, its border and vertical
    // scroll bar included; here both are drawn inside that width, so columns that fit the grid
    // are narrowed to fit its view, the widest giving up the pixels.
    const int view = viewport()->width();
    int excess = total - view;
    // In a grid 200 pixels wide with a view of 181, columns adding up to 198 give up 17 pixels.
    // Columns adding up to 240 do not fit the grid at all, so they keep their widths and scroll.
    if (excess > 0 && total <= width()) {
        // The pixels go one at a time from whichever column is widest at that moment, so equal
        // columns share the loss: 50 and 50 with an excess of 3 become 48 and 49. It stops when no
        // sized column is wider than one pixel.
        while (excess-- > 0) {
            const auto widest = std::max_element(widths.begin(), widths.end());
            if (*widest <= 1)
                break;
            --*widest;
        }
    }
    // Setting only the widths that differ lets this come to rest should a new width resize the
    // view and so call this method again.
    for (int c = 0; c < columnCount(); ++c) {
        if (widths[size_t(c)] > 0 && columnWidth(c) != widths[size_t(c)])
            setColumnWidth(c, widths[size_t(c)]);
    }
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    layOutColumns();
}

bool Grid::viewportEvent(QEvent *event)
{
    const bool handled = QTableWidget::viewportEvent(event);
    // The view narrows as the vertical scroll bar comes with more rows.
    if (event->type() == QEvent::Resize)
        layOutColumns();
    return handled;
}

int Grid::rowHeightTwips(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    const int twips = storedTwips(verticalHeaderItem(row));
    return twips >= 0 ? twips : pixelsToTwips(rowHeight(row));
}

void Grid::setRowHeightTwips(int row, int twips)
{
    if (row < 0 || row >= rowCount())
        return;
    twips = std::max(twips, 0);
    // Heights are rounded row by row, without the running sum used for columns. Zero hides the
    // row, and a height above zero gives at least one pixel.
    rowHeader(row)->setData(kTwipsRole, twips);
    setRowHidden(row, twips == 0);
    if (twips > 0)
        setRowHeight(row, std::max(twipsToPixels(twips), 1));
}

void Grid::setDefaultRowHeightTwips(int twips)
{
    verticalHeader()->setDefaultSectionSize(std::max(twipsToPixels(twips), 1));
}

void Grid::fitRowsToFont()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

int Grid::heightForRows(int rows) const
{
    // Counts the rows at the default height, plus the frame above and below: five rows of 17
    // pixels in a frame of 1 need 87. Rows given a height of their own are not considered.
    return rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

void Grid::addItem(const QString &text)
{
    const int row = rowCount();
    setRows(row + 1);
    // The row must exist before setText, which ignores cells out of range. Texts beyond the last
    // column are dropped: "a", "b" and "c" parted by tabs fill two columns with "a" and "b".
    const QStringList cells = text.split(u'\t');
    for (int c = 0; c < std::min(int(cells.size()), columnCount()); ++c)
        setText(row, c, cells.at(c));
}

void Grid::setMergeRow(int row, bool merge)
{
    if (merge && !m_mergeRows.contains(row))
        m_mergeRows.append(row);
    else if (!merge)
        m_mergeRows.removeAll(row);
    // Also needed when merging is switched off, because updateMerge clears the row's old spans
    // before it looks whether the row still merges.
    updateMerge(row);
}

void Grid::updateMerge(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Old spans are undone from left to right, so each is met at its first cell, where a span of 1
    // by 1 removes it. The test spares cells without a span, for which Qt would print a warning.
    for (int c = 0; c < columnCount(); ++c) {
        if (columnSpan(row, c) > 1)
            setSpan(row, c, 1, 1);
    }
    if (!m_mergeRows.contains(row))
        return;
    int c = 0;
    while (c < columnCount()) {
        // Empty texts do not merge: A, A, blank, blank, B, B gives one span over columns 0 and 1
        // and one over columns 4 and 5, with the blanks left apart.
        const QString t = text(row, c);
        int end = c + 1;
        while (!t.isEmpty() && end < columnCount() && text(row, end) == t)
            ++end;
        if (end - c > 1)
            setSpan(row, c, 1, end - c);
        c = end;
    }
}

void Grid::sortNumeric(int firstKey, int lastKey)
{
    // Sorts the rows below the fixed ones in ascending order. Whole items move, so colours, fonts
    // and check states go with their texts, while row heights and merge settings stay at their row
    // number. An invalid key range leaves the grid as it is.
    const int first = m_fixedRows;
    const int count = rowCount() - first;
    if (count < 2 || firstKey < 0 || lastKey >= columnCount() || firstKey > lastKey)
        return;
    struct Row
    {
        std::vector<double> keys;
        QList<QTableWidgetItem *> items;
    };
    std::vector<Row> sorted(count);
    // The keys are read while the items are still in the table, since text() would find nothing
    // once they are taken out.
    for (int r = 0; r < count; ++r) {
        for (int k = firstKey; k <= lastKey; ++k)
            sorted[r].keys.push_back(leadingNumber(text(first + r, k)));
    }
    std::vector<int> order(count);
    for (int r = 0; r < count; ++r)
        order[r] = r;
    // Keys compare from the first column on, so (2, 5) comes before (2, 7) and both before (10,
    // 1). Rows with equal keys keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sorted[a].keys < sorted[b].keys; });
    // takeItem hands the items over without deleting them. Every row is emptied before any is
    // filled, because setItem deletes an item it replaces.
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columnCount(); ++c)
            sorted[r].items.append(takeItem(first + r, c));
    }
    for (int r = 0; r < count; ++r) {
        const Row &from = sorted[order[r]];
        for (int c = 0; c < columnCount(); ++c) {
            if (from.items.at(c))
                setItem(first + r, c, from.items.at(c));
        }
    }
}

int Grid::fixedColsWidth() const
{
    int width = 0;
    for (int c = 0; c < std::min(m_fixedCols, columnCount()); ++c) {
        if (!isColumnHidden(c))
            width += columnWidth(c);
    }
    return width;
}

int Grid::frozenWidth() const
{
    // At offset 0 the fixed columns already stand in their natural place, so nothing has to be
    // drawn over or shifted.
    return horizontalOffset() > 0 ? fixedColsWidth() : 0;
}

int Grid::leftCol() const
{
    // A column partly hidden under the fixed ones is passed over, so the answer is the first one
    // whose left edge shows; -1 when there is none.
    const int edge = frozenWidth();
    for (int c = m_fixedCols; c < columnCount(); ++c) {
        if (!isColumnHidden(c) && columnViewportPosition(c) >= edge)
            return c;
    }
    return -1;
}

void Grid::setLeftCol(int col)
{
    if (col < m_fixedCols || col >= columnCount())
        return;
    // The scroll range follows the columns only once the view has laid them out.
    executeDelayedItemsLayout();
    updateGeometries();
    // The section position counts from the left of the whole content. With one fixed column of 40
    // pixels and others of 60, column 3 begins at 160, and the value 120 puts it right beside the
    // fixed one.
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(col) - fixedColsWidth());
}

QModelIndex Grid::indexAt(const QPoint &point) const
{
    QPoint at = point;
    // The base view knows only the scrolled positions, so a point over the frozen area is moved
    // back to where the base has that cell: at an offset of 120, x = 10 becomes -110. A point in
    // the corner is shifted both ways.
    if (at.y() >= 0 && at.y() < frozenBottom()) {
        if (at.y() >= fixedRowsHeight())
            return {}; // the strip that hides a row cut under the fixed ones
        at.ry() -= verticalOffset();
    }
    if (at.x() >= 0 && at.x() < frozenWidth())
        at.rx() -= horizontalOffset();
    return QTableWidget::indexAt(at);
}

QRect Grid::visualRect(const QModelIndex &index) const
{
    // The counterpart of indexAt: a fixed cell's scrolled rectangle is moved to where the cell is
    // painted. The two must shift under the same conditions, or clicks and drawing would disagree.
    QRect rect = QTableWidget::visualRect(index);
    if (!index.isValid())
        return rect;
    if (index.column() < m_fixedCols && frozenWidth() > 0)
        rect.translate(horizontalOffset(), 0);
    if (index.row() < m_fixedRows && frozenBottom() > 0)
        rect.translate(0, verticalOffset());
    return rect;
}

void Grid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QScrollBar *sideways = horizontalScrollBar();
    QScrollBar *upDown = verticalScrollBar();
    // The base call may scroll even for a fixed cell, whose scrolled position can lie outside the
    // view, so both values are kept to be put back.
    const int keptSideways = sideways->value();
    const int keptUpDown = upDown->value();
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // A fixed cell is always in view the way it is fixed. Qt brings a row above the view to
    // the top edge, which the fixed rows cover: back up until it shows whole below them.
    if (index.row() < m_fixedRows) {
        upDown->setValue(keptUpDown);
    } else {
        // The cover is measured again after each move, because frozenBottom depends on which row
        // lies at the edge. The loop ends at the start of the range at the latest.
        while (upDown->value() > upDown->minimum()) {
            const int covered = frozenBottom() - QTableWidget::visualRect(index).top();
            if (covered <= 0)
                break;
            upDown->setValue(verticalScrollMode() == ScrollPerPixel ? upDown->value() - covered
                                                                    : upDown->value() - 1);
        }
    }
    if (index.column() < m_fixedCols) {
        sideways->setValue(keptSideways);
        return;
    }
    // Qt brings the cell to the left edge, which the fixed columns cover.
    while (sideways->value() > sideways->minimum()) {
        const int covered = frozenWidth() - QTableWidget::visualRect(index).left();
        if (covered <= 0)
            break;
        // In pixel mode the whole shortfall is made up in one move; otherwise a step of the bar is
        // one column.
        sideways->setValue(horizontalScrollMode() == ScrollPerPixel ? sideways->value() - covered
                                                                    : sideways->value() - 1);
    }
    // Or to the right edge, part of a column past a stop: on to the next stop, which keeps
    // the cell in view and its neighbour beside the fixed columns whole.
    if (horizontalScrollMode() == ScrollPerPixel) {
        const std::vector<int> stops = columnStops();
        // With stops 0, 60 and 140, a value of 75 moves on to 140, while 60 is already a stop and
        // stays.
        const auto next = std::lower_bound(stops.cbegin(), stops.cend(), sideways->value());
        if (next != stops.cend() && *next != sideways->value() && *next <= sideways->maximum())
            sideways->setValue(*next);
    }
}

std::vector<int> Grid::columnStops() const
{
    // Each stop is the offset at which a scrolled column begins right beside the fixed ones, the
    // last lying past the final column: widths 60, 80 and 50 give 0, 60, 140 and 190. Skipping
    // columns without width keeps the list strictly rising, as the binary searches over it need.
    std::vector<int> stops{0};
    int offset = 0;
    for (int c = m_fixedCols; c < columnCount(); ++c) {
        if (isColumnHidden(c) || columnWidth(c) <= 0)
            continue;
        offset += columnWidth(c);
        stops.push_back(offset);
    }
    return stops;
}

void Grid::snapSideways(int action)
{
    QScrollBar *sideways = horizontalScrollBar();
    if (horizontalScrollMode() != ScrollPerPixel || action == QAbstractSlider::SliderNoAction)
        return;
    const std::vector<int> stops = columnStops();
    // While the signal runs, value() is still where the view stands and sliderPosition() is where
    // the action wants to go.
    const int from = sideways->value();
    const int to = sideways->sliderPosition();
    // The stops either side of where the view is now.
    const auto after = std::upper_bound(stops.cbegin(), stops.cend(), from);
    // With stops 0, 60, 140 and 190, standing at 60 gives 140 as the next and 0 as the previous;
    // standing between stops at 75 gives 140 and 60.
    const int next = after != stops.cend() ? *after : stops.back();
    const auto atOrAfter = std::lower_bound(stops.cbegin(), stops.cend(), from);
    const int previous = atOrAfter != stops.cbegin() ? *(atOrAfter - 1) : 0;
    // The stops either side of where the action would take it.
    const auto past = std::upper_bound(stops.cbegin(), stops.cend(), to);
    // For a target of 100 these are 60 and 140. On or past the last stop both are the last one.
    const int below = past != stops.cbegin() ? *(past - 1) : 0;
    const int above = past != stops.cend() ? *past : stops.back();
    int stop = from;
    if (sideways->isSliderDown() || action == QAbstractSlider::SliderToMinimum ||
        action == QAbstractSlider::SliderToMaximum) {
        // With those stops, a drag to 110 goes to 140, while 100, equally far from both, goes to
        // the lower one.
        stop = to - below <= above - to ? below : above; // dragged: the nearest
    } else if (action == QAbstractSlider::SliderSingleStepAdd) {
        stop = next;
    } else if (action == QAbstractSlider::SliderSingleStepSub) {
        stop = previous;
    } else if (to > from) {
        // From 0, a page to 150 stops at 140; a short turn of the wheel to 20 has no stop within
        // reach and still goes on to 60.
        stop = std::max(below, next); // a page or the wheel: as far as it goes, one at least
    } else if (to < from) {
        // Leftwards the target is rounded up, so no column is skipped unseen: from 190 to 100
        // stops at 140. From 140 to 130 would round back to 140, so the previous stop, 60, is
        // taken.
        stop = std::min(to == below ? below : above, previous);
    }
    // The slider position is set, not the value: Qt takes the value from it once this slot
    // returns.
    sideways->setSliderPosition(std::clamp(stop, sideways->minimum(), sideways->maximum()));
}

void Grid::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (horizontalScrollMode() != ScrollPerPixel)
        return;
    // The last column is reached whole, with the grid's background past it if need be.
    QScrollBar *sideways = horizontalScrollBar();
    if (sideways->maximum() <= 0)
        return;
    const std::vector<int> stops = columnStops();
    // With stops 0, 60, 140 and 190, a maximum of 150 is raised to 190. Left at 150, the far end
    // of the range would lie between two stops.
    const auto last = std::lower_bound(stops.cbegin(), stops.cend(), sideways->maximum());
    if (last != stops.cend() && *last != sideways->maximum())
        sideways->setMaximum(*last);
    // A range that shrank for a moment (rows refilled, the vertical scroll bar gone and back)
    // pulled the view in between two stops: back out to the next one.
    if (sideways->isSliderDown())
        return;
    // Not reached while the slider is held, where moving the value would pull it from under the
    // user's pointer; snapSideways places it during a drag.
    const auto next = std::lower_bound(stops.cbegin(), stops.cend(), sideways->value());
    if (next != stops.cend() && *next != sideways->value() && *next <= sideways->maximum())
        sideways->setValue(*next);
}

void Grid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // The viewport was moved as one picture, the fixed columns and rows and the blank below
    // the whole rows with it.
    if ((dx != 0 && m_fixedCols > 0) || dy != 0)
        viewport()->update();
}

void Grid::paintEvent(QPaintEvent *event)
{
    // The order matters: the fixed rows' strip runs over the full width and draws the corner again
    // above the fixed columns, and the blank strip comes last to cover a cut bottom row in all of
    // them.
    QTableWidget::paintEvent(event);
    if (frozenWidth() > 0)
        paintFrozenColumns();
    if (frozenBottom() > 0)
        paintFrozenRows();
    const int bottom = wholeRowsBottom();
    if (bottom < viewport()->height()) {
        QPainter painter(viewport());
        painter.fillRect(QRect(0, bottom, viewport()->width(), viewport()->height() - bottom),
                         viewport()->palette().brush(QPalette::Base));
    }
}

int Grid::fixedRowsHeight() const
{
    int height = 0;
    for (int r = 0; r < std::min(m_fixedRows, rowCount()); ++r) {
        if (!isRowHidden(r))
            height += rowHeight(r);
    }
    return height;
}

int Grid::frozenBottom() const
{
    const int height = fixedRowsHeight();
    // Until the view has scrolled down, the fixed rows are where the base class painted them and
    // nothing is frozen.
    if (verticalOffset() <= 0 || height <= 0)
        return 0;
    // A row taller or shorter than the fixed ones would show cut at their edge: it is hidden too.
    const int row = rowAt(height);
    // Also true when rowAt finds no row there and returns -1.
    if (row < m_fixedRows)
        return height;
    // With fixed rows 20 pixels high, a row from 12 to 32 is cut at their edge: the result is 32,
    // and the strip from 20 to 32 stays blank.
    const int top = rowViewportPosition(row);
    return top == height ? height : top + rowHeight(row);
}

int Grid::wholeRowsBottom() const
{
    const int view = viewport()->height();
    // Only where the grid's own scroll bar brings the rest in; a grid without one shows what it
    // shows.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || verticalScrollBar()->maximum() <= 0)
        return view;
    // In a view 100 pixels high, a last row from 85 to 105 gives 85, and paintEvent blanks from
    // there down. Rows that end before the view does give -1 here and so the full height.
    const int row = rowAt(view - 1);
    if (row < m_fixedRows)
        return view;
    const int top = rowViewportPosition(row);
    // Never above frozenBottom, or the blank strip would cover the fixed rows.
    return top + rowHeight(row) <= view ? view : std::max(top, frozenBottom());
}

// The fixed cells drawn again at the left edge over the scrolled ones, as the table view draws
// its cells: the row panel, the delegate and the grid lines.
void Grid::paintFrozenColumns()
{
    const int width = frozenWidth();
    const int offset = horizontalOffset();
    const QHeaderView *rowsHeader = verticalHeader();
    // Ends with the last row, so the empty area below the rows is not painted over.
    const int bottom = std::min(viewport()->height(), rowsHeader->length() - rowsHeader->offset());
    QPainter painter(viewport());
    painter.setClipRect(QRect(0, 0, width, bottom), Qt::IntersectClip);
    painter.fillRect(QRect(0, 0, width, bottom), viewport()->palette().brush(QPalette::Base));

    QStyleOptionViewItem option;
    initViewItemOption(&option);

    const int first = std::max(rowsHeader->visualIndexAt(0), 0);
    int last = rowsHeader->visualIndexAt(viewport()->height());
    // visualIndexAt gives -1 when the rows end above the bottom of the view; the final row is the
    // last to draw then. In a grid without rows this leaves -1 and the loop does not run.
    if (last < 0)
        last = rowCount() - 1;
    for (int visual = first; visual <= last; ++visual) {
        const int row = rowsHeader->logicalIndex(visual);
        if (isRowHidden(row))
            continue;
        for (int col = 0; col < std::min(m_fixedCols, columnCount()); ++col) {
            if (isColumnHidden(col))
                continue;
            const QModelIndex index = model()->index(row, col);
            // Starts from the base class's scrolled rectangle, because this class's visualRect has
            // already added the offset and it would count twice.
            const QRect rect = QTableWidget::visualRect(index).translated(offset, 0);
            // A cell that a span from another cell covers is drawn with that cell.
            if (rect.topLeft() !=
                QPoint(columnViewportPosition(col) + offset, rowViewportPosition(row)))
                continue;
            paintCell(painter, option, index, rect);
        }
    }
}

// The fixed rows drawn again at the top over the rows scrolled under them, the fixed columns'
// part of them last, over the columns scrolled sideways under those.
void Grid::paintFrozenRows()
{
    const int bottom = frozenBottom();
    const int offset = verticalOffset();
    // Zero while the view is not scrolled sideways, so the fixed part is then drawn at its natural
    // place.
    const int sideways = frozenWidth() > 0 ? horizontalOffset() : 0;
    QPainter painter(viewport());
    painter.setClipRect(QRect(0, 0, viewport()->width(), bottom), Qt::IntersectClip);
    painter.fillRect(QRect(0, 0, viewport()->width(), bottom),
                     viewport()->palette().brush(QPalette::Base));
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (const bool fixedPart : {false, true}) {
        for (int row = 0; row < std::min(m_fixedRows, rowCount()); ++row) {
            if (isRowHidden(row))
                continue;
            for (int col = 0; col < columnCount(); ++col) {
                // Each column is drawn in just one of the two passes, so a scrolled cell reaching
                // under the fixed columns is covered by the second.
                if (isColumnHidden(col) || (col < m_fixedCols) != fixedPart)
                    continue;
                const QModelIndex index = model()->index(row, col);
                const int shift = fixedPart ? sideways : 0;
                const QRect rect = QTableWidget::visualRect(index).translated(shift, offset);
                // A cell that a span from another cell covers is drawn with that cell.
                if (rect.topLeft() !=
                    QPoint(columnViewportPosition(col) + shift, rowViewportPosition(row) + offset))
                    continue;
                if (rect.right() < 0 || rect.left() >= viewport()->width())
                    continue;
                paintCell(painter, option, index, rect);
            }
        }
    }
}

void Grid::paintCell(QPainter &painter, const QStyleOptionViewItem &base, const QModelIndex &index,
                     const QRect &rect)
{
    // Works on a copy, so the selected, disabled or focused state of one cell does not carry over
    // to the next.
    QStyleOptionViewItem cellOption = base;
    cellOption.rect = rect;
    if (selectionModel()->isSelected(index))
        cellOption.state |= QStyle::State_Selected;
    // The option starts enabled or not as the grid itself is; an item's flags can take that state
    // away but not give it to a disabled grid.
    if (cellOption.state & QStyle::State_Enabled) {
        const bool enabled = index.flags() & Qt::ItemIsEnabled;
        if (!enabled)
            cellOption.state &= ~QStyle::State_Enabled;
        cellOption.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
    }
    if ((hasFocus() || viewport()->hasFocus()) && index == currentIndex())
        cellOption.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cellOption, &painter, this);
    itemDelegateForIndex(index)->paint(&painter, cellOption, index);
    if (showGrid()) {
        const QColor gridColor = QColor::fromRgba(
            QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &cellOption, this)));
        painter.setPen(QPen(gridColor, 1, gridStyle()));
        // While grid lines show, the base visualRect leaves one pixel for them at the right and
        // bottom: a column 60 wide at x = 0 has a rectangle of 59, so its line falls on x = 59.
        const int right = rect.x() + rect.width();
        const int below = rect.y() + rect.height();
        painter.drawLine(right, rect.top(), right, below);
        painter.drawLine(rect.left(), below, right, below);
    }
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    // This class's indexAt is used, so a press on a frozen cell names that cell and not the one
    // scrolled beneath it. Presses outside the cells report -1 for both.
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = index.isValid() ? index.row() : -1;
    const int col = index.isValid() ? index.column() : -1;
    // Other buttons do not reach the base class, so they leave the current cell and the selection
    // alone. The signal follows the base handling, so its receivers already see the new current
    // cell.
    if (event->button() == Qt::LeftButton)
        QTableWidget::mousePressEvent(event);
    else
        event->accept();
    emit mousePressed(row, col, event->button());
}

// Left empty to switch off Qt's jump to a cell whose text begins with the typed letters.
void Grid::keyboardSearch(const QString &) {}

void Grid::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    // Only committed text is passed on; text still being composed has an empty commit string.
    typeIntoGrid(*this, event->commitString());
}

int Grid::pageRows() const
{
    // Counts the rows shown whole between the fixed rows and the cut one at the bottom: a view of
    // 200 pixels with 20 fixed and rows of 20 holds 9. At least 1 is returned, so a page key can
    // still move in a very low grid.
    const int top = std::max(fixedRowsHeight(), frozenBottom());
    const int bottom = wholeRowsBottom();
    int count = 0;
    for (int row = std::max(rowAt(top), m_fixedRows); row >= 0 && row < rowCount(); ++row) {
        if (isRowHidden(row))
            continue;
        const int y = rowViewportPosition(row);
        if (y + rowHeight(row) > bottom)
            break;
        if (y >= top)
            ++count;
    }
    return std::max(count, 1);
}

int Grid::rowsFrom(int row, int count) const
{
    // A negative count goes upwards. Hidden rows are passed without being counted: three rows from
    // 5 with row 7 hidden end at 9. At either end of the scrolled rows it stops at the last row
    // reached.
    const int step = count < 0 ? -1 : 1;
    int reached = row;
    for (int r = row + step; count != 0 && r >= m_fixedRows && r < rowCount(); r += step) {
        if (isRowHidden(r))
            continue;
        reached = r;
        count -= step;
    }
    return reached;
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The base class works out the move and its column is kept; only the row is corrected below.
    const QModelIndex moved = QTableWidget::moveCursor(action, modifiers);
    const QModelIndex current = currentIndex();
    int first = m_fixedRows;
    while (first < rowCount() && isRowHidden(first))
        ++first;
    // With no visible row below the headings there is nowhere to send the cell, so the base
    // class's answer stands.
    if (first >= rowCount() || !moved.isValid())
        return moved;
    // From a fixed row (where the focus or a click put the cell) the keys go on below it.
    const int from = current.isValid() ? std::max(current.row(), first - 1) : first - 1;
    // Ctrl+Home goes to the first row below the headings, whereas Home alone keeps its row.
    const bool control = modifiers & Qt::ControlModifier;
    int row = moved.row();
    switch (action) {
    case MovePageDown:
        row = rowsFrom(from, pageRows());
        break;
    case MovePageUp:
        // From a heading, or with no current cell, there is nothing above to page to, so it goes
        // to the first row below the headings.
        row = from < first ? first : rowsFrom(from, -pageRows());
        break;
    case MoveHome:
        if (control)
            row = first;
        break;
    case MoveUp:
        if (current.isValid() && current.row() >= first && row < first)
            row = current.row();
        break;
    default:
        break;
    }
    // A fixed row is a heading: no key lands on one, also from another heading clicked.
    return model()->index(std::max(row, first), moved.column());
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    // Sent before the base class handles the key, so receivers still see the cell the key was
    // pressed on.
    emit keyPressed(event->key(), event->modifiers());
    const QString text = event->text();
    const bool erasing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    // Backspace and Delete produce control characters that are not printable, hence their own
    // test. Shortcuts with Ctrl, Alt or Meta do not count as typing.
    const bool controlOrAlt =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!text.isEmpty() && !controlOrAlt && (text.at(0).isPrint() || erasing))
        emit keyTyped(text);
    QTableWidget::keyPressEvent(event);
}
