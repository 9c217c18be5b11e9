#!/usr/bin/env python3
"""One line per ratio of each benchmark case: its value, the goal (or "reported" where there is none), a
mark where it falls short, and what stands beside the figure.

Reads the JSON files that `--benchmark_out=<file> --benchmark_out_format=json` wrote, one per program and
run (the program's name is the file's stem). Several files of one program, from several runs, give one
line each with the lowest and highest value (min-max); with repetitions a run's median counts. Ratios are
shown as speed-ups (above 1: ours is faster or the long case as cheap as the short one); counters that the
programs report the other way round are inverted here, and the goal with them.
"""

import collections
import json
import os
import re
import sys

# Every counter that holds a ratio, and whether it is ours / reference (lower is better), unless the
# program states otherwise below. A counter named like a ratio that is not listed is shown as it is, marked
# "reported".
RATIO_COUNTERS = {
    "ratio": False,
    "time_ratio": True,
    "cairo_ratio": False,
    "vs_cairo": False,
    "vs_bare_sdl": True,
    "decoded_over_rle": False,
    "decoded_over_first_draw": False,
    "time_vs_expat": True,
    "time_vs_xml_load": True,
    "ratio_zt_to_std": True,
    "of_memory": False,
}
RATIO_NAME = re.compile(r"(^|_)ratio($|_)|_over_|(^|_)vs_|^of_")
# Programs whose "ratio" is ours / reference.
INVERTED = {
    ("bench_ruzo_decoders", "ratio"),
    ("bench_ruzo_bmp", "ratio"),
    ("bench_chart", "ratio"),
    ("bench_list_box", "ratio"),
    ("bench_touch_scroll", "ratio"),
}

# (program or None, counter, goal as that counter states it or None, case-name pattern or None). The first
# matching rule holds; a ratio without one, or whose rule has no goal, is reported without a goal.
GOALS = [
    ("bench_vorb_rle", "decoded_over_rle", 0.5, r"ARGB32/0/"),
    ("bench_vorb_rle", "decoded_over_rle", 1.0, None),
    ("bench_vorb_argb32", "of_memory", 0.9, r"^BM_Blit_Opaque"),
    ("bench_transitions", "ratio", None, r"^BM_RotationFromPlanes"),
    ("bench_fntwrap_freetype", "ratio", None, r"^BM_Text"),
    ("bench_ruzo_decoders", "ratio", 1.0, None),
    ("bench_ruzo_bmp", "ratio", 1.0, None),
    ("bench_chart", "ratio", 1.2, None),
    ("bench_list_box", "ratio", 1.2, None),
    ("bench_touch_scroll", "ratio", 1.2, None),
    ("bench_plot", "time_ratio", 1.2, None),
    ("bench_wheel", "time_ratio", 1.2, None),
    ("bench_text", "time_ratio", 1.5, None),
    ("bench_video", "time_ratio", 1.0, None),
    ("bench_zt_list", "ratio_zt_to_std", 1.0, None),
    ("bench_fntwrap_freetype", "cairo_ratio", 1.0, None),
    ("bench_demo", "vs_cairo", 1.0, None),
    (None, "time_vs_expat", 1.0, None),
    (None, "time_vs_xml_load", 1.0, None),
    (None, "ratio", 1.0, None),
]

# What a figure is measured against where the case's name does not tell, and the bounds it is measured
# under: (program, counter or None, case-name pattern or None, note).
NOTES = [
    ("bench_vorb_rle", None, None, "Tamsel against itself: the decoded picture's blit"),
    ("bench_list_box", None, None, "Tamsel against itself: a list of a few rows"),
    ("bench_wheel", None, None, "Tamsel against itself: a wheel of a few entries"),
    ("bench_transitions", None, r"^BM_Blend", "Tamsel against itself: both trees redrawn"),
    ("bench_transitions", None, r"^BM_Rotation",
     "Tamsel against itself: the same turn after a new snapshot, above 1 by construction"),
    ("bench_editable_text", None, r"Arabic", "each side analyses at most 1,024 units per key"),
    ("bench_demo", "vs_bare_sdl", None, "against a bare SDL program"),
    ("bench_fntwrap_freetype", "ratio", None, "against FreeType used directly"),
    ("bench_fntwrap_freetype", "cairo_ratio", None, "against cairo"),
]

