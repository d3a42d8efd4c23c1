"""Writes the skin documents the sample programs hold as string constants into one folder per
sample, beside the skin files the sample reads, so that skincheck checks what the samples build.

    extract_sample_skins.py <samples folder> <output folder>
"""
import pathlib
import re
import shutil
import sys

# `const wchar_t kName[] =` followed by adjacent LR"(...)" pieces up to the `;`.
CONSTANT = re.compile(r'const\s+wchar_t\s+(k\w+)\[\]\s*=\s*((?:\s*LR"\((?:.*?)\)")+)\s*;', re.S)
PIECE = re.compile(r'LR"\((.*?)\)"', re.S)


def main(samples, output):
    samples, output = pathlib.Path(samples), pathlib.Path(output)
    for source in sorted(samples.rglob("*.cpp")):
        sample = source.parent.name if source.parent != samples else "window"
        folder = output / sample
        for name, pieces in CONSTANT.findall(source.read_text(encoding="utf-8")):
            text = "".join(PIECE.findall(pieces))
            if text.lstrip().startswith("<"):
                folder.mkdir(parents=True, exist_ok=True)
                (folder / f"{name}.xml").write_text(text, encoding="utf-8")
        for skin in sorted((source.parent / "skin").glob("*.xml")):
            folder.mkdir(parents=True, exist_ok=True)
            shutil.copy(skin, folder / skin.name)


if __name__ == "__main__":
    main(*sys.argv[1:3])
