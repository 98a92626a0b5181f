#!/usr/bin/env python3
"""Benchmark of the optimizer over the literature instances.

Converts every instance of the instance folder (NAME_items.csv: ID,WIDTH,HEIGHT[,COPIES] and
NAME_bins.csv: ID,WIDTH,HEIGHT[,COST]; stock unlimited) into the CSV import of trimora-cli, runs
`trimora-cli optimize` on it for a fixed time and prints the sheets and off-cuts found beside the
best-known values. One more run takes gcut3d with a kerf of 3 and an edge trim of 5. Then the
speed figures: the time and peak memory of the first plan for gcut3d (1 489 pieces) and for a made-up
job of 10 000 pieces, and how long a run takes beyond its time limit (the answer to a stop).

Not part of the test suite (it runs for minutes). Example:
    bench/optimize_benchmark.py --cli build/cli/trimora-cli --seconds 10
"""
import argparse
import csv
import os
import re
import subprocess
import sys
import tempfile
import time

# Stock is unlimited in these sets; this many sheets of each size stand for "unlimited".
UNLIMITED = 100000

# Best-known figures of the instance folder's README: (sheets, off-cuts %) for the single-size sets
# (3-stage best), (None, off-cuts %) for the several-size sets (2-stage best cost), and the figure the
# issue quotes for the strongest open solver on gcut3d with kerf 3 and edge trim 5.
BEST_KNOWN = {
    "berkey1987/Class_01.2bp_40_1": (9, 0.56),
    "berkey1987/Class_03.2bp_100_3": (19, 7.16),
    "berkey1987/Class_05.2bp_60_3": (18, 14.07),
    "martello1998/Class_07.2bp_100_5": (23, 6.34),
    "martello1998/Class_08.2bp_100_1": (24, 5.45),
    "cintra2008/gcut1d.txt": (None, 15.66),
    "cintra2008/gcut3d.txt": (None, 5.04),
    "cintra2008/gcut9d.txt": (None, 5.91),
    "cintra2008/gcut3d.txt kerf 3 trim 5": (None, 10.63),
}
# The targets of the optimizer (issue figures); printed beside the results. gcut1d and gcut3d: the
# figures asked of a 60 s run (gcut1d: 15.47 % already at 10 s).
TARGETS = {
    "berkey1987/Class_03.2bp_100_3": "19",
    "berkey1987/Class_05.2bp_60_3": "18",
    "martello1998/Class_07.2bp_100_5": "23",
    "martello1998/Class_08.2bp_100_1": "24",
    "cintra2008/gcut1d.txt": "<= 15.44 %",
    "cintra2008/gcut3d.txt": "<= 3.97 %",
    "cintra2008/gcut3d.txt kerf 3 trim 5": "<= 10.6 %",
}


def read_rows(path):
    with open(path, newline="") as handle:
        return list(csv.DictReader(handle))


def convert(prefix, folder, edge_trim):
    """Writes the stock and piece CSV files of the import; answers their paths."""
    stock = os.path.join(folder, "stock.csv")
    pieces = os.path.join(folder, "pieces.csv")
    with open(stock, "w", newline="") as handle:
        out = csv.writer(handle)
        out.writerow(["width", "height", "quantity", "edge_trim"])
        for row in read_rows(prefix + "_bins.csv"):
            out.writerow([row["WIDTH"], row["HEIGHT"], UNLIMITED, edge_trim])
    with open(pieces, "w", newline="") as handle:
        out = csv.writer(handle)
        out.writerow(["width", "height", "quantity"])
        for row in read_rows(prefix + "_items.csv"):
            out.writerow([row["WIDTH"], row["HEIGHT"], row.get("COPIES") or 1])
    return stock, pieces


def run(cli, prefix, kerf, edge_trim, seconds, threads, seed, saw):
    with tempfile.TemporaryDirectory() as folder:
        stock, pieces = convert(prefix, folder, edge_trim)
        job = os.path.join(folder, "job.sch")
        subprocess.run([cli, "import", "--stock", stock, "--pieces", pieces, "--kerf", str(kerf), "-o", job],
                       check=True, capture_output=True)
        command = [cli, "optimize", job, "-o", os.path.join(folder, "out.sch"), "--seconds", str(seconds),
                   "--seed", str(seed)]
        if threads:
            command += ["--threads", str(threads)]
        command += saw
        start = time.monotonic()
        done = subprocess.run(command, capture_output=True, text=True)
        elapsed = time.monotonic() - start
    if done.returncode != 0:
        return None, None, None, elapsed, done.stderr.strip().splitlines()[-1:]
    sheets = re.search(r"Sheets: (\d+); patterns: (\d+)", done.stdout)
    offcuts = re.search(r"Off-cuts: ([0-9.,]+)%", done.stdout)
    return (int(sheets.group(1)), int(sheets.group(2)), float(offcuts.group(1).replace(",", ".")), elapsed, None)


