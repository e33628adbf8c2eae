// Offline search for the pattern rows of the built-in reduced systems.
//
// A system covers the mixed space of t ternary positions ("1", "X", "2") followed by d binary
// positions ("1", "X") with n rows so that every word lies within radius R = 14 - level of some
// row. Usage: see README.md. A row file holds "LEVEL T D" on its first line and one row per line.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Space
{
    int t = 0, d = 0, n = 0, R = 0;
    std::vector<int> radix, weight;
    int size = 1;
    std::vector<uint32_t> pack;
    std::vector<uint8_t> digits;

    Space(int t_, int d_, int R_) : t(t_), d(d_), n(t_ + d_), R(R_)
    {
        radix.resize(n);
        weight.resize(n);
        for (int p = n - 1; p >= 0; --p) {
            radix[p] = p < t ? 3 : 2;
            weight[p] = size;
            size *= radix[p];
        }
        pack.resize(size);
        digits.resize(size_t(size) * n);
        for (int w = 0; w < size; ++w) {
            uint32_t pk = 0;
            for (int p = 0; p < n; ++p) {
                int dg = (w / weight[p]) % radix[p];
                digits[size_t(w) * n + p] = uint8_t(dg);
                pk |= uint32_t(dg) << (2 * p);
            }
            pack[w] = pk;
        }
    }
    int digit(int w, int p) const { return digits[size_t(w) * n + p]; }
    int dist(int a, int b) const
    {
        uint32_t x = pack[a] ^ pack[b];
        return __builtin_popcount((x | (x >> 1)) & 0x55555555u);
    }
    template <class F> void ballRec(int w, const uint8_t *c, int start, int r, F &f) const
    {
        f(w);
        if (r == 0)
            return;
        for (int p = start; p < n; ++p) {
            int dg = c[p];
            for (int s = 0; s < radix[p]; ++s)
                if (s != dg)
                    ballRec(w + (s - dg) * weight[p], c, p + 1, r - 1, f);
        }
    }
    template <class F> void ball(int w, F f) const { ballRec(w, &digits[size_t(w) * n], 0, R, f); }
    std::string str(int w) const
    {
        std::string s;
        for (int p = 0; p < n; ++p) {
            int dg = digit(w, p);
            s += dg == 0 ? '1' : dg == 1 ? 'X' : '2';
        }
        return s;
    }
    int parse(const std::string &s) const
    {
        if (int(s.size()) != n)
            return -1;
        int w = 0;
        for (int p = 0; p < n; ++p) {
            int dg = s[p] == '1' ? 0 : s[p] == 'X' ? 1 : s[p] == '2' ? 2 : 9;
            if (dg >= radix[p])
                return -1;
            w += dg * weight[p];
        }
        return w;
    }
};

struct Cover
{
    const Space &sp;
    std::vector<int> cnt, unc, pos;
    explicit Cover(const Space &s) : sp(s), cnt(s.size, 0), pos(s.size, -1)
    {
        for (int w = 0; w < s.size; ++w) {
            pos[w] = int(unc.size());
            unc.push_back(w);
        }
    }
    void add(int c)
    {
        sp.ball(c, [&](int w) {
            if (cnt[w]++ == 0) {
                int i = pos[w], last = unc.back();
                unc[i] = last;
                pos[last] = i;
                unc.pop_back();
                pos[w] = -1;
            }
        });
    }
    void remove(int c)
    {
        sp.ball(c, [&](int w) {
            if (--cnt[w] == 0) {
                pos[w] = int(unc.size());
                unc.push_back(w);
            }
        });
    }
};

// Every word lies within R of a row; a row list with duplicates or bad letters fails.
bool covers(const Space &sp, const std::vector<int> &rows)
{
    std::vector<char> seen(sp.size, 0);
    for (int r : rows) {
        if (r < 0 || seen[r])
            return false;
        seen[r] = 1;
    }
    std::vector<char> cov(sp.size, 0);
    for (int r : rows)
        sp.ball(r, [&](int w) { cov[w] = 1; });
    return std::all_of(cov.begin(), cov.end(), [](char c) { return c != 0; });
}

// Replaces duplicates and tops the list up to n with distinct rows.
void padDistinct(const Space &sp, std::vector<int> &rows, size_t n, std::mt19937_64 &rng)
{
    std::vector<int> out;
    std::vector<char> seen(sp.size, 0);
    for (int r : rows)
        if (!seen[r]) {
            seen[r] = 1;
            out.push_back(r);
        }
    while (out.size() < n) {
        int w = int(rng() % sp.size);
        if (!seen[w]) {
            seen[w] = 1;
            out.push_back(w);
        }
    }
    rows = out;
}

void writeRows(const Space &sp, int level, const std::vector<int> &rows);

enum class Outcome
{
    Written,
    TooMany,
    NotCovering
};

// Pads the rows to n distinct ones and writes the row file only if they still cover.
Outcome writeIfCovering(const Space &sp, int level, std::vector<int> rows, size_t n,
                        std::mt19937_64 &rng)
{
    padDistinct(sp, rows, n, rng);
    if (rows.size() > n)
        return Outcome::TooMany;
    if (!covers(sp, rows))
        return Outcome::NotCovering;
    writeRows(sp, level, rows);
    return Outcome::Written;
}

// A search that counted no uncovered word must hold a cover; anything else is a bug in it.
int coverLost()
{
    std::fprintf(stderr, "internal error: cover lost\n");
    return 2;
}

std::string rowFile(int level, int t, int d)
{
    return "filas/" + std::to_string(level) + "_" + std::to_string(t) + "_" + std::to_string(d) +
           ".txt";
}

void writeRows(const Space &sp, int level, const std::vector<int> &rows)
{
    std::ofstream f(rowFile(level, sp.t, sp.d));
    f << level << " " << sp.t << " " << sp.d << "\n";
    std::vector<std::string> s;
    for (int r : rows)
        s.push_back(sp.str(r));
    std::sort(s.begin(), s.end());
    for (auto &x : s)
        f << x << "\n";
}

