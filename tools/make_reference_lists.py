#!/usr/bin/env python3
"""Writes the country list and the four state lists in data/ from Debian's iso-codes data
(ISO 3166-1 and ISO 3166-2, package "iso-codes").

    tools/make_reference_lists.py [--iso-codes /usr/share/iso-codes/json] [--out data]

Lines are "Code,Name" in UTF-8; a name with a comma is quoted. Countries use the three-letter
code; states and provinces the part of their code after the country. Names are at most 40
characters, as the lists' tables hold them. States.txt, the list in use on a new installation,
is the United States list.
"""

import argparse
import csv
import io
import json
import pathlib
import re
import unicodedata

NAME_SIZE = 40

# Official names longer than the table holds, in a shorter form.
SHORT_NAMES = {
    "SGS": "South Georgia & South Sandwich Islands",
    "SHN": "St Helena, Ascension & Tristan da Cunha",
}

STATE_LISTS = {
    "STATEUS.TXT": "US",
    "STATECAN.TXT": "CA",
    "STATEAUS.TXT": "AU",
    "STATEUK.TXT": "GB",
}


def by_name(row):
    """Sorts names as a reader expects: accented letters with their plain forms."""
    plain = unicodedata.normalize("NFKD", row[1]).encode("ascii", "ignore").decode("ascii")
    return plain.casefold()


def write_list(path, rows):
    buffer = io.StringIO()
    writer = csv.writer(buffer, lineterminator="\n")
    for code, name in rows:
        if len(name) > NAME_SIZE:
            raise SystemExit(f"{path.name}: name too long for the list: {name}")
        writer.writerow([code, name])
    path.write_text(buffer.getvalue(), encoding="utf-8")


def countries(iso):
    entries = json.loads((iso / "iso_3166-1.json").read_text(encoding="utf-8"))["3166-1"]
    rows = []
    for entry in entries:
        code = entry["alpha_3"]
        name = SHORT_NAMES.get(code, entry.get("common_name", entry["name"]))
        rows.append((code, name))
    return sorted(rows, key=by_name)


def subdivisions(iso, country):
    entries = json.loads((iso / "iso_3166-2.json").read_text(encoding="utf-8"))["3166-2"]
    rows = []
    for entry in entries:
        code = entry["code"]
        if not code.startswith(country + "-"):
            continue
        # Notes in brackets (other-language names, related codes) are not part of the name.
        name = re.sub(r"\s*\[.*?\]", "", entry["name"]).strip()
        rows.append((code[len(country) + 1:], name))
    return sorted(rows, key=by_name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--iso-codes", default="/usr/share/iso-codes/json", type=pathlib.Path)
    parser.add_argument("--out", default=pathlib.Path(__file__).resolve().parent.parent / "data", type=pathlib.Path)
    args = parser.parse_args()

    write_list(args.out / "Country.txt", countries(args.iso_codes))
    for file_name, country in STATE_LISTS.items():
        write_list(args.out / file_name, subdivisions(args.iso_codes, country))
    write_list(args.out / "States.txt", subdivisions(args.iso_codes, "US"))


if __name__ == "__main__":
    main()
