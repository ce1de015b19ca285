#!/usr/bin/env python3
"""Prints the character tables of editor/QuillUnicode.cpp from Python's Unicode database.

Run it when moving to a newer Unicode version and paste its output over the tables:
    python3 tools/scripts/unicode-tables.py
"""
import unicodedata


def ranges(pred):
    out, start = [], None
    for cp in range(0x80, 0x110000):
        if pred(chr(cp)):
            if start is None:
                start = cp
        elif start is not None:
            out.append((start, cp - 1))
            start = None
    if start is not None:
        out.append((start, 0x10FFFF))
    return out


def table(name, comment, rs):
    print(f"// {comment}")
    print(f"constexpr TRange32 {name}[] = {{")
    cells = [f"{{0x{a:X}, 0x{b:X}}}," for a, b in rs]
    line = "   "
    for c in cells:
        if len(line) + 1 + len(c) > 100:
            print(line)
            line = "   "
        line += " " + c
    print(line)
    print("};")
    print()


cat = unicodedata.category
print(f"// Unicode {unicodedata.unidata_version}, from tools/scripts/unicode-tables.py.")
table("WordRanges", "Letters (L*), digits (Nd, Nl) and combining marks (M*) from U+0080.",
      ranges(lambda c: cat(c)[0] in "LM" or cat(c) in ("Nd", "Nl")))
table("MarkRanges", "Combining marks (Mn, Mc, Me).", ranges(lambda c: cat(c)[0] == "M"))
table("SpacingMarkRanges", "Spacing combining marks (Mc): they take a cell of their own.",
      ranges(lambda c: cat(c) == "Mc"))
