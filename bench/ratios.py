#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Ratios of one kelvamor_bench run against the performance targets.

    kelvamor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out=run.json --benchmark_out_format=json
    bench/ratios.py run.json

Every figure is the median CPU time of the repetitions; every ratio compares two
benchmarks of the same run. Prints a Markdown table.
"""
import json
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    with open(path) as f:
        run = json.load(f)
    medians = {}
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        entry = dict(b)
        entry["ns"] = b["cpu_time"] * TO_NS[b["time_unit"]]
        medians[b["run_name"]] = entry
    return run["context"], medians


def main():
    context, m = load(sys.argv[1])
    rows = []

    def ns(name):
        return m[name]["ns"]

    def row(what, a, b, ratio, target, met):
        rows.append((what, a, b, f"{ratio:.2f}×", target, "met" if met else "**missed**"))

    def fmt(value):
        if value >= 1e6:
            return f"{value / 1e6:.0f} ms"
        if value >= 1e3:
            return f"{value / 1e3:.2f} µs"
        return f"{value:.1f} ns"

    for kind in ("Default", "Varied"):
        a, b = ns(f"BM_Recalc_{kind}_MomenteRechnen"), ns(f"BM_Recalc_{kind}_Naive")
        row(f"recalculation, {kind.lower()} texts: MomenteRechnen / naive", fmt(a), fmt(b),
            a / b, "≤ 1.5×", a / b <= 1.5)

    a, b = ns("BM_Parse_Everyday_FeldWert"), ns("BM_Parse_Everyday_strtold")
    row("FeldWert / strtold, five everyday texts", fmt(a), fmt(b), a / b, "< 1×", a < b)
    for i in range(5):
        a, b = ns(f"BM_Parse_FeldWert/{i}"), ns(f"BM_Parse_strtold/{i}")
        label = m[f"BM_Parse_FeldWert/{i}"].get("label", str(i))
        row(f"  FeldWert / strtold, \"{label}\"", fmt(a), fmt(b), a / b, "< 1×", a < b)

    a, b = ns("BM_Format_Everyday_FormatMoment"), ns("BM_Format_Everyday_snprintf")
    row("FormatMoment / snprintf(\"%5.1Lf\"), five moments", fmt(a), fmt(b), a / b, "< 1×", a < b)
    for i in range(5):
        a, b = ns(f"BM_Format_FormatMoment/{i}"), ns(f"BM_Format_snprintf/{i}")
        label = m[f"BM_Format_FormatMoment/{i}"].get("label", str(i)).strip()
        row(f"  FormatMoment / snprintf, \"{label}\"", fmt(a), fmt(b), a / b, "< 1×", a < b)

    for shape, name in ((0, "leading zeros"), (1, "long fraction")):
        per_char = {n: m[f"BM_ParseLong_FeldWert/{shape}/{n}"]["per_char"] * 1e9
                    for n in (1000, 10000, 100000, 1000000)}
        in_range = [per_char[n] for n in (1000, 10000, 100000)]
        spread = max(in_range) / min(in_range)
        row(f"FeldWert per character, {name}: slowest / fastest of 10^3..10^5",
            f"{max(in_range):.2f} ns", f"{min(in_range):.2f} ns", spread, "≤ 2×", spread <= 2)
        for n in (1000, 10000, 100000, 1000000):
            rows.append((f"  {name}, {n:,} characters", f"{per_char[n]:.2f} ns/char", "", "", "", ""))

    batch, recalc, io = ns("BM_Batch_RunBatch"), ns("BM_Batch_RecalcOnly"), ns("BM_Batch_IoOnly")
    row("RunBatch / (recalculations + I/O), 10^6 lines, string streams", fmt(batch),
        f"{fmt(recalc)} + {fmt(io)}", batch / (recalc + io), "≤ 2×", batch / (recalc + io) <= 2)
    untied, tied = ns("BM_Batch_RunBatch_File/0"), ns("BM_Batch_RunBatch_File/1")
    row("RunBatch on files, input tied to output / untied", fmt(tied), fmt(untied),
        tied / untied, "", True)
    rows[-1] = rows[-1][:5] + ("(cause of the binary's figure)",)
    row("RunBatch on files, tied / (recalculations + I/O)", fmt(tied),
        f"{fmt(recalc)} + {fmt(io)}", tied / (recalc + io), "≤ 2×", tied / (recalc + io) <= 2)

    # The calculation on SoftExtended against the x87 unit (twin_recalc_bench.cpp; only in
    # the x86 build, where both exist). No target: the figures say what the soft build costs.
    twin = (("Recalc_Default", "recalculation, default texts"),
            ("Recalc_Varied", "recalculation, varied texts"),
            ("FeldWert_Everyday", "FeldWert, five everyday texts"),
            ("FormatMoment_Everyday", "FormatMoment, five moments"))
    if all(f"BM_Twin_X87_{n}" in m and f"BM_Twin_Soft_{n}" in m for n, _ in twin):
        for n, what in twin:
            soft, hard = ns(f"BM_Twin_Soft_{n}"), ns(f"BM_Twin_X87_{n}")
            rows.append((f"{what}: SoftExtended / x87 unit", fmt(soft), fmt(hard),
                         f"{soft / hard:.2f}×", "", "(soft build's cost)"))

    print(f"Run of {context['date']} on {context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz"
          f" (library build type: {context['library_build_type']})\n")
    print("| what | ours | baseline | ratio | target | |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main()
