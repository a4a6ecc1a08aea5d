#!/usr/bin/env python3
"""Turns the "@@ key value" lines of the benchmarks into the README's table."""
import sys

SECTIONS = ["Home", "My dog", "Monitoring", "Insulin & doses", "Diet & weight", "Learn",
            "Support", "FAQs", "Reports", "Sources"]

vals = {}
for line in open(sys.argv[1], encoding="utf-8"):
    parts = line.split()
    if len(parts) == 3 and parts[0] == "@@":
        vals[parts[1]] = float(parts[2])  # a later line wins
    elif len(parts) == 4 and parts[0] == "@@":
        vals[parts[1] + "." + parts[2]] = float(parts[3])


def get(key):
    return vals.get(key)


rows = []


def row(what, value, unit, floor=None, budget="", ok=None):
    v = "—" if value is None else (f"{value:.0f} {unit}" if unit == "MB" else f"{value:.2f} {unit}")
    f = "" if floor is None else (f"{floor:.0f} {unit}" if unit == "MB" else f"{floor:.2f} {unit}")
    ratio = f"{value / floor:.2f}×" if value is not None and floor else ""
    verdict = "" if ok is None else ("met" if ok else "**missed**")
    rows.append(f"| {what} | {v} | {f} | {ratio} | {budget} | {verdict} |")


def ratio_ok(value, floor, limit):
    return None if value is None or not floor else value / floor <= limit


def under(value, limit):
    return None if value is None else value < limit


t, b = get("tavimor.drawn_ms"), get("bare.drawn_ms")
row("Start-up to the first drawn window", t, "ms", b, "≤ 1.5× bare", ratio_ok(t, b, 1.5))
for copy, years in (("tavimor1", "one year"), ("tavimor30", "thirty years")):
    t = get(f"{copy}.drawn_ms")
    if t is not None:
        row(f"Start-up to the first drawn window, {years} of records", t, "ms", b,
            "≤ 1.5× bare", ratio_ok(t, b, 1.5))
t, b = get("tavimor.mapped_ms"), get("bare.mapped_ms")
row("Start-up to the window mapped", t, "ms", b, "", None)
t = get("tavimor_all.ready_ms")
row("Start-up to every page built (every section opened once the window is drawn)", t, "ms",
    get("bare.drawn_ms"), "< 1000 ms", under(t, 1000))
WINDOWS = {"main_window": "the window with Home, shown",
           "main_window_all": "the window shown, then every page built after it"}
for page in ("home", "profile", "weight", "monitoring", "insulin", "diet", "learn", "support",
             "faqs", "reports", "sources", "main_window", "main_window_all"):
    v = get(f"build.{page}")
    if v is not None:
        label = WINDOWS.get(page, f"the {page} page")
        row(f"Start-up share: build {label} (in process)", v, "ms")
for i, name in enumerate(SECTIONS):
    v = get(f"arrive.{i}")
    row(f"Arrive at {name}", v, "ms", None, "< 16 ms", under(v, 16))
for key, name in (("tab.profile", "My dog: Profile tab"), ("tab.weight", "My dog: Weight tab")):
    v = get(key)
    row(f"Arrive at {name}", v, "ms", None, "< 16 ms", under(v, 16))
for i, name in enumerate(SECTIONS):
    v = get(f"first.{i}")
    if v is not None:
        row(f"First arrival at {name}, its page not built yet", v, "ms", None, "< 50 ms",
            under(v, 50))
for i, name in enumerate(SECTIONS):
    v = get(f"y30.arrive.{i}")
    if v is not None:
        row(f"Arrive at {name}, thirty years of records", v, "ms", None, "< 16 ms", under(v, 16))
for i, name in enumerate(SECTIONS):
    v = get(f"y30.first.{i}")
    if v is not None:
        row(f"First arrival at {name}, its page not built yet, thirty years of records", v,
            "ms", None, "< 50 ms", under(v, 50))
for key, years in (("tick", ""), ("y30.tick", ", thirty years of records")):
    v = get(f"{key}.ms")
    if v is not None:
        row(f"The minute's tick, nothing changed{years}", v, "ms")
    v = get(f"{key}.files_read")
    if v is not None:
        rows.append(f"| Files read by that tick{years} | {v:.0f} | | | 0 | "
                    f"{'met' if v == 0 else '**missed**'} |")
for i, name in enumerate(SECTIONS):
    v = get(f"first.{i}.built_before")
    if v is not None:
        row(f"First arrival at {name}, its page built earlier but never shown (comparison)",
            v, "ms", None, "", None)