bool readRows(const std::string &path, int &level, int &t, int &d, std::vector<std::string> &rows)
{
    std::ifstream f(path);
    if (!(f >> level >> t >> d))
        return false;
    std::string s;
    while (f >> s)
        rows.push_back(s);
    return true;
}

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int search(int level, int t, int d, int n, double seconds, uint64_t seed)
{
    Space sp(t, d, 14 - level);
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    int best = sp.size;
    // Cooling schedule; the defaults suit every system of the table.
    auto env = [](const char *name, double def) {
        const char *v = std::getenv(name);
        return v ? std::atof(v) : def;
    };
    const double t0 = env("SA_T0", 1.0), alpha = env("SA_ALPHA", 0.999995),
                 tmin = env("SA_TMIN", 0.02);
    const long long stallMax = (long long)env("SA_STALL", 4e6);
    for (int attempt = 0; now() < end; ++attempt) {
        Cover cv(sp);
        std::vector<int> code(n);
        for (auto &c : code) {
            c = int(rng() % sp.size);
            cv.add(c);
        }
        double T = t0;
        long long stall = 0;
        std::vector<int> cand;
        for (long long it = 0;; ++it) {
            int cost = int(cv.unc.size());
            if (cost == 0) {
                if (writeIfCovering(sp, level, code, n, rng) != Outcome::Written)
                    return coverLost();
                std::printf("%d %d %d %d: found (attempt %d, %lld moves)\n", level, t, d, n,
                            attempt, it);
                return 0;
            }
            if (cost < best) {
                best = cost;
                stall = 0;
            }
            if ((it & 0xffff) == 0 && now() > end)
                break;
            if (++stall > stallMax)
                break;
            int x = cv.unc[rng() % cv.unc.size()];
            cand.clear();
            for (int i = 0; i < n; ++i)
                if (sp.dist(code[i], x) == sp.R + 1)
                    cand.push_back(i);
            int i, y;
            if (!cand.empty() && (rng() % 16) != 0) {
                i = cand[rng() % cand.size()];
                int diff[16], k = 0;
                for (int p = 0; p < sp.n; ++p)
                    if (sp.digit(code[i], p) != sp.digit(x, p))
                        diff[k++] = p;
                int p = diff[rng() % k];
                y = code[i] + (sp.digit(x, p) - sp.digit(code[i], p)) * sp.weight[p];
            } else {
                i = int(rng() % n);
                y = x;
                for (int r = int(rng() % (sp.R + 1)); r > 0; --r) {
                    int p = int(rng() % sp.n);
                    int s = int(rng() % sp.radix[p]);
                    y += (s - sp.digit(y, p)) * sp.weight[p];
                }
            }
            int old = code[i];
            cv.remove(old);
            cv.add(y);
            int delta = int(cv.unc.size()) - cost;
            if (delta <= 0 ||
                std::uniform_real_distribution<double>(0, 1)(rng) < std::exp(-delta / T)) {
                code[i] = y;
            } else {
                cv.remove(y);
                cv.add(old);
            }
            T = std::max(T * alpha, tmin);
        }
    }
    std::printf("%d %d %d %d: NOT found, best %d uncovered\n", level, t, d, n, best);
    return 1;
}

// Weighted tabu search: for a random uncovered word x, every codeword at distance R + 1 from x may
// move one position towards x; the best move whose target was not left recently is taken, even
// uphill.
int tabu(int level, int t, int d, int n, double seconds, uint64_t seed)
{
    Space sp(t, d, 14 - level);
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    const int tabuLen = int(std::getenv("TABU_LEN") ? std::atoi(std::getenv("TABU_LEN")) : 8);
    const long long restart =
        (long long)(std::getenv("TABU_RESTART") ? std::atof(std::getenv("TABU_RESTART")) : 2e6);
    const bool useWeights = !std::getenv("TABU_WEIGHT") || std::atoi(std::getenv("TABU_WEIGHT"));
    // every move of every row, not only those that cover one uncovered word
    const bool full = std::getenv("TABU_FULL") && std::atoi(std::getenv("TABU_FULL"));
    int best = sp.size;
    for (int attempt = 0; now() < end; ++attempt) {
        Cover cv(sp);
        std::vector<int> code(n);
        for (auto &c : code) {
            c = int(rng() % sp.size);
            cv.add(c);
        }
        // Words that stay uncovered grow heavier, which pushes the search off plateaus.
        std::vector<long long> weight(sp.size, 1);
        std::vector<int> lastLeft(sp.size, -1000000000);
        for (long long it = 0; it < restart; ++it) {
            int cost = int(cv.unc.size());
            if (cost == 0) {
                if (writeIfCovering(sp, level, code, n, rng) != Outcome::Written)
                    return coverLost();
                std::printf("%d %d %d %d: found by tabu (attempt %d, %lld moves)\n", level, t, d, n,
                            attempt, it);
                return 0;
            }
            best = std::min(best, cost);
            if ((it & 0xfff) == 0 && now() > end)
                break;
            int x = cv.unc[rng() % cv.unc.size()];
            long long bestDelta = 1LL << 60;
            int bi = -1, by = -1, ties = 0;
            for (int i = 0; i < n; ++i) {
                int c = code[i];
                if (!full && sp.dist(c, x) != sp.R + 1)
                    continue;
                for (int p = 0; p < sp.n; ++p)
                    for (int sym = 0; sym < sp.radix[p]; ++sym) {
                        int dc = sp.digit(c, p), dx = full ? sym : sp.digit(x, p);
                        if (dc == dx || (!full && sym > 0))
                            continue;
                        int y = c + (dx - dc) * sp.weight[p];
                        if (it - lastLeft[y] < tabuLen)
                            continue;
                        long long delta = 0;
                        sp.ball(c, [&](int w) {
                            if (cv.cnt[w] == 1 && sp.dist(w, y) > sp.R)
                                delta += weight[w];
                        });
                        sp.ball(y, [&](int w) {
                            if (cv.cnt[w] == 0)
                                delta -= weight[w];
                        });
                        if (delta < bestDelta) {
                            bestDelta = delta;
                            bi = i;
                            by = y;
                            ties = 1;
                        } else if (delta == bestDelta && rng() % ++ties == 0) {
                            bi = i;
                            by = y;
                        }
                    }
            }
            if (bi < 0) {
                bi = int(rng() % n);
                by = x;
            }
            lastLeft[code[bi]] = int(it);
            cv.remove(code[bi]);
            cv.add(by);
            code[bi] = by;
            if (useWeights)
                for (int w : cv.unc)
                    ++weight[w];
        }
    }
    std::printf("%d %d %d %d: NOT found by tabu, best %d uncovered\n", level, t, d, n, best);
    return 1;
}

