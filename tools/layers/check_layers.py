#!/usr/bin/env python3
"""The layering check: every #include of a game header is compared with the whiteboard.

A game folder of src/ may include the headers of its own and of lower-numbered folders. An include
of a higher-numbered folder's header (an upward include) is refused unless the whiteboard lists it,
as `file -> header`. src/engine (number 0) never includes a game header, and neither do the engine's
tests in tests/engine.

    check_layers.py [--root DIR] [--whiteboard FILE]     check; exit 1 on a refused include
    check_layers.py --table                              print the folder import table
    check_layers.py --debts                              print every upward include as a whiteboard line
    check_layers.py --prune                              rewrite the whiteboard without its stale debts

The whiteboard (tools/layers/whiteboard.txt) holds the folder numbers (`folder NAME N`), the seams
(`seam src/x/y.cpp -> z/w.h`: a higher class the design names, included from a .cpp file only) and
the debts (`debt src/x/y.h -> z/w.h`: upward includes still to be paid off). A new folder of src/ needs its number there before its files are
checked; a debt that no longer exists in the tree is reported and may be pruned.
"""
import argparse
import os
import re
import sys
from collections import Counter

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')


class Whiteboard:
    def __init__(self, path):
        self.path = path
        self.numbers = {}       # folder (relative to src/) -> subsystem number
        self.debts = set()      # (file relative to the root, included header)
        self.seams = set()      # the same, for a higher class the design names (from a .cpp only)
        self.lines = []
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                self.lines.append(line)
                text = line.split('#', 1)[0].strip()
                if not text:
                    continue
                word, _, rest = text.partition(' ')
                rest = rest.strip()
                if word == 'folder':
                    name, _, value = rest.rpartition(' ')
                    self.numbers[name.strip()] = int(value)
                elif word in ('debt', 'seam'):
                    source, arrow, header = rest.partition('->')
                    if not arrow:
                        raise SystemExit(f'{path}:{number}: it reads "{word} FILE -> HEADER"')
                    source, header = source.strip(), header.strip()
                    if word == 'seam' and not source.endswith(('.cpp', '.cc')):
                        raise SystemExit(f'{path}:{number}: a seam is included from a .cpp file, '
                                         f'its header forward-declares the class ({source})')
                    (self.debts if word == 'debt' else self.seams).add((source, header))
                else:
                    raise SystemExit(f'{path}:{number}: unknown entry "{word}"')

    def folder_of(self, path_in_src):
        """The numbered folder a path below src/ belongs to: its longest numbered prefix."""
        parts = path_in_src.split('/')[:-1]
        for length in range(len(parts), 0, -1):
            name = '/'.join(parts[:length])
            if name in self.numbers:
                return name
        return None


def source_files(root, top):
    base = os.path.join(root, top)
    for directory, dirs, files in os.walk(base):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(directory, name)
                yield os.path.relpath(full, root).replace(os.sep, '/')


def includes(root, relative):
    with open(os.path.join(root, relative), encoding='utf-8', errors='replace') as f:
        for line in f:
            match = INCLUDE.match(line)
            if match:
                yield match.group(1)


def scan(root, board):
    """Every include of a numbered folder's header: (file, its folder, header, the header's folder)."""
    src = os.path.join(root, 'src')
    top_folders = {name.split('/')[0] for name in board.numbers}
    found = []
    problems = []
    checked = [(path, path[len('src/'):]) for path in source_files(root, 'src')]
    # The engine's tests stand where the engine stands.
    checked += [(path, 'engine/' + os.path.basename(path)) for path in source_files(root, 'tests/engine')]
    for path, in_src in checked:
        folder = board.folder_of(in_src)
        if folder is None:
            problems.append(f'{path}: its folder has no number in the whiteboard '
                            f'({board.path}); add "folder NAME N"')
            continue
        for header in includes(root, path):
            if '/' not in header:
                # A header beside the file: its own folder.
                continue
            if header.split('/')[0] not in top_folders or not os.path.exists(os.path.join(src, header)):
                continue
            target = board.folder_of(header)
            if target is None:
                problems.append(f'{path}: includes {header}, whose folder has no number in the whiteboard')
                continue
            found.append((path, folder, header, target))
    return found, problems


def is_upward(board, folder, target):
    return board.numbers[target] > board.numbers[folder]


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', default=os.path.normpath(os.path.join(here, '..', '..')))
    parser.add_argument('--whiteboard', default=None)
    parser.add_argument('--table', action='store_true')
    parser.add_argument('--debts', action='store_true')
    parser.add_argument('--prune', action='store_true')
    args = parser.parse_args(argv)
    board = Whiteboard(args.whiteboard or os.path.join(args.root, 'tools', 'layers', 'whiteboard.txt'))
    found, problems = scan(args.root, board)

    if args.table:
        pairs = Counter((folder, target) for _, folder, _, target in found if folder != target)
        up = sum(count for (a, b), count in pairs.items() if is_upward(board, a, b))
        header_up = sum(1 for path, a, _, b in found if a != b and is_upward(board, a, b)
                        and not path.endswith('.cpp'))
        both = sum(1 for (a, b) in pairs if a < b and (b, a) in pairs)
        print(f'{"from":<20}{"to":<20}{"includes":>9}')
        for (a, b), count in sorted(pairs.items(), key=lambda item: (board.numbers[item[0][0]], item[0][0],
                                                                    board.numbers[item[0][1]], item[0][1])):
            mark = '  UP' if is_upward(board, a, b) else ''
            print(f'{a:<20}{b:<20}{count:>9}{mark}')
        print(f'upward includes: {up} ({header_up} in headers); folder pairs including each other: {both}')
        return 0

    upward = [(path, header) for path, folder, header, target in found if is_upward(board, folder, target)]
    if args.debts:
        for path, header in sorted(set(upward)):
            print(f'debt {path} -> {header}')
        return 0

    present = set(upward)
    stale = sorted((board.debts | board.seams) - present)
    if args.prune:
        kept = []
        for line in board.lines:
            text = line.split('#', 1)[0].strip()
            if text.startswith(('debt ', 'seam ')):
                source, _, header = text[5:].partition('->')
                if (source.strip(), header.strip()) in stale:
                    continue
            kept.append(line)
        with open(board.path, 'w', encoding='utf-8') as f:
            f.writelines(kept)
        print(f'{len(stale)} stale debts removed from {board.path}')
        return 0

    allowed = board.debts | board.seams
    refused = [(path, header) for path, header in upward if (path, header) not in allowed]
    for path, header in stale:
        print(f'note: the debt {path} -> {header} is paid (run --prune to drop it)')
    for problem in problems:
        print(f'error: {problem}')
    for path, header in refused:
        print(f'error: {path} includes {header}, a higher layer. Include it from a .cpp only where the '
              f'class is the named seam, forward-declare it in headers, or record the debt in the '
              f'whiteboard: "debt {path} -> {header}"')
    if refused or problems:
        print(f'layering check failed: {len(refused)} upward includes refused, {len(problems)} problems')
        return 1
    print(f'layering check passed: {len(found)} game includes, {len(upward)} upward ones '
          f'({len(board.seams & present)} named seams, the rest recorded debts)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
