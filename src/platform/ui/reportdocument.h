#pragma once

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class QPainter;

// Colours of a report are &HBBGGRR values; this one stands for the desktop's
// button-text colour, resolved from the palette when a page is painted.
inline constexpr quint32 kReportButtonText = 0x80000012u;

// Horizontal alignment, numbered as the documents' builders write it.
enum class ReportAlign : quint8
{
    None = 0,
    Left = 6,
    Center = 7,
    Right = 8
};

// Cell and table properties of a report table. The numbered ones keep the
// numbers the builders were written with.
enum class TableProperty : int
{
    Rows = 1,       // body rows of the table (row and column ignored)
    ColSpan = 17,   // columns covered from the cell to the right
    Text = 18,      // a text, or a number shown as plain digits
    Align = 19,     // ReportAlign 6, 7 or 8
    BackColor = 20, // &HBBGGRR
    ForeColor = 21, // &HBBGGRR or kReportButtonText
    FontSize = 24,  // points
    Bold = 25,
    Underline = 27,
    LineBottom = 37, // thin line along the range's bottom edge
    LineEdge = 41,   // thin line along each cell's bottom edge
    LineRight = 44,  // thin line along the range's right edge
    RowHeight = 100, // twips, for the rows of the range
    ColWidth = 101,  // twips, for the columns of the range
    FontName = 102,
    RowSetting = 103 // accepted and ignored
};

enum class TableBorder : int
{
    None = 0,
    Frame = 4, // outer frame only, drawn with the outer width
    Grid = 10  // outer frame with the pen width and a thin inner grid
};

// A document built in code and kept, laid out into pages, until dropped:
// paragraphs, texts at a position and tables in twips on A4 portrait pages,
// each page with a three-part header and footer. Pages are painted on demand
// by paintPage(), the one routine behind the preview, the PDF and the
// printer. Tables stay tables once placed: their texts are packed and their
// cell properties kept as the ranges they were set on, so a document of tens
// of thousands of pages stays small.
//
// Lengths are twips measured from the page's top-left corner; font sizes are
// points. Misuse (a row outside the table, a table property with no table
// open) throws Error.
class ReportDocument
{
public:
    static constexpr int kA4Width = 11906;
    static constexpr int kA4Height = 16838;

    ReportDocument();
    ~ReportDocument();
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    // An empty document at page 1; page set-up and fonts keep their values.
    void startDoc();
    void newPage();
    // Places a table left open as it stands; the document is complete.
    void endDoc();
    bool isEnded() const { return m_ended; }

    // Only A4 portrait (paper code 9) is known; other codes keep A4.
    void setPaperSize(int code) { m_paperCode = code; }
    int paperSize() const { return m_paperCode; }
    int pageWidth() const { return kA4Width; }
    int pageHeight() const { return kA4Height; }

    int marginLeft() const { return m_marginLeft; }
    // Until something is placed on a page, the position follows the margins.
    void setMarginLeft(int twips);
    int marginRight() const { return m_marginRight; }
    void setMarginRight(int twips) { m_marginRight = twips; }
    int marginTop() const { return m_marginTop; }
    void setMarginTop(int twips);
    int marginBottom() const { return m_marginBottom; }
    void setMarginBottom(int twips) { m_marginBottom = twips; }
    // Distance of the header's top from the page's top edge, and of the
    // footer's top from the page's bottom edge.
    int headerDistance() const { return m_headerDistance; }
    void setHeaderDistance(int twips) { m_headerDistance = twips; }
    int footerDistance() const { return m_footerDistance; }
    void setFooterDistance(int twips) { m_footerDistance = twips; }

    // "left|center|right"; "%d" stands for the page number. On every page.
    void setHeader(const QString &text) { m_header = text; }
    QString header() const { return m_header; }
    void setFooter(const QString &text) { m_footer = text; }
    QString footer() const { return m_footer; }
    void setHeaderFont(const QString &name, double points);