// Unions of cosets of a group code: a homomorphism sends each triple position to a column of
// Z3^a and each double position to a column of Z2^b; the rows are the words whose image is one of
// the leaders. Annealing on the columns and the leaders drives the syndromes that lie farther
// than R columns from every leader to none.
int grupo(int level, int t, int d, int n, double seconds, uint64_t seed)
{
    Space sp(t, d, 14 - level);
    const int R = sp.R;
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    struct Shape
    {
        int a, b, leaders;
    };
    std::vector<Shape> shapes;
    for (int a = 0; a <= t; ++a)
        for (int b = 0; b <= d; ++b) {
            long long rest = 1, A = 1;
            for (int i = a; i < t; ++i)
                rest *= 3;
            for (int i = b; i < d; ++i)
                rest *= 2;
            for (int i = 0; i < a; ++i)
                A *= 3;
            for (int i = 0; i < b; ++i)
                A *= 2;
            int leaders = int(n / rest);
            if (leaders < 1 || A > 40000 || leaders > 16 || (a == t && b == d && leaders < n))
                continue;
            shapes.push_back({a, b, leaders});
        }
    if (shapes.empty()) {
        std::printf("%d %d %d %d: no group shape\n", level, t, d, n);
        return 1;
    }
    std::vector<int> half(243 * 243);
    for (int x = 0; x < 243; ++x)
        for (int y = 0; y < 243; ++y) {
            int r = 0;
            for (int i = 0, mul = 1; i < 5; ++i, mul *= 3)
                r += ((x / mul % 3 + y / mul % 3) % 3) * mul;
            half[x * 243 + y] = r;
        }
    auto add3 = [&](int x, int y) {
        return half[(x % 243) * 243 + y % 243] + 243 * half[(x / 243) * 243 + y / 243];
    };
    for (long long attempt = 0; now() < end; ++attempt) {
        const Shape sh = shapes[rng() % shapes.size()];
        int A3 = 1, A2 = 1 << sh.b;
        for (int i = 0; i < sh.a; ++i)
            A3 *= 3;
        const int A = A3 * A2;
        auto addS = [&](int x, int y) { return add3(x / A2, y / A2) * A2 + ((x % A2) ^ (y % A2)); };
        std::vector<int> col(sp.n), leaders(sh.leaders);
        auto randomCol = [&](int p) { return p < t ? int(rng() % A3) * A2 : int(rng() % A2); };
        for (int p = 0; p < sp.n; ++p)
            col[p] = randomCol(p);
        for (auto &l : leaders)
            l = int(rng() % A);
        std::vector<int> errs, mark(A, 0), seen(A, 0);
        int stamp = 0, seenStamp = 0;
        std::function<void(int, int, int)> rec = [&](int start, int r, int syn) {
            if (seen[syn] != seenStamp) {
                seen[syn] = seenStamp;
                errs.push_back(syn);
            }
            if (r == 0)
                return;
            for (int p = start; p < sp.n; ++p) {
                rec(p + 1, r - 1, addS(syn, col[p]));
                if (p < t)
                    rec(p + 1, r - 1, addS(syn, addS(col[p], col[p])));
            }
        };
        // syndromes of the error patterns of weight up to R
        auto errors = [&]() {
            errs.clear();
            ++seenStamp;
            rec(0, R, 0);
        };
        auto evaluate = [&]() {
            ++stamp;
            int covered = 0;
            for (int l : leaders)
                for (int e : errs) {
                    int u = addS(l, e);
                    if (mark[u] != stamp) {
                        mark[u] = stamp;
                        ++covered;
                    }
                }
            return A - covered;
        };
        errors();
        int cost = evaluate();
        double T = 2.0;
        for (long long it = 0; it < 60000 && cost > 0; ++it) {
            if ((it & 0xff) == 0 && now() > end)
                break;
            bool moveCol = (rng() % 2) == 0;
            int idx, old;
            if (moveCol) {
                idx = int(rng() % sp.n);
                old = col[idx];
                col[idx] = randomCol(idx);
            } else {
                idx = int(rng() % leaders.size());
                old = leaders[idx];
                leaders[idx] = int(rng() % A);
            }
            if (moveCol)
                errors();
            int c2 = evaluate();
            int delta = c2 - cost;
            if (delta <= 0 ||
                std::uniform_real_distribution<double>(0, 1)(rng) < std::exp(-delta / T))
                cost = c2;
            else if (moveCol) {
                col[idx] = old;
                errors();
            } else {
                leaders[idx] = old;
            }
            T = std::max(T * 0.9995, 0.05);
        }
        std::fprintf(stderr, "Z3^%d x Z2^%d, %d leaders: %d left\n", sh.a, sh.b, sh.leaders, cost);
        if (cost > 0)
            continue;
        std::vector<char> isLeader(A, 0);
        for (int l : leaders)
            isLeader[l] = 1;
        std::vector<int> rows;
        for (int w = 0; w < sp.size; ++w) {
            int syn = 0;
            for (int p = 0; p < sp.n; ++p)
                for (int k = sp.digit(w, p); k > 0; --k)
                    syn = addS(syn, col[p]);
            if (isLeader[syn])
                rows.push_back(w);
        }
        const Outcome outcome = writeIfCovering(sp, level, rows, n, rng);
        if (outcome == Outcome::TooMany)
            continue;
        if (outcome == Outcome::NotCovering)
            return coverLost();
        std::printf("%d %d %d %d: group code, Z3^%d x Z2^%d, %d leaders (attempt %lld)\n", level, t,
                    d, n, sh.a, sh.b, sh.leaders, attempt);
        return 0;
    }
    std::printf("%d %d %d %d: no group code found\n", level, t, d, n);
    return 1;
}