for i, name in enumerate(SECTIONS):
    v = get(f"first.{i}.drawn")
    if v is not None:
        row(f"First arrival at {name}, its page not built yet, drawn", v, "ms", None, "", None)
for i, name in enumerate(SECTIONS):
    v = get(f"arrive.{i}.drawn")
    if v is not None:
        row(f"Arrive at {name}, drawn", v, "ms", None, "", None)
v = get("finder.redraw")
if v is not None:
    row("Food finder redraw", v, "ms", None, "< 16 ms", under(v, 16))
for key, name in (("add.reading", "Add one reading"), ("add.weight", "Add one weigh-in")):
    v, f = get(key), get(key + ".bare")
    size = get(key + ".bytes")
    label = f"{name} ({size / 1024:.0f} KB file)" if size else name
    row(label, v, "ms", f, "≤ 2× bare write+fsync", ratio_ok(v, f, 2))
    sf = get(key + ".safe_floor")
    if sf is not None:
        row(f"{name}: the safe-write steps alone (temp file, fsync, rename, folder fsync)", sf,
            "ms", f, "", None)
v = get("report.pdf")
if v is None:
    rows.append("| Vet report PDF | TODO: not built yet | | | < 250 ms | |")
else:
    row("Vet report PDF", v, "ms", None, "< 250 ms", under(v, 250))
v = get("y30.report.pdf")
if v is not None:
    row("Vet report PDF, thirty years of records", v, "ms", None, "< 500 ms", under(v, 500))
for key, years in (("care_sheet.pdf", ""), ("y30.care_sheet.pdf", ", thirty years of records")):
    v = get(key)
    if v is not None:
        row(f"Care sheet PDF{years}", v, "ms", None, "< 150 ms", under(v, 150))
n, mb = get("import.readings"), get("import.file_mb")
what = f"{n:,.0f} sensor readings, a {mb:.1f} MB LibreView export" if n and mb else "an export"
for key, name in (("import.read", f"Import: read {what}"),
                  ("import.window_open", "Import: the window opens on it (a curve day)"),
                  ("import.window_spots", "Import: every day chosen as spot checks (the plan)"),
                  ("import.store", "Import: every reading stored")):
    v = get(key)
    if v is not None:
        row(name, v, "ms")
t, py = get("import.read"), get("import.python_csv")
if py is not None:
    row("Import: the same file read by Python's csv module (the floor)", py, "ms")
    row("Import: reading the file against Python's csv module", t, "ms", py, "≤ 3× Python",
        ratio_ok(t, py, 3))
v = get("import.bytes_per_reading")
if v is not None:
    rows.append(f"| Import: memory held per reading read | {v:.0f} bytes | | | < 300 bytes | "
                f"{'met' if v < 300 else '**missed**'} |")
for key, name in (("import.wait_read", "the file is read, under the progress bar"),
                  ("import.wait_open", "the window opens on it"),
                  ("import.wait_spots", "every day is chosen as spot checks (the plan, under a bar)"),
                  ("import.wait_store", "every reading is stored")):
    v = get(key)
    if v is not None:
        row(f"Import: the longest a posted event waits while {name}", v, "ms", None, "< 50 ms",
            under(v, 50))
row("Backup export", get("backup.export"), "ms")
row("Backup restore", get("backup.restore"), "ms")
b = get("bare.peak_rss_kb")
for copy, years in (("tavimor1", ", one year of records"), ("tavimor", ""),
                    ("tavimor30", ", thirty years of records")):
    t = get(f"{copy}.peak_rss_kb")
    if t is None and copy != "tavimor":
        continue
    row(f"Peak memory (VmHWM), as started{years}", t / 1024 if t else None, "MB",
        b / 1024 if b else None, "≤ 1.5× bare", ratio_ok(t, b, 1.5))
for copy, years in (("tavimor1", ", one year of records"), ("tavimor", ""),
                    ("tavimor30", ", thirty years of records")):
    t = get(f"{copy}_all.peak_rss_kb")
    if t is not None:
        row(f"Peak memory (VmHWM), every section opened{years}", t / 1024, "MB",
            b / 1024 if b else None, "", None)
for copy, years in (("tavimor1", "one year"), ("tavimor30", "thirty years")):
    t = get(f"{copy}_all.ready_ms")
    if t is not None:
        row(f"Start-up to every page built, {years} of records", t, "ms", get("bare.drawn_ms"),
            "< 1000 ms", under(t, 1000))

print("| What | Median | Bare floor | Ratio | Budget | |")
print("|---|---|---|---|---|---|")
print("\n".join(rows))
