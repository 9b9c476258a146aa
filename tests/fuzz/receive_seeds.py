#!/usr/bin/env python3
"""Writes the seeds of fuzz_receive that run a table write to its end: the radio's
echoes of an A write (PCH) and the replies that move a B write on (BPCH echo, then
BRCH), whole or with a silence that makes the program send the row again.

The layout is the target's: the stream from the front, then the piece sizes taken
from the back (last piece first), and the very last byte picks the start state
(3: an A write of the target's four rows, 4: a B write of its three rows).

    tests/fuzz/receive_seeds.py          # rewrites the seeds in corpus/receive/
"""
import pathlib

A_WRITE, B_WRITE = 3, 4
SILENCE = None  # a piece of nothing, then 100 ticks without a byte


def line(text):
    return b"$PAVA82," + text.encode() + b"*hh\r\n"


def pch(index):
    # The rows of the target's A table: 430.5/435.5 MHz, 431/436 MHz, ...
    return line("PCH,%d,%d,%d" % (index, 430000000 + index * 500000, 435000000 + index * 500000))


def bpch(index):
    hz = 446000000 + index * 12500
    return line("BPCH,%d,%d,%d,0,0,N%-7d,1,1,0,0,1,0,1,0,1" % (index, hz, hz, index))


def brch(index):
    hz = 446000000 + index * 12500
    return line("BRCH,%d,%d,%d,0,0,N%-7d,1,1,0,0,1,0,1,0,1" % (index, hz, hz, index))


def seed(state, parts):
    """@p parts: byte strings, each cut into pieces of at most 32 bytes, or SILENCE."""
    stream = b""
    selectors = []
    for part in parts:
        if part is SILENCE:
            selectors.append(0)
            continue
        stream += part
        for start in range(0, len(part), 32):
            size = len(part[start:start + 32])
            # A selector of 16..207 gives a piece of 1 + selector % 32 bytes.
            selectors.append(size - 1 if size - 1 >= 16 else size - 1 + 32)
    return stream + bytes(reversed(selectors)) + bytes([state])


SEEDS = {
    "a_write_echoes": seed(A_WRITE, [pch(1), pch(2), pch(3), pch(4)]),
    "a_write_silence": seed(A_WRITE, [pch(1), SILENCE, pch(2), pch(2), pch(3), SILENCE, pch(4)]),
    "b_write_echoes": seed(B_WRITE, [bpch(1), brch(1), bpch(2), brch(2), bpch(3), brch(3)]),
    "b_write_silence": seed(B_WRITE, [brch(1), SILENCE, bpch(2), brch(2), brch(3)]),
}

if __name__ == "__main__":
    folder = pathlib.Path(__file__).resolve().parent / "corpus" / "receive"
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)