// Rank of the columns over Z3 (triples, in the Z3 part) and over Z2 (doubles, in the Z2 part):
// the syndrome map is onto G when the ranks are a and b.
bool ontoGroup(const std::vector<std::vector<int>> &colsZ3, int a, const std::vector<int> &colsZ2,
               int b)
{
    std::vector<std::vector<int>> m = colsZ3;
    int rank = 0;
    for (int r = 0; r < a && rank < a; ++r) {
        int piv = -1;
        for (size_t i = size_t(rank); i < m.size(); ++i)
            if (m[i][r] != 0) {
                piv = int(i);
                break;
            }
        if (piv < 0)
            continue;
        std::swap(m[size_t(rank)], m[size_t(piv)]);
        const int inv = m[size_t(rank)][r]; // 1 and 2 are their own inverses mod 3
        for (auto &v : m[size_t(rank)])
            v = v * inv % 3;
        for (size_t i = 0; i < m.size(); ++i)
            if (int(i) != rank && m[i][r] != 0) {
                const int f = m[i][r];
                for (int k = 0; k < a; ++k)
                    m[i][k] = ((m[i][k] - f * m[size_t(rank)][k]) % 3 + 3) % 3;
            }
        ++rank;
    }
    if (rank < a)
        return false;
    std::vector<int> basis; // xor basis
    for (int c : colsZ2) {
        for (int v : basis)
            c = std::min(c, c ^ v);
        if (c)
            basis.push_back(c);
    }
    return int(basis.size()) == b;
}

