/*
 * Builds a report as pages of texts and table slices, all in twips, and paints any page later. A
 * table is first held open, edited through setTableCell(), then placed, which packs its texts and
 * cuts it into one slice per page. Fonts, column formats and property ranges are stored once and
 * referred to by index. A page keeps only where its texts and slices begin, so items must be added
 * in page order. Painting replays a table's ranges over its defaults, with the same row heights
 * that placing used.
 */
#include "platform/ui/reportdocument.h"

#include "platform/error.h"
#include "platform/ui/twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// Stands for a background that is not painted. A caller's -1 turns into this value too.
constexpr quint32 kNoColor = 0xFFFFFFFFu;
constexpr quint32 kDefaultShade = 0xE0E0E0u;
constexpr int kCellPadding = 40;
// Width of the inner grid lines and of the lines set on cells.
constexpr int kThinLine = 10;
// Column numbers and spans are kept in one byte, hence the limit.
constexpr int kMaxCells = 255;

quint32 toColor(const QVariant &value)
{
    // Goes through 64 bits so negative and large unsigned inputs keep their low 32 bits: -1
    // becomes 0xFFFFFFFF.
    return quint32(value.toLongLong());
}

int toInt(const QVariant &value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? int(std::lround(d)) : 0;
}

// Writes the length, then the UTF-8 bytes. Lengths below 128 take one byte; longer ones take two,
// the first marked by its top bit, so 300 is stored as 0x81 0x2C. Fifteen bits remain for the
// length, which holds a text to 32767 bytes.
void appendPacked(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8().left(0x7FFF);
    const int n = int(utf8.size());
    if (n < 0x80) {
        out.append(char(n));
    } else {
        out.append(char(0x80 | (n >> 8)));
        out.append(char(n & 0xFF));
    }
    out.append(utf8);
}

// Reads the packed text at pos and moves pos past it.
QString takePacked(const QByteArray &in, qsizetype &pos)
{
    // 0x81 0x2C gives 1 * 256 + 44 = 300. pos must stand at the start of a packed text.
    int n = quint8(in[pos++]);
    if (n & 0x80)
        n = ((n & 0x7F) << 8) | quint8(in[pos++]);
    const QString text = n ? QString::fromUtf8(in.constData() + pos, n) : QString();
    pos += n;
    return text;
}

void skipPacked(const QByteArray &in, qsizetype &pos)
{
    int n = quint8(in[pos++]);
    if (n & 0x80)
        n = ((n & 0x7F) << 8) | quint8(in[pos++]);
    pos += n;
}

QString cellValueText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', -1).replace('.', ',');
    return value.toString();
}

} // namespace

ReportDocument::ReportDocument()
{
    m_names << QStringLiteral("Arial");
    m_headerFont.sizeTwips = 180;
}

ReportDocument::~ReportDocument() = default;

QString ReportDocument::resolveFamily(const QString &name)
{
    // Liberation families have the same character widths as the fonts they stand in for, so line
    // lengths hold. Names match without regard to case or outer blanks, and others pass unchanged.
    static const QHash<QString, QString> families = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    return families.value(name.trimmed().toLower(), name);
}

// ---- set-up and fonts ------------------------------------------------------

void ReportDocument::startDoc()
{
    // Names and fonts are kept, because the current and header fonts hold indexes into them.
    // Margins, header and footer survive as well.
    m_tables.clear();
    m_slices.clear();
    m_texts.clear();
    m_formats.clear();
    m_rangeSets.clear();
    m_rangeSetByKey.clear();
    m_pages.assign(1, Page{0, 0});
    m_open.reset();
    m_ended = false;
    m_x = m_marginLeft;
    m_y = m_marginTop;
    // True while nothing has been put on the page; until then a margin change also moves the
    // position.
    m_fresh = true;
}

void ReportDocument::ensurePage()
{
    if (m_pages.empty())
        startDoc();
}

void ReportDocument::newPage()
{
    ensurePage();
    // A page ends where the next begins: with 12 texts and 3 slices so far, the new page starts at
    // text 12 and slice 3.
    m_pages.push_back(Page{quint32(m_texts.size()), quint32(m_slices.size())});
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_fresh = true;
}

void ReportDocument::setMarginLeft(int twips)
{
    m_marginLeft = twips;
    if (m_fresh)
        m_x = twips;
}

void ReportDocument::setMarginTop(int twips)
{
    m_marginTop = twips;
    if (m_fresh)
        m_y = twips;
}

void ReportDocument::endDoc()
{
    ensurePage();
    // A table with content is placed; one started but never filled is dropped.
    if (m_open && m_open->added)
        placeOpenTable();
    m_open.reset();
    m_ended = true;
}

