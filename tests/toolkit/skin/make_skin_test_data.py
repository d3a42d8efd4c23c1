#!/usr/bin/env python3
"""Writes the skin folder and skin archive that the skin markup tests read.

Usage: make_skin_test_data.py OUTPUT_FOLDER
"""
import pathlib
import sys
import zipfile

LIMIT = 4194304  # the largest document the parser reads, in bytes

MAINFRAME = '\ufeff<Window size="480,390" caption="升级">\r\n  <Font name="Tahoma" size="12"/>\r\n</Window>\r\n'.encode("utf-8")
DAMAGED_TEXT = b'<Window caption="this item is stored, then one byte of it is changed"/>'


def padded_document(size):
    """A valid document of exactly size bytes: one element, then blanks."""
    head = b'<Window size="1,2"/>'
    return head + b" " * (size - len(head))


def damaged_archive_item(archive_bytes):
    """Changes one stored byte so that the item no longer matches its CRC."""
    at = archive_bytes.index(DAMAGED_TEXT) + len(b'<Window caption="')
    damaged = bytearray(archive_bytes)
    damaged[at] ^= 0x20
    return bytes(damaged)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    files = {
        "mainframe.xml": MAINFRAME,
        "empty.xml": b"",
        "exact.xml": padded_document(LIMIT),
        "over.xml": padded_document(LIMIT + 1),
    }
    for name, data in files.items():
        (out / name).write_bytes(data)

    archive = out / "skin.zip"
    with zipfile.ZipFile(archive, "w") as zf:
        zf.writestr("dir/mainframe.xml", MAINFRAME, zipfile.ZIP_DEFLATED)
        zf.writestr("empty.xml", b"", zipfile.ZIP_DEFLATED)
        zf.writestr("exact.xml", files["exact.xml"], zipfile.ZIP_DEFLATED)
        zf.writestr("over.xml", files["over.xml"], zipfile.ZIP_DEFLATED)
        zf.writestr("damaged.xml", DAMAGED_TEXT, zipfile.ZIP_STORED)
        # Item names of 255 characters are found; 256 and more never are.
        zf.writestr("n" * 251 + ".xml", MAINFRAME, zipfile.ZIP_DEFLATED)
        zf.writestr("n" * 252 + ".xml", MAINFRAME, zipfile.ZIP_DEFLATED)
    archive.write_bytes(damaged_archive_item(archive.read_bytes()))


if __name__ == "__main__":
    main()
