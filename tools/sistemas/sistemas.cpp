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
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Space {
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

struct Cover {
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
            if (delta <= 0 || std::uniform_real_distribution<double>(0, 1)(rng) <
                                  std::exp(-delta / T)) {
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

// Tabu search: for a random uncovered word x, every codeword at distance R + 1 from x may move one
// position towards x; the best move whose target was not left recently is taken, even uphill.
int tabu(int level, int t, int d, int n, double seconds, uint64_t seed)
{
    Space sp(t, d, 14 - level);
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    const int tabuLen = int(std::getenv("TABU_LEN") ? std::atoi(std::getenv("TABU_LEN")) : 8);
    const long long restart = (long long)(std::getenv("TABU_RESTART")
                                              ? std::atof(std::getenv("TABU_RESTART"))
                                              : 2e6);
    int best = sp.size;
    for (int attempt = 0; now() < end; ++attempt) {
        Cover cv(sp);
        std::vector<int> code(n);
        for (auto &c : code) {
            c = int(rng() % sp.size);
            cv.add(c);
        }
        std::vector<int> recent;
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
                std::printf("%d %d %d %d: found by tabu (attempt %d, %lld moves)\n", level, t, d,
                            n, attempt, it);
                return 0;
            }
            best = std::min(best, cost);
            if ((it & 0xfff) == 0 && now() > end)
                break;
            int x = cv.unc[rng() % cv.unc.size()];
            int bestDelta = 1 << 30, bi = -1, by = -1, ties = 0;
            for (int i = 0; i < n; ++i) {
                int c = code[i];
                if (sp.dist(c, x) != sp.R + 1)
                    continue;
                for (int p = 0; p < sp.n; ++p) {
                    int dc = sp.digit(c, p), dx = sp.digit(x, p);
                    if (dc == dx)
                        continue;
                    int y = c + (dx - dc) * sp.weight[p];
                    if (it - lastLeft[y] < tabuLen)
                        continue;
                    int delta = 0;
                    sp.ball(c, [&](int w) {
                        if (cv.cnt[w] == 1 && sp.dist(w, y) > sp.R)
                            ++delta;
                    });
                    sp.ball(y, [&](int w) {
                        if (cv.cnt[w] == 0)
                            --delta;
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
        }
    }
    std::printf("%d %d %d %d: NOT found by tabu, best %d uncovered\n", level, t, d, n, best);
    return 1;
}

// Random parity-check matrices over GF(3): the code {x : Hx = 0} has covering radius R when
// every syndrome is a combination of at most R columns.
int linear(int level, int t, int d, int n, double seconds, uint64_t seed)
{
    const int N = t + d, R = 14 - level;
    int k = 0;
    while (std::pow(3.0, k + 1) <= n)
        ++k;
    const int m = N - k;
    int nsyn = 1;
    for (int i = 0; i < m; ++i)
        nsyn *= 3;
    std::mt19937_64 rng(seed);
    const double end = now() + seconds;
    std::vector<int> col(N);
    std::vector<char> reach(nsyn);
    auto addSyn = [&](int a, int b) {
        int r = 0, mul = 1;
        for (int i = 0; i < m; ++i) {
            r += ((a / mul % 3 + b / mul % 3) % 3) * mul;
            mul *= 3;
        }
        return r;
    };
    auto scale2 = [&](int a) { return addSyn(a, a); };
    while (now() < end) {
        for (auto &c : col)
            c = int(rng() % (nsyn - 1)) + 1;
        std::fill(reach.begin(), reach.end(), 0);
        std::vector<int> layer{0};
        reach[0] = 1;
        for (int r = 0; r < R; ++r) {
            std::vector<int> next;
            for (int s : layer)
                for (int c : col)
                    for (int v : {c, scale2(c)}) {
                        int u = addSyn(s, v);
                        if (!reach[u]) {
                            reach[u] = 1;
                            next.push_back(u);
                        }
                    }
            layer = next;
        }
        if (!std::all_of(reach.begin(), reach.end(), [](char c) { return c != 0; }))
            continue;
        Space full(N, 0, R);
        Space sp(t, d, R);
        std::vector<int> rows;
        for (int w = 0; w < full.size; ++w) {
            int syn = 0;
            for (int p = 0; p < N; ++p) {
                int dg = full.digit(w, p);
                if (dg == 1)
                    syn = addSyn(syn, col[p]);
                else if (dg == 2)
                    syn = addSyn(syn, scale2(col[p]));
            }
            if (syn != 0)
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
            std::printf("%d %d %d %d: linear [%d,%d] code found\n", level, t, d, n, N, k);
            return 0;
        }
    }
    std::printf("%d %d %d %d: no linear code found\n", level, t, d, n);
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
            rows.push_back(sp.parse(x.substr(0, ta) + y.substr(0, tb) + x.substr(ta) + y.substr(tb)));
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
    if (a.size() == 7 && a[0] == "linear")
        return linear(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                      std::stod(a[5]), std::stoull(a[6]));
    if (a.size() == 7 && a[0] == "product")
        return product(std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]), a[5],
                       a[6]);
    if (a.size() == 2 && a[0] == "check")
        return check(a[1]);
    if (a.size() == 2 && a[0] == "generate")
        return generate(a[1]);
    std::fprintf(stderr, "usage: see the comment at the top of sistemas.cpp\n");
    return 2;
}
