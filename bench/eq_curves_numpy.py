#!/usr/bin/python3
"""The baseline of BM_EQCurvesFine (bench_ui): the same six equaliser bands
evaluated with numpy, vectorised over bands and the graph's 650 columns, and
summed into the combined curve. Writes its times as Google Benchmark JSON for
bench/ratios.py.

Usage: bench/eq_curves_numpy.py out.json
numpy comes from Debian's python3-numpy (scripts/setup.sh), hence the system
interpreter.
"""
import json
import sys
import time

import numpy as np

REPETITIONS = 10
MIN_SECONDS = 0.2

# (type, frequency code, gain in 1/256 dB, Q of the width), as in EQGraphBench.cpp.
BELL, LFSHELF, HFSHELF = 0, 1, 2
BANDS = [(LFSHELF, 16790, 1536, 0.801), (BELL, 21398, -2304, 1.415), (BELL, 26007, 768, 0.596),
         (BELL, 36706, -1024, 3.596), (BELL, 47406, 2048, 34.623), (HFSHELF, 52013, -3072, 0.801)]
TWO_PI = 6.283185308


def columns_omega(width=649):
    x = np.arange(width + 1, dtype=np.float64)
    codes = np.trunc((56622 - 10699) * x / width + 10699)
    return 4.0 * np.power(2.0, codes / 4608.0) * TWO_PI


def coefficients():
    a = np.zeros((len(BANDS), 3))
    b = np.zeros((len(BANDS), 3))
    for i, (kind, code, gain, q) in enumerate(BANDS):
        w0 = 4.0 * 2.0 ** (code / 4608.0) * TWO_PI
        amp = 10.0 ** (gain / 256.0 / 20.0)
        if kind == LFSHELF:
            a[i] = (TWO_PI * w0 * amp / (amp + 1), 1, 0)
            b[i] = (TWO_PI * w0 / (amp + 1), 1, 0)
        elif kind == HFSHELF:
            a[i] = (w0, TWO_PI * amp / (amp + 1), 0)
            b[i] = (w0, TWO_PI / (amp + 1), 0)
        else:
            k = 3.141592654 / q
            l = k * (amp - 1) / (amp + 1)
            a[i] = (w0 * w0, (k + l) * w0, 1)
            b[i] = (w0 * w0, (k - l) * w0, 1)
    return a, b


def curves(w):
    a, b = coefficients()
    w2 = w * w
    num = (a[:, 0:1] - a[:, 2:3] * w2) + 1j * (a[:, 1:2] * w)
    den = (b[:, 0:1] - b[:, 2:3] * w2) + 1j * (b[:, 1:2] * w)
    db = 20.0 * np.log10(np.abs(num / den))
    return db, db.sum(axis=0)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    w = columns_omega()
    iterations = 1
    while True:
        start = time.perf_counter()
        for _ in range(iterations):
            curves(w)
        if time.perf_counter() - start >= MIN_SECONDS:
            break
        iterations *= 2
    times = []
    for _ in range(REPETITIONS):
        start = time.perf_counter()
        for _ in range(iterations):
            curves(w)
        times.append((time.perf_counter() - start) / iterations * 1e9)
    name = "BM_NumpyEQCurves"
    runs = [{"name": name, "run_name": name, "run_type": "iteration", "iterations": iterations,
             "real_time": t, "time_unit": "ns"} for t in times]
    runs.append({"name": name + "_median", "run_name": name, "run_type": "aggregate", "aggregate_name": "median",
                 "real_time": float(np.median(times)), "time_unit": "ns",
                 "sumDb": float(curves(w)[1].sum())})
    with open(sys.argv[1], "w") as out:
        json.dump({"benchmarks": runs}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