    // The current font and text colour; they apply to what follows.
    QString fontName() const;
    void setFontName(const QString &name);
    double fontSize() const { return m_font.sizeTwips / 20.0; }
    void setFontSize(double points);
    bool fontBold() const { return m_font.flags & kBold; }
    void setFontBold(bool on) { setFlag(kBold, on); }
    bool fontItalic() const { return m_font.flags & kItalic; }
    void setFontItalic(bool on) { setFlag(kItalic, on); }
    bool fontUnderline() const { return m_font.flags & kUnderline; }
    void setFontUnderline(bool on) { setFlag(kUnderline, on); }
    quint32 textColor() const { return m_textColor; }
    void setTextColor(quint32 bgr) { m_textColor = bgr; }
    // Line height of the current font, in twips.
    int fontHeight() const;
    // Width of a text in the current font, in twips.
    double textWidth(const QString &text) const;

    // Tenths of a degree, counter-clockwise: 900 runs text upwards.
    int textAngle() const { return m_angle; }
    void setTextAngle(int tenths) { m_angle = tenths; }
    // Alignment of paragraphs between the margins, and of table columns
    // whose format gives none.
    ReportAlign textAlign() const { return m_align; }
    void setTextAlign(ReportAlign align) { m_align = align; }

    double currentX() const { return m_x; }
    void setCurrentX(double twips)
    {
        m_x = twips;
        m_fresh = false;
    }
    double currentY() const { return m_y; }
    void setCurrentY(double twips)
    {
        m_y = twips;
        m_fresh = false;
    }

    // A paragraph at the left margin, wrapped at the right one; the position
    // moves under it (a new page first when it does not fit). "" is a blank
    // line.
    void paragraph(const QString &text);
    // A text at the current position, turned by the text angle; the position
    // stays.
    void text(const QString &text);

    // Tables. The format is "[<|^|>]width" per column, joined by "|". A header
    // other than "" makes row 0 (its texts split at "|"), shaded across the
    // table; body rows are 1..N, one per line of the body ("|" between
    // cells); columns count from 1, and a range from column 0 starts at the
    // first one. Ending the table places it at the current vertical position
    // and the left margin, continuing on new pages under their header with
    // row 0 repeated, and leaves the position under it.
    void startTable();
    void addTable(const QString &format, const QString &header, const QString &body,
                  std::optional<quint32> headerShade = std::nullopt);
    void setTableCell(TableProperty property, int row, int col, const QVariant &value);
    void setTableCell(TableProperty property, int row1, int col1, int row2, int col2,
                      const QVariant &value);
    // Of the open table: text (18), body rows (1), column width, and the
    // alignment the cell was given (its column's when none; 0 for none).
    QVariant tableCell(TableProperty property, int row, int col) const;
    int tableCols() const { return m_open ? int(m_open->columns.size()) : 0; }
    void endTable();
    bool tableOpen() const { return m_open.has_value(); }

    // Read when a table ends.
    int tablePenWidth() const { return m_pen; }
    void setTablePenWidth(int twips) { m_pen = twips; }
    TableBorder tableBorder() const { return m_border; }
    void setTableBorder(TableBorder border) { m_border = border; }
    void setTableBorderWidths(int outer, int vertical, int horizontal);

    // The laid-out pages.
    int pageCount() const { return int(m_pages.size()); }
    // Paints page n (from 1) on a painter whose coordinates are twips from
    // the page's top-left corner. The background is not painted.
    void paintPage(QPainter &painter, int page) const;

    // Bytes held by the document's own data (for the benchmark).
    std::size_t memoryUsed() const;

    // The installed family standing for a font name of the documents.
    static QString resolveFamily(const QString &name);

private:
    static constexpr quint8 kBold = 1, kItalic = 2, kUnderline = 4;