// The matrix method, linear: each triple position has a column of Z3^a (its "X" adds the column,
// its "2" twice it) and each double position a column of Z2^b, the rows are the words whose
// syndrome lies in S, and a word is covered when its syndrome lies within the sum of at most R
// columns (with multiples) of an element of S. So the search runs over the |G| syndromes, not the
// words: a move changes one column or moves one element of S to cover an uncovered syndrome.
// MATRIZ_FORMA=a,b fixes the group; otherwise the attempts go round every split whose mean fibre
// (words per syndrome) lets S hold 2 to 64 syndromes within the row count.
int matriz(int level, int t, int d, int n, double seconds, uint64_t seed)
{
    Space sp(t, d, 14 - level);
    const int R = sp.R;
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    auto env = [](const char *name, double def) {
        const char *v = std::getenv(name);
        return v ? std::atof(v) : def;
    };
    const long long iters = (long long)env("MATRIZ_ITERS", 2e6);
    const double t0 = env("MATRIZ_T0", 1.0), tmin = env("MATRIZ_TMIN", 0.05);
    struct Shape
    {
        int a, b, k;
    };
    std::vector<Shape> shapes;
    int fixA = -1, fixB = -1;
    if (const char *f = std::getenv("MATRIZ_FORMA"))
        std::sscanf(f, "%d,%d", &fixA, &fixB);
    for (int a = 0; a <= std::min(t, 10); ++a)
        for (int b = 0; b <= std::min(d, 12); ++b) {
            const int G = int(std::pow(3.0, a) * std::pow(2.0, b)), F = sp.size / G;
            const int k = n / F;
            if (F >= 2 && k >= 2 && k <= 64 && k < G && (fixA < 0 || (a == fixA && b == fixB)))
                shapes.push_back({a, b, k});
        }
    if (shapes.empty()) {
        std::printf("%d %d %d %d: no group shape\n", level, t, d, n);
        return 1;
    }
    // error patterns of weight 1 to R: positions and multiples (1 or 2 on a triple, 1 on a double)
    std::vector<std::vector<std::pair<int, int>>> patterns;
    std::vector<std::pair<int, int>> cur;
    std::function<void(int)> enumerate = [&](int from) {
        if (!cur.empty())
            patterns.push_back(cur);
        if (int(cur.size()) == R)
            return;
        for (int p = from; p < sp.n; ++p)
            for (int m = 1; m < sp.radix[p]; ++m) {
                cur.push_back({p, m});
                enumerate(p + 1);
                cur.pop_back();
            }
    };
    enumerate(0);
    int bestLeft = sp.size;
    for (long long attempt = 0; now() < end; ++attempt) {
        const Shape sh = shapes[size_t(attempt) % shapes.size()];
        // An element of G: bit planes of the Z3 digits equal to 1 and to 2, then the Z2 bits; an
        // index of a sparse range of 4^a 2^b, so that sums are a few bit operations.
        const unsigned a = unsigned(sh.a), B = unsigned(sh.b);
        const unsigned ma = (1u << a) - 1, m2 = (1u << B) - 1;
        const int span = 1 << (2 * a + B);
        auto add = [=](unsigned x, unsigned y) {
            const unsigned x1 = (x >> B) & ma, x2 = x >> (B + a), y1 = (y >> B) & ma,
                           y2 = y >> (B + a);
            const unsigned x0 = ~(x1 | x2), y0 = ~(y1 | y2);
            const unsigned c1 = ((x0 & y1) | (x1 & y0) | (x2 & y2)) & ma;
            const unsigned c2 = ((x0 & y2) | (x2 & y0) | (x1 & y1)) & ma;
            return (((c2 << a) | c1) << B) | ((x ^ y) & m2);
        };
        auto neg = [=](unsigned y) {
            const unsigned y1 = (y >> B) & ma, y2 = y >> (B + a);
            return (((y1 << a) | y2) << B) | (y & m2);
        };
        std::vector<unsigned> elements;
        for (int i = 0; i < span; ++i)
            if ((((unsigned(i) >> B) & ma) & (unsigned(i) >> (B + a))) == 0)
                elements.push_back(unsigned(i));
        const int G = int(elements.size());
        auto randomZ3 = [&]() {
            unsigned z = elements[rng() % elements.size()];
            return z & ~m2;
        };
        std::vector<unsigned> col(sp.n);
        auto randomCol = [&](int p) -> unsigned {
            if (p < t) {
                if (a == 0)
                    return 0;
                unsigned z;
                do
                    z = randomZ3();
                while (z == 0);
                return z;
            }
            return B == 0 ? 0 : 1 + unsigned(rng() % m2);
        };
        auto onto = [&](const std::vector<unsigned> &c) {
            std::vector<std::vector<int>> z3;
            std::vector<int> z2;
            for (int p = 0; p < sp.n; ++p)
                if (p < t) {
                    std::vector<int> v(a);
                    for (unsigned i = 0; i < a; ++i)
                        v[i] = (c[p] >> (B + i)) & 1 ? 1 : (c[p] >> (B + a + i)) & 1 ? 2 : 0;
                    z3.push_back(v);
                } else {
                    z2.push_back(int(c[p]));
                }
            return ontoGroup(z3, int(a), z2, int(B));
        };
        do
            for (int p = 0; p < sp.n; ++p)
                col[p] = randomCol(p);
        while (!onto(col));
        // syndromes of the error patterns of weight up to R, with their multiplicity
        std::vector<int> mult(span, 0);
        std::vector<unsigned> errs;
        std::vector<unsigned> S(sh.k);
        std::vector<int> cov(span, 0), pos(span, -1);
        std::vector<unsigned> unc;
        std::vector<char> inS(span, 0);
        for (auto &s : S) {
            do
                s = elements[rng() % elements.size()];
            while (inS[s]);
            inS[s] = 1;
        }
        auto bump = [&](unsigned g, int m) {
            const int before = cov[g];
            cov[g] += m;
            if (before == 0) {
                int i = pos[g];
                unsigned last = unc.back();
                unc[size_t(i)] = last;
                pos[last] = i;
                unc.pop_back();
                pos[g] = -1;
            } else if (cov[g] == 0) {
                pos[g] = int(unc.size());
                unc.push_back(g);
            }
        };
        auto rebuild = [&]() {
            for (unsigned e : errs)
                mult[e] = 0;
            errs.clear();
            errs.push_back(0);
            mult[0] = 1;
            for (const auto &pat : patterns) {
                unsigned z = 0;
                for (auto [p, m] : pat)
                    z = add(z, m == 1 ? col[p] : add(col[p], col[p]));
                if (mult[z]++ == 0)
                    errs.push_back(z);
            }
            for (unsigned g : elements)
                cov[g] = 0;
            for (unsigned s : S)
                for (unsigned e : errs)
                    cov[add(s, e)] += mult[e];
            unc.clear();
            for (unsigned g : elements) {
                pos[g] = -1;
                if (cov[g] == 0) {
                    pos[g] = int(unc.size());
                    unc.push_back(g);
                }
            }
        };
        auto moveS = [&](int i, unsigned z) {
            for (unsigned e : errs)
                bump(add(S[size_t(i)], e), -mult[e]);
            inS[S[size_t(i)]] = 0;
            S[size_t(i)] = z;
            inS[z] = 1;
            for (unsigned e : errs)
                bump(add(z, e), mult[e]);
        };
        rebuild();
        double T = t0;
        const double alpha = std::pow(tmin / t0, 1.0 / double(iters));
        int cost = int(unc.size()), best = cost;
        long long it = 0;
        for (; it < iters && cost > 0; ++it) {
            if ((it & 0xff) == 0 && now() > end)
                break;
            T *= alpha;
            auto accept = [&](int c2) {
                return c2 <= cost || std::uniform_real_distribution<double>(0, 1)(rng) <
                                         std::exp(-(c2 - cost) / T);
            };
            if (rng() % 4 != 0) {
                // an element of S moves so that an uncovered syndrome falls within R of it
                const unsigned g = unc[rng() % unc.size()];
                const unsigned z = add(g, neg(errs[rng() % errs.size()]));
                if (inS[z])
                    continue;
                const int i = int(rng() % S.size());
                const unsigned old = S[size_t(i)];
                moveS(i, z);
                const int c2 = int(unc.size());
                if (accept(c2))
                    cost = c2;
                else
                    moveS(i, old);
            } else {
                const int p = int(rng() % sp.n);
                const unsigned old = col[p];
                col[p] = randomCol(p);
                if (col[p] == old || !onto(col)) {
                    col[p] = old;
                    continue;
                }
                rebuild();
                const int c2 = int(unc.size());
                if (accept(c2)) {
                    cost = c2;
                } else {
                    col[p] = old;
                    rebuild();
                }
            }
            best = std::min(best, cost);
        }
        bestLeft = std::min(bestLeft, best * (sp.size / G));
        if (std::getenv("MATRIZ_VERBOSE"))
            std::fprintf(stderr,
                         "Z3^%d x Z2^%d, |S| %d: %d syndromes left (best %d) after %lld moves\n",
                         sh.a, sh.b, sh.k, cost, best, it);
        if (cost > 0)
            continue;
        std::vector<int> rows;
        for (int w = 0; w < sp.size; ++w) {
            unsigned z = 0;
            for (int p = 0; p < sp.n; ++p)
                for (int k = sp.digit(w, p); k > 0; --k)
                    z = add(z, col[p]);
            if (inS[z])
                rows.push_back(w);
        }
        const Outcome outcome = writeIfCovering(sp, level, rows, n, rng);
        if (outcome == Outcome::NotCovering)
            return coverLost();
        if (outcome == Outcome::TooMany)
            continue;
        std::printf("%d %d %d %d: matrix code, Z3^%d x Z2^%d, |S| %d, %zu rows (attempt %lld)\n",
                    level, t, d, n, sh.a, sh.b, sh.k, rows.size(), attempt);
        std::fflush(stdout);
        return 0;
    }
    std::printf("%d %d %d %d: no linear matrix code found, best %d uncovered words\n", level, t, d,
                n, bestLeft);
    return 1;
}

