#!/usr/bin/env python3
"""What the headers cost the compiler, in preprocessed lines (a figure that does not depend on load).

Runs the preprocessor (the compile command with -E -H) over every translation unit of a
compile_commands.json and prints the total of preprocessed lines, then the most included project
headers: how many translation units reach each one and how many lines it expands to on its own.

    include_cost.py [--build DIR] [--jobs N] [--top N] [--header FILE ...]
"""
import argparse
import collections
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def preprocess_command(entry):
    """The entry's compile command turned into a preprocessor run writing to stdout."""
    args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
            continue
        if arg in ('-c', '-MD', '-MMD') or arg.startswith('-W'):
            continue
        out.append(arg)
    return out + ['-E', '-H', '-w']


def run_one(entry):
    result = subprocess.run(preprocess_command(entry), cwd=entry['directory'], capture_output=True, text=True)
    lines = result.stdout.count('\n')
    headers = set()
    for line in result.stderr.splitlines():
        dots, _, path = line.partition(' ')
        if dots and set(dots) == {'.'} and path:
            headers.add(os.path.normpath(os.path.join(entry['directory'], path)))
    return entry['file'], lines, headers


def header_lines(entry, header):
    """Lines one header expands to, preprocessed alone with a translation unit's flags."""
    command = [a for a in preprocess_command(entry) if a not in ('-H', entry['file'])]
    command = [a for a in command if os.path.normpath(os.path.join(entry['directory'], a)) != os.path.normpath(entry['file'])]
    result = subprocess.run(command + ['-x', 'c++', header], cwd=entry['directory'], capture_output=True, text=True)
    return result.stdout.count('\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, '..', '..'))
    parser.add_argument('--root', default=root)
    parser.add_argument('--build', default=None)
    parser.add_argument('--jobs', type=int, default=5)
    parser.add_argument('--top', type=int, default=20)
    parser.add_argument('--header', nargs='*', default=[])
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    args.build = args.build or os.path.join(root, 'build')
    entries = json.load(open(os.path.join(args.build, 'compile_commands.json')))
    src = os.path.join(root, 'src')
    # The flags of an ordinary game source, for the headers preprocessed alone.
    game = next(e for e in entries if e['file'].startswith(src + os.sep) and '-I' + src in e.get('command', ''))
    if args.header:
        for header in args.header:
            print(f'{header_lines(game, os.path.abspath(header)):>9}  {header}')
        return 0
    total = 0
    reach = collections.Counter()
    with ThreadPoolExecutor(args.jobs) as pool:
        for _, lines, headers in pool.map(run_one, entries):
            total += lines
            for h in headers:
                if h.startswith(src + os.sep):
                    reach[h] += 1
    print(f'translation units: {len(entries)}; preprocessed lines in all: {total}')
    top = reach.most_common(args.top)
    with ThreadPoolExecutor(args.jobs) as pool:
        sizes = list(pool.map(lambda item: header_lines(game, item[0]), top))
    print(f'{"units":>6} {"lines":>8}  header')
    for (h, n), size in zip(top, sizes):
        print(f'{n:>6} {size:>8}  {os.path.relpath(h, root)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
