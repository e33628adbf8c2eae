// Offline search for the pattern rows of the built-in reduced systems.
//
// A system covers the mixed space of t ternary positions ("1", "X", "2") followed by d binary
// positions ("1", "X") with n rows so that every word lies within radius R of some row.
//
//   sistemas search  NIVEL T D N SECONDS SEED      simulated annealing, writes filas/N_T_D.txt
//   sistemas product NIVEL T D N FILE_A FILE_B     rows of A followed by rows of B
//   sistemas linear  NIVEL T D N SECONDS SEED      ternary linear code, 2 -> 1/X on doubles
//   sistemas check   FILE                          exhaustive covering check of a row file
//   sistemas generate OUTPUT.cpp                   C++ source with every row file of filas/
//
// A row file holds "NIVEL T D" on its first line and one row per following line.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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
                padDistinct(sp, code, n, rng);
                if (!covers(sp, code)) {
                    std::fprintf(stderr, "internal error: cover lost\n");
                    return 2;
                }
                writeRows(sp, level, code);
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
                padDistinct(sp, code, n, rng);
                if (!covers(sp, code)) {
                    std::fprintf(stderr, "internal error: cover lost\n");
                    return 2;
                }
                writeRows(sp, level, code);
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

// Tabu search among codes invariant under a group of translations: g3 random ternary vectors on
// the triple positions and, when g2 is 1, a random binary vector on the double positions. A move
// shifts a whole orbit, so the search space shrinks by the group order.
int orbit(int level, int t, int d, int n, double seconds, uint64_t seed, int g3, int g2)
{
    Space sp(t, d, 14 - level);
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    const int tabuLen = int(std::getenv("TABU_LEN") ? std::atoi(std::getenv("TABU_LEN")) : 8);
    const long long restart =
        (long long)(std::getenv("TABU_RESTART") ? std::atof(std::getenv("TABU_RESTART")) : 2e5);
    int best = sp.size;
    std::vector<int> diff(sp.size, 0), touched;
    for (int attempt = 0; now() < end; ++attempt) {
        // group elements as digit shifts
        std::vector<std::vector<int>> gens;
        for (int i = 0; i < g3; ++i) {
            std::vector<int> v(sp.n, 0);
            bool any = false;
            while (!any)
                for (int p = 0; p < t; ++p)
                    any |= (v[p] = int(rng() % 3)) != 0;
            gens.push_back(v);
        }
        if (g2 && d > 0) {
            std::vector<int> v(sp.n, 0);
            bool any = false;
            while (!any)
                for (int p = t; p < sp.n; ++p)
                    any |= (v[p] = int(rng() % 2)) != 0;
            gens.push_back(v);
        }
        std::vector<std::vector<int>> elems{std::vector<int>(sp.n, 0)};
        for (auto &g : gens) {
            std::vector<std::vector<int>> next;
            for (auto &e : elems) {
                std::vector<int> cur = e;
                for (int k = 0; k < 3; ++k) {
                    next.push_back(cur);
                    for (int p = 0; p < sp.n; ++p)
                        cur[p] = (cur[p] + g[p]) % sp.radix[p];
                    if (cur == e)
                        break;
                }
            }
            elems = next;
        }
        const int G = int(elems.size());
        std::vector<int> img(size_t(G) * sp.size);
        for (int j = 0; j < G; ++j)
            for (int w = 0; w < sp.size; ++w) {
                int v = 0;
                for (int p = 0; p < sp.n; ++p)
                    v += ((sp.digit(w, p) + elems[j][p]) % sp.radix[p]) * sp.weight[p];
                img[size_t(j) * sp.size + w] = v;
            }
        const int reps = std::max(1, n / G);
        Cover cv(sp);
        std::vector<int> code(reps);
        for (auto &c : code) {
            c = int(rng() % sp.size);
            for (int j = 0; j < G; ++j)
                cv.add(img[size_t(j) * sp.size + c]);
        }
        std::vector<int> lastLeft(sp.size, -1000000000);
        for (long long it = 0; it < restart; ++it) {
            int cost = int(cv.unc.size());
            if (cost == 0) {
                std::vector<int> rows;
                for (int c : code)
                    for (int j = 0; j < G; ++j)
                        rows.push_back(img[size_t(j) * sp.size + c]);
                padDistinct(sp, rows, n, rng);
                if (rows.size() != size_t(n) || !covers(sp, rows)) {
                    std::fprintf(stderr, "internal error: cover lost\n");
                    return 2;
                }
                writeRows(sp, level, rows);
                std::printf("%d %d %d %d: found by orbit tabu, group %d (attempt %d, %lld moves)\n",
                            level, t, d, n, G, attempt, it);
                return 0;
            }
            best = std::min(best, cost);
            if ((it & 0xff) == 0 && now() > end)
                break;
            int x = cv.unc[rng() % cv.unc.size()];
            int bestDelta = 1 << 30, bi = -1, by = -1, ties = 0;
            for (int i = 0; i < reps; ++i) {
                // the orbit element of code[i] nearest to x
                int c = -1;
                for (int j = 0; j < G; ++j) {
                    int e = img[size_t(j) * sp.size + code[i]];
                    if (sp.dist(e, x) == sp.R + 1)
                        c = e;
                }
                if (c < 0)
                    continue;
                for (int p = 0; p < sp.n; ++p) {
                    int dc = sp.digit(c, p), dx = sp.digit(x, p);
                    if (dc == dx)
                        continue;
                    int y = c + (dx - dc) * sp.weight[p];
                    if (it - lastLeft[y] < tabuLen)
                        continue;
                    for (int j = 0; j < G; ++j) {
                        sp.ball(img[size_t(j) * sp.size + c], [&](int w) {
                            if (diff[w]-- == 0)
                                touched.push_back(w);
                        });
                        sp.ball(img[size_t(j) * sp.size + y], [&](int w) {
                            if (diff[w]++ == 0)
                                touched.push_back(w);
                        });
                    }
                    int delta = 0;
                    for (int w : touched) {
                        if (diff[w] != 0) {
                            bool before = cv.cnt[w] > 0, after = cv.cnt[w] + diff[w] > 0;
                            delta += int(before) - int(after);
                        }
                        diff[w] = 0;
                    }
                    touched.clear();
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
                bi = int(rng() % reps);
                by = x;
            }
            for (int j = 0; j < G; ++j) {
                int e = img[size_t(j) * sp.size + code[bi]];
                lastLeft[e] = int(it);
                cv.remove(e);
            }
            for (int j = 0; j < G; ++j)
                cv.add(img[size_t(j) * sp.size + by]);
            code[bi] = by;
        }
    }
    std::printf("%d %d %d %d: NOT found by orbit tabu, best %d uncovered\n", level, t, d, n, best);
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
        if (std::getenv("DBG"))
            std::fprintf(stderr, "Z3^%d x Z2^%d, %d leaders: %d left\n", sh.a, sh.b, sh.leaders,
                         cost);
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
        if (rows.size() > size_t(n))
            continue;
        padDistinct(sp, rows, n, rng);
        if (!covers(sp, rows)) {
            std::fprintf(stderr, "internal error: group code does not cover\n");
            return 2;
        }
        writeRows(sp, level, rows);
        std::printf("%d %d %d %d: group code, Z3^%d x Z2^%d, %d leaders (attempt %lld)\n", level, t,
                    d, n, sh.a, sh.b, sh.leaders, attempt);
        return 0;
    }
    std::printf("%d %d %d %d: no group code found\n", level, t, d, n);
    return 1;
}

