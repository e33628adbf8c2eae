#!/usr/bin/env python3
"""Set-covering model of a reduced system for an external ILP solver.

    ilp.py model L T D N [V...] > model.lp      # LP file, at most N rows chosen
    ilp.py rows L T D N solution [V...] > file  # row file from the solver's solution, padded to N

Each optional V (e.g. 111111000) is a translation: position-wise addition mod 3 on triples and
mod 2 on doubles. The model then only looks for coverings invariant under the group the
translations generate, with one binary per orbit: far fewer variables and constraints.
"""
import itertools
import sys

SYMBOLS = "1X2"


def words(t, d):
    return [w for w in itertools.product(*([range(3)] * t + [range(2)] * d))]


def index(w, t, d):
    i = 0
    for k, v in enumerate(w):
        i = i * (3 if k < t else 2) + v
    return i


def ball(w, t, d, r):
    n = t + d
    out = []
    for k in range(r + 1):
        for pos in itertools.combinations(range(n), k):
            choices = [[v for v in range(3 if p < t else 2) if v != w[p]] for p in pos]
            for vals in itertools.product(*choices):
                x = list(w)
                for p, v in zip(pos, vals):
                    x[p] = v
                out.append(index(x, t, d))
    return out


def orbits(t, d, gens):
    ws = words(t, d)
    mods = [3] * t + [2] * d
    group = {tuple([0] * (t + d))}
    frontier = list(group)
    while frontier:
        g = frontier.pop()
        for v in gens:
            h = tuple((a + b) % m for a, b, m in zip(g, v, mods))
            if h not in group:
                group.add(h)
                frontier.append(h)
    orbit_of = [-1] * len(ws)
    reps = []
    for i, w in enumerate(ws):
        if orbit_of[i] < 0:
            members = {index(tuple((a + b) % m for a, b, m in zip(w, g, mods)), t, d) for g in group}
            for j in members:
                orbit_of[j] = len(reps)
            reps.append((i, len(members)))
    return orbit_of, reps


def model(level, t, d, n, gens):
    r = 14 - level
    ws = words(t, d)
    orbit_of, reps = orbits(t, d, gens)
    print("Minimize\n obj: " + " + ".join(f"{size} x{o}" for o, (_, size) in enumerate(reps)))
    print("Subject To")
    for o, (i, _) in enumerate(reps):
        near = sorted({orbit_of[j] for j in ball(ws[i], t, d, r)})
        print(f" c{o}: " + " + ".join(f"x{k}" for k in near) + " >= 1")
    print(" size: " + " + ".join(f"{size} x{o}" for o, (_, size) in enumerate(reps)) + f" <= {n}")
    # Every covering can be relabelled so that the all-"1" string is a row.
    print(" fix: x0 = 1")
    print("Binary")
    for o in range(len(reps)):
        print(f" x{o}")
    print("End")


def rows(level, t, d, n, solution, gens):
    ws = words(t, d)
    orbit_of, _ = orbits(t, d, gens)
    chosen = []
    with open(solution) as f:
        for line in f:
            parts = line.split()
            for k, p in enumerate(parts):
                if p.startswith("x") and p[1:].isdigit() and k + 1 < len(parts):
                    if float(parts[k + 1]) > 0.5:
                        chosen.append(int(p[1:]))
                    break
    picked = set(chosen)
    chosen = [i for i in range(len(ws)) if orbit_of[i] in picked]
    if len(chosen) > n:
        sys.exit(f"{len(chosen)} rows, more than {n}")
    for i in range(len(ws)):
        if len(chosen) >= n:
            break
        if i not in chosen:
            chosen.append(i)
    print(level, t, d)
    for i in chosen:
        print("".join(SYMBOLS[v] for v in ws[i]))


if __name__ == "__main__":
    cmd, level, t, d, n = sys.argv[1], *map(int, sys.argv[2:6])
    if cmd == "model":
        model(level, t, d, n, [tuple(map(int, v)) for v in sys.argv[6:]])
    else:
        rows(level, t, d, n, sys.argv[6], [tuple(map(int, v)) for v in sys.argv[7:]])
