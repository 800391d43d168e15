#!/usr/bin/env python3
"""Groups the allocation stacks that TAVRO_ALLOC_STACKS wrote, most frequent first.

Usage: bench/alloc_stacks.py [--plain] TRACE BINARY [DEPTH] [COUNT]

Only the frames the benchmark counted are read ("== plain" and "== making"; with
--plain, only the plain ones); the frames it dropped ("== dropped") are left out. Frames of the binary are named with addr2line; the
allocator's own frames at the top of a stack are skipped.
"""
import collections
import re
import subprocess
import sys


def counted_stacks(text, kept):
    """The stacks of the frames whose closing mark is in `kept`, read line by line: a stack
    ends with "--", a frame with "== MARK"."""
    stacks, frame, stack = [], [], []
    for line in text.split("\n"):
        if line == "--":
            if stack:
                frame.append(stack)
            stack = []
        elif line.startswith("== "):
            if line[3:] in kept:
                stacks.extend(frame)
            frame = []
        elif line:
            stack.append(line)
    return stacks


def main():
    args = sys.argv[1:]
    kept = {"plain", "making"}
    if args and args[0] == "--plain":
        kept = {"plain"}
        args = args[1:]
    trace, binary = args[0], args[1]
    depth = int(args[2]) if len(args) > 2 else 8
    count = int(args[3]) if len(args) > 3 else 15
    module = binary.split("/")[-1]
    stacks, offsets = [], set()
    for lines in counted_stacks(open(trace).read(), kept):
        frames = []
        for line in lines:
            m = re.match(r"(.*)\((.*)\) ?\[(0x[0-9a-f]+)\]", line)
            if not m:
                continue
            path, symbol, _ = m.groups()
            offset = re.match(r"\+(0x[0-9a-f]+)$", symbol)
            if path.endswith(module) and offset:
                o = hex(int(offset.group(1), 16) - 1)
                offsets.add(o)
                frames.append(("binary", o))
            else:
                frames.append(("other", path.split("/")[-1] + ":" + symbol))
        if frames:
            stacks.append(frames)
    names = {}
    if offsets:
        ordered = sorted(offsets)
        out = subprocess.run(["addr2line", "-f", "-C", "-e", binary] + ordered,
                             capture_output=True, text=True).stdout.split("\n")
        for i, o in enumerate(ordered):
            names[o] = out[2 * i][:110] + " @" + out[2 * i + 1].split("/")[-1]
    allocator = re.compile(r"operator new|allocate|traceStack|std::|__gnu_cxx|_M_|backtrace")
    groups = collections.Counter()
    for frames in stacks:
        key = []
        for kind, value in frames:
            name = names.get(value, value) if kind == "binary" else value
            if not key and allocator.search(name.split(" @")[0]):
                continue
            key.append(name)
            if len(key) >= depth:
                break
        groups[tuple(key)] += 1
    print(f"{len(stacks)} allocations in counted frames")
    for key, n in groups.most_common(count):
        print(n)
        for name in key:
            print("   ", name)


main()