    struct FontKey
    {
        quint16 name = 0;
        quint16 sizeTwips = 200;
        quint8 flags = 0;
        quint64 key() const { return (quint64(name) << 24) | (quint64(sizeTwips) << 8) | flags; }
    };
    struct FontCache
    {
        QFont font;
        QFontMetricsF metrics;
        double height;
        double ascent;
    };
    struct Column
    {
        quint16 width;
        ReportAlign align;
    };
    struct CellRange
    {
        quint16 row1, row2;
        quint8 col1, col2;
        quint8 property;
        quint32 value;
    };
    // A placed table; its texts are packed row by row (row 0 first), each a
    // length byte or two and UTF-8.
    struct Table
    {
        quint16 format;
        quint16 rows;
        quint16 font;
        quint16 pen;
        quint16 outer;
        quint8 border;
        bool hasHeader;
        ReportAlign defaultAlign;
        quint32 color;
        quint32 shade;
        qint32 x;
        quint32 ranges; // index of the table's property ranges
        QByteArray texts;
    };
    // The part of a table on one page: body rows first..last under row 0.
    struct Slice
    {
        quint32 table;
        quint16 first;
        quint16 last;
        qint32 y;
    };
    struct TextItem
    {
        qint32 x;
        qint32 y;
        qint16 angle;
        quint16 font;
        quint32 color;
        QString text;
    };
    struct Page
    {
        quint32 firstText;
        quint32 firstSlice;
    };
    struct OpenTable
    {
        bool added = false;
        std::vector<Column> columns;
        bool hasHeader = false;
        int rows = 0;
        std::vector<QString> cells; // (rows + 1) x columns, row 0 first
        std::vector<CellRange> ranges;
        quint16 font = 0;
        quint32 color = 0;
        quint32 shade = 0;
        ReportAlign defaultAlign = ReportAlign::Left;
    };
    // Per-cell look while painting a table.
    struct CellLook
    {
        quint32 back;
        quint32 fore;
        quint16 fontName;
        quint16 sizeTwips;
        quint8 flags;
        quint8 align;
        quint8 span;
        quint8 lines; // 1 bottom, 2 right
    };

    void setFlag(quint8 flag, bool on);
    quint16 nameIndex(const QString &name);
    quint16 fontIndex(const FontKey &key) const;
    const FontCache &font(quint16 index) const;
    quint16 formatIndex(const std::vector<Column> &columns);
    quint32 rangesIndex(std::vector<CellRange> &&ranges);
    void ensurePage();
    void addText(double x, double y, int angle, const QString &text);
    OpenTable &openTable(const char *what);
    void checkRange(const OpenTable &t, int row1, int col1, int row2, int col2) const;
    void resizeOpen(OpenTable &t, int rows);
    void placeOpenTable();
    std::vector<int> rowHeights(const Table &t) const;
    void paintTable(QPainter &painter, const Slice &slice) const;
    void paintText(QPainter &painter, const TextItem &item) const;
    void paintMargins(QPainter &painter, const QString &text, int y, int page) const;
    QColor resolve(quint32 color) const;

    int m_paperCode = 9;
    int m_marginLeft = 1440;
    int m_marginRight = 1440;
    int m_marginTop = 1440;
    int m_marginBottom = 1440;
    int m_headerDistance = 720;
    int m_footerDistance = 720;
    QString m_header;
    QString m_footer;
    FontKey m_headerFont;
    FontKey m_font;
    quint32 m_textColor = 0;
    int m_angle = 0;
    ReportAlign m_align = ReportAlign::Left;
    double m_x = 0;
    double m_y = 0;
    int m_pen = 15;
    TableBorder m_border = TableBorder::Grid;
    int m_outerWidth = 15;
    bool m_ended = false;
    bool m_fresh = false;

    QStringList m_names;
    std::vector<std::vector<Column>> m_formats;
    // Tables set alike (the slips of a long document) share their ranges.
    std::vector<std::vector<CellRange>> m_rangeSets;
    QHash<QByteArray, quint32> m_rangeSetByKey;
    std::vector<Table> m_tables;
    std::vector<Slice> m_slices;
    std::vector<TextItem> m_texts;
    std::vector<Page> m_pages;
    std::optional<OpenTable> m_open;

    mutable std::vector<FontKey> m_fontKeys;
    mutable QHash<quint64, quint16> m_fontByKey;
    // A deque: references to its fonts stay valid while others are added.
    mutable std::deque<std::optional<FontCache>> m_fontCache;
};
