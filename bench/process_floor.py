#!/usr/bin/python3
"""How close one run of pixmora-convert comes to the cost of starting a process at all.

The floor is bench/process_floor_reference.cc, built here with the compiler of the build folder
and linked as the converter is (static libstdc++ and libgcc): it reads the same input and writes
the converter's output bytes, which are linked into it. The converter, the floor and cat (for
scale) run in alternating order, round after round; each figure is the median over the rounds of
the wall time from start to exit, and the page faults (ru_minflt of the child) of one run.

  to standard output: the converter's time over the floor's, and over cat's
  -o FILE:            the same with a file replaced, the floor making the same two fsyncs
                      (the new file, then its folder) as the converter

Usage: /usr/bin/python3 bench/process_floor.py [BUILD_DIR [INPUT [ROUNDS]]]
       (defaults: build-bench, samples/ascii8x8.bmp, 1000; -o runs take a fifth of the rounds)
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'build-bench'))
source = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                         os.path.join(root, 'samples', 'ascii8x8.bmp'))
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
converter = os.path.join(build, 'bin', 'pixmora-convert')
cache = open(os.path.join(build, 'CMakeCache.txt'), encoding='utf-8').read()
compiler = re.search(r'^CMAKE_CXX_COMPILER:\w+=(.*)$', cache, re.M).group(1)
cat = shutil.which('cat')

scratch = tempfile.mkdtemp(prefix='pixmora-process-floor-')
try:
    # The same input for every program, from the scratch folder.
    given = os.path.join(scratch, os.path.basename(source))
    shutil.copyfile(source, given)
    expected = subprocess.run([converter, given], check=True, stdout=subprocess.PIPE).stdout
    output_bytes = os.path.join(scratch, 'output_bytes.cc')
    with open(output_bytes, 'w', encoding='ascii') as out:
        out.write('#include <cstddef>\nextern const unsigned char kOutput[] = {\n')
        for at in range(0, len(expected), 16):
            out.write(''.join('%d,' % b for b in expected[at:at + 16]) + '\n')
        out.write('};\nextern const size_t kOutputSize = %d;\n' % len(expected))
    floor = os.path.join(scratch, 'process_floor_reference')
    subprocess.run([compiler, '-std=c++17', '-O2', '-o', floor,
                    os.path.join(root, 'bench', 'process_floor_reference.cc'), output_bytes,
                    '-static-libstdc++', '-static-libgcc'], check=True)
    if subprocess.run([floor, given], check=True, stdout=subprocess.PIPE).stdout != expected:
        sys.exit('process_floor: the floor does not write the converter\'s bytes')

    sink = os.path.join(scratch, 'stdout')
    target = os.path.join(scratch, 'out.c')

    def run(argv):
        """One run with standard output into the sink: (seconds, minor page faults)."""
        actions = [(os.POSIX_SPAWN_OPEN, 1, sink, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        seconds = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit('process_floor: %s failed' % ' '.join(argv))
        return seconds, usage.ru_minflt

    def measure(programs, count):
        """Each program `count` times, the order rotated each round: median seconds, faults."""
        times = {name: [] for name in programs}
        faults = {name: [] for name in programs}
        names = list(programs)
        for i in range(count):
            for name in names[i % len(names):] + names[:i % len(names)]:
                seconds, minflt = run(programs[name])
                times[name].append(seconds)
                faults[name].append(minflt)
        return ({name: statistics.median(times[name]) for name in names},
                {name: int(statistics.median(faults[name])) for name in names})

    def report(title, times, faults, names):
        print(title)
        for name in names:
            print('  %-10s %8.1f us  %4d page faults' % (name, times[name] * 1e6, faults[name]))

    print('%s (%d bytes in, %d bytes out); compiler %s' %
          (os.path.basename(source), os.path.getsize(given), len(expected), compiler))
    programs = {'converter': [converter, given], 'floor': [floor, given], 'cat': [cat, given]}
    times, faults = measure(programs, rounds)
    report('to standard output, %d alternating rounds:' % rounds, times, faults, programs)
    print('  converter / floor: %.2fx   converter / cat: %.2fx   floor / cat: %.2fx' %
          (times['converter'] / times['floor'], times['converter'] / times['cat'],
           times['floor'] / times['cat']))

    file_rounds = max(1, rounds // 5)
    programs = {'converter': [converter, given, '-o', target],
                'floor': [floor, given, '-o', target]}
    times, faults = measure(programs, file_rounds)
    report('with -o FILE (two fsyncs each), %d alternating rounds:' % file_rounds, times, faults,
           programs)
    print('  converter / floor: %.2fx' % (times['converter'] / times['floor']))
finally:
    shutil.rmtree(scratch)
