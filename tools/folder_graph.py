#!/usr/bin/env python3
"""Which folder of src/ includes which.

Reads every `#include "..."` of the .h and .cpp files under src/, maps each
file to its folder (its unit) and compares the arrows between folders with
the table of allowed ones (tools/folder_rules.txt). `check` fails on an
arrow the table does not allow, on a folder it does not list and on a cycle
in the table or in the includes; `dot` draws the arrows as a graphviz graph.
tools/check_folders.sh and tools/draw_structure.sh run it.

The unit of src/X/file is X; under the folders of SPLIT_FOLDERS each
subfolder is a unit of its own (src/platform/video/file is platform/video)
and the files directly in the folder are one more (src/platform/luna.h is
platform, the game-facing API). A name in the table that is not of a
folder's form (shell/startup: shell/ has no units below it) is a file's path
without the extension, and that file is a unit by itself.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")
SPLIT_FOLDERS = ("platform",)


def shown(path):
    """The path as printed: relative to the working folder when inside it."""
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative


class Rules:
    """The table: for each unit, the units it may include and the line of each."""

    def __init__(self, path):
        self.path = shown(path)
        self.line_of_unit = {}
        self.allowed = {}
        self.problems = []
        with open(path, encoding="utf-8") as table:
            for number, text in enumerate(table, 1):
                self._read_line(number, text.split("#", 1)[0].strip())
        for unit in sorted(self.allowed):
            for target in sorted(self.allowed[unit] - self.allowed.keys()):
                self.problems.append(
                    f"{self.where(unit)}: {unit} may include {target}, "
                    "which the table does not list"
                )

    def _read_line(self, number, text):
        if not text:
            return
        unit, colon, targets = text.partition(":")
        unit = unit.strip()
        if not colon or not unit or " " in unit:
            self.problems.append(f"{self.path}:{number}: not a line 'folder: allowed folders...'")
        elif unit in self.allowed:
            self.problems.append(f"{self.path}:{number}: {unit} is listed twice")
        else:
            self.line_of_unit[unit] = number
            self.allowed[unit] = set(targets.split()) - {unit}

    def where(self, unit):
        return f"{self.path}:{self.line_of_unit[unit]}"

    def allows(self, unit, target):
        return target in self.allowed.get(unit, ())


def is_folder_unit(unit):
    """True for the names of folder units (flow, platform, platform/video);
    the table's other names (shell/startup) are files without the extension."""
    parts = unit.split("/")
    return len(parts) == 1 or (len(parts) == 2 and parts[0] in SPLIT_FOLDERS)