void ReportDocument::setHeaderFont(const QString &name, double points)
{
    m_headerFont.name = nameIndex(name);
    m_headerFont.sizeTwips = quint16(std::clamp(std::lround(points * 20), 20L, 20000L));
}

QString ReportDocument::fontName() const
{
    return m_names.at(m_font.name);
}

void ReportDocument::setFontName(const QString &name)
{
    m_font.name = nameIndex(name);
}

void ReportDocument::setFontSize(double points)
{
    m_font.sizeTwips = quint16(std::clamp(std::lround(points * 20), 20L, 20000L));
}

void ReportDocument::setFlag(quint8 flag, bool on)
{
    m_font.flags = on ? (m_font.flags | flag) : (m_font.flags & ~flag);
}

void ReportDocument::setTableBorderWidths(int outer, int vertical, int horizontal)
{
    Q_UNUSED(vertical);
    Q_UNUSED(horizontal);
    m_outerWidth = outer;
}

// The list only grows, so an index handed out stays valid. Matching is exact, case included.
quint16 ReportDocument::nameIndex(const QString &name)
{
    const qsizetype i = m_names.indexOf(name);
    if (i >= 0)
        return quint16(i);
    m_names << name;
    return quint16(m_names.size() - 1);
}

// Const because painting may need a new font as well. The key list and the cache grow together, so
// one index serves both.
quint16 ReportDocument::fontIndex(const FontKey &key) const
{
    const auto it = m_fontByKey.constFind(key.key());
    if (it != m_fontByKey.constEnd())
        return it.value();
    const quint16 index = quint16(m_fontKeys.size());
    m_fontKeys.push_back(key);
    m_fontCache.emplace_back();
    m_fontByKey.insert(key.key(), index);
    return index;
}

const ReportDocument::FontCache &ReportDocument::font(quint16 index) const
{
    std::optional<FontCache> &cached = m_fontCache[index];
    if (!cached) {
        const FontKey &key = m_fontKeys[index];
        QFont f;
        f.setFamily(resolveFamily(m_names.at(key.name)));
        // Twips as pixels: the painter's transform turns them into the
        // device's units, whatever its resolution.
        f.setPixelSize(key.sizeTwips);
        f.setBold(key.flags & kBold);
        f.setItalic(key.flags & kItalic);
        f.setUnderline(key.flags & kUnderline);
        f.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(f);
        cached = FontCache{f, metrics, metrics.height(), metrics.ascent()};
    }
    return *cached;
}

int ReportDocument::fontHeight() const
{
    return int(std::lround(font(fontIndex(m_font)).height));
}

double ReportDocument::textWidth(const QString &text) const
{
    return QFontMetricsF(font(fontIndex(m_font)).font).horizontalAdvance(text);
}

// Tables with the same widths and alignments share one format. The search runs from the newest
// back, so a series of like tables matches at the first comparison.
quint16 ReportDocument::formatIndex(const std::vector<Column> &columns)
{
    for (std::size_t i = m_formats.size(); i-- > 0;) {
        const auto &f = m_formats[i];
        if (f.size() == columns.size() &&
            std::equal(f.begin(), f.end(), columns.begin(), [](const Column &a, const Column &b) {
                return a.width == b.width && a.align == b.align;
            }))
            return quint16(i);
    }
    m_formats.push_back(columns);
    return quint16(m_formats.size() - 1);
}

// Identical range lists are stored once. The key takes 11 bytes a range, written field by field so
// that no struct padding gets in. Order is part of the key, as it must be, since later ranges
// override earlier ones. Tables without ranges share the empty list.
quint32 ReportDocument::rangesIndex(std::vector<CellRange> &&ranges)
{
    QByteArray key;
    key.reserve(qsizetype(ranges.size()) * 11);
    for (const CellRange &r : ranges) {
        const quint8 fields[] = {quint8(r.row1),
                                 quint8(r.row1 >> 8),
                                 quint8(r.row2),
                                 quint8(r.row2 >> 8),
                                 r.col1,
                                 r.col2,
                                 r.property,
                                 quint8(r.value),
                                 quint8(r.value >> 8),
                                 quint8(r.value >> 16),
                                 quint8(r.value >> 24)};
        key.append(reinterpret_cast<const char *>(fields), sizeof(fields));
    }
    const auto it = m_rangeSetByKey.constFind(key);
    if (it != m_rangeSetByKey.constEnd())
        return it.value();
    ranges.shrink_to_fit();
    m_rangeSets.push_back(std::move(ranges));
    const quint32 index = quint32(m_rangeSets.size() - 1);
    m_rangeSetByKey.insert(key, index);
    return index;
}

// ---- text ------------------------------------------------------------------

void ReportDocument::addText(double x, double y, int angle, const QString &text)
{
    m_fresh = false;
    // Font and colour are copied now, so later changes to the current ones do not reach this text.
    m_texts.push_back(TextItem{qint32(std::lround(x)), qint32(std::lround(y)), qint16(angle),
                               fontIndex(m_font), m_textColor, text});
}