// Amalgamated direct sum with a fixed all-ternary code A (its last position is shared): the rows
// are (u, a, v) for every row (u, a) of A and every row (a, v) of a code B that the tabu search
// builds. A move changes one position of one row of B, which moves every row it pairs with.
int ads(int level, int t, int d, int n, double seconds, uint64_t seed, const std::string &fileA)
{
    int la, ta, da;
    std::vector<std::string> ra;
    if (!readRows(fileA, la, ta, da, ra) || da != 0 || ta > t) {
        std::fprintf(stderr, "ads: bad code A\n");
        return 2;
    }
    Space sp(t, d, 14 - level);
    Space sb(t - ta + 1, d, 0);
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    // rows of A grouped by their last symbol, without it
    std::vector<std::string> byLast[3];
    for (auto &r : ra)
        byLast[r[ta - 1] == '1' ? 0 : r[ta - 1] == 'X' ? 1 : 2].push_back(r.substr(0, ta - 1));
    const int perRow = int(byLast[0].size());
    if (perRow == 0 || int(byLast[1].size()) != perRow || int(byLast[2].size()) != perRow) {
        std::fprintf(stderr, "ads: A is not balanced on its last position\n");
        return 2;
    }
    const int reps = n / perRow;
    auto expand = [&](int b, std::vector<int> &out) {
        out.clear();
        std::string sb_ = sb.str(b);
        int a = sb.digit(b, 0);
        for (auto &u : byLast[a])
            out.push_back(sp.parse(u + sb_.substr(0, t - ta + 1) + sb_.substr(t - ta + 1)));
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
                padDistinct(sp, rows, n, rng);
                if (rows.size() != size_t(n) || !covers(sp, rows)) {
                    std::fprintf(stderr, "internal error: cover lost\n");
                    return 2;
                }
                writeRows(sp, level, rows);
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

// Unions of cosets of a ternary linear code: for a random parity-check matrix H (m x N over GF(3))
// the coset leaders are picked greedily until every syndrome lies within R columns of one of them.
// The rows are every word whose syndrome is a leader, with "2" at a double replaced by "1" or "X".
int linear(int level, int t, int d, int n, double seconds, uint64_t seed)
{
    const int N = t + d, R = 14 - level;
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    Space full(N, 0, R);
    Space sp(t, d, R);
    // Digit-wise addition modulo 3 of syndromes written in base 3, by halves of 5 digits.
    std::vector<int> half(243 * 243);
    for (int a = 0; a < 243; ++a)
        for (int b = 0; b < 243; ++b) {
            int r = 0;
            for (int i = 0, mul = 1; i < 5; ++i, mul *= 3)
                r += ((a / mul % 3 + b / mul % 3) % 3) * mul;
            half[a * 243 + b] = r;
        }
    auto addSyn = [&](int a, int b, int) {
        return half[(a % 243) * 243 + b % 243] + 243 * half[(a / 243) * 243 + b / 243];
    };
    std::vector<int> ks;
    for (int k = 1, p = 3; p <= n && k < N; ++k, p *= 3)
        ks.push_back(k);
    std::reverse(ks.begin(), ks.end());
    for (long long iter = 0; now() < end; ++iter) {
        const int k = ks[iter % ks.size()];
        int cosets = n;
        for (int i = 0; i < k; ++i)
            cosets /= 3;
        const int m = N - k;
        int nsyn = 1;
        for (int i = 0; i < m; ++i)
            nsyn *= 3;
        std::vector<int> col(N);
        for (auto &c : col)
            c = int(rng() % (nsyn - 1)) + 1;
        std::vector<char> inBall(nsyn, 0);
        std::vector<int> ball{0}, layer{0};
        inBall[0] = 1;
        for (int r = 0; r < R; ++r) {
            std::vector<int> next;
            for (int s : layer)
                for (int c : col)
                    for (int v : {c, addSyn(c, c, m)}) {
                        int u = addSyn(s, v, m);
                        if (!inBall[u]) {
                            inBall[u] = 1;
                            next.push_back(u);
                            ball.push_back(u);
                        }
                    }
            layer = next;
        }
        if (int(ball.size()) * cosets < nsyn)
            continue;
        std::vector<char> covered(nsyn, 0);
        std::vector<int> leaders;
        int left = nsyn;
        while (left > 0 && int(leaders.size()) < cosets) {
            int bestS = -1, bestGain = -1;
            std::vector<int> open;
            for (int s = 0; s < nsyn; ++s)
                if (!covered[s])
                    open.push_back(s);
            for (int tries = 0; tries < 64; ++tries) {
                int s = addSyn(open[rng() % open.size()], ball[rng() % ball.size()], m);
                int gain = 0;
                for (int b : ball)
                    gain += !covered[addSyn(s, b, m)];
                if (gain > bestGain) {
                    bestGain = gain;
                    bestS = s;
                }
            }
            leaders.push_back(bestS);
            for (int b : ball) {
                int u = addSyn(bestS, b, m);
                if (!covered[u]) {
                    covered[u] = 1;
                    --left;
                }
            }
        }
        if (left > 0)
            continue;
        std::vector<char> isLeader(nsyn, 0);
        for (int l : leaders)
            isLeader[l] = 1;
        std::vector<int> rows;
        for (int w = 0; w < full.size; ++w) {
            int syn = 0;
            for (int p = 0; p < N; ++p)
                for (int dg = full.digit(w, p); dg > 0; --dg)
                    syn = addSyn(syn, col[p], m);
            if (!isLeader[syn])
                continue;
            std::string s = full.str(w);
            for (int p = t; p < N; ++p)
                if (s[p] == '2')
                    s[p] = (rng() & 1) ? '1' : 'X';
            rows.push_back(sp.parse(s));
        }
        padDistinct(sp, rows, n, rng);
        if (rows.size() == size_t(n) && covers(sp, rows)) {
            writeRows(sp, level, rows);
            std::printf("%d %d %d %d: %zu cosets of a [%d,%d] code\n", level, t, d, n,
                        leaders.size(), N, k);
            return 0;
        }
    }
    std::printf("%d %d %d %d: no union of cosets found\n", level, t, d, n);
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
    padDistinct(sp, rows, n, rng);
    if (rows.size() != size_t(n) || !covers(sp, rows)) {
        std::printf("%d %d %d %d: product does not cover or is too large\n", level, t, d, n);
        return 1;
    }
    writeRows(sp, level, rows);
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
                padDistinct(sp, w, n, rng);
                if (!covers(sp, w))
                    continue;
                writeRows(sp, level, w);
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

int generate(const std::string &out)
{
    std::vector<std::filesystem::path> files;
    for (auto &e : std::filesystem::directory_iterator("filas"))
        if (e.path().extension() == ".txt")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::ostringstream s;
    s << "// Generated by tools/sistemas (sistemas generate); do not edit by hand.\n"
         "#include \"generation/sistemasreducidos.h\"\n\n"
         "namespace corvanta {\n\n"
         "// clang-format off\n"
         "const std::vector<FilasBuscadas> &FilasSistemasBuscados()\n{\n"
         "    static const std::vector<FilasBuscadas> filas = {\n";
    for (auto &p : files) {
        int level, t, d;
        std::vector<std::string> rows;
        if (!readRows(p.string(), level, t, d, rows))
            return 2;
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
    std::printf("%zu systems written to %s\n", files.size(), out.c_str());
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
    if (a.size() == 9 && a[0] == "orbit")
        return orbit(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                     std::stod(a[5]), std::stoull(a[6]), std::stoi(a[7]), std::stoi(a[8]));
    if (a.size() == 7 && a[0] == "grupo")
        return grupo(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                     std::stod(a[5]), std::stoull(a[6]));
    if (a.size() == 8 && a[0] == "ads")
        return ads(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                   std::stod(a[5]), std::stoull(a[6]), a[7]);
    if (a.size() == 7 && a[0] == "linear")
        return linear(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                      std::stod(a[5]), std::stoull(a[6]));
    if (a.size() == 7 && a[0] == "product")
        return product(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]), a[5],
                       a[6]);
    if (a.size() == 7 && a[0] == "amalgama")
        return amalgama(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]), a[5],
                        a[6]);
    if (a.size() == 2 && a[0] == "check")
        return check(a[1]);
    if (a.size() == 2 && a[0] == "generate")
        return generate(a[1]);
    std::fprintf(stderr, "usage: see the comment at the top of sistemas.cpp\n");
    return 2;
}
