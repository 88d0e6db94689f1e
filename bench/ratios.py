#!/usr/bin/env python3
"""Prints each benchmark's ratio to its baseline (baseline median / ours) and
checks it against its goal.

Usage: bench_kernel --benchmark_repetitions=10 --benchmark_out=out.json \
           --benchmark_out_format=json
       bench/ratios.py out.json [more.json ...]
A baseline measured by another program (bench/eq_curves_numpy.py beside
bench_ui) comes in a file of its own, written just before or after. Goals
whose benchmarks are both absent belong to another program and are skipped.
Exits 1 when a goal is missed.
"""
import json
import sys

# (ours, baseline, minimum ratio): ratios survive a change of machine.
RATIO_GOALS = [
    ("BM_KernelDelivery/real_time", "BM_QtQueuedSignal/real_time", 1.0),
    ("BM_PoolGetPut/4", "BM_NewDeleteMessage/4", 1.0),
    ("BM_PoolGetPut/1280", "BM_NewDeleteMessage/1280", 1.0),
    ("BM_MessageAppendRead", "BM_QDataStreamAppendRead", 1.0),
    # Two nodes on loopback against raw TCP carrying the same frame bytes. Raw
    # TCP pays per byte, a node per message (manager, link thread, framing,
    # the peer's registry and delivery) and per batch a round trip through
    # both nodes' threads.
    ("BM_NodeMessages/4/real_time", "BM_RawTcp/4/real_time", 0.3),
    ("BM_NodeMessages/256/real_time", "BM_RawTcp/256/real_time", 0.3),
    # Twenty links between the two nodes, each carrying a batch, against one
    # link carrying one: messages per second in all.
    ("BM_NodeMessagesTwentyLinks/4/real_time", "BM_NodeMessages/4/real_time", 0.5),
    # A cache hit takes the cache's lock and builds a key of painter, size and
    # name: about 1/2 of a bare hash lookup when measured. The provider's
    # request adds the dispatch table: about 1/4.
    ("BM_CacheHit", "BM_QHashImageLookup", 1 / 4),
    ("BM_ProviderRequestHit", "BM_QHashImageLookup", 1 / 8),
    # A QML-bound controller fed a value and a tick per update on the
    # delivery thread, against one queued signal setting a QObject property:
    # the controller pays for two messages, a tick and its QML notification,
    # about 0.6 when measured.
    ("BM_QmlControllerUpdate/real_time", "BM_QueuedPropertyUpdate/real_time", 1 / 4),
    # Each image of the switch and surface mix takes several fills, gradients
    # and paths, the baseline one rounded rectangle at the same size: about
    # 1/6 when measured.
    ("BM_SwitchAndSurfacePainters", "BM_SwitchAndSurfacePlainImages", 1 / 15),
    # The meter and control mix against the same plain images: about 1/9
    # when measured, most of it the numbered scales turning glyphs into paths.
    ("BM_MeterAndControlPainters", "BM_MeterAndControlPlainImages", 1 / 30),
    # The EQ graph's curves against numpy's vectorised evaluation of the same
    # curves (bench/eq_curves_numpy.py); both report the curve's dB sum.
    ("BM_EQCurvesFine", "BM_NumpyEQCurves", 5.0),
]
# (ours, baseline, counter): the two must have computed the same result.
SAME_RESULT = [
    ("BM_EQCurvesFine", "BM_NumpyEQCurves", "sumDb"),
]
NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# (benchmark, counter, maximum) measured in the steady state.
COUNTER_GOALS = [
    ("BM_KernelDelivery/real_time", "allocs/msg", 0.0),
]


def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    found = {}
    aggregated = any(r.get("run_type") == "aggregate" for r in runs)
    for run in runs:
        if aggregated and run.get("aggregate_name") != "median":
            continue
        found[run.get("run_name", run["name"])] = run
    return found


def real_time_ns(run):
    return run["real_time"] * NANOSECONDS[run.get("time_unit", "ns")]


def items_per_real_second(name, run):
    """Items per second of real time, when the run counts items and is timed
    in real time (Google Benchmark otherwise divides by CPU time)."""
    if name.endswith("/real_time") and "items_per_second" in run:
        return run["items_per_second"]
    return None


def ratio_of(ours, baseline, runs):
    """How many times the baseline's speed ours reaches: by items per real
    second where both give it (their iterations may carry different numbers
    of items), otherwise by real time per iteration."""
    ours_rate = items_per_real_second(ours, runs[ours])
    baseline_rate = items_per_real_second(baseline, runs[baseline])
    if ours_rate and baseline_rate:
        return ours_rate / baseline_rate
    return real_time_ns(runs[baseline]) / real_time_ns(runs[ours])


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    runs = {}
    for path in sys.argv[1:]:
        runs.update(medians(path))
    missed = 0
    for ours, baseline, goal in RATIO_GOALS:
        if ours not in runs and baseline not in runs:
            continue  # measured by another benchmark program
        if ours not in runs or baseline not in runs:
            print(f"{ours}: not measured")
            missed += 1
            continue
        ratio = ratio_of(ours, baseline, runs)
        ok = ratio >= goal
        missed += 0 if ok else 1
        print(f"{ours} vs {baseline}: {ratio:.2f}x (goal >= {goal}) {'ok' if ok else 'MISSED'}")
    for name, counter, maximum in COUNTER_GOALS:
        if name not in runs:
            continue  # measured by another benchmark program
        value = runs.get(name, {}).get(counter)
        ok = value is not None and value <= maximum
        missed += 0 if ok else 1
        print(f"{name} {counter}: {value} (goal <= {maximum}) {'ok' if ok else 'MISSED'}")
    for ours, baseline, counter in SAME_RESULT:
        if ours not in runs or baseline not in runs:
            continue
        a, b = runs[ours].get(counter), runs[baseline].get(counter)
        ok = a is not None and b is not None and abs(a - b) <= 1e-6 * max(1.0, abs(b))
        missed += 0 if ok else 1
        print(f"{ours} {counter} {a} vs {baseline} {b}: {'same' if ok else 'DIFFERENT'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