void ReportDocument::paragraph(const QString &text)
{
    ensurePage();
    const FontCache &f = font(fontIndex(m_font));
    const QFontMetricsF metrics(f.font);
    const double lineHeight = std::round(f.height);
    const double width = pageWidth() - m_marginRight - m_marginLeft;

    // Lines end at line breaks and, when too wide, at the last blank that fits.
    QStringList lines;
    for (QString hard : text.split(QLatin1Char('\n'))) {
        if (hard.endsWith(QLatin1Char('\r')))
            hard.chop(1);
        if (metrics.horizontalAdvance(hard) <= width) {
            lines << hard;
            continue;
        }
        QString line;
        for (const QString &word : hard.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word of a line is taken whatever its width, so a word wider than the space
            // stays whole and runs past it.
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }

    for (const QString &l : lines) {
        // At the top margin the line is drawn even if it does not fit, since a new page would give
        // no more room.
        if (m_y + lineHeight > pageHeight() - m_marginBottom && m_y > m_marginTop)
            newPage();
        if (!l.isEmpty()) {
            double x = m_marginLeft;
            if (m_align == ReportAlign::Center)
                x += (width - metrics.horizontalAdvance(l)) / 2;
            else if (m_align == ReportAlign::Right)
                x += width - metrics.horizontalAdvance(l);
            addText(x, m_y, 0, l);
        }
        m_y += lineHeight;
    }
    m_x = m_marginLeft;
    m_fresh = false;
}

void ReportDocument::text(const QString &text)
{
    ensurePage();
    // Neither moves the position nor breaks the page, and an empty text adds nothing.
    if (!text.isEmpty())
        addText(m_x, m_y, m_angle, text);
}

// ---- tables ----------------------------------------------------------------

void ReportDocument::startTable()
{
    ensurePage();
    // An earlier table still open is placed first, so tables keep their order.
    if (m_open && m_open->added)
        placeOpenTable();
    m_open.emplace(OpenTable{});
}

// Fills the open table once, starting one when needed; a second call on the same table throws.
// Line breaks separate body rows and bars separate cells, so a text that contains either has to be
// set through setTableCell().
void ReportDocument::addTable(const QString &format, const QString &header, const QString &body,
                              std::optional<quint32> headerShade)
{
    if (!m_open)
        startTable();
    OpenTable &t = *m_open;
    if (t.added)
        throw Error(QStringLiteral("La tabla ya se ha añadido."));

    // "<1000|^2000|500" gives a left column of 1000 twips, a centred one of 2000 and one of 500
    // that follows the table's default alignment. An empty format fails here, because its single
    // empty field is no number, so a table has at least one column.
    for (const QString &column : format.split(QLatin1Char('|'))) {
        QString s = column.trimmed();
        ReportAlign align = ReportAlign::None;
        if (s.startsWith(QLatin1Char('<')))
            align = ReportAlign::Left;
        else if (s.startsWith(QLatin1Char('^')))
            align = ReportAlign::Center;
        else if (s.startsWith(QLatin1Char('>')))
            align = ReportAlign::Right;
        if (align != ReportAlign::None)
            s.remove(0, 1);
        bool ok = false;
        const int width = s.toInt(&ok);
        if (!ok || width < 0 || width > 0xFFFF)
            throw Error(QStringLiteral("Formato de tabla no válido: \"%1\"").arg(format));
        t.columns.push_back(Column{quint16(width), align});
    }
    if (int(t.columns.size()) > kMaxCells)
        throw Error(QStringLiteral("Formato de tabla no válido: \"%1\"").arg(format));

    const int cols = int(t.columns.size());
    // Empty parts count: a body ending in a line break gets one more, empty row.
    const QStringList bodyRows =
        body.isEmpty() ? QStringList() : body.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    t.hasHeader = !header.isEmpty();
    t.added = true;
    // Must come before the cells are filled. They are laid out row by row with row 0 for the
    // header, which keeps its place even when there is none.
    resizeOpen(t, int(bodyRows.size()));
    const QStringList headerCells = header.split(QLatin1Char('|'));
    // Surplus cells are ignored and missing ones stay empty, here and in the body.
    for (int c = 0; t.hasHeader && c < cols && c < headerCells.size(); ++c)
        t.cells[c] = headerCells[c];
    for (int r = 0; r < bodyRows.size(); ++r) {
        const QStringList cells = bodyRows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cols && c < cells.size(); ++c)
            t.cells[std::size_t(r + 1) * cols + c] = cells[c];
    }
    // Font, colour, shade and default alignment are fixed here; pen, border, outer width and left
    // margin are read only when the table is placed.
    t.font = fontIndex(m_font);
    t.color = m_textColor;
    t.shade = headerShade.value_or(kDefaultShade);
    t.defaultAlign = m_align == ReportAlign::None ? ReportAlign::Left : m_align;
}

