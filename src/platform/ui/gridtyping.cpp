/*
 * Sends the printable start of a text to a grid as key presses and releases, leaving out keys
 * whose outcome is already known. Before each character, typeIntoGrid takes a print of the grid
 * from GridPrint, which listens to the model's change signals and keeps a running sum over changed
 * cells. A print met before means the characters since then led back to the same state, and
 * Stretches tells how far the text goes on repeating them. Handlers run by a key may destroy the
 * grid, so it is checked before it is read again.
 */
#include "platform/ui/gridtyping.h"

#include "platform/ui/uiservices.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTableWidget>
#include <algorithm>
#include <vector>

namespace {

// A print of what a window reads from its grid when a key comes: the cells, the current cell,
// the grid's size and whether the player was shown anything. Only cells changed since the last
// change of rows or columns count, so that it costs nothing to start on a large grid; such a
// change starts a new era, whose prints never equal those of another.
class GridPrint
{
public:
    explicit GridPrint(QTableWidget &grid) : m_grid(grid)
    {
        const QAbstractItemModel *model = grid.model();
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             for (int row = from.row(); row <= to.row(); ++row) {
                                 for (int col = from.column(); col <= to.column(); ++col)
                                     touch(row, col);
                             }
                         });
        // Cells are keyed by row and column, so once these shift the stored prints would belong to
        // other cells.
        const auto newEra = [this] {
            ++m_era;
            m_cells.clear();
            m_sum = 0;
        };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_context, newEra);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context, newEra);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &m_context, newEra);
        QObject::connect(model, &QAbstractItemModel::columnsInserted, &m_context, newEra);
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, &m_context, newEra);
        QObject::connect(model, &QAbstractItemModel::columnsMoved, &m_context, newEra);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &m_context, newEra);
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_context, newEra);
    }

    size_t now() const
    {
        return qHashMulti(m_era, m_sum, m_grid.rowCount(), m_grid.columnCount(),
                          m_grid.currentRow(), m_grid.currentColumn(), m_grid.isEnabled(),
                          uiServicesAsked());
    }

private:
    void touch(int row, int col)
    {
        const QAbstractItemModel *model = m_grid.model();
        const QModelIndex index = model->index(row, col);
        if (!index.isValid())
            return;
        // Row and column are hashed in because the sum ignores order: without them, a text moved
        // from one cell to another could leave it unchanged.
        const size_t print =
            qHashMulti(size_t(0x5bd1e995), row, col, model->data(index, Qt::DisplayRole).toString(),
                       model->data(index, Qt::CheckStateRole).toInt(),
                       model->data(index, Qt::ForegroundRole).value<QBrush>().color().rgba(),
                       model->data(index, Qt::BackgroundRole).value<QBrush>().color().rgba(),
                       model->data(index, Qt::FontRole).value<QFont>().bold());
        size_t &cell = m_cells[(quint64(quint32(row)) << 32) | quint32(col)];
        // Swaps the cell's old share for the new one, wrapping as unsigned: prints P then Q add P,
        // then Q - P, leaving Q. A cell's first change adds its whole print, so undoing that
        // change does not bring the sum back to 0.
        m_sum += print - cell;
        cell = print;
    }

    QTableWidget &m_grid;
    // Receiver of the connections: their lambdas hold this print's address, and they are cut when
    // it is destroyed.
    QObject m_context;
    QHash<quint64, size_t> m_cells;
    size_t m_sum = 0;
    int m_era = 0;
};

void press(QTableWidget &grid, QChar c)
{
    // Qt's key codes for Latin-1 letters are those of the capitals: 'a' gives 0x41, Qt::Key_A,
    // while the event's text stays "a".
    const QChar upper = c.toUpper();
    const int key = upper.unicode() < 0x100 ? int(upper.unicode()) : int(Qt::Key_unknown);
    QPointer<QTableWidget> alive(&grid);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&grid, &down);
    if (!alive)
        return;
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&grid, &up);
}

// Hashes of the text's stretches, so that comparing two costs nothing unless they match.
class Stretches
{
public:
    explicit Stretches(QStringView text) : m_text(text), m_prefix(text.size() + 1), m_powers(1, 1)
    {
        m_powers.resize(text.size() + 1);
        for (qsizetype i = 0; i < text.size(); ++i) {
            m_prefix[i + 1] = m_prefix[i] * Base + text[i].unicode() + 1;
            m_powers[i + 1] = m_powers[i] * Base;
        }
    }

    bool equal(qsizetype a, qsizetype b, qsizetype length) const
    {
        return hash(a, length) == hash(b, length) &&
               m_text.sliced(a, length) == m_text.sliced(b, length);
    }

private:
    static constexpr quint64 Base = 1000003;
    quint64 hash(qsizetype from, qsizetype length) const
    {
        // Modulo 2^64, takes out what precedes the stretch: for "ab" the prefixes are 0, 98 and 98
        // * Base + 99, so hash(1, 1) is 99.
        return m_prefix[from + length] - m_prefix[from] * m_powers[length];
    }

    QStringView m_text;
    std::vector<quint64> m_prefix;
    std::vector<quint64> m_powers;
};

} // namespace

void typeIntoGrid(QTableWidget &grid, QStringView text)
{
    const QStringView typed =
        text.first(std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isPrint(); }) -
                   text.begin());
    // Must be in place before the first key, since it learns of cell changes only through signals.
    const GridPrint print(grid);
    const Stretches stretches(typed);
    QHash<size_t, qsizetype> lastSeen;
    QSet<std::pair<size_t, char16_t>> noEffect;
    QPointer<QTableWidget> alive(&grid);
    qsizetype at = 0;
    while (at < typed.size() && alive) {
        const size_t before = print.now();
        // If "ab" brought the grid back, then in "ababab" at is 2 and the period 2, and both later
        // pairs are skipped.
        if (const auto seen = lastSeen.constFind(before); seen != lastSeen.cend()) {
            const qsizetype period = at - *seen;
            while (at + period <= typed.size() && stretches.equal(at, at - period, period))
                at += period;
        }
        // Stored after the lookup: the other way round the period would be 0 and the loop above
        // would not end.
        lastSeen.insert(before, at);
        if (at == typed.size())
            break;
        const QChar c = typed[at++];
        if (noEffect.contains({before, c.unicode()}))
            continue;
        press(grid, c);
        if (alive && print.now() == before)
            noEffect.insert({before, c.unicode()});
    }
}
