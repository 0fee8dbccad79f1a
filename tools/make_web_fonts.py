#!/usr/bin/env python3
"""Writes the fonts of the browser build: the system's text and colour emoji fonts cut down to
the characters that the game's data uses.

The characters come from the asset files themselves: every string in every JSON file under the
assets folder (the "emoji" field of each sprite, labels, hints), plus Latin letters, digits and
punctuation for text the code builds (numbers, counters). A sprite whose emoji the emoji font
cannot draw is an error that names its file, since it would show nothing.

Usage: python3 tools/make_web_fonts.py ASSETS_DIR OUT_DIR [--emoji FONT] [--regular FONT] [--bold FONT]
Needs fontTools (Debian: python3-fonttools).
"""
import argparse
import json
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SYSTEM_FONTS = {
    "emoji": "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "regular": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}

# Marks inside emoji sequences that no font draws on their own: selectors, joiner, keycap, tags.
INVISIBLE = {0xFE0E, 0xFE0F, 0x200D, 0x20E3} | set(range(0xE0020, 0xE0080))

# Text the code composes at run time: ASCII, Latin-1, general punctuation, the replacement mark.
BASE_TEXT = (
    "".join(chr(c) for c in range(0x20, 0x7F))
    + "".join(chr(c) for c in range(0xA0, 0x100))
    + "".join(chr(c) for c in range(0x2000, 0x2070))
    + "\ufffd"
)


def nodes(value):
    """Every value inside a parsed JSON document, the document itself first."""
    yield value
    children = value.values() if isinstance(value, dict) else value if isinstance(value, list) else ()
    for child in children:
        yield from nodes(child)


def sprite_emoji(node):
    """The "emoji" field of a sprite object, or None."""
    if not isinstance(node, dict) or node.get("type") != "Sprite" or not isinstance(node.get("fields"), dict):
        return None
    emoji = node["fields"].get("emoji")
    return emoji if isinstance(emoji, str) and emoji else None


def read_assets(assets_dir):
    """(every string, [(file, emoji)]) over the JSON files under assets_dir."""
    texts, emoji = [], []
    for root, dirs, files in os.walk(assets_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(root, name)
            try:
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError) as error:
                raise SystemExit(f"make_web_fonts: cannot read {path}: {error}")
            for node in nodes(data):
                if isinstance(node, str):
                    texts.append(node)
                elif sprite_emoji(node):
                    emoji.append((os.path.relpath(path, assets_dir), sprite_emoji(node)))
    return texts, emoji


def cut(source, text, target):
    options = subset.Options()
    options.layout_features = ["*"]  # keep the emoji sequences' ligatures and text kerning
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    font.save(target)
    return font


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("assets_dir")
    parser.add_argument("out_dir")
    for key, path in SYSTEM_FONTS.items():
        parser.add_argument(f"--{key}", default=path)
    args = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are not ours to report

    texts, emoji = read_assets(args.assets_dir)
    characters = "".join(sorted(set("".join(texts)) | set(BASE_TEXT)))
    os.makedirs(args.out_dir, exist_ok=True)
    for key in SYSTEM_FONTS:
        source = getattr(args, key)
        if not os.path.isfile(source):
            raise SystemExit(f"make_web_fonts: the font {source} is missing (Debian: fonts-noto-color-emoji, fonts-dejavu-core)")
        font = cut(source, characters, os.path.join(args.out_dir, os.path.basename(source)))
        if key != "emoji":
            continue
        drawn = set(font.getBestCmap())
        missing = [
            f"{path}: the emoji font has no glyph for '{e}' (U+{ord(c):04X})"
            for path, e in emoji
            for c in e
            if ord(c) not in INVISIBLE and ord(c) not in drawn
        ]
        if missing:
            sys.exit("make_web_fonts: " + "\nmake_web_fonts: ".join(missing))
    print(f"make_web_fonts: {len(characters)} characters, {len(set(e for _, e in emoji))} sprite emoji")


if __name__ == "__main__":
    main()
