#include "platform/helpplace.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Left between the help's frame and what it keeps in sight.
constexpr int Gap = 8;

qint64 area(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// Where the help can start along one axis and how long it can be there: it starts or ends at an
// edge of the screen or beside something it keeps clear of, at its full length where the room
// allows, else at the room's, or at its smallest.
std::set<std::pair<int, int>> spans(int low, int high, const QList<int> &edges, int wanted,
                                    int smallest)
{
    std::set<std::pair<int, int>> found;
    if (high - low <= smallest) {
        found.emplace(low, high - low);
        return found;
    }
    QList<int> stops{low, high};
    for (int edge : edges)
        stops << std::clamp(edge, low, high);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (qsizetype i = 0; i < stops.size(); ++i) {
        for (qsizetype j = i + 1; j < stops.size(); ++j) {
            const int room = stops[j] - stops[i];
            if (room < smallest)
                continue;
            for (const int length : {std::min(room, wanted), smallest}) {
                found.emplace(stops[i], length);
                found.emplace(std::max(low, stops[j] - length), length);
            }
        }
    }
    return found;
}

int covered(const QRect &place, const QList<QRect> &keep)
{
    return int(std::count_if(keep.begin(), keep.end(),
                             [&](const QRect &r) { return r.intersects(place); }));
}

// Where a place stands to the asking window: 2 left or right of it, 1 above or below it, 0 over
// it.
int side(const QRect &place, const QRect &asker)
{
    if (!asker.isValid())
        return 0;
    const QRect apart = asker.adjusted(-Gap, -Gap, Gap, Gap);
    if (place.intersects(apart))
        return 0;
    return place.right() < apart.left() || place.left() > apart.right() ? 2 : 1;
}

qint64 hiddenOf(const QRect &place, const QList<QRect> &list)
{
    qint64 hidden = 0;
    for (const QRect &r : list)
        hidden += area(place & r);
    return hidden;
}

} // namespace

QRect helpPlace(const HelpRoom &room)
{
    const QRect screen = room.screen;
    const QSize wanted = room.wanted.boundedTo(screen.size());
    const QSize smallest = room.smallest.boundedTo(wanted);
    QList<int> across;
    QList<int> down;
    const QList<QRect> askerFrame =
        room.asker.isValid() ? QList<QRect>{room.asker} : QList<QRect>{};
    for (const QList<QRect> *list : {&room.keepFirst, &room.keepThen, &room.windows, &askerFrame}) {
        for (const QRect &r : *list) {
            across << r.left() - Gap << r.right() + 1 + Gap;
            down << r.top() - Gap << r.bottom() + 1 + Gap;
        }
    }
    // Clear of the things kept in sight by Gap.
    const auto grown = [](QList<QRect> list) {
        for (QRect &r : list)
            r.adjust(-Gap, -Gap, Gap, Gap);
        return list;
    };
    const QList<QRect> first = grown(room.keepFirst);
    const QList<QRect> then = grown(room.keepThen);

    QRect best;
    std::tuple<int, int, int, double> bestScore;
    for (const auto &[x, width] :
         spans(screen.left(), screen.right() + 1, across, wanted.width(), smallest.width())) {
        for (const auto &[y, height] :
             spans(screen.top(), screen.bottom() + 1, down, wanted.height(), smallest.height())) {
            const QRect place(x, y, width, height);
            const int beside = side(place, room.asker);
            const double size = double(area(place));
            // Beside the asker, the largest help; over it, the one that hides least of it and
            // most of all of its controls, a larger help worth a little of them.
            double score = size;
            if (beside == 0)
                score = 0.25 * size - 0.5 * double(area(place & room.asker)) -
                        2.0 * double(hiddenOf(place, room.askerControls));
            // What it must cover of the first kept, as little as it can.
            score -= 0.1 * double(hiddenOf(place, room.windows)) +
                     4.0 * double(hiddenOf(place, room.keepFirst));
            if (room.asker.isValid()) {
                const QPoint apart = place.center() - room.asker.center();
                score -= std::hypot(apart.x(), apart.y());
            }
            const std::tuple<int, int, int, double> ranked{-covered(place, first), beside,
                                                           -covered(place, then), score};
            if (best.isNull() || ranked > bestScore) {
                best = place;
                bestScore = ranked;
            }
        }
    }
    return best;
}
