#!/usr/bin/python3
"""Prints Kavlo's start-up against its floors as two Markdown tables, from the samples that the
benchmarks wrote: first the counts that a busy machine cannot move, each as Kavlo's median over
the floor's, with its spread across runs; then the wall clock, as information beside them.

  figures.py SAMPLES.json...

Each file holds {"counts": [...], "wall": [...]}:
  a count is {"front", "measure", "unit", "kavlo": [per run], "floor": [per run], "goal"}, the
      runs of Kavlo and of its floor taken in turn in one run of the benchmark;
  a wall clock is {"front", "measure", "pairs": [[kavlo, floor], ...], "goal"}, each pair
      taken one after the other, the order swapped from pair to pair (ABBA).
A count's ratio is the median of its runs' ratios, each run of Kavlo over the floor's beside it;
its spread is how far the runs lie apart, (max - min) / median, of Kavlo's and the floor's
counts and of those ratios, whichever is widest; a wall clock's ratio is the median of its pairs' ratios,
with their least and greatest and a 90 % bootstrap interval of that median.
"""
import json
import random
import statistics
import sys

BOOTSTRAP_ROUNDS = 4000


def spread(values):
    middle = statistics.median(values)
    return (max(values) - min(values)) / middle if middle else 0.0


def number(value, unit):
    if unit == "M":
        return f"{value / 1e6:.2f} M"
    if unit == "ms":
        return f"{value:.1f} ms"
    return f"{value:,.0f}" + (f" {unit}" if unit else "")


def count_row(count):
    kavlo, floor = count["kavlo"], count["floor"]
    k, f = statistics.median(kavlo), statistics.median(floor)
    # Each run of Kavlo against the floor's run beside it, so that a machine whose speed drifts
    # moves both alike.
    ratios = [a / b for a, b in zip(kavlo, floor) if b]
    ratio = statistics.median(ratios) if ratios else float("inf") if k else 1.0
    widest = max(spread(kavlo), spread(floor), spread(ratios) if ratios else 0.0)
    goal = count.get("goal")
    verdict = "" if goal is None else ("met" if ratio <= goal else "not met")
    ratio_text = "-" if f == 0 and k == 0 else ("no floor" if f == 0 else f"{ratio:.3f}")
    return (f"| {count['front']} | {count['measure']} | {number(k, count.get('unit', ''))} "
            f"| {number(f, count.get('unit', ''))} | {ratio_text} | {widest * 100:.2f} % ({len(kavlo)} runs) "
            f"| {'' if goal is None else f'<= {goal:.2f} {verdict}'} |")


def bootstrap_interval(ratios, rng):
    medians = sorted(statistics.median(rng.choices(ratios, k=len(ratios))) for _ in range(BOOTSTRAP_ROUNDS))
    return medians[int(0.05 * BOOTSTRAP_ROUNDS)], medians[int(0.95 * BOOTSTRAP_ROUNDS) - 1]


def wall_row(wall, rng):
    ratios = [kavlo / floor for kavlo, floor in wall["pairs"] if floor > 0]
    low, high = bootstrap_interval(ratios, rng)
    goal = wall["goal"]
    verdict = "met" if high <= goal else "not met" if low > goal else "inconclusive"
    kavlo = statistics.median(pair[0] for pair in wall["pairs"])
    floor = statistics.median(pair[1] for pair in wall["pairs"])
    return (f"| {wall['front']} | {wall['measure']} | {kavlo:.1f} ms | {floor:.1f} ms "
            f"| {statistics.median(ratios):.3f} | {min(ratios):.3f} to {max(ratios):.3f} "
            f"| {low:.3f} to {high:.3f} | <= {goal:.2f} {verdict} |")


def main(paths):
    counts, walls = [], []
    for path in paths:
        with open(path, encoding="utf-8") as file:
            samples = json.load(file)
        counts += samples.get("counts", [])
        walls += samples.get("wall", [])
    print("| Front end | Count | Kavlo | Floor | Ratio | Spread | Goal |")
    print("|---|---|---|---|---|---|---|")
    for count in counts:
        print(count_row(count))
    if walls:
        # The same draws on every run, so that two runs on the same samples print the same.
        rng = random.Random(25)
        print()
        print("| Front end | Wall clock | Kavlo | Floor | Ratio (median of pairs) | Pairs | 90 % interval | Goal |")
        print("|---|---|---|---|---|---|---|---|")
        for wall in walls:
            print(wall_row(wall, rng))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