ReportDocument::OpenTable &ReportDocument::openTable(const char *what)
{
    if (!m_open || !m_open->added)
        throw Error(QStringLiteral("No hay ninguna tabla abierta (%1).").arg(QLatin1String(what)));
    return *m_open;
}

void ReportDocument::resizeOpen(OpenTable &t, int rows)
{
    if (rows < 0 || rows > 0xFFFE)
        throw Error(QStringLiteral("Número de filas no válido: %1").arg(rows));
    t.rows = rows;
    // Cells are in row order, so existing rows keep their texts, cut rows lose theirs and new ones
    // are empty.
    t.cells.resize(std::size_t(rows + 1) * t.columns.size());
}

void ReportDocument::checkRange(const OpenTable &t, int row1, int col1, int row2, int col2) const
{
    const int cols = int(t.columns.size());
    // Rows run from 0, the header, to t.rows; columns count from 1.
    if (row1 < 0 || row2 < row1 || row2 > t.rows || col1 < 1 || col2 < col1 || col2 > cols)
        throw Error(QStringLiteral("Celda fuera de la tabla: fila %1, columna %2")
                        .arg(row2 > t.rows || row1 < 0 ? std::max(row1, row2) : row1)
                        .arg(col2 > cols || col1 < 1 ? std::max(col1, col2) : col1));
}

void ReportDocument::setTableCell(TableProperty property, int row, int col, const QVariant &value)
{
    setTableCell(property, row, col, row, col, value);
}

// Texts and column widths change the table at once. The other stored properties become a range,
// replayed in order when the cells are painted, so a later setting wins over an earlier one.
void ReportDocument::setTableCell(TableProperty property, int row1, int col1, int row2, int col2,
                                  const QVariant &value)
{
    OpenTable &t = openTable("propiedad de celda");
    if (property == TableProperty::Rows) {
        resizeOpen(t, toInt(value));
        return;
    }
    if (col1 == 0)
        col1 = 1;
    if (col2 == 0)
        col2 = 1;
    checkRange(t, row1, col1, row2, col2);
    const int cols = int(t.columns.size());
    quint32 stored = 0;
    switch (property) {
    case TableProperty::Rows:
    case TableProperty::RowSetting:
        return;
    case TableProperty::Text: {
        const QString text = cellValueText(value);
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c)
                t.cells[std::size_t(r) * cols + c - 1] = text;
        return;
    }
    case TableProperty::ColWidth:
        // The rows of the range play no part: a width belongs to the whole column.
        for (int c = col1; c <= col2; ++c)
            t.columns[c - 1].width = quint16(std::clamp(toInt(value), 0, 0xFFFF));
        return;
    case TableProperty::BackColor:
    case TableProperty::ForeColor:
        stored = toColor(value);
        break;
    case TableProperty::FontSize:
        stored = quint32(std::clamp(std::lround(value.toDouble() * 20), 20L, 20000L));
        break;
    case TableProperty::FontName:
        stored = nameIndex(value.toString());
        break;
    case TableProperty::Bold:
    case TableProperty::Underline:
        stored = value.toBool() ? 1 : 0;
        break;
    case TableProperty::LineBottom:
    case TableProperty::LineEdge:
    case TableProperty::LineRight:
        stored = toInt(value) != 0 ? 1 : 0;
        break;
    case TableProperty::Align:
    case TableProperty::ColSpan:
    case TableProperty::RowHeight:
        stored = quint32(std::clamp(toInt(value), 0, 0xFFFF));
        break;
    }
    // The narrowing casts of rows and columns lose nothing: the checks have held rows to 65534 and
    // columns to 255.
    t.ranges.push_back(CellRange{quint16(row1), quint16(row2), quint8(col1), quint8(col2),
                                 quint8(property), stored});
}

QVariant ReportDocument::tableCell(TableProperty property, int row, int col) const
{
    if (!m_open || !m_open->added)
        throw Error(QStringLiteral("No hay ninguna tabla abierta (lectura de celda)."));
    const OpenTable &t = *m_open;
    if (property == TableProperty::Rows)
        return t.rows;
    if (col == 0)
        col = 1;
    checkRange(t, row, col, row, col);
    switch (property) {
    case TableProperty::Text:
        return t.cells[std::size_t(row) * t.columns.size() + col - 1];
    case TableProperty::ColWidth:
        return int(t.columns[col - 1].width);
    case TableProperty::Align: {
        // Starts with the column's own alignment, which may be None, and takes the last range that
        // covers the cell. The table's default alignment is not applied here.
        int align = int(t.columns[col - 1].align);
        for (const CellRange &r : t.ranges)
            if (TableProperty(r.property) == TableProperty::Align && row >= r.row1 &&
                row <= r.row2 && col >= r.col1 && col <= r.col2)
                align = int(r.value);
        return align;
    }
    default:
        throw Error(QStringLiteral("Propiedad de celda no legible: %1").arg(int(property)));
    }
}

