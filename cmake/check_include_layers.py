#!/usr/bin/env python3
"""Checks that the source tree's includes point one way.

Reads every #include "..." line of engine/, game/, app/ and tools/ and fails (exit 1, one line per
offending include as file:line: reason) when
  - engine/ includes game/, app/ or tools/, or its folders include each other in a cycle;
  - a game folder includes app/ or tools/, or a game folder that is not below it in the layer
    order given with --game-layers (lowest first), or is itself missing from that order.
The program (app/) may include anything; tools/ anything but the program. Includes without a top folder (a test's own fixture)
are not checked. Usage: check_include_layers.py --root DIR --game-layers common session ...
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')
TOPS = ('engine', 'game', 'app', 'tools')


def includes(root, top):
    """Yields (file, line number, source folder, included path) for every quoted include."""
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            parts = relative.split(os.sep)
            source = parts[1] if len(parts) > 2 else ''
            with open(path, encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if match:
                        yield relative, number, source, match.group(1)


def split(included):
    """(top, folder) of an include path such as game/ai/X.h; (None, None) without a top."""
    parts = included.split('/')
    if len(parts) < 2 or parts[0] not in TOPS:
        return None, None
    return parts[0], parts[1] if len(parts) > 2 else ''


def find_cycle(graph):
    """One cycle of folder names in `graph` (a dict of sets), or None."""
    state = {}

    def visit(node, trail):
        state[node] = 'open'
        trail.append(node)
        for after in sorted(graph.get(node, ())):
            if state.get(after) == 'open':
                return trail[trail.index(after):] + [after]
            if after not in state:
                found = visit(after, trail)
                if found:
                    return found
        trail.pop()
        state[node] = 'done'
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def check(root, layers):
    problems = []
    rank = {name: index for index, name in enumerate(layers)}
    engine_graph = {}
    present = sorted(name for name in os.listdir(os.path.join(root, 'game'))
                     if os.path.isdir(os.path.join(root, 'game', name)))
    for name in present:
        if name not in rank:
            problems.append(f'game/{name}: the folder is not in the game layer order')

    for top in TOPS:
        for file, number, source, included in includes(root, top):
            target_top, target = split(included)
            if target_top is None:
                continue
            where = f'{file}:{number}'
            if top == 'engine':
                if target_top != 'engine':
                    problems.append(f'{where}: engine includes {target_top}/ ("{included}")')
                elif target != source:
                    engine_graph.setdefault(source, set()).add(target)
            elif top == 'game':
                if target_top in ('app', 'tools'):
                    problems.append(f'{where}: game includes {target_top}/ ("{included}")')
                elif target_top == 'game' and target != source:
                    if source in rank and target in rank and rank[target] > rank[source]:
                        problems.append(f'{where}: game/{source} includes game/{target}, '
                                        f'which is above it ("{included}")')
                    elif target not in rank:
                        problems.append(f'{where}: game/{target} is not in the game layer order')
            elif top == 'tools' and target_top == 'app':
                problems.append(f'{where}: a content tool includes the program ("{included}")')

    cycle = find_cycle(engine_graph)
    if cycle:
        problems.append('engine folders include each other in a cycle: ' +
                        ' -> '.join(f'engine/{name}' for name in cycle))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', required=True, help='the source tree')
    parser.add_argument('--game-layers', nargs='+', required=True, help='game folders, lowest first')
    arguments = parser.parse_args()
    problems = check(arguments.root, arguments.game_layers)
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} include(s) point the wrong way')
        return 1
    print('includes point one way: engine; game ' + ' < '.join(arguments.game_layers) + '; app')
    return 0


if __name__ == '__main__':
    sys.exit(main())
