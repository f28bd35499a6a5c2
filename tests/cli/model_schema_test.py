#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The model file's JSON Schema (docs/model-file.schema.json) against the reader
(kelvamor-calc --model, that is ReadModel), and docs/model-file.md against both.

- Every model file of the project (a *.json under docs/, tests/ and web/ with "kelvamor":
  "model") gets the same verdict from the schema and the reader; those under docs/ are read.
- A table of small files: refused by both (with the reader's words for the reason), read by
  both, read by both with a note of the reader, and those the doc lists as what the schema
  cannot say, which the schema takes and the reader refuses.
- The keys each object reads, as the reader's notes list them, are the schema's; the defaults
  the reader fills in are the schema's and the doc's.
- The doc shows the worked example file as it is, and the table kelvamor-calc makes of it.

The validator is python3-jsonschema, independent of the reader; without it the test is
skipped (exit status 77).

usage: model_schema_test.py --source DIR --calc KELVAMOR_CALC"""

import argparse
import json
import os
import re
import subprocess
import sys
import unittest

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)

SOURCE = None
CALC = None
SCHEMA = None
VALIDATOR = None
EXAMPLE = "docs/examples/glider.json"
PREFIX = "kelvamor-calc: standard input: "
UNIT_MESSAGE = 'Fläche 1, "servo": "unit" muss Ncm, Nm, kgcm, ozin oder lbin sein'


def source_path(relative):
    return os.path.join(SOURCE, relative)


def read_source(relative):
    with open(source_path(relative), encoding="utf-8") as f:
        return f.read()


# --- the two sides -------------------------------------------------------------------------

class NotJson(Exception):
    pass


def _no_constant(name):
    raise NotJson("%s is no JSON" % name)  # Python's json would take NaN and Infinity


def parse(data):
    """The document as a validator sees it: RFC 8259 JSON, the encoding detected as
    Python's json does (UTF-8 with or without its mark, UTF-16, UTF-32)."""
    try:
        return json.loads(data, parse_constant=_no_constant)
    except (ValueError, NotJson) as e:
        raise NotJson(str(e)) from e


def schema_errors(data):
    """The schema's complaints about `data` (bytes), or None when it is no JSON at all."""
    try:
        document = parse(data)
    except NotJson:
        return None
    return [("/".join(str(p) for p in e.absolute_path) or "(top)") + ": " + e.message
            for e in VALIDATOR.iter_errors(document)]


class Reading:
    """What kelvamor-calc --model --json made of a file."""

    def __init__(self, args, data=None):
        run = subprocess.run([CALC, "--model", *args, "--json"], input=data, capture_output=True)
        self.status = run.returncode
        self.stderr = run.stderr.decode("utf-8", "replace")
        self.output = json.loads(run.stdout) if run.returncode == 0 else None

    @property
    def read(self):
        return self.status == 0

    def message(self):
        """The one line of a refusal, without the program's and the file's name."""
        line = self.stderr.rstrip("\n")
        return line[len(PREFIX):] if line.startswith(PREFIX) else line

    def notes(self):
        """The reader's notes, the top level's and every surface's, in order."""
        if not self.read:
            return []
        notes = list(self.output["notes"])
        for surface in self.output["surfaces"]:
            notes += surface["notes"]
        return notes


def reader(data):
    return Reading(["-"], data)


# --- building small files ------------------------------------------------------------------

def model(version=1, surfaces=None, **members):
    document = {"kelvamor": "model", "version": version}
    document.update(members)
    if surfaces is not None:
        document["surfaces"] = surfaces
    return document


def encoded(document):
    if isinstance(document, bytes):
        return document
    if isinstance(document, str):
        return document.encode("utf-8")
    return json.dumps(document, ensure_ascii=False).encode("utf-8")


FIELD_KEYS = ["speed", "chord", "flap-chord", "flap-span", "deflection", "ca", "servo-arm",
              "horn"]
SERVO_TEXT_KEYS = ["torque", "factor", "travel", "counter-throw"]
CASE_TEXT_KEYS = ["speed", "deflection", "ca", "counter-throw"]
NOT_TEXTS = [True, None, ["30"], {"value": "30"}]


def not_a_text(i):
    return NOT_TEXTS[i % len(NOT_TEXTS)]


# Files both refuse: (what, document, the reader's message or its start).
REFUSED = [
    ("a list, not an object", [], 'Kein Kelvamor-Modell: es fehlt "kelvamor": "model"'),
    ("a text, not an object", "\"model\"", "Kein Kelvamor-Modell"),
    ("no \"kelvamor\"", {"version": 1}, "Kein Kelvamor-Modell"),
    ("\"kelvamor\" in capitals", {"kelvamor": "Model", "version": 1}, "Kein Kelvamor-Modell"),
    ("\"kelvamor\" a number", {"kelvamor": 1, "version": 1}, "Kein Kelvamor-Modell"),
    ("no version", {"kelvamor": "model"},
     "Modell der Version ?; gelesen werden die Versionen 1 bis 2"),
    ("version 3", model(3), "Modell der Version 3; gelesen werden die Versionen 1 bis 2"),
    ("version 0", model(0), "Modell der Version 0;"),
    ("version -1", model(-1), "Modell der Version -1;"),
    ("version null", model(None), "Modell der Version ?;"),
    ("version true", model(True), "Modell der Version ?;"),
    ("version a list", model([1]), "Modell der Version ?;"),
    ("version the text 1", model("1"), '"version" muss die Zahl 1 sein, kein Text'),
    ("version the text 2", model("2"), '"version" muss die Zahl 2 sein, kein Text'),
    ("version another text", model("zwei"), "Modell der Version zwei;"),
    ("model name null", model(name=None), '"name" muss ein Text sein'),
    ("model name a list", model(name=["Segler"]), '"name" muss ein Text sein'),
    ("surfaces an object", model(surfaces={}), '"surfaces" muss eine Liste sein'),
    ("surfaces null", {**model(), "surfaces": None}, '"surfaces" muss eine Liste sein'),
    ("surfaces a text", model(surfaces="Querruder"), '"surfaces" muss eine Liste sein'),
    ("201 surfaces", model(surfaces=[{}] * 201), "Zu viele Flächen (201; höchstens 200)"),
    ("a surface a number", model(surfaces=[1]), "Fläche 1 muss ein Objekt sein"),
    ("the second surface a list", model(surfaces=[{}, []]), "Fläche 2 muss ein Objekt sein"),
    ("surface name true", model(surfaces=[{"name": True}]),
     'Fläche 1: "name" muss ein Text sein'),
    ("fields a list", model(surfaces=[{"fields": []}]),
     'Fläche 1, "fields" muss ein Objekt sein'),
    ("fields a text", model(surfaces=[{"fields": "30 170 40"}]),
     'Fläche 1, "fields" muss ein Objekt sein'),
    ("servo a text", model(surfaces=[{"servo": "3kgcm"}]),
     'Fläche 1, "servo" muss ein Objekt sein'),
    ("servo null", model(surfaces=[{"servo": None}]), 'Fläche 1, "servo" muss ein Objekt sein'),
] + [
    ("field %s not a text" % key, model(surfaces=[{}, {"fields": {key: not_a_text(i)}}]),
     'Fläche 2, "fields": "%s" muss ein Text sein' % key)
    for i, key in enumerate(FIELD_KEYS)
] + [
    ("servo %s not a text" % key, model(surfaces=[{"servo": {key: not_a_text(i)}}]),
     'Fläche 1, "servo": "%s" muss ein Text sein' % key)
    for i, key in enumerate(SERVO_TEXT_KEYS)
] + [
    ("unit %r" % unit, model(surfaces=[{"servo": {"torque": "3", "unit": unit}}]), UNIT_MESSAGE)
    for unit in [3, None, ["kgcm"], "", " Ncm", "Ncm ", "Ncm\n", "N\tcm", "kg", "lbs", "in-oz",
                 "N..cm", "N·-cm", "Nmm", "kgf·m", "kg·in", "oz·cm", "Ｎcm", "newton·cm",
                 "kgkgcm", "Ncmm"]
] + [
    ("version 2: cases an object", model(2, [{"cases": {}}]),
     'Fläche 1: "cases" muss eine Liste sein'),
    ("version 2: cases null", model(2, [{"cases": None}]),
     'Fläche 1: "cases" muss eine Liste sein'),
    ("version 2: 9 cases", model(2, [{"cases": [{}] * 9}]),
     "Fläche 1: zu viele Lastfälle (9; höchstens 8)"),
    ("version 2: a case a text", model(2, [{"cases": ["Butterfly"]}]),
     "Fläche 1, Lastfall 1 muss ein Objekt sein"),
    ("version 2: a case name null", model(2, [{"cases": [{"name": None}]}]),
     'Fläche 1, Lastfall 1: "name" muss ein Text sein'),
] + [
    ("version 2: case %s not a text" % key,
     model(2, [{"cases": [{"name": "Butterfly"}, {key: not_a_text(i)}]}]),
     'Fläche 1, Lastfall 2: "%s" muss ein Text sein' % key)
    for i, key in enumerate(CASE_TEXT_KEYS)
]

# Units the reader reads, and the unit it takes each for (as --json names it).
UNITS = [
    ("Ncm", "Ncm"), ("N·cm", "Ncm"), ("N.cm", "Ncm"), ("N cm", "Ncm"), ("NCM", "Ncm"),
    ("n * cm", "Ncm"), ("N  ·  cm", "Ncm"), ("N\u22c5cm", "Ncm"), ("N\u2219cm", "Ncm"),
    ("Nm", "Nm"), ("N·m", "Nm"), ("N-m", "Nm"), ("n m", "Nm"),
    ("kgcm", "kgcm"), ("kg·cm", "kgcm"), ("kg-cm", "kgcm"), ("kgf·cm", "kgcm"),
    ("kgfcm", "kgcm"), ("kp·cm", "kgcm"), ("kp cm", "kgcm"), ("KGCM", "kgcm"),
    ("Kp.Cm", "kgcm"),
    ("ozin", "ozin"), ("oz·in", "ozin"), ("oz-in", "ozin"), ("ozf·in", "ozin"),
    ("OZ·IN", "ozin"), ("ozfin", "ozin"),
    ("lbin", "lbin"), ("lb-in", "lbin"), ("lbf·in", "lbin"), ("LBF*IN", "lbin"),
]

# Files both read without a note: (what, document).
READ = [
    ("the least model", model()),
    ("version 2 without cases", model(2)),
    ("no surfaces", model(surfaces=[])),
    ("an empty surface", model(surfaces=[{}])),
    ("200 surfaces", model(surfaces=[{}] * 200)),
    ("names of any text", model(name="Segler 3 m – Ψ 🚀", surfaces=[{"name": ""},
                                                                   {"name": "升降舵"}])),
    ("a model name that is a number", model(name=12)),
    ("empty fields and servo", model(surfaces=[{"fields": {}, "servo": {}}])),
    ("texts that are no numbers", model(surfaces=[{
        "fields": {"speed": "", "chord": "abc", "ca": "0,9"},
        "servo": {"torque": "1,5", "factor": "0", "travel": "", "counter-throw": "95"}}])),
    ("version 2: 8 cases", model(2, [{"cases": [{"name": "Fall %d" % i} for i in range(8)]}])),
    ("version 2: no cases", model(2, [{"cases": []}])),
    ("version 2: a case of every key", model(2, [{"cases": [
        {"name": "Butterfly", "speed": "15", "deflection": "-40", "ca": "1.2",
         "counter-throw": "0"}]}])),
    ("a UTF-8 mark before the file", b"\xef\xbb\xbf" + encoded(model(surfaces=[{}]))),
    ("CR LF line ends", b'{\r\n"kelvamor": "model",\r\n"version": 1\r\n}\r\n'),
] + [
    ("unit %r" % unit, model(surfaces=[{"servo": {"torque": "3", "unit": unit}}]))
    for unit, _ in UNITS
]

# Read by both, with a note of the reader: (what, document, a note the reader gives).
NOTED = [
    ("an unknown key on top", model(author="Kai"),
     '"author" ist unbekannt und wird ignoriert (bekannt sind "kelvamor", "version", "name", '
     '"surfaces")'),
    ("a schema's own key in the file", {"$schema": "model-file.schema.json", **model()},
     '"$schema" ist unbekannt und wird ignoriert'),
    ("a misspelt field", model(surfaces=[{"fields": {"flap_chord": "55"}}]),
     'Fläche 1, "fields": "flap_chord" ist unbekannt und wird ignoriert – meinten Sie '
     '"flap-chord"?'),
    ("a field in capitals", model(surfaces=[{"fields": {"Flap Chord": "55"}}]),
     'meinten Sie "flap-chord"?'),
    ("the window's field name", model(surfaces=[{"fields": {"TVm": "20"}}]),
     '"TVm" ist unbekannt und wird ignoriert – meinten Sie "speed"?'),
    ("the command line's option", model(surfaces=[{"servo": {"servo-torque": "3"}}]),
     'Fläche 1, "servo": "servo-torque" ist unbekannt und wird ignoriert – meinten Sie '
     '"torque"?'),
    ("a field beside \"fields\"", model(surfaces=[{"speed": "30"}]),
     'Fläche 1: "speed" ist unbekannt und wird ignoriert – meinten Sie "fields": '
     '{"speed": …}?'),
    ("version 1: cases are not read", model(1, [{"cases": [{"speed": "45"}]}]),
     'Fläche 1: "cases" ist unbekannt und wird ignoriert (bekannt sind "name", "fields", '
     '"servo")'),
    ("version 1: cases of anything", model(1, [{"cases": 9}]), 'Fläche 1: "cases" ist unbekannt'),
    ("version 1: more than 8 cases", model(1, [{"cases": [{}] * 9}]),
     'Fläche 1: "cases" ist unbekannt'),
    ("version 2: a case's unknown key", model(2, [{"cases": [{"horn": "12"}]}]),
     'Fläche 1, Lastfall 1: "horn" ist unbekannt und wird ignoriert (bekannt sind "name", '
     '"speed", "deflection", "ca", "counter-throw")'),
    ("an unknown key of any value", model(surfaces=[{"colour": {"rgb": [1, None, True]}}]),
     'Fläche 1: "colour" ist unbekannt'),
    ("seven unknown keys", model(**{k: 1 for k in "abcdefg"}),
     "2 weitere unbekannte Schlüssel werden ignoriert"),
]


def nested(depth):
    return ('{"kelvamor": "model", "version": 1, "x": ' + "[" * depth + "]" * depth +
            "}").encode()


# What docs/model-file.md lists as what the schema cannot say: valid under the schema,
# refused by the reader (with its reason).
READER_ONLY = [
    ("version 1.0", b'{"kelvamor": "model", "version": 1.0}', "Modell der Version 1.0;"),
    ("version 2.0", b'{"kelvamor": "model", "version": 2.0}', "Modell der Version 2.0;"),
    ("version 2e0", b'{"kelvamor": "model", "version": 2e0}', "Modell der Version 2e0;"),
    ("larger than 1 MiB", encoded(model(name="x" * (1 << 20))),
     "Die Datei ist zu groß für ein Modell (höchstens 1024 KiB)"),
    ("UTF-16 with its mark", ("\ufeff" + json.dumps(model())).encode("utf-16-le"),
     "Die Datei ist UTF-16; gelesen wird UTF-8"),
    ("UTF-16 big-endian with its mark", b"\xfe\xff" + json.dumps(model()).encode("utf-16-be"),
     "Die Datei ist UTF-16; gelesen wird UTF-8"),
    ("UTF-16 without a mark", json.dumps(model()).encode("utf-16-le"),
     "Die Datei ist UTF-16; gelesen wird UTF-8"),
    ("half a surrogate pair", b'{"kelvamor": "model", "version": 1, "name": "\\ud800"}',
     "kein gültiges JSON (lone high surrogate)"),
    ("65 levels of lists", nested(65), "kein gültiges JSON (nesting too deep)"),
    ("a key twice, the last a model's",
     b'{"kelvamor": "x", "kelvamor": "model", "version": 1}',
     'Zeile 1, Spalte 19: "kelvamor" steht zweimal im selben Objekt'),
    ("a field twice", b'{"kelvamor": "model", "version": 1, "surfaces": [{"fields": '
     b'{"speed": "30", "speed": "50"}}]}',
     'Zeile 1, Spalte 77: "speed" steht zweimal im selben Objekt'),
]

# No JSON to either: (what, bytes, the reader's words).
NOT_JSON = [
    ("a missing comma", b'{"kelvamor": "model"\n "version": 1}',
     "Zeile 2, Spalte 2: kein gültiges JSON (',' or '}' expected)"),
    ("invalid UTF-8", b'{"kelvamor": "model", "version": 1, "name": "\xe4"}',
     "kein gültiges JSON (invalid UTF-8)"),
    ("a tab inside a string", b'{"kelvamor": "model", "version": 1, "name": "a\tb"}',
     "kein gültiges JSON (raw control character in a string)"),
    ("text after the document", b'{"kelvamor": "model", "version": 1} {}',
     "kein gültiges JSON (text after the document)"),
    ("NaN", b'{"kelvamor": "model", "version": 1, "surfaces": [{"fields": {"speed": NaN}}]}',
     "kein gültiges JSON (not a value)"),
]


class AgainstTheReader(unittest.TestCase):
    def test_the_schema_is_a_draft_2020_12_schema(self):
        self.assertEqual(SCHEMA["$schema"], "https://json-schema.org/draft/2020-12/schema")
        jsonschema.Draft202012Validator.check_schema(SCHEMA)

    def test_project_model_files_get_one_verdict(self):
        found = []
        for top in ("docs", "tests", "web"):
            for folder, folders, files in os.walk(source_path(top)):
                folders[:] = [f for f in folders if f != "node_modules"]
                for name in sorted(files):
                    path = os.path.join(folder, name)
                    if not name.endswith(".json"):
                        continue
                    with open(path, "rb") as f:
                        data = f.read()
                    try:
                        document = parse(data)
                    except NotJson:
                        continue
                    if isinstance(document, dict) and document.get("kelvamor") == "model":
                        found.append((os.path.relpath(path, SOURCE), data))
        names = [name for name, _ in found]
        self.assertIn(EXAMPLE, names)
        self.assertIn("docs/companion-model.json", names)
        for name, data in found:
            with self.subTest(file=name):
                errors = schema_errors(data)
                reading = Reading([source_path(name)])
                self.assertEqual(not errors, reading.read,
                                 "schema: %s; reader: %s" % (errors, reading.stderr))
                if name.startswith("docs/"):
                    self.assertTrue(reading.read, reading.stderr)

    def test_files_both_refuse(self):
        for what, document, message in REFUSED:
            with self.subTest(what):
                data = encoded(document)
                self.assertTrue(schema_errors(data), "the schema takes it")
                reading = reader(data)
                self.assertEqual(reading.status, 1, reading.stderr)
                self.assertTrue(reading.message().startswith(message), reading.stderr)

    def test_files_both_read(self):
        for what, document in READ:
            with self.subTest(what):
                data = encoded(document)
                self.assertEqual(schema_errors(data), [])
                reading = reader(data)
                self.assertTrue(reading.read, reading.stderr)
                self.assertEqual([n for n in reading.notes() if "unbekannt" in n], [])

    def test_files_both_read_with_a_note(self):
        for what, document, note in NOTED:
            with self.subTest(what):
                data = encoded(document)
                self.assertEqual(schema_errors(data), [])
                reading = reader(data)
                self.assertTrue(reading.read, reading.stderr)
                self.assertTrue(any(note in n for n in reading.notes()), reading.notes())

    def test_what_the_schema_cannot_say(self):
        for what, data, message in READER_ONLY:
            with self.subTest(what):
                self.assertEqual(schema_errors(data), [])
                reading = reader(data)
                self.assertEqual(reading.status, 1, reading.stderr)
                self.assertIn(message, reading.message())
        # A key twice the other way round: the validator sees the last value, no model's.
        data = b'{"kelvamor": "model", "kelvamor": "x", "version": 1}'
        self.assertTrue(schema_errors(data))
        self.assertFalse(reader(data).read)

    def test_what_is_no_json_to_either(self):
        for what, data, message in NOT_JSON:
            with self.subTest(what):
                self.assertIsNone(schema_errors(data))
                self.assertIn(message, reader(data).message())

    def test_units_are_read_as_the_reader_reads_them(self):
        for unit, name in UNITS:
            with self.subTest(unit):
                reading = reader(encoded(model(surfaces=[{"servo": {"unit": unit}}])))
                self.assertTrue(reading.read, reading.stderr)
                self.assertEqual(reading.output["surfaces"][0]["servo"]["unit"], name)

    def test_numbers_stand_for_texts_as_written(self):
        data = (b'{"kelvamor": "model", "version": 2, "name": 12, "surfaces": [{"name": 3,'
                b' "fields": {"speed": 3e1, "ca": 0.90, "deflection": -9.0, "horn": 1E2},'
                b' "servo": {"torque": 3, "factor": 2.50},'
                b' "cases": [{"name": 4, "speed": 45}]}]}')
        self.assertEqual(schema_errors(data), [])
        reading = reader(data)
        self.assertTrue(reading.read, reading.stderr)
        surface = reading.output["surfaces"][0]
        self.assertEqual(reading.output["name"], "12")
        self.assertEqual(surface["name"], "3")
        self.assertEqual({k: surface["fields"][k] for k in ("speed", "ca", "deflection", "horn")},
                         {"speed": "3e1", "ca": "0.90", "deflection": "-9.0", "horn": "1E2"})
        self.assertEqual([c["name"] for c in surface["cases"]], ["Grundfall", "4"])


def known_keys(note):
    """The keys of "(bekannt sind "a", "b", …)" at the end of a note."""
    listed = note[note.index("(bekannt sind ") + len("(bekannt sind "):]
    return re.findall(r'"([^"]+)"', listed)


class KeysAndDefaults(unittest.TestCase):
    """The keys the reader reads, as its notes list them, against the schema and the doc."""

    UNKNOWN = "zzzzzzzzzz"  # far from every key: the note lists the object's keys

    def reader_keys(self, document):
        reading = reader(encoded(document))
        self.assertTrue(reading.read, reading.stderr)
        notes = [n for n in reading.notes() if self.UNKNOWN in n]
        self.assertEqual(len(notes), 1, reading.notes())
        return known_keys(notes[0])

    def test_schema_names_the_keys_the_reader_reads(self):
        u = {self.UNKNOWN: 1}
        defs = SCHEMA["$defs"]
        objects = [
            ("the top level", model(**u), SCHEMA["properties"]),
            ("a surface of version 1", model(1, [u]), defs["surface"]["properties"]),
            ("a surface of version 2", model(2, [u]),
             {**defs["surface"]["properties"], "cases": None}),
            ("fields", model(surfaces=[{"fields": u}]), defs["fields"]["properties"]),
            ("servo", model(surfaces=[{"servo": u}]), defs["servo"]["properties"]),
            ("a load case", model(2, [{"cases": [u]}]), defs["case"]["properties"]),
        ]
        for what, document, properties in objects:
            with self.subTest(what):
                self.assertEqual(set(self.reader_keys(document)), set(properties))
        self.assertEqual(
            SCHEMA["allOf"][0]["then"]["properties"]["surfaces"]["items"]["properties"],
            {"cases": {"$ref": "#/$defs/cases"}})

    def test_schema_defaults_are_the_readers(self):
        reading = reader(encoded(model(surfaces=[{}])))
        self.assertTrue(reading.read, reading.stderr)
        self.assertEqual(reading.output["name"], SCHEMA["properties"]["name"]["default"])
        surface = reading.output["surfaces"][0]
        defs = SCHEMA["$defs"]
        self.assertEqual(surface["name"], defs["surface"]["properties"]["name"]["default"])
        self.assertEqual(surface["fields"],
                         {k: v["default"] for k, v in defs["fields"]["properties"].items()})
        servo = surface["servo"]
        defaults = {k: v["default"] for k, v in defs["servo"]["properties"].items()}
        self.assertEqual(servo["unit"], defaults["unit"])
        self.assertEqual(servo["factor"], float(defaults["factor"]))
        self.assertEqual(servo["travel"]["usable"], float(defaults["travel"]))
        # No rated torque: no verdict. No counter-throw: the throw is the deflection's both ways.
        self.assertEqual((defaults["torque"], servo["torque"], servo["verdict"]), ("", None, None))
        deflection = float(surface["fields"]["deflection"])
        self.assertEqual(defaults["counter-throw"], "")
        self.assertEqual(sorted(servo["throw"]), [-deflection, deflection])

    def test_doc_tables_list_each_key_with_the_schema_default(self):
        doc = read_source("docs/model-file.md")
        defs = SCHEMA["$defs"]
        sections = {
            "## The top level": SCHEMA["properties"],
            "## A surface": {**defs["surface"]["properties"], "cases": defs["cases"]},
            "## `fields`: the eight inputs": defs["fields"]["properties"],
            "## `servo`: the servo check": defs["servo"]["properties"],
            "## `cases`: load cases (version 2)": defs["case"]["properties"],
        }
        for heading, properties in sections.items():
            with self.subTest(heading):
                self.assertIn("\n" + heading + "\n", doc)
                text = doc.split("\n" + heading + "\n", 1)[1].split("\n## ", 1)[0]
                rows = {}
                for line in text.splitlines():
                    row = re.match(r"\| `([a-z-]+)` \|(.*)\|$", line)
                    if row:
                        rows[row.group(1)] = [c.strip() for c in row.group(2).split("|")]
                self.assertEqual(set(rows), set(properties))
                for key, schema in properties.items():
                    if "default" in schema:
                        shown = "`%s`" % json.dumps(schema["default"], ensure_ascii=False)
                        self.assertTrue(rows[key][-1].startswith(shown), (key, rows[key][-1]))


class WorkedExample(unittest.TestCase):
    def test_doc_shows_the_example_file_as_it_is(self):
        doc = read_source("docs/model-file.md")
        example = read_source(EXAMPLE)
        self.assertIn("\n```json\n" + example + "```\n", doc)

    def test_doc_shows_the_table_kelvamor_calc_prints(self):
        doc = read_source("docs/model-file.md")
        run = subprocess.run([CALC, "--model", source_path(EXAMPLE)], capture_output=True)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        shown = "\n```sh\n$ kelvamor-calc --model %s\n%s```\n" % (EXAMPLE,
                                                                 run.stdout.decode("utf-8"))
        self.assertIn(shown, doc)


def main():
    global SOURCE, CALC, SCHEMA, VALIDATOR
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--calc", required=True)
    args, rest = parser.parse_known_args()
    SOURCE = os.path.abspath(args.source)
    CALC = args.calc
    with open(source_path("docs/model-file.schema.json"), encoding="utf-8") as f:
        SCHEMA = json.load(f)
    VALIDATOR = jsonschema.Draft202012Validator(SCHEMA)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