// Amalgamated direct sum with the fixed rows of A: A's last triple (shared 't') or last double
// ('d') is shared with the first position of that alphabet of a code B that the tabu search
// builds; the rows join every row of A with every row of B that agrees on the shared position.
// A move changes one position of one row of B, which moves every row it pairs with.
int ads(int level, int t, int d, int n, double seconds, uint64_t seed, const std::string &fileA,
        char shared)
{
    int la, ta, da;
    std::vector<std::string> ra;
    const bool tri = shared == 't';
    if (!readRows(fileA, la, ta, da, ra) || ta > t || da > d || (tri ? ta == 0 : da == 0) ||
        (tri && ta + da > t + d) || 14 - la > 14 - level) {
        std::fprintf(stderr, "ads: code A does not fit\n");
        return 2;
    }
    const int tb = tri ? t - ta + 1 : t - ta, db = tri ? d - da : d - da + 1;
    Space sp(t, d, 14 - level);
    Space sb(tb, db, 0);
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    // rows of A grouped by their symbol at the shared position
    const int sa = tri ? ta - 1 : ta + da - 1, sbPos = tri ? 0 : tb;
    std::vector<std::string> bySymbol[3];
    for (auto &r : ra)
        bySymbol[r[sa] == '1' ? 0 : r[sa] == 'X' ? 1 : 2].push_back(r);
    const int radix = tri ? 3 : 2;
    const int reps = n * radix / int(ra.size());
    auto expand = [&](int b, std::vector<int> &out) {
        out.clear();
        const std::string w = sb.str(b);
        const std::string bt = w.substr(0, tb), bd = w.substr(tb);
        for (auto &a : bySymbol[sb.digit(b, sbPos)]) {
            const std::string at = a.substr(0, ta), ad = a.substr(ta);
            out.push_back(
                sp.parse(tri ? at + bt.substr(1) + ad + bd : at + bt + ad + bd.substr(1)));
        }
    };
    const int tabuLen = 6;
    std::vector<int> diff(sp.size, 0), touched, e1, e2;
    int best = sp.size;
    for (int attempt = 0; now() < end; ++attempt) {
        Cover cv(sp);
        std::vector<int> code(reps);
        for (auto &b : code) {
            b = int(rng() % sb.size);
            expand(b, e1);
            for (int w : e1)
                cv.add(w);
        }
        std::vector<long long> lastMoved(size_t(reps) * sb.n, -1000000);
        for (long long it = 0; it < 300000; ++it) {
            int cost = int(cv.unc.size());
            if (cost == 0) {
                std::vector<int> rows;
                for (int b : code) {
                    expand(b, e1);
                    rows.insert(rows.end(), e1.begin(), e1.end());
                }
                const Outcome outcome = writeIfCovering(sp, level, rows, n, rng);
                if (outcome == Outcome::TooMany) {
                    std::printf("%d %d %d %d: amalgamated sum with %zu rows, too many\n", level, t,
                                d, n, rows.size());
                    break;
                }
                if (outcome == Outcome::NotCovering)
                    return coverLost();
                std::printf("%d %d %d %d: amalgamated sum found (attempt %d, %lld moves)\n", level,
                            t, d, n, attempt, it);
                return 0;
            }
            best = std::min(best, cost);
            if ((it & 0x3f) == 0 && now() > end)
                break;
            int bestDelta = 1 << 30, bi = -1, bb = -1, bp = -1, ties = 0;
            for (int i = 0; i < reps; ++i)
                for (int p = 0; p < sb.n; ++p) {
                    if (it - lastMoved[size_t(i) * sb.n + p] < tabuLen)
                        continue;
                    for (int sym = 0; sym < sb.radix[p]; ++sym) {
                        int cur = sb.digit(code[i], p);
                        if (sym == cur)
                            continue;
                        int nb = code[i] + (sym - cur) * sb.weight[p];
                        expand(code[i], e1);
                        expand(nb, e2);
                        for (int w : e1)
                            sp.ball(w, [&](int z) {
                                if (diff[z]-- == 0)
                                    touched.push_back(z);
                            });
                        for (int w : e2)
                            sp.ball(w, [&](int z) {
                                if (diff[z]++ == 0)
                                    touched.push_back(z);
                            });
                        int delta = 0;
                        for (int z : touched) {
                            if (diff[z] != 0)
                                delta += int(cv.cnt[z] > 0) - int(cv.cnt[z] + diff[z] > 0);
                            diff[z] = 0;
                        }
                        touched.clear();
                        if (delta < bestDelta) {
                            bestDelta = delta;
                            bi = i;
                            bb = nb;
                            bp = p;
                            ties = 1;
                        } else if (delta == bestDelta && rng() % ++ties == 0) {
                            bi = i;
                            bb = nb;
                            bp = p;
                        }
                    }
                }
            if (bi < 0)
                continue;
            expand(code[bi], e1);
            for (int w : e1)
                cv.remove(w);
            expand(bb, e2);
            for (int w : e2)
                cv.add(w);
            code[bi] = bb;
            lastMoved[size_t(bi) * sb.n + bp] = it;
        }
    }
    std::printf("%d %d %d %d: NOT found as amalgamated sum, best %d uncovered\n", level, t, d, n,
                best);
    return 1;
}

