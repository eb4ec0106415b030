#!/usr/bin/env python3
"""Plays the default point match on each built-in map over several seeds, headless, and prints
the figures of how each match went: simulated minutes to the winner (median and range), captures
per 10 minutes, deaths per minute over the match (first and last quarter), the share of squad
members whose order targets a capture point (a point that can be taken), and the minutes each kind
of vehicle had a driver.

It reads the program's own per-minute lines and capture lines, so it measures the program as
`make run` plays it. Usage:
  python3 tools/match_figures.py [--maps island,urban,coastal] [--seeds 1,2,3,4,5] [--jobs 5]
                                 [--cap-minutes 120] [--content-dir DIR] [--program build/src/app/flagpoint]
Goal: a median under 40 simulated minutes on every map, no seed over 90, and deaths per minute
falling by no more than a third from the first to the last quarter."""
import argparse
import collections
import concurrent.futures
import os
import re
import statistics
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MINUTE = re.compile(r"^minute (\d+):.*; deaths (\d+);.*members on capture points (\d+)/(\d+);")
CAPTURE = re.compile(r"capture point .*: team -?\d -> team ([01]);")
FLAGS = re.compile(r"; flags blue (\d+) .*, red (\d+) ")
VEHICLES = re.compile(r"vehicles in use: (.*)$")
OVER = re.compile(r"^match over after ([\d.]+) simulated s: team (-?\d) wins")


def play(program, game_map, seed, cap_minutes, extra):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([program, "--headless", "--map", game_map, "--seed", str(seed), "--data-dir", data,
                              "--match-seconds", str(cap_minutes * 60)] + extra,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False).stdout
    deaths, members, capturable, captures = [], 0, 0, 0
    used = collections.Counter()
    lead = []
    minutes, winner = None, None
    for line in out.splitlines():
        if m := MINUTE.match(line):
            deaths.append(int(m.group(2)))
            capturable += int(m.group(3))
            members += int(m.group(4))
            if f := FLAGS.search(line):
                lead.append(abs(int(f.group(1)) - int(f.group(2))))
            if (v := VEHICLES.search(line)) and v.group(1) != "none":
                used.update(set(x.strip() for x in v.group(1).split(",")))
        elif CAPTURE.search(line):
            captures += 1
        elif m := OVER.match(line):
            minutes, winner = float(m.group(1)) / 60.0, int(m.group(2))
    played = minutes if minutes is not None else len(deaths)
    q = max(1, len(deaths) // 4)
    return {"seed": seed, "minutes": minutes, "winner": winner, "played": played, "captures": captures,
            "deaths": deaths, "first": statistics.mean(deaths[:q]) if deaths else 0.0,
            "last": statistics.mean(deaths[-q:]) if deaths else 0.0,
            "share": capturable / members if members else 0.0, "used": used,
            "lead": statistics.mean(lead) if lead else 0.0}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--maps", default="island,urban,coastal")
    p.add_argument("--seeds", default="1,2,3,4,5")
    p.add_argument("--jobs", type=int, default=5)
    p.add_argument("--cap-minutes", type=int, default=120)
    p.add_argument("--content-dir", help="read the maps from another content folder")
    p.add_argument("--program", default=os.path.join(ROOT, "build", "src", "app", "flagpoint"))
    a = p.parse_args()
    maps, seeds = a.maps.split(","), [int(s) for s in a.seeds.split(",")]
    extra = ["--content-dir", a.content_dir] if a.content_dir else []
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        runs = {(mp, s): pool.submit(play, a.program, mp, s, a.cap_minutes, extra) for mp in maps for s in seeds}
        results = {k: f.result() for k, f in runs.items()}
    ok = True
    for mp in maps:
        rs = [results[(mp, s)] for s in seeds]
        for r in rs:
            end = (f"team {r['winner']} won after {r['minutes']:.1f} min" if r["minutes"] is not None
                   else f"no winner in {a.cap_minutes} min")
            print(f"{mp} seed {r['seed']}: {end}; {r['captures']} captures; deaths/min {statistics.mean(r['deaths'] or [0]):.1f}"
                  f" (first quarter {r['first']:.1f}, last {r['last']:.1f}); members on capture points {100 * r['share']:.0f}%")
        times = [r["minutes"] if r["minutes"] is not None else float(a.cap_minutes) for r in rs]
        captures = sum(r["captures"] for r in rs) / max(sum(r["played"] for r in rs), 1e-9) * 10
        all_deaths = [d for r in rs for d in r["deaths"]]
        first = statistics.mean(r["first"] for r in rs)
        last = statistics.mean(r["last"] for r in rs)
        share = statistics.mean(r["share"] for r in rs)
        med = statistics.median(times)
        used = sum((r["used"] for r in rs), collections.Counter())
        print(f"{mp}: minutes each vehicle had a driver: " + ", ".join(f"{k} {n}" for k, n in sorted(used.items())))
        meets = med < 40 and max(times) <= 90 and last >= first * (2 / 3)
        ok = ok and meets
        print(f"{mp}: minutes to the winner median {med:.1f} (range {min(times):.1f}..{max(times):.1f}); "
              f"captures per 10 min {captures:.1f}; deaths/min {statistics.mean(all_deaths or [0]):.1f} "
              f"(first quarter {first:.1f}, last quarter {last:.1f}); members on capture points {100 * share:.0f}%; "
              f"mean flag lead {statistics.mean(r['lead'] for r in rs):.2f}; "
              f"goal {'met' if meets else 'missed'}")
    return 0 if ok else 1


if __name__ == "__main__":
    raise SystemExit(main())
