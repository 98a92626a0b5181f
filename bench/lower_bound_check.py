#!/usr/bin/env python3
"""Checks the proven lower bound of `trimora-cli optimize` against the best-known values of the
literature instances: the bound must never be above them (they are plans someone found, in a
narrower family of cuts). Prints per instance the bound, the best-known value and the plan of a short
run, and exits 1 when some bound is above its best-known value.

With --stages N the runs and their bounds keep a saw of N stages. The best-known values are plans
of three stages (the single-size sets) and two stages (the several-size sets), so they hold as
upper bounds only for limits of at least that many stages: the others are printed without check.

Not part of the test suite (it runs an optimizer per instance). Example:
    bench/lower_bound_check.py --cli build/cli/trimora-cli --seconds 1 --stages 3
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from optimize_benchmark import convert  # noqa: E402

# Best-known values of the instance folder's README: sheets (3-stage best) for the single-size sets,
# the stock area (2-stage best cost) for the several-size sets.
BEST_KNOWN = {
    "berkey1987/Class_01.2bp_40_1": ("sheets", 9),
    "berkey1987/Class_03.2bp_100_3": ("sheets", 19),
    "berkey1987/Class_05.2bp_60_3": ("sheets", 18),
    "martello1998/Class_07.2bp_100_5": ("sheets", 23),
    "martello1998/Class_08.2bp_100_1": ("sheets", 24),
    "cintra2008/gcut1d.txt": ("area", 13839375),
    "cintra2008/gcut3d.txt": ("area", 19343750),
    "cintra2008/gcut9d.txt": ("area", 119860000),
}


# Stages of the plans behind the best-known values.
BEST_KNOWN_STAGES = {"sheets": 3, "area": 2}


def run(cli, instances, prefix, seconds, stages):
    with tempfile.TemporaryDirectory() as folder:
        stock, pieces = convert(os.path.join(instances, prefix), folder, 0)
        job = os.path.join(folder, "job.sch")
        subprocess.run([cli, "import", "--stock", stock, "--pieces", pieces, "-o", job], check=True,
                       capture_output=True)
        done = subprocess.run([cli, "optimize", job, "-o", os.path.join(folder, "out.sch"), "--seconds",
                               str(seconds), "--seed", "1"] + (["--stages", stages] if stages else []),
                              capture_output=True, text=True, check=True)
    return done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/cli/trimora-cli")
    parser.add_argument("--instances", default="/work/shared/bench/instances")
    parser.add_argument("--seconds", type=float, default=1)
    parser.add_argument("--stages", help="the saw's stage limit, passed on to optimize")
    args = parser.parse_args()
    failed = False
    print("| instance | lower bound | best known | our plan | bound lines |")
    print("|---|---|---|---|---|")
    for prefix, (kind, best) in BEST_KNOWN.items():
        out = run(args.cli, args.instances, prefix, args.seconds, args.stages)
        lines = [line for line in out.splitlines() if line.startswith(("Lower bound", "Proven"))]
        sheets = int(re.search(r"Sheets: (\d+); patterns", out).group(1))
        offcuts = re.search(r"Off-cuts: ([0-9.,]+)%", out).group(1)
        if kind == "sheets":
            bound = int(re.search(r"Lower bound: (\d+) sheets?", out).group(1))
            plan = f"{sheets} sheets ({offcuts}% off-cuts)"
        else:
            bound = int(re.search(r"Lower bound: stock area (\d+)", out).group(1))
            plan = f"{sheets} sheets, {offcuts}% off-cuts"
        # A stage limit below that of the best-known plan may need more stock than it.
        checked = not args.stages or args.stages == "unlimited" or int(args.stages) >= BEST_KNOWN_STAGES[kind]
        ok = bound <= best or not checked
        failed = failed or not ok
        note = "" if ok else " ABOVE BEST KNOWN"
        if not checked:
            note = " (best known has more stages: not checked)"
        print(f"| {prefix} | {bound} | {best} | {plan} | {'; '.join(lines)}{note} |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