# Cases whose pace is the memory's: memcpy's or memset's rate, measured beside them, stands beside them.
MEMORY_RATES = ("memcpy_Mpx/s", "memset_Mpx/s")


def goal_for(program, counter, name):
    for rule_program, rule_counter, goal, pattern in GOALS:
        if rule_program in (None, program) and rule_counter == counter and (
                pattern is None or re.search(pattern, name)):
            return goal
    return None


def notes_for(program, counter, name, run):
    notes = [note for rule_program, rule_counter, pattern, note in NOTES
             if rule_program == program and rule_counter in (None, counter) and (
                 pattern is None or re.search(pattern, name))]
    for rate in MEMORY_RATES:
        if rate in run:
            notes.append("%s %.0f, ours %.0f Mpx/s" % (rate.split("_")[0], run[rate], run.get("vorb_Mpx/s", 0.0)))
    return notes


def runs_of(path):
    """The program's name and its cases: the medians where the run had repetitions, else every run."""
    program = os.path.splitext(os.path.basename(path))[0]
    with open(path) as f:
        data = json.load(f)
    runs = data.get("benchmarks", [])
    if any(r.get("run_type") == "aggregate" for r in runs):
        runs = [r for r in runs if r.get("run_type") != "aggregate" or r.get("aggregate_name") == "median"]
        runs = [r for r in runs if r.get("run_type") == "aggregate" or r.get("error_occurred")]
    return program, runs


def case_name(run):
    name = run.get("run_name", run["name"])
    return name[: -len("_median")] if name.endswith("_median") else name


def ratios(program, run):
    """(counter, value as a speed-up, inverted) for every ratio the case printed."""
    for counter, value in run.items():
        if not isinstance(value, (int, float)) or isinstance(value, bool):
            continue
        if counter in RATIO_COUNTERS:
            inverted = RATIO_COUNTERS[counter] or (program, counter) in INVERTED
        elif RATIO_NAME.search(counter):
            inverted = False
        else:
            continue
        value = float(value)
        if inverted:
            value = 1.0 / value if value > 0 else 0.0
        yield counter, value, inverted


def collect(paths):
    """Per (program, case, counter) in the order first seen: values over the runs, goal and notes."""
    lines = collections.OrderedDict()
    errors = []
    for path in paths:
        program, runs = runs_of(path)
        for run in runs:
            name = case_name(run)
            if run.get("error_occurred"):
                errors.append((program, name, run.get("error_message", "error")))
                continue
            for counter, value, inverted in ratios(program, run):
                key = (program, name, counter)
                if key not in lines:
                    goal = goal_for(program, counter, name)
                    if goal is not None and inverted:
                        goal = 1.0 / goal
                    lines[key] = {"values": [], "goal": goal, "notes": []}
                lines[key]["values"].append(value)
                lines[key]["notes"] = notes_for(program, counter, name, run) or lines[key]["notes"]
    return lines, errors


def main(paths):
    lines, errors = collect(paths)
    below = 0
    for (program, name, counter), line in lines.items():
        low, high = min(line["values"]), max(line["values"])
        value = "%7.2f" % low if len(line["values"]) == 1 else "%5.2f-%.2f" % (low, high)
        goal = line["goal"]
        if goal is None:
            verdict = "reported  "
        else:
            verdict = "goal %5.2f" % goal
            if low < goal:
                verdict += "  << below"
                below += 1
        notes = ("  (" + "; ".join(line["notes"]) + ")") if line["notes"] else ""
        print("%-24s %-52s %-24s %11s  %s%s" % (program, name, counter, value, verdict, notes))
    for program, name, message in errors:
        print("%-24s %-52s %s" % (program, name, message))
    print("%d ratio(s) below their goal, %d case(s) failed" % (below, len(errors)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
