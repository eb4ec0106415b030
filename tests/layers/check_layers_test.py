#!/usr/bin/env python3
"""Tests of tools/layers/check_layers.py on small trees written here, and on a copy of the real
tree with one upward include planted in it."""
import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

SOURCE = os.environ.get('FLAGPOINT_SOURCE_DIR') or os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
sys.path.insert(0, os.path.join(SOURCE, 'tools', 'layers'))
import check_layers  # noqa: E402

BOARD = """\
folder engine 0
folder core 1
folder actors 2
folder scripting 13
folder scripting/proxies 14
folder app 19
"""


def run(root, *extra):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        code = check_layers.main(['--root', root, *extra])
    return code, out.getvalue()


class SmallTree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='layers-')
        self.addCleanup(shutil.rmtree, self.root)
        self.board(BOARD)
        self.write('src/engine/object/thing.h', '#include <vector>\n')
        self.write('src/core/base.h', '#include "engine/object/thing.h"\n')
        self.write('src/actors/actor.h', '#include "core/base.h"\n#include "engine/object/thing.h"\n')
        self.write('src/scripting/script.h', '#include "actors/actor.h"\n')
        self.write('src/scripting/proxies/proxy.h', '#include "scripting/script.h"\n')
        self.write('src/app/main.cpp', '#include "scripting/proxies/proxy.h"\n')

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)

    def board(self, text):
        self.write('tools/layers/whiteboard.txt', text)

    def test_downward_includes_pass(self):
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn('layering check passed', out)

    def test_planted_upward_includes_fail(self):
        cases = [
            ('src/core/planted.h', '#include "actors/actor.h"\n', 'src/core/planted.h includes actors/actor.h'),
            ('src/core/base.cpp', '  #  include <actors/actor.h>\n', 'src/core/base.cpp includes actors/actor.h'),
            ('src/actors/actor.cpp', '#include "scripting/proxies/proxy.h"\n',
             'src/actors/actor.cpp includes scripting/proxies/proxy.h'),
            ('src/scripting/script.cpp', '#include "scripting/proxies/proxy.h"\n',
             'src/scripting/script.cpp includes scripting/proxies/proxy.h'),
            # The engine includes no game header, and neither do its tests.
            ('src/engine/object/thing.cpp', '#include "core/base.h"\n', 'src/engine/object/thing.cpp includes core/base.h'),
            ('tests/engine/object/thing_test.cpp', '#include "actors/actor.h"\n',
             'tests/engine/object/thing_test.cpp includes actors/actor.h'),
        ]
        for path, text, message in cases:
            with self.subTest(path=path):
                self.write(path, text)
                code, out = run(self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)
                self.assertIn(f'"debt {message.replace(" includes ", " -> ")}"', out)
                os.remove(os.path.join(self.root, path))
        self.assertEqual(run(self.root)[0], 0)

    def test_a_recorded_debt_passes_and_a_paid_one_is_noted(self):
        self.write('src/core/base.cpp', '#include "actors/actor.h"\n')
        self.board(BOARD + 'debt src/core/base.cpp -> actors/actor.h\n'
                           'debt src/core/gone.cpp -> actors/actor.h\n')
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn('the debt src/core/gone.cpp -> actors/actor.h is paid', out)
        # The debt covers that file alone: the same include elsewhere is refused.
        self.write('src/core/other.cpp', '#include "actors/actor.h"\n')
        self.assertEqual(run(self.root)[0], 1)
        os.remove(os.path.join(self.root, 'src/core/other.cpp'))
        self.assertEqual(run(self.root, '--prune')[0], 0)
        with open(os.path.join(self.root, 'tools/layers/whiteboard.txt'), encoding='utf-8') as f:
            text = f.read()
        self.assertIn('debt src/core/base.cpp -> actors/actor.h', text)
        self.assertNotIn('gone.cpp', text)

    def test_a_seam_is_allowed_from_a_cpp_file_only(self):
        self.write('src/core/base.cpp', '#include "actors/actor.h"\n')
        self.board(BOARD + 'seam src/core/base.cpp -> actors/actor.h\n')
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn('1 named seams', out)
        self.board(BOARD + 'seam src/core/base.h -> actors/actor.h\n')
        with self.assertRaises(SystemExit) as refused:
            run(self.root)
        self.assertIn('a seam is included from a .cpp file', str(refused.exception))

    def test_a_folder_without_a_number_fails(self):
        self.write('src/newthing/x.cpp', '#include "core/base.h"\n')
        code, out = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn('src/newthing/x.cpp: its folder has no number', out)

    def test_other_includes_are_ignored(self):
        # Standard and third-party headers, a header beside the file, and a path that is no file of src/.
        self.write('src/core/base.cpp', '#include <vector>\n#include "base.h"\n#include "actors/none.h"\n'
                                        '// #include "actors/actor.h" is only a comment\n')
        self.assertEqual(run(self.root)[0], 0)

    def test_table_marks_upward_pairs(self):
        self.write('src/core/base.cpp', '#include "actors/actor.h"\n')
        self.board(BOARD + 'debt src/core/base.cpp -> actors/actor.h\n')
        code, out = run(self.root, '--table')
        self.assertEqual(code, 0)
        lines = {tuple(line.split()[:3]): line for line in out.splitlines()}
        self.assertTrue(lines[('core', 'actors', '1')].endswith('UP'))
        self.assertFalse(lines[('actors', 'core', '1')].endswith('UP'))
        self.assertIn('upward includes: 1 (0 in headers)', out)


class RealTree(unittest.TestCase):
    """The repository's own tree and whiteboard: the check passes, and one planted upward include
    in a copy of it fails."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='layers-real-')
        self.addCleanup(shutil.rmtree, self.root)
        for part in ('src', 'tests/engine', 'tools/layers'):
            shutil.copytree(os.path.join(SOURCE, part), os.path.join(self.root, part),
                            ignore=shutil.ignore_patterns('*.py', '__pycache__'))

    def test_passes_then_fails_on_a_planted_include(self):
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        header = os.path.join(self.root, 'src', 'core', 'extensions.h')
        with open(header, 'a', encoding='utf-8') as f:
            f.write('#include "modes/game_mode_base.h"\n')
        code, out = run(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn('src/core/extensions.h includes modes/game_mode_base.h', out)


if __name__ == '__main__':
    unittest.main()
