#!/usr/bin/env python3
"""Helps write the built-in lessons: which keys each lesson may use, frequent Czech words made of
them, drafts of drill lines, and the code page 852 <-> UTF-8 round trip of the lesson files."""

import argparse
import json
import random
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TRAPS = ROOT / "tools/lessons/trap_words.txt"
COURSE = ROOT / "src/lessons/course.cpp"


def read_course():
    """The course's table as the program holds it (src/lessons/course.cpp): for each lesson its
    files and the keys it brings on QWERTZ and on QWERTY."""
    row = re.compile(r'^\s*\{(\d+),\s*\{"([^"]+)",\s*"([^"]+)"\},\s*\{"([^"]*)"_cp,\s*"([^"]*)"_cp\},')
    lessons = {}
    for line in COURSE.read_text(encoding="utf-8").splitlines():
        match = row.match(line)
        if match:
            number, qwertz_file, qwerty_file, qwertz_keys, qwerty_keys = match.groups()
            lessons[int(number)] = ((qwertz_file, qwerty_file), (qwertz_keys, qwerty_keys))
    if sorted(lessons) != list(range(1, len(lessons) + 1)) or not lessons:
        raise SystemExit(f"{COURSE}: the course's table does not read")
    return lessons


COURSE_TABLE = read_course()
LESSON_COUNT = len(COURSE_TABLE)
# The keys each lesson brings: (QWERTZ, QWERTY).
NEW_KEYS = {n: keys for n, (_, keys) in COURSE_TABLE.items() if keys != ("", "")}


def lesson_files():
    """[(file, its lessons, the layouts that read it as "ZY", "Z" or "Y")] in the course's order."""
    files = {}
    for number, (names, _) in COURSE_TABLE.items():
        for name, variant in zip(names, "ZY"):
            lessons, variants = files.setdefault(name, ([], []))
            if number not in lessons:
                lessons.append(number)
            if variant not in variants:
                variants.append(variant)
    return [(name, lessons, "".join(variants)) for name, (lessons, variants) in files.items()]


FILES = lesson_files()

# The home key under each finger, so that a reach is drilled from where the finger rests.
HOME_OF = {}
for home, keys in {"a": "qyz", "s": "wx", "d": "ec", "f": "rtvbg", "j": "uzyhnm", "k": "i,",
                   "l": "o.", "ů": "pú"}.items():
    for key in keys:
        HOME_OF[key] = home


def variant_index(variant):
    return 0 if variant == "Z" else 1


def new_keys(lesson, variants):
    """The keys a lesson brings on every one of the layouts (a string of "Z" and "Y")."""
    sets = [NEW_KEYS.get(lesson, ("", ""))[variant_index(v)] for v in variants]
    return "".join(k for k in sets[0] if all(k in s for s in sets))


def taught(lesson, variant):
    return {k for n in range(1, lesson + 1) for k in NEW_KEYS.get(n, ("", ""))[variant_index(variant)]}


def allowed(lesson, variants):
    """Every character a lesson may hold on all the layouts: the space and the keys taught so far."""
    return {" "} | set.intersection(*(taught(lesson, v) for v in variants))


def file_lessons(name):
    for file_name, lessons, variants in FILES:
        if file_name == name:
            return lessons, variants
    raise SystemExit(f"unknown lesson file {name}")


def trap_words():
    """The forms the dictionary accepts that no lesson may drill (tools/lessons/trap_words.txt)."""
    lines = TRAPS.read_text(encoding="utf-8").splitlines()
    return {line.split("#")[0].strip() for line in lines} - {""}


def load_words(dictionary, frequency=None, rare=False):
    """Lower-case words the spelling dictionary knows, traps left out: those of the frequency list
    first, most frequent first, when there is one; with rare, or without a list, then the
    dictionary's other words, shortest first."""
    known = {line.split("/")[0] for line in Path(dictionary).read_text(encoding="utf-8").split()}
    known -= trap_words()
    ranked = json.loads(Path(frequency).read_text(encoding="utf-8")) if frequency else []
    seen = set()
    words = []
    for word in ranked:
        if word in known and word not in seen:
            seen.add(word)
            words.append(word)
    if rare or not ranked:
        words += sorted((w for w in known - seen if w.islower()), key=lambda w: (len(w), w))
    return words


def lesson_words(words, lesson, variants, need_new):
    keys = allowed(lesson, variants)
    fresh = set(new_keys(lesson, variants).lower())
    return [w for w in words
            if set(w) <= keys and (not need_new or set(w) & fresh)]


def reach_drill(keys, rng, width=67):
    """Lines of the new keys reached from their home keys: "frf juj fr uj"."""
    groups = []
    for key in keys:
        home = HOME_OF.get(key, key)
        groups += [home + key + home, key * 3, home + key, key + home]
    return fill_lines(groups, rng, width, 2)