def timed(command):
    """Runs command under /usr/bin/time; answers (seconds, peak memory in MB, stdout)."""
    done = subprocess.run(["/usr/bin/time", "-f", "TIME %e %M"] + command, capture_output=True, text=True)
    figures = re.search(r"TIME ([0-9.]+) ([0-9]+)", done.stderr)
    return float(figures.group(1)), int(figures.group(2)) / 1024, done.stdout


def speed(cli, instances):
    """First plans of a big job and the delay of a stop."""
    print()
    print("speed (first plan: --iterations 1 --threads 1; stop: --seconds 1, all cores)")
    with tempfile.TemporaryDirectory() as folder:
        gcut = os.path.join(folder, "gcut3d.sch")
        stock, pieces = convert(os.path.join(instances, "cintra2008/gcut3d.txt"), folder, 0)
        subprocess.run([cli, "import", "--stock", stock, "--pieces", pieces, "-o", gcut], check=True,
                       capture_output=True)
        big = os.path.join(folder, "big.sch")
        with open(os.path.join(folder, "big_pieces.csv"), "w") as handle:
            handle.write("width,height,quantity\n")
            for index in range(200):  # 200 types x 50 = 10 000 pieces, sizes spread over the sheet
                handle.write(f"{50 + (index * 397) % 851},{50 + (index * 211) % 651},50\n")
        with open(os.path.join(folder, "big_stock.csv"), "w") as handle:
            handle.write(f"width,height,quantity,edge_trim\n2800,2070,{UNLIMITED},10\n")
        subprocess.run([cli, "import", "--stock", os.path.join(folder, "big_stock.csv"), "--pieces",
                        os.path.join(folder, "big_pieces.csv"), "--kerf", "4", "-o", big], check=True,
                       capture_output=True)
        out = os.path.join(folder, "out.sch")
        for label, job in (("gcut3d, 1 489 pieces", gcut), ("made-up, 10 000 pieces", big)):
            seconds, memory, _ = timed([cli, "optimize", job, "-o", out, "--iterations", "1", "--threads", "1"])
            print(f"  first plan, {label:24} {seconds:6.2f} s  {memory:6.1f} MB")
        for label, job in (("gcut3d", gcut), ("10 000 pieces", big)):
            seconds, memory, _ = timed([cli, "optimize", job, "-o", out, "--seconds", "1"])
            print(f"  run of 1 s, {label:24} {seconds:6.2f} s  {memory:6.1f} MB (load, stop, print, save)")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "cli", "trimora-cli"))
    parser.add_argument("--instances", default="/work/shared/bench/instances")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--threads", type=int, default=0, help="workers (default: one per core)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--only", default="", help="run only instances whose name contains this")
    parser.add_argument("--no-speed", action="store_true", help="leave out the speed figures")
    # The saw's rules, passed on to optimize as they are.
    for option in ("--stages", "--trim-cut", "--first-cut", "--min-waste"):
        parser.add_argument(option, help="passed on to optimize")
    args = parser.parse_args()
    saw = []
    for option in ("stages", "trim_cut", "first_cut", "min_waste"):
        if getattr(args, option) is not None:
            saw += ["--" + option.replace("_", "-"), getattr(args, option)]

    jobs = []
    for folder in sorted(os.listdir(args.instances)):
        path = os.path.join(args.instances, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if name.endswith("_items.csv"):
                jobs.append((folder + "/" + name[: -len("_items.csv")], 0, 0))
    jobs.append(("cintra2008/gcut3d.txt", 3, 5))

    print(f"trimora-cli optimize, {args.seconds:g} s per instance, seed {args.seed}, "
          f"threads {args.threads or os.cpu_count()}, {os.cpu_count()} cores" + (" " + " ".join(saw) if saw else ""))
    header = f"{'instance':40} {'sheets':>6} {'patterns':>8} {'off-cuts %':>10} {'best known':>14} {'target':>10} {'time s':>7}"
    print(header)
    print("-" * len(header))
    for name, kerf, edge_trim in jobs:
        label = name + (f" kerf {kerf} trim {edge_trim}" if kerf or edge_trim else "")
        if args.only and args.only not in label:
            continue
        prefix = os.path.join(args.instances, name)
        sheets, patterns, offcuts, elapsed, error = run(args.cli, prefix, kerf, edge_trim, args.seconds,
                                                        args.threads, args.seed, saw)
        best_sheets, best_offcuts = BEST_KNOWN.get(label, (None, None))
        best = (f"{best_sheets} / " if best_sheets else "") + (f"{best_offcuts:.2f} %" if best_offcuts is not None else "?")
        if error:
            print(f"{label:40} failed: {error}")
            continue
        print(f"{label:40} {sheets:>6} {patterns:>8} {offcuts:>10.3f} {best:>14} {TARGETS.get(label, ''):>10} {elapsed:>7.1f}",
              flush=True)
    if not args.no_speed and not args.only:
        speed(args.cli, args.instances)


if __name__ == "__main__":
    sys.exit(main())
