#!/usr/bin/env python3
"""One line per benchmark case: its ratio against its reference, the goal, and a mark where it falls short.

Reads the JSON files that `--benchmark_out=<file> --benchmark_out_format=json` wrote, one per program (the
program's name is the file's stem). Ratios are shown as speed-ups (above 1: ours is faster or the long case
as cheap as the short one); counters that the programs report the other way round are inverted here, and
the goal with them.
"""

import json
import os
import re
import sys

# (program, counter, True when the counter is ours / reference (lower is better), goal as that counter
# states it, case-name pattern or None). The first matching rule holds; a case without one is left out.
RULES = [
    ("bench_vorb_rle", "decoded_over_rle", False, 0.5, r"ARGB32/0/"),
    ("bench_vorb_rle", "decoded_over_rle", False, 1.0, None),
    ("bench_ruzo_decoders", "ratio", True, 1.0, None),
    ("bench_ruzo_bmp", "ratio", True, 1.0, None),
    ("bench_chart", "ratio", True, 1.2, None),
    ("bench_list_box", "ratio", True, 1.2, None),
    ("bench_touch_scroll", "ratio", True, 1.2, None),
    ("bench_plot", "time_ratio", True, 1.2, None),
    ("bench_wheel", "time_ratio", True, 1.2, None),
    ("bench_text", "time_ratio", True, 1.5, None),
    ("bench_video", "time_ratio", True, 1.0, None),
    ("bench_zt_list", "ratio_zt_to_std", True, 1.0, None),
    ("bench_fntwrap_freetype", "cairo_ratio", False, 1.0, None),
    ("bench_demo", "vs_cairo", False, 1.0, None),
    (None, "time_vs_expat", True, 1.0, None),
    (None, "time_vs_xml_load", True, 1.0, None),
    (None, "ratio", False, 1.0, None),
]

# Cases whose pace is the memory's: memcpy's rate stands beside them.
MEMORY_BOUND = ("BM_Blit_Opaque", "BM_FillRect_Opaque")


def rules_for(program):
    return [r for r in RULES if r[0] in (None, program)]


def cases(path):
    program = os.path.splitext(os.path.basename(path))[0]
    with open(path) as f:
        data = json.load(f)
    for run in data.get("benchmarks", []):
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run.get("error_occurred"):
            yield program, run["name"], None, None, run.get("error_message", "error")
            continue
        for _, counter, inverted, goal, pattern in rules_for(program):
            if counter not in run or (pattern and not re.search(pattern, run["name"])):
                continue
            value = float(run[counter])
            if inverted:
                value = 1.0 / value if value > 0 else 0.0
                goal = 1.0 / goal
            note = ""
            if any(run["name"].startswith(m) for m in MEMORY_BOUND) and "memcpy_Mpx/s" in run:
                note = "memcpy %.0f Mpx/s, ours %.0f" % (run["memcpy_Mpx/s"], run.get("vorb_Mpx/s", 0.0))
            yield program, run["name"], value, goal, note
            break


def main(paths):
    below = 0
    for path in paths:
        for program, name, value, goal, note in cases(path):
            if value is None:
                print("%-24s %-52s %s" % (program, name, note))
                below += 1
                continue
            mark = "  << below" if value < goal else ""
            print("%-24s %-52s %7.2f  goal %5.2f%s%s" % (program, name, value, goal, mark,
                                                       ("  (" + note + ")") if note else ""))
            below += value < goal
    print("%d case(s) below their goal" % below)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