def group_drill(fresh, known, rng, width=67, count=2):
    """Lines of short key groups, each holding a new key among the known ones."""
    pool = list(fresh + known)
    groups = []
    for _ in range(60):
        size = rng.randint(3, 5)
        group = [rng.choice(pool) for _ in range(size)]
        group[rng.randrange(size)] = rng.choice(fresh)
        groups.append("".join(group))
    return fill_lines(groups, rng, width, count)


def fill_lines(items, rng, width, count):
    """At most count lines of the shuffled items, each line at most width characters."""
    items = list(items)
    rng.shuffle(items)
    lines, line = [], ""
    for item in items:
        if line and len(line) + 1 + len(item) > width:
            lines.append(line)
            line = ""
            if len(lines) == count:
                return lines
        line = f"{line} {item}" if line else item
    return lines + [line] if line else lines


def draft(lesson, variants, words, seed):
    """A first version of a lesson: drills of its new keys, then lines of frequent words."""
    rng = random.Random(seed * 100 + lesson)
    fresh = "".join(k for k in new_keys(lesson, variants) if k.isalpha() and k.islower())
    known = "".join(sorted(k for k in allowed(lesson - 1, variants) if k.isalpha() and k.islower()))
    lines = [f"$LEKCE:{lesson:02d}", "(nápověda)"]
    if fresh:
        lines += reach_drill(fresh, rng) + group_drill(fresh, known, rng)
        lines += fill_lines(lesson_words(words, lesson, variants, True)[:120], rng, 67, 6)
    lines += fill_lines(lesson_words(words, lesson, variants, False)[:300], rng, 67, 6)
    return lines


def for_variant(text, variant):
    """The text of one layout from a text written for both: a line marked "Z|" or "Y|" belongs to
    that layout alone."""
    kept = []
    for line in text.splitlines(keepends=True):
        mark = line[:2]
        if mark in ("Z|", "Y|"):
            if mark[0] == variant:
                kept.append(line[2:])
        else:
            kept.append(line)
    return "".join(kept)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dict", default=str(ROOT / "build/ci/tests/data/cs_CZ.forms"),
                        help="the spelling dictionary's word forms, one a line, as the build "
                             "expands them from hunspell-cs")
    parser.add_argument("--freq", help="a JSON list of Czech words, most frequent first (optional)")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("keys", help="the new and allowed keys of a lesson")
    p.add_argument("lesson", type=int)
    p.add_argument("--variants", choices=["Z", "Y", "ZY"], default="ZY", help="the layouts read it")
    p = sub.add_parser("words", help="frequent words a lesson may use")
    p.add_argument("lesson", type=int)
    p.add_argument("--variants", choices=["Z", "Y", "ZY"], default="ZY", help="the layouts read it")
    p.add_argument("--new", action="store_true", help="only words holding a new key")
    p.add_argument("--limit", type=int, default=200)
    p.add_argument("--rare", action="store_true", help="add the dictionary's words of no known frequency")
    p = sub.add_parser("draft", help="a first version of the lessons of one file, UTF-8")
    p.add_argument("file", help="CVIC1.TXT, CVIC2Z.TXT, CVIC2Y.TXT or CVIC3.TXT")
    p.add_argument("--seed", type=int, default=1)
    p = sub.add_parser("encode", help="UTF-8 text to a code page 852 lesson file")
    p.add_argument("source")
    p.add_argument("target")
    p.add_argument("--variant", choices="ZY",
                   help='keep lines marked "Z|" or "Y|" only for this layout, without the mark')
    p = sub.add_parser("decode", help="a code page 852 lesson file as UTF-8, to standard output")
    p.add_argument("source")
    args = parser.parse_args()

    if args.command == "keys":
        print("new:", new_keys(args.lesson, args.variants))
        print("allowed:", "".join(sorted(allowed(args.lesson, args.variants))))
    elif args.command == "words":
        words = load_words(args.dict, args.freq, args.rare)
        found = lesson_words(words, args.lesson, args.variants, args.new)
        print(" ".join(found[:args.limit]))
    elif args.command == "draft":
        lessons, variants = file_lessons(args.file)
        words = load_words(args.dict, args.freq)
        for lesson in lessons:
            print("\n".join(draft(lesson, variants, words, args.seed)))
    elif args.command == "encode":
        text = Path(args.source).read_text(encoding="utf-8")
        if args.variant:
            text = for_variant(text, args.variant)
        Path(args.target).write_bytes(text.encode("cp852"))
    elif args.command == "decode":
        sys.stdout.write(Path(args.source).read_bytes().decode("cp852"))


if __name__ == "__main__":
    main()
