#!/usr/bin/env python3
"""Start-up of the loader window beside a bare Qt Quick window.

Usage: bench/startup.py [build-dir] [--runs N]

Starts the program and bench_bare_window in turn, N times each (default 5),
under offscreen+software and under a 24-bit Xvfb, and measures the time from
starting the process to its first frame ("First frame" on Qt's debug output)
and the process's peak resident memory. Prints the medians and each ratio
(program / bare window) beside its goal; exits 1 when a goal is missed.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TIME_GOAL = 2.0  # at most this many times the bare window's start-up
RSS_GOAL = 1.4  # at most this many times the bare window's peak memory
WAIT_S = 60


def run_once(program, env):
    """Seconds to the first frame and peak RSS in KiB of one run."""
    start = time.perf_counter()
    proc = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    first = None
    for line in proc.stderr:
        if b"First frame" in line:
            first = time.perf_counter() - start
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if first is None:
        raise RuntimeError(f"{program} showed no frame (exit {proc.returncode})")
    return first, usage.ru_maxrss


def measure(programs, base_env, runs):
    results = {name: ([], []) for name in programs}
    for i in range(runs):
        for name, (path, extra) in programs.items():
            with tempfile.TemporaryDirectory(prefix="narlo-bench-") as home:
                env = dict(base_env, HOME=home, NARLO_INSTANCE_SUFFIX=f"-bench-{os.getpid()}-{i}", **extra)
                seconds, rss = run_once(path, env)
            results[name][0].append(seconds)
            results[name][1].append(rss)
    return {name: (statistics.median(t), statistics.median(r)) for name, (t, r) in results.items()}


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        display = f.readline().strip()
    return server, f":{display}"


def report(mode, medians):
    ours_t, ours_r = medians["loader"]
    bare_t, bare_r = medians["bare"]
    time_ratio, rss_ratio = ours_t / bare_t, ours_r / bare_r
    print(f"{mode}: first frame {ours_t * 1000:.0f} ms vs bare {bare_t * 1000:.0f} ms: "
          f"{time_ratio:.2f}x (goal <= {TIME_GOAL}) {'ok' if time_ratio <= TIME_GOAL else 'MISSED'}")
    print(f"{mode}: peak RSS {ours_r / 1024:.1f} MiB vs bare {bare_r / 1024:.1f} MiB: "
          f"{rss_ratio:.2f}x (goal <= {RSS_GOAL}) {'ok' if rss_ratio <= RSS_GOAL else 'MISSED'}")
    return (time_ratio > TIME_GOAL) + (rss_ratio > RSS_GOAL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    programs = {
        "loader": (os.path.join(args.build, "src/app/narlo-loader"),
                   {"NARLO_QUIT_AFTER_FIRST_FRAME": "1", "NARLO_TCP_PORT": "0"}),
        "bare": (os.path.join(args.build, "bench/bench_bare_window"), {}),
    }
    env = {k: v for k, v in os.environ.items() if k not in ("NARLO_SIM_PORT", "DISPLAY", "QT_QPA_PLATFORM")}
    missed = report("offscreen", measure(programs, dict(env, QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software"),
                                         args.runs))
    if shutil.which("Xvfb"):
        server, display = start_xvfb()
        try:
            missed += report("xvfb", measure(programs, dict(env, DISPLAY=display, QT_QPA_PLATFORM="xcb"), args.runs))
        finally:
            server.terminate()
            server.wait()
    else:
        print("xvfb: Xvfb not found, not measured")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