void ReportDocument::endTable()
{
    if (m_open && m_open->added)
        placeOpenTable();
    m_open.reset();
}

// Index 0 is the header. A row is as tall as the table's font or the tallest font size set in it,
// unless a RowHeight range fixes it: 230 for the base and 345 for a larger size give 345, while
// RowHeight 300 gives 300 whichever range came first. Placing and painting both call this, and the
// results must agree, or rows would run past the slices cut for them.
std::vector<int> ReportDocument::rowHeights(const Table &t) const
{
    const FontKey base = m_fontKeys[t.font];
    std::vector<int> heights(std::size_t(t.rows) + 1, 0);
    std::vector<bool> fixed(heights.size(), false);
    const int baseHeight = int(std::lround(font(t.font).height));
    for (int r = t.hasHeader ? 0 : 1; r <= t.rows; ++r)
        heights[r] = baseHeight;
    for (const CellRange &range : m_rangeSets[t.ranges]) {
        const auto p = TableProperty(range.property);
        if (p == TableProperty::RowHeight) {
            for (int r = range.row1; r <= range.row2; ++r) {
                heights[r] = int(range.value);
                fixed[r] = true;
            }
        } else if (p == TableProperty::FontSize) {
            FontKey key = base;
            key.sizeTwips = quint16(range.value);
            // Measured with the table's own font name and style, even where the range's cells use
            // another.
            const int h = int(std::lround(font(fontIndex(key)).height));
            for (int r = range.row1; r <= range.row2; ++r)
                if (!fixed[r])
                    heights[r] = std::max(heights[r], h);
        }
    }
    // A range may have given row 0 a height. It has to be 0 without a header, because it is added
    // on each page the table reaches.
    if (!t.hasHeader)
        heights[0] = 0;
    return heights;
}

// Turns the open table into a stored one and cuts it into slices, breaking pages as needed.
// Requires m_open to hold an added table.
void ReportDocument::placeOpenTable()
{
    OpenTable &o = *m_open;
    Table t;
    t.format = formatIndex(o.columns);
    t.rows = quint16(o.rows);
    t.font = o.font;
    t.pen = quint16(std::clamp(m_pen, 0, 0xFFFF));
    t.outer = quint16(std::clamp(m_outerWidth, 0, 0xFFFF));
    t.border = quint8(m_border);
    t.hasHeader = o.hasHeader;
    t.defaultAlign = o.defaultAlign;
    t.color = o.color;
    t.shade = o.shade;
    t.x = m_marginLeft;
    t.ranges = rangesIndex(std::move(o.ranges));
    qsizetype bytes = 0;
    for (const QString &cell : o.cells)
        bytes += cell.size() + 1;
    t.texts.reserve(bytes);
    for (const QString &cell : o.cells)
        appendPacked(t.texts, cell);
    t.texts.squeeze();
    // From here on o refers to nothing.
    m_open.reset();

    m_fresh = false;
    const std::vector<int> heights = rowHeights(t);
    const quint32 index = quint32(m_tables.size());
    m_tables.push_back(std::move(t));

    const int bottom = pageHeight() - m_marginBottom;
    const int h0 = heights[0];
    double y = m_y;
    const int firstRow = heights.size() > 1 ? heights[1] : 0;
    // The header must not stand alone at the foot of a page, so it moves together with the first
    // row. At the top margin there is nothing to gain and the table starts there.
    if (y + h0 + firstRow > bottom && y > m_marginTop) {
        newPage();
        y = m_y;
    }
    Slice slice{index, 1, 0, qint32(std::lround(y))};
    y += h0;
    // Example: bottom 1000, top margin 100, header 200 and four rows of 300. From y = 100, rows 1
    // and 2 end at 900; row 3 would end at 1200, so the slice of rows 1 and 2 is closed. On the
    // next page the header takes 100 to 300 and rows 3 and 4 end at 900.
    for (int r = 1; r < int(heights.size()); ++r) {
        // The second test puts at least one row in a slice before closing it, so a row taller than
        // the page leaves no empty slice behind.
        if (y + heights[r] > bottom && r > slice.first) {
            slice.last = quint16(r - 1);
            m_slices.push_back(slice);
            newPage();
            y = m_y;
            slice = Slice{index, quint16(r), 0, qint32(std::lround(y))};
            y += h0;
        }
        y += heights[r];
    }
    // Without body rows this gives 0, below first, and only the header is painted.
    slice.last = quint16(heights.size() - 1);
    m_slices.push_back(slice);
    m_y = y;
    m_x = m_marginLeft;
}

