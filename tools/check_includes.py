#!/usr/bin/env python3
"""Holds the core's layers: each folder of core/ includes only the folders below it, and the
includes form no loop.

The layers, lowest first: text/ (fixed-size texts, table rows, character sets), model/ (the
font and what every layer shares), then writers/ and readers/ (each beside the other, neither
including the other), then strip/ (the dialog's strict strip), then the files of core/ itself
(the format and settings tables, the conversion, the messages). A file may include files of its
own folder and of lower layers; the model and the text include nothing of the project outside
core/ either.

Usage: python3 tools/check_includes.py [ROOT]   (prints each fault, exits 1 if there is one)
"""
import os
import re
import sys

LAYERS = {'text': 0, 'model': 1, 'writers': 2, 'readers': 2, 'strip': 3, '': 4}
# Folders of the project outside core/ that a layer may include from.
OUTSIDE = {'files': 3}  # the file library: the strip's loaded file and above

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The layer folder of a path under core/ ('' for core/ itself)."""
    parts = path.split('/')[1:-1]
    return parts[0] if parts else ''


graph = {}
faults = []
for directory, _, names in os.walk(os.path.join(root, 'core')):
    for name in sorted(names):
        if not name.endswith(('.h', '.cc', '.c')):
            continue
        path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, '/')
        folder = folder_of(path)
        if folder not in LAYERS:
            faults.append(f'{path}: folder core/{folder}/ has no layer')
            continue
        with open(os.path.join(root, path), encoding='utf-8') as f:
            included = include.findall(f.read())
        graph[path] = [i for i in included if i.startswith('core/')]
        for target in included:
            top = target.split('/')[0]
            if top == 'core':
                other = folder_of(target)
                if other not in LAYERS:
                    faults.append(f'{path}: includes {target}, in no layer')
                elif other != folder and LAYERS[other] >= LAYERS[folder]:
                    faults.append(f'{path}: includes {target}, which is not below core/{folder}/')
            elif top in OUTSIDE and LAYERS[folder] < OUTSIDE[top]:
                faults.append(f'{path}: includes {target}, which core/{folder}/ must not need')

# A loop among the includes, found by a depth-first walk.
state = {}


def walk(path, trail):
    state[path] = 'open'
    for target in graph.get(path, []):
        if state.get(target) == 'open':
            loop = trail[trail.index(target):] + [target]
            faults.append('include loop: ' + ' -> '.join(loop))
        elif target not in state and target in graph:
            walk(target, trail + [target])
    state[path] = 'done'


for path in sorted(graph):
    if path not in state:
        walk(path, [path])

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