class Tree:
    """The source files of src/, their units and the includes between units."""

    def __init__(self, src, rules):
        self.src = src
        self.shown_src = shown(src)
        self.files = sorted(self._source_files())
        self.file_units = {unit for unit in rules.allowed if not is_folder_unit(unit)}
        self.units = defaultdict(list)  # unit -> its files
        # (unit, included unit) -> [(file, line)], in file and line order
        self.arrows = defaultdict(list)
        self.problems = []
        for rel in self.files:
            unit = self.unit_of(rel)
            if unit is None:
                self.problems.append(f"{self.shown(rel)}: a file of src/ outside every folder")
                continue
            self.units[unit].append(rel)
            self._read_includes(rel, unit)

    def _source_files(self):
        for folder, _, names in os.walk(self.src):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, self.src).replace(os.sep, "/")

    def shown(self, rel):
        return f"{self.shown_src}/{rel}"

    def unit_of(self, rel):
        stem = os.path.splitext(rel)[0]
        if stem in self.file_units:
            return stem
        parts = rel.split("/")
        if len(parts) == 1:
            return None
        if parts[0] in SPLIT_FOLDERS and len(parts) > 2:
            return f"{parts[0]}/{parts[1]}"
        return parts[0]

    def _resolve(self, rel, included):
        """The included file relative to src/: includes are written from src/,
        or else from the including file's folder."""
        for base in ("", os.path.dirname(rel)):
            candidate = os.path.normpath(os.path.join(base, included)).replace(os.sep, "/")
            if not candidate.startswith("../") and os.path.isfile(
                os.path.join(self.src, candidate)
            ):
                return candidate
        return None

    def _read_includes(self, rel, unit):
        with open(os.path.join(self.src, rel), encoding="utf-8", errors="replace") as source:
            for number, text in enumerate(source, 1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                target = self._resolve(rel, match.group(1))
                where = f"{self.shown(rel)}:{number}"
                if target is None:
                    self.problems.append(f'{where}: includes "{match.group(1)}", no file of src/')
                    continue
                target_unit = self.unit_of(target)
                if target_unit is not None and target_unit != unit:
                    self.arrows[(unit, target_unit)].append((rel, number))


def strongly_connected(nodes, edges):
    """The groups of nodes that reach each other (Tarjan), each sorted."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            groups.append(sorted(group))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(groups)


def shortest_cycle(start, edges, members):
    """A shortest way from `start` back to itself through `members`, found
    breadth first, as the list of its units."""
    came_from, frontier = {start: None}, [start]
    while frontier:
        following = []
        for node in frontier:
            for target in sorted(edges.get(node, ())):
                if target == start:
                    way = [node]
                    while came_from[way[-1]] is not None:
                        way.append(came_from[way[-1]])
                    return way[::-1] + [start]
                if target in members and target not in came_from:
                    came_from[target] = node
                    following.append(target)
        frontier = following
    return None


def cycles(edges):
    """One shortest cycle for each group of units that reach each other,
    from the group's first unit by name."""
    nodes = set(edges) | {t for targets in edges.values() for t in targets}
    groups = [g for g in strongly_connected(nodes, edges) if len(g) > 1]
    return [(shortest_cycle(group[0], edges, set(group)), group) for group in groups]


def cycle_line(cycle, group):
    """The cycle, and the whole group when more units reach each other."""
    line = " -> ".join(cycle)
    if len(group) > len(cycle) - 1:
        line += f" ({', '.join(group)} all reach each other)"
    return line


def check(tree, rules):
    problems = rules.problems + tree.problems
    for unit in sorted(tree.units):
        if unit not in rules.allowed:
            problems.append(
                f"{tree.shown(tree.units[unit][0])}: folder {unit} is not in {rules.path}"
            )
    for unit in sorted(rules.allowed.keys() - tree.units.keys()):
        problems.append(f"{rules.where(unit)}: {unit} has no file in {tree.shown_src}/")
    for (unit, target), places in sorted(tree.arrows.items()):
        if unit in rules.allowed and not rules.allows(unit, target):
            problems += [
                f"{tree.shown(rel)}:{line}: folder {unit} includes folder {target} (not allowed)"
                for rel, line in places
            ]
    problems.sort(key=problem_order)
    for cycle, group in cycles(rules.allowed):
        problems.append(f"{rules.path}: the table allows a cycle: {cycle_line(cycle, group)}")
        problems += [f"{rules.where(a)}: {a} may include {b}" for a, b in zip(cycle, cycle[1:])]
    included = defaultdict(set)
    for unit, target in tree.arrows:
        included[unit].add(target)
    for cycle, group in cycles(included):
        problems.append(f"{tree.shown_src}: the includes make a cycle: {cycle_line(cycle, group)}")
        for a, b in zip(cycle, cycle[1:]):
            rel, line = tree.arrows[(a, b)][0]
            problems.append(f"{tree.shown(rel)}:{line}: folder {a} includes folder {b}")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(
        f"ok: {len(tree.units)} folders, {len(tree.arrows)} arrows between them, "
        f"all allowed by {rules.path}, no cycle"
    )
    return 0


def problem_order(problem):
    """By file, then by line as a number, so that file.h:9 comes before file.h:10."""
    place = problem.split(": ", 1)[0].split(":")
    return (place[0], int(place[1]) if len(place) > 1 and place[1].isdigit() else 0, problem)


def quoted(name):
    return '"' + name + '"'


def dot(tree, rules):
    """The units and arrows as a graph, sorted so that the same code gives the
    same file. An arrow the table does not allow is red; those to the API,
    which every folder may include, are grey."""
    lines = [
        "// The folders of src/ and the includes between them, drawn from the code by",
        "// tools/draw_structure.sh; do not edit. An arrow's label is its number of",
        "// #include lines; red arrows are not allowed by tools/folder_rules.txt,",
        "// grey ones go to the layer's API (platform/luna*.h).",
        "digraph structure {",
        '  graph [rankdir=TB, nodesep=0.3, ranksep=0.6, fontname="sans-serif"];',
        '  node [shape=box, style=rounded, fontname="sans-serif", fontsize=11];',
        '  edge [fontname="sans-serif", fontsize=9];',
    ]
    clustered = {u: u.split("/")[0] for u in tree.units if u.split("/")[0] in SPLIT_FOLDERS}
    for folder in sorted(set(clustered.values())):
        lines.append(f"  subgraph {quoted('cluster_' + folder)} {{")
        lines.append(f"    label={quoted(folder + '/')};")
        members = sorted(u for u in clustered if clustered[u] == folder)
        lines += [f"    {quoted(u)};" for u in members]
        lines.append("  }")
    lines += [f"  {quoted(u)};" for u in sorted(tree.units) if u not in clustered]
    for (unit, target), places in sorted(tree.arrows.items()):
        if not rules.allows(unit, target):
            style = ", color=red, fontcolor=red"
        elif target in SPLIT_FOLDERS:
            style = ", color=gray60, fontcolor=gray40"
        else:
            style = ""
        lines.append(f'  {quoted(unit)} -> {quoted(target)} [label="{len(places)}"{style}];')
    lines.append("}")
    print("\n".join(lines))
    return 0


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("command", choices=("check", "dot"))
    parser.add_argument("--src", default=os.path.join(root, "src"), help="the tree to read")
    parser.add_argument(
        "--rules", default=os.path.join(root, "tools", "folder_rules.txt"), help="the table"
    )
    arguments = parser.parse_args()
    rules = Rules(arguments.rules)
    tree = Tree(os.path.normpath(arguments.src), rules)
    return (check if arguments.command == "check" else dot)(tree, rules)


if __name__ == "__main__":
    sys.exit(main())