// ---- painting --------------------------------------------------------------

QColor ReportDocument::resolve(quint32 color) const
{
    if (color == kReportButtonText)
        return QGuiApplication::palette().color(QPalette::ButtonText);
    // Other values with the top bit set are no plain colour, so they fall back to black.
    if (color & 0x80000000u)
        return Qt::black;
    return colorFromBgr(color);
}

void ReportDocument::paintPage(QPainter &painter, int page) const
{
    if (page < 1 || page > pageCount())
        return;
    const Page &p = m_pages[page - 1];
    const bool last = page == pageCount();
    const std::size_t textEnd = last ? m_texts.size() : m_pages[page].firstText;
    const std::size_t sliceEnd = last ? m_slices.size() : m_pages[page].firstSlice;

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintMargins(painter, m_header, m_headerDistance, page);
    paintMargins(painter, m_footer, pageHeight() - m_footerDistance, page);
    // Tables go first, so texts lie on top of their backgrounds.
    for (std::size_t i = p.firstSlice; i < sliceEnd; ++i)
        paintTable(painter, m_slices[i]);
    for (std::size_t i = p.firstText; i < textEnd; ++i)
        paintText(painter, m_texts[i]);
    painter.restore();
}

// The text holds up to three parts split by bars, placed left, centre and right; further parts are
// ignored. "Title||%d" puts Title at the left, nothing in the middle and the page number at the
// right.
void ReportDocument::paintMargins(QPainter &painter, const QString &text, int y, int page) const
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char('|'));
    const FontCache &f = font(fontIndex(m_headerFont));
    const QFontMetricsF metrics(f.font);
    painter.setFont(f.font);
    painter.setPen(Qt::black);
    const double left = m_marginLeft;
    const double right = pageWidth() - m_marginRight;
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        QString part = parts[i];
        part.replace(QLatin1String("%d"), QString::number(page));
        if (part.isEmpty())
            continue;
        const double w = metrics.horizontalAdvance(part);
        const double x = i == 0 ? left : i == 1 ? (left + right - w) / 2 : right - w;
        painter.drawText(QPointF(x, y + f.ascent), part);
    }
}

void ReportDocument::paintText(QPainter &painter, const TextItem &item) const
{
    const FontCache &f = font(item.font);
    painter.setFont(f.font);
    painter.setPen(resolve(item.color));
    if (item.angle == 0) {
        painter.drawText(QPointF(item.x, item.y + f.ascent), item.text);
        return;
    }
    // Angles are tenths of a degree, anticlockwise: 900 turns the text a quarter to read upwards,
    // around its top-left corner. Qt turns clockwise, hence the minus sign.
    painter.save();
    painter.translate(item.x, item.y);
    painter.rotate(-item.angle / 10.0);
    painter.drawText(QPointF(0, f.ascent), item.text);
    painter.restore();
}