int product(int level, int t, int d, int n, const std::string &a, const std::string &b)
{
    int la, ta, da, lb, tb, db;
    std::vector<std::string> ra, rb;
    if (!readRows(a, la, ta, da, ra) || !readRows(b, lb, tb, db, rb) || ta + tb != t ||
        da + db != d || (14 - la) + (14 - lb) != 14 - level) {
        std::fprintf(stderr, "product: files do not fit\n");
        return 2;
    }
    Space sp(t, d, 14 - level);
    std::vector<int> rows;
    for (auto &x : ra)
        for (auto &y : rb)
            rows.push_back(
                sp.parse(x.substr(0, ta) + y.substr(0, tb) + x.substr(ta) + y.substr(tb)));
    std::mt19937_64 rng(1);
    if (writeIfCovering(sp, level, rows, n, rng) != Outcome::Written) {
        std::printf("%d %d %d %d: product does not cover or is too large\n", level, t, d, n);
        return 1;
    }
    std::printf("%d %d %d %d: product written\n", level, t, d, n);
    return 0;
}

// Amalgamated direct sum of two row files A and B whose radii add up to the level's: one position
// of A and one of B of the same alphabet become a single shared position, and the rows are the
// pairs of rows that agree there (after a fixed relabelling of B's symbols). Every choice of the
// two positions and of the relabelling is tried until the result covers.
int amalgama(int level, int t, int d, int n, const std::string &fa, const std::string &fb)
{
    int la, ta, da, lb, tb, db;
    std::vector<std::string> ra, rb;
    if (!readRows(fa, la, ta, da, ra) || !readRows(fb, lb, tb, db, rb) ||
        (14 - la) + (14 - lb) != 14 - level) {
        std::fprintf(stderr, "amalgama: files do not fit\n");
        return 2;
    }
    Space sp(t, d, 14 - level);
    const bool binary = ta + tb == t && da + db - 1 == d && da > 0 && db > 0;
    const bool ternary = ta + tb - 1 == t && da + db == d && ta > 0 && tb > 0;
    if (!binary && !ternary) {
        std::fprintf(stderr, "amalgama: sizes do not fit\n");
        return 2;
    }
    const std::string symbols = binary ? "1X" : "1X2";
    std::vector<std::string> maps;
    std::string m = symbols;
    do
        maps.push_back(m);
    while (std::next_permutation(m.begin(), m.end()));
    const int na = binary ? da : ta, nb = binary ? db : tb;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            for (const auto &map : maps) {
                std::set<std::string> rows;
                for (const auto &a : ra)
                    for (const auto &b : rb) {
                        std::string at = a.substr(0, ta), ad = a.substr(ta);
                        std::string bt = b.substr(0, tb), bd = b.substr(tb);
                        if (binary) {
                            char s = map[symbols.find(bd[j])];
                            if (ad[i] != s)
                                continue;
                            rows.insert(at + bt + ad.substr(0, i) + ad.substr(i + 1) + ad[i] +
                                        bd.substr(0, j) + bd.substr(j + 1));
                        } else {
                            if (at[i] != map[symbols.find(bt[j])])
                                continue;
                            rows.insert(at + bt.substr(0, j) + bt.substr(j + 1) + ad + bd);
                        }
                    }
                if (rows.size() > size_t(n))
                    continue;
                std::vector<int> w;
                for (const auto &r : rows)
                    w.push_back(sp.parse(r));
                std::mt19937_64 rng(1);
                if (writeIfCovering(sp, level, w, n, rng) != Outcome::Written)
                    continue;
                std::printf("%d %d %d %d: amalgamated sum of %zu rows written\n", level, t, d, n,
                            rows.size());
                return 0;
            }
    std::printf("%d %d %d %d: no amalgamated sum of these files covers\n", level, t, d, n);
    return 1;
}

int check(const std::string &path)
{
    int level, t, d;
    std::vector<std::string> rows;
    if (!readRows(path, level, t, d, rows))
        return 2;
    Space sp(t, d, 14 - level);
    std::vector<int> w;
    for (auto &r : rows)
        w.push_back(sp.parse(r));
    bool ok = covers(sp, w);
    std::printf("%s: %zu rows, %s\n", path.c_str(), rows.size(), ok ? "covers" : "FAILS");
    return ok ? 0 : 1;
}

// Coverings found elsewhere, as a JSON list of {"nivel", "triples", "dobles", "filas"} objects
// whose rows hold the triple positions first, then the double positions. Only that shape is read:
// objects, arrays, strings without escapes and integers.
struct Cobertura
{
    int level = 0, t = 0, d = 0;
    std::vector<std::string> rows;
};

class Json
{
public:
    explicit Json(std::string text) : s(std::move(text)) {}
    bool coberturas(std::vector<Cobertura> &out)
    {
        if (!expect('['))
            return false;
        if (peek() == ']')
            return expect(']') && end();
        do {
            Cobertura c;
            int seen = 0;
            if (!expect('{'))
                return false;
            do {
                std::string key;
                if (!string(key) || !expect(':'))
                    return false;
                if (key == "filas") {
                    if (!expect('['))
                        return false;
                    if (peek() != ']')
                        do {
                            std::string row;
                            if (!string(row))
                                return false;
                            c.rows.push_back(row);
                        } while (comma());
                    if (!expect(']'))
                        return false;
                    seen |= 8;
                } else {
                    int v;
                    if (!integer(v))
                        return false;
                    if (key == "nivel")
                        c.level = v, seen |= 1;
                    else if (key == "triples")
                        c.t = v, seen |= 2;
                    else if (key == "dobles")
                        c.d = v, seen |= 4;
                    else
                        return false;
                }
            } while (comma());
            if (!expect('}') || seen != 15)
                return false;
            out.push_back(c);
        } while (comma());
        return expect(']') && end();
    }

private:
    std::string s;
    size_t i = 0;
    char peek()
    {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        return i < s.size() ? s[i] : '\0';
    }
    bool expect(char c)
    {
        if (peek() != c)
            return false;
        ++i;
        return true;
    }
    bool comma() { return expect(','); }
    bool end() { return peek() == '\0'; }
    bool string(std::string &out)
    {
        if (!expect('"'))
            return false;
        size_t close = s.find('"', i);
        if (close == std::string::npos || s.find('\\', i) < close)
            return false;
        out = s.substr(i, close - i);
        i = close + 1;
        return true;
    }
    bool integer(int &v)
    {
        peek();
        size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        if (i == from || i - from > 6)
            return false;
        v = std::stoi(s.substr(from, i - from));
        return true;
    }
};

