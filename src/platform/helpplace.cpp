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

} // namespace

QRect helpPlace(const HelpRoom &room)
{
    const QRect screen = room.screen;
    const QSize wanted = room.wanted.boundedTo(screen.size());
    const QSize smallest = room.smallest.boundedTo(wanted);
    const qint64 enoughArea = area(QRect(QPoint(), room.enough.boundedTo(wanted)));
    QList<int> across;
    QList<int> down;
    for (const QList<QRect> *list : {&room.keepFirst, &room.keepThen, &room.windows}) {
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
    std::tuple<int, int, double> bestScore;
    for (const auto &[x, width] :
         spans(screen.left(), screen.right() + 1, across, wanted.width(), smallest.width())) {
        for (const auto &[y, height] :
             spans(screen.top(), screen.bottom() + 1, down, wanted.height(), smallest.height())) {
            const QRect place(x, y, width, height);
            qint64 hidden = 0;
            for (const QRect &w : room.windows)
                hidden += area(place & w);
            // Beyond the area of `enough` a larger help is not worth hiding more of a window.
            double score = double(std::min(area(place), enoughArea)) - double(hidden) +
                           0.01 * double(area(place));
            if (room.asker.isValid()) {
                const QPoint apart = place.center() - room.asker.center();
                score -= std::hypot(apart.x(), apart.y());
            }
            // Fewer of the first kept covered, then fewer of the next, then the larger help
            // over less of the windows.
            const std::tuple<int, int, double> ranked{-covered(place, first), -covered(place, then),
                                                      score};
            if (best.isNull() || ranked > bestScore) {
                best = place;
                bestScore = ranked;
            }
        }
    }
    return best;
}