// Paints in layers: backgrounds, texts, then lines. Before that, each cell of the slice gets a
// look from the table's defaults and the ranges, and its edges and spans are worked out.
void ReportDocument::paintTable(QPainter &painter, const Slice &slice) const
{
    const Table &t = m_tables[slice.table];
    const std::vector<Column> &columns = m_formats[t.format];
    const int cols = int(columns.size());
    const std::vector<int> heights = rowHeights(t);
    const FontKey base = m_fontKeys[t.font];

    // The rows painted: row 0 (when the table has one) and the slice's rows.
    std::vector<int> rows;
    if (t.hasHeader)
        rows.push_back(0);
    for (int r = slice.first; r <= slice.last; ++r)
        rows.push_back(r);
    const int n = int(rows.size());
    if (n == 0 || cols == 0)
        return;
    // Maps a table row to its place in rows. For rows 5 to 8 with a header the offset is 4, so row
    // 5 is slot 1; without one the offset is 5 and row 5 is slot 0.
    const int offset = t.hasHeader ? slice.first - 1 : slice.first;
    auto slot = [&](int row) { return row == 0 ? 0 : row - offset; };

    std::vector<CellLook> looks(std::size_t(n) * cols);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < cols; ++c) {
            const ReportAlign a =
                columns[c].align == ReportAlign::None ? t.defaultAlign : columns[c].align;
            looks[std::size_t(i) * cols + c] = CellLook{rows[i] == 0 ? t.shade : kNoColor,
                                                        t.color,
                                                        base.name,
                                                        base.sizeTwips,
                                                        base.flags,
                                                        quint8(a),
                                                        1,
                                                        0};
        }
    }
    for (const CellRange &range : m_rangeSets[t.ranges]) {
        for (int row = range.row1; row <= range.row2; ++row) {
            // Ranges cover the whole table, so rows on other pages are passed over. The header row
            // is kept for every slice.
            if (row != 0 && (row < slice.first || row > slice.last))
                continue;
            if (row == 0 && !t.hasHeader)
                continue;
            const int i = slot(row);
            for (int c = range.col1; c <= range.col2; ++c) {
                CellLook &look = looks[std::size_t(i) * cols + c - 1];
                const quint32 v = range.value;
                switch (TableProperty(range.property)) {
                case TableProperty::BackColor:
                    look.back = v;
                    break;
                case TableProperty::ForeColor:
                    look.fore = v;
                    break;
                case TableProperty::FontSize:
                    look.sizeTwips = quint16(v);
                    break;
                case TableProperty::FontName:
                    look.fontName = quint16(v);
                    break;
                case TableProperty::Bold:
                    look.flags = v ? (look.flags | kBold) : (look.flags & ~kBold);
                    break;
                case TableProperty::Underline:
                    look.flags = v ? (look.flags | kUnderline) : (look.flags & ~kUnderline);
                    break;
                case TableProperty::Align:
                    look.align = quint8(v);
                    break;
                case TableProperty::ColSpan:
                    // At least 1, or the column loop that reads the spans would not advance.
                    look.span = quint8(std::clamp<quint32>(v, 1, 255));
                    break;
                case TableProperty::LineEdge:
                    // Bit 1 is a line under the cell, bit 2 one at its right. LineEdge sets the
                    // first on each cell of the range, LineBottom only on the range's last row,
                    // and LineRight sets the second only on its last column.
                    look.lines = v ? (look.lines | 1) : (look.lines & ~1);
                    break;
                case TableProperty::LineBottom:
                    if (row == range.row2)
                        look.lines = v ? (look.lines | 1) : (look.lines & ~1);
                    break;
                case TableProperty::LineRight:
                    if (c == range.col2)
                        look.lines = v ? (look.lines | 2) : (look.lines & ~2);
                    break;
                default:
                    break;
                }
            }
        }
    }

    // Column c lies between xs[c] and xs[c + 1]: widths 1000 and 2000 from 500 give 500, 1500,
    // 3500. ys does the same for rows.
    std::vector<int> xs(std::size_t(cols) + 1, t.x);
    for (int c = 0; c < cols; ++c)
        xs[c + 1] = xs[c] + columns[c].width;
    std::vector<int> ys(std::size_t(n) + 1, slice.y);
    for (int i = 0; i < n; ++i)
        ys[i + 1] = ys[i] + heights[rows[i]];

    // covered[i * cols + b]: the boundary right of column b lies inside a span.
    std::vector<quint8> covered(std::size_t(n) * cols, 0);
    // Holds the span at a span's first cell and 0 at the cells hidden behind it. In four columns
    // with a span of 2 at the first, shown is 2, 0, 1, 1 and covered is 1, 0, 0, 0.
    std::vector<quint8> shown(std::size_t(n) * cols, 0);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < cols;) {
            const int span = std::min<int>(looks[std::size_t(i) * cols + c].span, cols - c);
            shown[std::size_t(i) * cols + c] = quint8(span);
            for (int b = c; b < c + span - 1; ++b)
                covered[std::size_t(i) * cols + b] = 1;
            c += span;
        }
    }

    // Backgrounds, one rectangle for each run of equal cells in a row.
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < cols;) {
            const quint32 back = looks[std::size_t(i) * cols + c].back;
            int end = c + std::max<int>(shown[std::size_t(i) * cols + c], 1);
            // Moves by whole spans, so the background of a hidden cell cannot end the run.
            while (end < cols && looks[std::size_t(i) * cols + end].back == back)
                end += std::max<int>(shown[std::size_t(i) * cols + end], 1);
            end = std::min(end, cols);
            if (back != kNoColor)
                painter.fillRect(QRectF(xs[c], ys[i], xs[end] - xs[c], ys[i + 1] - ys[i]),
                                 resolve(back));
            c = end;
        }
    }

    // Texts, read in order from the packed buffer.
    qsizetype pos = 0;
    const qsizetype bodyStart = qsizetype(cols);
    int currentFont = -1;
    quint32 currentColor = kNoColor - 1;
    for (int i = 0; i < n; ++i) {
        const int row = rows[i];
        if (row == 0) {
            pos = 0;
        } else if (i == 0 || rows[i - 1] == 0) {
            // The buffer also holds row 0, header or not, and the rows of earlier slices. With 3
            // columns and a first row 5, 15 texts are skipped. The rows after it follow on without
            // a search.
            pos = 0;
            for (qsizetype k = 0; k < bodyStart * row; ++k)
                skipPacked(t.texts, pos);
        }
        for (int c = 0; c < cols; ++c) {
            const int span = shown[std::size_t(i) * cols + c];
            if (!span) {
                // A hidden cell's text is still in the buffer and must be passed to stay in step.
                skipPacked(t.texts, pos);
                continue;
            }
            const QString text = takePacked(t.texts, pos);
            if (text.isEmpty())
                continue;
            const CellLook &look = looks[std::size_t(i) * cols + c];
            const quint16 fi = fontIndex(FontKey{look.fontName, look.sizeTwips, look.flags});
            if (fi != currentFont) {
                painter.setFont(font(fi).font);
                currentFont = fi;
            }
            if (look.fore != currentColor) {
                painter.setPen(resolve(look.fore));
                currentColor = look.fore;
            }
            const FontCache &f = font(fi);
            const double left = xs[c] + kCellPadding;
            // A cell of 2000 leaves 1920; a text of 1000 then moves 920 when right-aligned or 460
            // when centred. Wider texts are neither wrapped nor cut here.
            const double room = xs[c + span] - xs[c] - 2 * kCellPadding;
            double x = left;
            if (look.align == quint8(ReportAlign::Center) ||
                look.align == quint8(ReportAlign::Right)) {
                const double w = f.metrics.horizontalAdvance(text);
                x += look.align == quint8(ReportAlign::Center) ? (room - w) / 2 : room - w;
            }
            // Centres the line in the row: height 300, font height 230 and ascent 185 put the
            // baseline 35 + 185 = 220 below the top.
            const double y = ys[i] + (ys[i + 1] - ys[i] - f.height) / 2 + f.ascent;
            painter.drawText(QPointF(x, y), text);
        }
    }

    // Lines.
    const QRectF outline(xs[0], ys[0], xs[cols] - xs[0], ys[n] - ys[0]);
    const auto pen = [](int width) {
        // A pen of width 0 would be a hairline whatever the scale, so 1 is the least.
        QPen p(Qt::black, std::max(width, 1));
        p.setCapStyle(Qt::SquareCap);
        p.setJoinStyle(Qt::MiterJoin);
        return p;
    };
    if (t.border == quint8(TableBorder::Grid)) {
        painter.setPen(pen(kThinLine));
        for (int i = 1; i < n; ++i)
            painter.drawLine(QLineF(xs[0], ys[i], xs[cols], ys[i]));
        for (int b = 0; b < cols - 1; ++b) {
            // Draws one line for each run of rows in which no span covers this boundary; i goes
            // one past the last row to close an open run. With four rows and the boundary covered
            // in the third, one line runs over the first two rows and one over the fourth.
            int start = -1;
            for (int i = 0; i <= n; ++i) {
                const bool open = i < n && !covered[std::size_t(i) * cols + b];
                if (open && start < 0)
                    start = i;
                if (!open && start >= 0) {
                    painter.drawLine(QLineF(xs[b + 1], ys[start], xs[b + 1], ys[i]));
                    start = -1;
                }
            }
        }
        // The outline comes after the thin lines and covers their ends.
        painter.setPen(pen(t.pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline);
    } else if (t.border == quint8(TableBorder::Frame)) {
        painter.setPen(pen(t.outer));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline);
    }
    // Lines set on cells are drawn whatever the border is.
    painter.setPen(pen(kThinLine));
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < cols; ++c) {
            const int span = shown[std::size_t(i) * cols + c];
            const quint8 lines = looks[std::size_t(i) * cols + c].lines;
            if (!span || !lines)
                continue;
            if (lines & 1)
                painter.drawLine(QLineF(xs[c], ys[i + 1], xs[c + span], ys[i + 1]));
            if (lines & 2)
                painter.drawLine(QLineF(xs[c + span], ys[i], xs[c + span], ys[i + 1]));
        }
    }
}

std::size_t ReportDocument::memoryUsed() const
{
    // An estimate from capacities, so reserved room counts. Names, fonts and the contents of an
    // open table are left out.
    std::size_t bytes = sizeof(*this);
    bytes += m_tables.capacity() * sizeof(Table);
    for (const Table &t : m_tables)
        bytes += std::size_t(t.texts.capacity());
    for (const auto &set : m_rangeSets)
        bytes += set.capacity() * sizeof(CellRange) + sizeof(set);
    bytes += std::size_t(m_rangeSetByKey.size()) * (sizeof(QByteArray) + 32);
    for (auto it = m_rangeSetByKey.cbegin(); it != m_rangeSetByKey.cend(); ++it)
        bytes += std::size_t(it.key().capacity());
    bytes += m_slices.capacity() * sizeof(Slice);
    bytes += m_texts.capacity() * sizeof(TextItem);
    for (const TextItem &item : m_texts)
        bytes += std::size_t(item.text.capacity()) * 2;
    bytes += m_pages.capacity() * sizeof(Page);
    for (const auto &f : m_formats)
        bytes += f.capacity() * sizeof(Column) + sizeof(f);
    return bytes;
}