// A JSON row in this tool's order: the triple characters, then the double characters. The file
// already keeps that order; the split makes the assumption explicit and catches a row whose
// alphabets are swapped.
bool filaDelProyecto(const Cobertura &c, const std::string &row, std::string &out)
{
    if (int(row.size()) != c.t + c.d)
        return false;
    const std::string triples = row.substr(0, size_t(c.t)), doubles = row.substr(size_t(c.t));
    if (triples.find_first_not_of("1X2") != std::string::npos ||
        doubles.find_first_not_of("1X") != std::string::npos)
        return false;
    out = triples + doubles;
    return true;
}

// Writes the C++ source of every system of filas/ and of the JSON coverings; where both hold a
// system, the one with fewer rows (filas/ on a tie). Every covering is checked exhaustively first.
int generate(const std::string &out, const std::string &json)
{
    struct Fuente
    {
        int level, t, d;
        std::vector<std::string> rows;
        std::string from;
    };
    // keyed like the row files' names, which keeps the source in their order
    std::map<std::string, Fuente> systems;
    auto key = [](int level, int t, int d) {
        return std::to_string(level) + "_" + std::to_string(t) + "_" + std::to_string(d);
    };
    for (auto &e : std::filesystem::directory_iterator("filas"))
        if (e.path().extension() == ".txt") {
            int level, t, d;
            std::vector<std::string> rows;
            if (!readRows(e.path().string(), level, t, d, rows)) {
                std::fprintf(stderr, "%s: unreadable\n", e.path().c_str());
                return 2;
            }
            systems[key(level, t, d)] = {level, t, d, rows, e.path().string()};
        }
    if (!json.empty()) {
        std::ifstream f(json);
        std::stringstream text;
        text << f.rdbuf();
        std::vector<Cobertura> list;
        if (!f || !Json(text.str()).coberturas(list)) {
            std::fprintf(stderr, "%s: not a list of coverings\n", json.c_str());
            return 2;
        }
        for (const auto &c : list) {
            if (c.level < 11 || c.level > 13 || c.t < 0 || c.d < 0 || c.t + c.d > 14) {
                std::fprintf(stderr, "%s: covering of level %d, %d + %d out of range\n",
                             json.c_str(), c.level, c.t, c.d);
                return 2;
            }
            std::vector<std::string> rows;
            for (const auto &r : c.rows) {
                std::string mapped;
                if (!filaDelProyecto(c, r, mapped)) {
                    std::fprintf(stderr, "%s: row \"%s\" does not fit %d + %d\n", json.c_str(),
                                 r.c_str(), c.t, c.d);
                    return 2;
                }
                rows.push_back(mapped);
            }
            std::sort(rows.begin(), rows.end());
            auto it = systems.find(key(c.level, c.t, c.d));
            if (it == systems.end() || rows.size() < it->second.rows.size())
                systems[key(c.level, c.t, c.d)] = {c.level, c.t, c.d, rows, json};
        }
    }
    std::ostringstream s;
    s << "// Generated by tools/sistemas (sistemas generate); do not edit by hand.\n"
         "#include \"generation/sistemasreducidos.h\"\n\n"
         "namespace corvanta {\n\n"
         "// clang-format off\n"
         "const std::vector<FilasBuscadas> &FilasSistemasBuscados()\n{\n"
         "    static const std::vector<FilasBuscadas> filas = {\n";
    for (const auto &[name, fuente] : systems) {
        const int level = fuente.level, t = fuente.t, d = fuente.d;
        const auto &rows = fuente.rows;
        Space sp(t, d, 14 - level);
        std::vector<int> w;
        for (const auto &r : rows)
            w.push_back(sp.parse(r));
        if (!covers(sp, w)) {
            std::fprintf(stderr, "%d %d %d from %s: does not cover\n", level, t, d,
                         fuente.from.c_str());
            return 1;
        }
        std::printf("%d %d %d: %zu rows from %s\n", level, t, d, rows.size(), fuente.from.c_str());
        s << "        {" << level << ", " << t << ", " << d << ", {\n            ";
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0)
                s << (i % 6 == 0 ? ",\n            " : ", ");
            s << '"' << rows[i] << '"';
        }
        s << "}},\n";
    }
    s << "    };\n    return filas;\n}\n// clang-format on\n\n} // namespace corvanta\n";
    std::ofstream(out) << s.str();
    std::printf("%zu systems written to %s\n", systems.size(), out.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 7 && a[0] == "search")
        return search(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                      std::stod(a[5]), std::stoull(a[6]));
    if (a.size() == 7 && a[0] == "tabu")
        return tabu(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                    std::stod(a[5]), std::stoull(a[6]));
    if (a.size() == 7 && a[0] == "grupo")
        return grupo(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                     std::stod(a[5]), std::stoull(a[6]));
    if (a.size() == 7 && a[0] == "matriz")
        return matriz(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                      std::stod(a[5]), std::stoull(a[6]));
    if (a.size() == 9 && a[0] == "ads")
        return ads(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                   std::stod(a[5]), std::stoull(a[6]), a[7], a[8][0]);
    if (a.size() == 7 && a[0] == "product")
        return product(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]), a[5],
                       a[6]);
    if (a.size() == 7 && a[0] == "amalgama")
        return amalgama(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]), a[5],
                        a[6]);
    if (a.size() == 2 && a[0] == "check")
        return check(a[1]);
    if ((a.size() == 2 || a.size() == 3) && a[0] == "generate")
        return generate(a[1], a.size() == 3 ? a[2] : std::string());
    std::fprintf(stderr, "usage: see the comment at the top of sistemas.cpp\n");
    return 2;
}
