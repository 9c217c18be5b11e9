#!/usr/bin/env python3
"""One line per ratio of each benchmark case: its value, the goal (or "reported" where there is none), a
mark where it falls short, and what stands beside the figure.

Reads the JSON files that `--benchmark_out=<file> --benchmark_out_format=json` wrote, one per program and
run (the program's name is the file's stem). Several files of one program, from several runs, give one
line each with the lowest and highest value (min-max); with repetitions a run's median counts. Ratios are
shown as speed-ups (above 1: ours is faster or the long case as cheap as the short one); counters that the
programs report the other way round are inverted here, and the goal with them.

Two more kinds of line. A ratio between two cases of one program (CASE_RATIOS), from the fastest
repetition of each. And growth: a case that reports its time per unit of work in a counter named
`<ns|us|ms|s>_per_<unit>` (e.g. "ns_per_child") and takes its size as its first argument (plain, such as
BM_X/1000, or named, such as BM_X/children:1000) belongs to a family, the case's name without the size and
the options google benchmark adds (iterations:1, manual_time, ...); each family gives one line "growth:<counter>", the cost per unit at its
smallest size over that at its largest (1: linear; below 1: dearer per unit as it grows), both costs
beside it. The sizes should run enough iterations to be warm.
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
    "times_bare": True,
    "first_over_later": True,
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
    ("bench_vorb_argb32", "of_memory", 0.9, r"^BM_(Blit|FillRect)_Opaque"),
    ("bench_transitions", "ratio", None, r"^BM_RotationFromPlanes"),
    ("bench_fntwrap_freetype", "ratio", 1.0, r"^BM_Text"),
    ("bench_editable_text", "ratio", None, r"Arabic"),
    ("bench_demo", "vs_bare_sdl", None, None),
    ("bench_zt_malloc", "time_vs_malloc", 1.5, None),
    ("bench_ruzo_decoders", "ratio", 1.0, None),
    ("bench_ruzo_bmp", "ratio", 1.0, None),
    ("bench_chart", "ratio", 1.2, None),
    ("bench_list_box", "ratio", 1.2, None),
    ("bench_touch_scroll", "ratio", 1.2, None),
    ("bench_plot", "time_ratio", 1.2, None),
    ("bench_frame_cost", "times_bare", 1.5, r"^BM_PageChange/size:2/"),
    ("bench_frame_cost", "times_bare", None, None),
    ("bench_frame_cost", "first_over_later", 1.5, None),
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
    ("bench_editable_text", "ratio", r"Arabic",
     "the reference resolves, shapes and measures the whole text after each key, ours around the insertion"),
    ("bench_demo", "vs_bare_sdl", None,
     "against a bare SDL program, which loads and lays out no dialog: a floor, not the same work"),
    ("bench_zt_malloc", None, None, "fastest of the repetitions of each"),
    ("bench_fntwrap_freetype", "ratio", None, "against FreeType used directly"),
    ("bench_fntwrap_freetype", "cairo_ratio", None, "against cairo"),
]

# Cases whose pace is the memory's: the memory's rate, measured beside them, stands beside them.
MEMORY_RATES = ("memcpy_Mpx/s", "memory_fill_Mpx/s")

# Ratios between two cases of a program: (program, our case's name start, the reference's, counter). The
# line takes our case's name; its value is the reference's time over ours, from the fastest repetition of
# each, and the counter counts as ours / reference in GOALS.
CASE_RATIOS = [
    ("bench_zt_malloc", "BM_ZtMalloc/", "BM_PlainMalloc/", "time_vs_malloc"),
]

# Per-unit cost counters of growth cases, and the options in a case's name that are no argument.
GROWTH_COUNTER = re.compile(r"^(ns|us|ms|s)_per_\w+$")
OPTIONS = re.compile(r"^(iterations|repeats|threads|min_time|min_warmup_time|real_time|manual_time|"
                     r"process_time)(:|$)")
ARGUMENT = re.compile(r"^(\w+:)?-?\d+$")


def goal_for(program, counter, name):
    for rule_program, rule_counter, goal, pattern in GOALS:
        if rule_program in (None, program) and rule_counter == counter and (
                pattern is None or re.search(pattern, name)):
            return goal
    return None


def notes_for(program, counter, name):
    return [note for rule_program, rule_counter, pattern, note in NOTES
            if rule_program == program and rule_counter in (None, counter) and (
                pattern is None or re.search(pattern, name))]


def span(values):
    """A value, or the lowest and highest of several, to three digits or whole."""
    low, high = min(values), max(values)
    form = "%.0f" if low >= 100 else "%.3g"
    return form % low if low == high else (form + "-" + form) % (low, high)


def rates_beside(run, rates):
    """The memory's rate and ours, where the case measured the memory's, into rates."""
    for rate in MEMORY_RATES:
        if rate in run:
            rates.setdefault(rate[: -len("_Mpx/s")].replace("_", " "), ("%s %s", []))[1].append(run[rate])
            rates.setdefault("ours", ("%s %s Mpx/s", []))[1].append(run.get("vorb_Mpx/s", 0.0))


def runs_of(path):
    """The program's name and its cases: the medians where the run had repetitions, else every run."""
    program = os.path.splitext(os.path.basename(path))[0]
    with open(path) as f:
        data = json.load(f)
    runs = data.get("benchmarks", [])
    # A complexity fit's aggregates (BigO, RMS) are no repetitions.
    runs = [r for r in runs if r.get("aggregate_name") not in ("BigO", "RMS")]
    repeated = {case_name(r) for r in runs if r.get("run_type") == "aggregate"}
    runs = [r for r in runs if case_name(r) not in repeated or r.get("error_occurred") or (
        r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median")]
    return program, runs


def all_runs(path):
    """Every repetition of every case, aggregates left out."""
    with open(path) as f:
        return [r for r in json.load(f).get("benchmarks", []) if r.get("run_type") != "aggregate"]


def family_and_size(name):
    """A growth case's family (its name without the size and options) and size, or None."""
    parts = name.split("/")
    for i, part in enumerate(parts[1:], 1):
        if OPTIONS.match(part):
            continue
        if ARGUMENT.match(part):
            rest = [p for p in parts[i + 1:] if not OPTIONS.match(p)]
            return "/".join(parts[:i] + rest), int(part.split(":")[-1])
        break
    return None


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


def add(lines, program, name, counter, value, inverted):
    key = (program, name, counter)
    if key not in lines:
        goal = goal_for(program, counter, name)
        if goal is not None and inverted:
            goal = 1.0 / goal
        lines[key] = {"values": [], "goal": goal, "notes": notes_for(program, counter, name), "beside": {}}
    lines[key]["values"].append(value)
    return lines[key]


def case_ratios(lines, program, path):
    """CASE_RATIOS of one program's run."""
    fastest = {}
    for run in all_runs(path):
        if not run.get("error_occurred") and run.get("iterations", 0) > 0:
            name = case_name(run)
            fastest[name] = min(fastest.get(name, float("inf")), run["real_time"])
    for rule_program, ours, reference, counter in CASE_RATIOS:
        if rule_program != program:
            continue
        for name, time in fastest.items():
            theirs = reference + name[len(ours):]
            if name.startswith(ours) and theirs in fastest and time > 0:
                add(lines, program, name, counter, fastest[theirs] / time, True)


def growth(lines, program, runs):
    """One growth line per family of one program's run."""
    families = collections.OrderedDict()
    for run in runs:
        found = family_and_size(case_name(run))
        if found is None or run.get("error_occurred"):
            continue
        for counter, value in run.items():
            if GROWTH_COUNTER.match(counter) and isinstance(value, (int, float)):
                families.setdefault((found[0], counter), {})[found[1]] = float(value)
    for (family, counter), costs in families.items():
        if len(costs) < 2:
            continue
        smallest, largest = min(costs), max(costs)
        if costs[largest] <= 0:
            continue
        line = add(lines, program, family, "growth:" + counter, costs[smallest] / costs[largest], False)
        line["beside"].setdefault(counter, ("%s %s at " + str(smallest), []))[1].append(costs[smallest])
        line["beside"].setdefault("", ("%s%s at " + str(largest), []))[1].append(costs[largest])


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
                rates_beside(run, add(lines, program, name, counter, value, inverted)["beside"])
        case_ratios(lines, program, path)
        growth(lines, program, runs)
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
        beside = ", ".join(form % (what, span(values)) for what, (form, values) in line["beside"].items())
        notes = line["notes"] + ([beside] if beside else [])
        notes = ("  (" + "; ".join(notes) + ")") if notes else ""
        print("%-24s %-52s %-24s %11s  %s%s" % (program, name, counter, value, verdict, notes))
    for program, name, message in errors:
        print("%-24s %-52s %s" % (program, name, message))
    print("%d ratio(s) below their goal, %d case(s) failed" % (below, len(errors)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
