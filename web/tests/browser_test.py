#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition in a real browser: Debian's headless Chromium, driven through
chromium-driver by python3-selenium, against the site in build/web served on localhost.

  /usr/bin/python3 web/tests/browser_test.py --site build/web --calc build/dev/cli/kelvamor-calc
      [--screenshots docs] [--edits 400] [--seed 1] [unittest arguments]

The labels are checked against the native batch tool (kelvamor-calc --batch) on the same
sequence of field texts; nothing here knows a result of its own.
"""

from __future__ import annotations

import argparse
import base64
import functools
import http.server
import json
import os
import random
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import ElementClickInterceptedException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

FIELDS = ["TVm", "TTF", "TTK", "TBK", "Teta", "TCa", "TSH", "TRH"]
ARGS = None  # the command line, set in main()


# ---------------------------------------------------------------------------------------
# The site on localhost, and the browser


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Site:
    """build/web served on a free localhost port, until stop(): a cut network for the
    page, which then has only its service worker's cache. `hold`: a file of the site whose
    requests are answered only once release() is called, a slow network for that file."""

    def __init__(self, root, hold=None):
        self.released = threading.Event()
        if hold is None:
            self.released.set()
        released = self.released

        class Handler(QuietHandler):
            def do_GET(self):
                if hold and self.path.split("?")[0].rsplit("/", 1)[-1] == hold:
                    released.wait(60)
                super().do_GET()

        handler = functools.partial(Handler, directory=root)
        socketserver.TCPServer.allow_reuse_address = True
        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def release(self):
        self.released.set()

    def stop(self):
        self.release()
        self.server.shutdown()
        self.server.server_close()


def browser(width=1024, height=768, mobile=False, exact=False):
    """Chromium with a window of width × height; `exact`: a viewport of exactly that size,
    as a desktop browser's page gets it (the window's size includes the browser's frame);
    `mobile`: a phone's viewport of that size with touch."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                 "--force-device-scale-factor=1"):
        options.add_argument(flag)
    profile = tempfile.mkdtemp(prefix="kelvamor-chromium-")
    options.add_argument("--user-data-dir=" + profile)
    options.add_argument("--window-size=%d,%d" % (width, height))
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile_dir = profile
    if mobile:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
    elif exact:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    return driver


def close(driver):
    driver.quit()
    shutil.rmtree(driver.profile_dir, ignore_errors=True)


def wait_ready(driver):
    WebDriverWait(driver, 20).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))


# ---------------------------------------------------------------------------------------
# What the batch tool says for a sequence of field texts


def cp1252(text: str) -> bytes:
    """The field text as the window hands it to the calculation: Windows-1252, "?" for a
    character the code page cannot hold (its five free bytes are their C1 controls)."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp1252")
        except UnicodeEncodeError:
            cp = ord(ch)
            out += bytes([cp]) if cp in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else b"?"
    return bytes(out)


def batch(lines):
    """kelvamor-calc --batch on lines of eight texts: per line ("ok", hinge, servo) or
    ("fault", class, message)."""
    data = b"".join(b"\t".join(cp1252(t) for t in texts) + b"\n" for texts in lines)
    out = subprocess.run([ARGS.calc, "--batch"], input=data, stdout=subprocess.PIPE,
                         check=False).stdout.decode("utf-8").split("\n")[:-1]
    assert len(out) == len(lines), (len(out), len(lines))
    return [tuple(line.split("\t")) for line in out]


def table_text(titles, rows):
    """The table as kelvamor-calc --model prints it: columns two blanks apart, padded by
    characters, columns empty in every row left out (the first always kept)."""
    used = [c == 0 or any(row[c] for row in rows) for c in range(len(titles))]
    widths = [max(len(x) for x in [titles[c]] + [row[c] for row in rows]) for c in range(len(titles))]
    return "".join("  ".join(cells[c].ljust(widths[c]) for c in range(len(titles)) if used[c]).rstrip()
                   + "\n" for cells in [titles] + rows)


def native_model_table(model_json, language="de"):
    """What the native kelvamor-calc --model prints for the model file, in `language`."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "modell.json")
        with open(path, "w", encoding="utf-8") as out:
            out.write(model_json)
        return subprocess.run([ARGS.calc, "--language", language, "--model", path],
                              stdout=subprocess.PIPE, check=True).stdout.decode("utf-8")


def native_model_reason(data: bytes):
    """Why the native kelvamor-calc --model refuses a file of these bytes; None if it reads it."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "modell.json")
        with open(path, "wb") as out:
            out.write(data)
        run = subprocess.run([ARGS.calc, "--model", path], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, check=False)
        if run.returncode == 0:
            return None
        prefix = "kelvamor-calc: %s: " % path
        text = run.stderr.decode("utf-8")
        assert text.startswith(prefix) and text.endswith("\n"), text
        return text[len(prefix):-1]


# ---------------------------------------------------------------------------------------
# The page


class Page:
    def __init__(self, driver):
        self.d = driver

    def field(self, name):
        return self.d.find_element(By.ID, name)

    def texts(self):
        return self.d.execute_script(
            "return arguments[0].map(n => document.getElementById(n).value)", FIELDS)

    def labels(self):
        return tuple(self.d.execute_script(
            "return ['Lab_MR', 'Lab_SR'].map(n => document.getElementById(n).textContent)"))

    def fault_open(self):
        return self.d.execute_script("return document.getElementById('fault').open")

    def fault_text(self):
        return self.d.find_element(By.ID, "fault-text").text

    def close_fault(self):
        self.d.find_element(By.ID, "fault-ok").click()
        WebDriverWait(self.d, 5).until(lambda d: not self.fault_open())

    def replace_selection(self, text):
        """The focused field's selection replaced by `text` in one change: one input event."""
        if text:
            self.d.execute_cdp_cmd("Input.insertText", {"text": text})
        else:
            self.d.switch_to.active_element.send_keys(Keys.BACKSPACE)

    def recalculations(self):
        return int(self.d.execute_script(
            "return document.getElementById('window').dataset.recalculations || 0"))

    def type_over(self, name, text):
        """The text of input `name` replaced by `text` in one change."""
        field = self.field(name)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        self.replace_selection(text)

    def choose_unit(self, symbol):
        from selenium.webdriver.support.ui import Select
        Select(self.field("torque-unit")).select_by_visible_text(symbol)

    def servo(self):
        """The panel's results by key: text, tone (class) and tooltip of each, their captions,
        the notes and the inputs marked."""
        return self.d.execute_script("""
            const out = {};
            for (const el of document.querySelectorAll('#servo dd[id^="value-"]')) {
              out[el.id.slice('value-'.length)] = {text: el.textContent, tone: el.className, title: el.title,
                                                   caption: el.previousElementSibling.textContent};
            }
            out.notes = [...document.querySelectorAll('#servo-notes li')].map(li => li.textContent);
            out.marked = [...document.querySelectorAll('#servo .inputs input')].filter(
                input => input.getAttribute('aria-invalid') === 'true').map(input => input.id);
            return out;""")

    def view(self):
        """What a module of its own says for the page's texts and servo settings: the window
        view of a freshly opened page that got them, for comparing what is painted."""
        self.d.set_script_timeout(20)
        return self.d.execute_async_script("""
            const [fields, done] = arguments;
            const value = (id) => document.getElementById(id).value;
            // Every input the panel was built with, by its key, and the torque's unit.
            const servo = {unit: value('torque-unit')};
            for (const input of document.querySelectorAll('#servo .inputs input')) servo[input.id] = input.value;
            const texts = Object.fromEntries(fields.map((n) => [n, value(n)]));
            createKelvamor().then((m) => {
              const kelvamor = KelvamorApi(m);
              kelvamor.servoChanged(servo);
              done(kelvamor.fieldsChanged(texts));
            }).catch((error) => done({error: String(error)}));""", FIELDS)

    def model_view(self, model_file):
        """The module's model view of a model file's text, from a module of its own."""
        self.d.set_script_timeout(20)
        return self.d.execute_async_script("""
            const [text, done] = arguments;
            createKelvamor().then((m) => done(KelvamorApi(m).readModel(new TextEncoder().encode(text))));""",
                                           model_file)

    def table(self):
        """The model table: the column titles and each row's cell texts."""
        cells = self.cells()
        return {"titles": cells["titles"], "rows": [[c["text"] for c in row] for row in cells["rows"]]}

    def cells(self):
        """The model table: the columns' titles and keys, each row's cells with their text,
        tone and column key."""
        return self.d.execute_script("""
            const table = document.getElementById('model-table');
            const head = [...table.tHead.rows[0].cells].slice(1);  // after the pick column
            return {titles: head.map(c => c.textContent), keys: head.map(c => c.dataset.column),
                    rows: [...table.tBodies[0].rows].map(r => [...r.querySelectorAll('td.cell')].map(
                        c => ({text: c.textContent, column: c.dataset.column,
                               tone: [...c.classList].filter(n => n !== 'cell').join(' ')})))};""")

    def message(self):
        return self.d.find_element(By.ID, "model-message").text

    def stored(self):
        return self.d.execute_script("return localStorage.getItem('kelvamor-modell')")

    def save_surface(self, name, new=True):
        self.type_over("surface-name", name)
        self.d.find_element(By.ID, "save-new" if new else "save-selected").click()

    def select_row(self, index):
        self.d.find_elements(By.CSS_SELECTOR, "#model-table tbody tr")[index].click()


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(ARGS.site)

    @classmethod
    def tearDownClass(cls):
        cls.site.stop()

    def open(self, width=1024, height=768, mobile=False, url=None, exact=False):
        driver = browser(width, height, mobile, exact)
        self.addCleanup(close, driver)
        driver.get(url or self.site.url)
        wait_ready(driver)
        return Page(driver)

    def test_opening_captions_and_no_recalculation_at_load(self):
        page = self.open()
        self.assertEqual(("4.2 Ncm", "2.0 Ncm"), page.labels())
        self.assertEqual(["30", "170", "40", "450", "9", "0.9", "7.5", "16"], page.texts())
        # A recalculation would have written the label texts with their leading blanks.
        (expected,) = batch([page.texts()])
        self.assertEqual("ok", expected[0])
        self.assertNotEqual(expected[1:], page.labels())
        self.assertEqual("Kelvamor V1.2", page.d.title)
        for name in ("Label1", "Label2", "Label6"):
            self.assertTrue(page.d.find_element(By.ID, name).text)
        # The tooltips are there from the start.
        tip = page.d.find_element(By.ID, "Lab_MR").get_attribute("title")
        self.assertIn("N·cm", tip)
        self.assertIn("kg·cm", tip)
        self.assertIn("oz·in", tip)

    def test_random_editing_matches_the_batch_tool_after_every_change(self):
        rng = random.Random(ARGS.seed)
        page = self.open()
        layout = page.d.execute_script("return self.KELVAMOR_LAYOUT")
        alphabet = "0123456789" * 4 + "..-e ,+Eäö€µ中x"
        lines, seen = [], []  # per recalculation: the texts, and (labels, fault text)

        def act(*keys, into=None, insert=False):
            """One editing step; records it when it was a change (one recalculation)."""
            before = page.recalculations()
            if insert:
                page.replace_selection(keys[0])
            else:
                (into or field).send_keys(*keys)
            done = page.recalculations() - before
            self.assertLessEqual(done, 1, "one step, one change: %r" % (keys,))
            if done:
                fault = page.fault_text() if page.fault_open() else None
                lines.append(page.texts())
                seen.append((page.labels(), fault))
                if fault is not None:
                    page.close_fault()

        def mend(name):
            """Field `name` back to its opening text, so that the texts stay near the
            everyday ones and not every later change faults."""
            field = page.field(name)
            field.click()
            field.send_keys(Keys.CONTROL, "a")
            act(layout["fields"][name]["text"], insert=True, into=field)

        for _ in range(ARGS.edits):
            texts = page.texts()
            far = [n for n, t in zip(FIELDS, texts) if t != layout["fields"][n]["text"]]
            if far and (rng.random() < 0.25 or (seen and seen[-1][1] is not None)):
                mend(rng.choice(far))
                continue
            field = page.field(rng.choice(FIELDS))
            field.click()
            r = rng.random()
            if r < 0.45:
                act(rng.choice(alphabet))
            elif r < 0.65:
                act(Keys.BACKSPACE)
            elif r < 0.70:
                act(Keys.HOME, Keys.DELETE)
            elif r < 0.78:
                field.send_keys(Keys.CONTROL, "a")
                replacement = "".join(rng.choice(alphabet) for _ in range(rng.randint(1, 6)))
                act(replacement, insert=True)
            elif r < 0.86:
                # cut all of one field, paste it at the end of another: two changes
                field.send_keys(Keys.CONTROL, "a")
                act(Keys.CONTROL, "x")
                other = page.field(rng.choice(FIELDS))
                other.click()
                other.send_keys(Keys.END)
                act(Keys.CONTROL, "v", into=other)
            elif r < 0.92:
                act(Keys.CONTROL, "z")
            elif r < 0.94:
                field.send_keys(Keys.CONTROL, "a")
                act(Keys.BACKSPACE)
            else:
                mend(field.get_attribute("id"))
        expected = batch(lines)
        shown = ("4.2 Ncm", "2.0 Ncm")
        faults = 0
        for i, ((labels, fault), want) in enumerate(zip(seen, expected)):
            if want[0] == "fault":
                faults += 1
                self.assertEqual(want[2], fault, "change %d: %r" % (i, lines[i]))
            else:
                self.assertIsNone(fault, "change %d: %r" % (i, lines[i]))
                shown = want[1:]
            self.assertEqual(shown, labels, "change %d: %r" % (i, lines[i]))
        print("  %d changes, %d faults" % (len(lines), faults), file=sys.stderr)
        if os.environ.get("KELVAMOR_SHOW_FAULTS"):
            for texts, want in zip(lines, expected):
                print("   ", want[:2], texts, file=sys.stderr)
        self.assertGreater(len(lines), ARGS.edits // 2)
        self.assertGreater(faults, 0)

    def test_three_fault_boxes_block_input_and_keep_the_labels(self):
        page = self.open()
        cases = [
            ("TTF", "", "EZeroDivide"),
            ("TTK", "-40", "EInvalidOp"),
            ("TVm", "1e200", "EOverflow"),
        ]
        for name, text, fault_class in cases:
            with self.subTest(fault=fault_class):
                page.d.get(self.site.url)
                wait_ready(page.d)
                page.field("TTK").send_keys(Keys.CONTROL, "a")
                page.replace_selection("41")  # a first recalculation
                before = page.labels()
                field = page.field(name)
                field.send_keys(Keys.CONTROL, "a")
                page.replace_selection(text)  # one change, as a paste over the selection
                self.assertTrue(page.fault_open())
                want = batch([page.texts()])[0]
                self.assertEqual(("fault", fault_class), want[:2])
                self.assertEqual(want[2], page.fault_text())
                self.assertEqual("Kelvamor", page.d.find_element(By.ID, "fault-caption").text)
                self.assertEqual(before, page.labels())
                # Nothing else takes input while the box is open.
                texts = page.texts()
                with self.assertRaises(ElementClickInterceptedException):
                    page.field("TBK").click()
                page.d.switch_to.active_element.send_keys("7")
                self.assertEqual(texts, page.texts())
                page.close_fault()
                self.assertEqual(name, page.d.switch_to.active_element.get_attribute("id"))
                self.assertEqual(before, page.labels())

    def test_accessible_names_and_descriptions(self):
        page = self.open()
        tree = page.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_name = {}
        for node in tree:
            name = node.get("name", {}).get("value")
            if name:
                by_name.setdefault(name, []).append(node)
        layout = page.d.execute_script("return self.KELVAMOR_LAYOUT")
        for component, entry in layout["fields"].items():
            with self.subTest(field=component):
                nodes = by_name.get(entry["accessibleName"], [])
                self.assertTrue(any(n.get("role", {}).get("value") == "textbox" for n in nodes),
                                entry["accessibleName"])
                description = [n.get("description", {}).get("value", "") for n in nodes]
                self.assertIn(entry["accessibleDescription"], description)
        for label in ("Lab_MR", "Lab_SR"):
            entry = layout["labels"][label]
            self.assertIn(entry["accessibleName"], by_name)

    def field_geometry(self, page):
        """Where the picture and the eight fields are, in CSS pixels of the viewport, the
        field's parent and its font size; the picture's scale; the copies of the texts on the
        drawing and whether they show."""
        return page.d.execute_script("""
            const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
            const pic = document.getElementById('Image1');
            const out = {picture: box(pic), fields: {}};
            for (const n of arguments[0]) {
              const el = document.getElementById(n);
              out.fields[n] = {box: box(el), parent: el.parentElement.id || el.parentElement.className,
                               font: parseFloat(getComputedStyle(el).fontSize)};
            }
            out.copies = [...document.querySelectorAll('#window .field-copy')].map(
                c => ({box: box(c), text: c.textContent, shown: c.checkVisibility()}));
            return out;""", FIELDS)

    def assert_fields_on_the_drawing(self, page, layout):
        """Every field at its dimension line: the layout's place, scaled as the picture is."""
        geometry = self.field_geometry(page)
        left, top, width, _ = geometry["picture"]
        scale = width / layout["picture"]["width"]
        for name in FIELDS:
            entry = layout["fields"][name]
            got = geometry["fields"][name]
            self.assertEqual("window", got["parent"], name)
            for actual, want in zip(got["box"], [left + entry["left"] * scale, top + entry["top"] * scale,
                                                 entry["width"] * scale, entry["height"] * scale]):
                self.assertAlmostEqual(want, actual, delta=1.0, msg=name)
        self.assertFalse(any(copy["shown"] for copy in geometry["copies"]))
        return scale

    def small_controls(self, page):
        """Every input, button and choice the user can see that is smaller than 24 × 24 CSS
        pixels or has text under 16 pixels, with what it measures."""
        return page.d.execute_script("""
            const out = [];
            for (const el of document.querySelectorAll('input, button, select, textarea')) {
              if (!el.checkVisibility({visibilityProperty: true})) continue;
              const r = el.getBoundingClientRect();
              if (r.width * r.height <= 1) continue;  // a screen reader's control, clipped to nothing
              const font = parseFloat(getComputedStyle(el).fontSize);
              if (r.width < 24 || r.height < 24 || font < 16)
                out.push([el.id || el.type, Math.round(r.width), Math.round(r.height), font]);
            }
            return out;""")

    def overflow(self, page):
        return page.d.execute_script(
            "const e = document.documentElement; return [e.scrollWidth, e.clientWidth];")

    def six_surfaces(self):
        """A model of six surfaces with long names and texts, one of them with a note."""
        surfaces = []
        for i, name in enumerate(["Querruder links außen", "Querruder rechts außen",
                                  "Wölbklappe links innen", "Wölbklappe rechts innen",
                                  "Höhenruder (Pendel, ganze Fläche)", "Seitenruder"]):
            surfaces.append({"name": name,
                             "fields": {"speed": "30", "chord": "170", "flap-chord": str(40 + i),
                                        "flap-span": "450", "deflection": str(9 + 5 * i), "ca": "0.9",
                                        "servo-arm": "7.5", "horn": "16"},
                             "servo": {"torque": "3", "unit": "kgcm", "factor": "1,5" if i == 4 else "1.5",
                                       "travel": "45"}})
        return json.dumps({"kelvamor": "model", "version": 1, "name": "Segler 4 m", "surfaces": surfaces})

    def test_phone_fields_in_a_form_below_the_drawing(self):
        model = self.six_surfaces()
        link = self.site.url + "#modell=" + base64.urlsafe_b64encode(model.encode("utf-8")).decode("ascii").rstrip("=")
        page = self.open(360, 640, mobile=True, url=link)
        layout = page.d.execute_script("return self.KELVAMOR_LAYOUT")
        geometry = self.field_geometry(page)
        scale = geometry["picture"][2] / layout["picture"]["width"]
        self.assertGreater(scale, 0.8)  # the drawing as wide as the phone
        # The eight fields in the form, in field order, each beside its name and unit; on the
        # drawing a copy of each text where the field stands.
        rows = page.d.execute_script("""
            return [...document.querySelectorAll('#field-form .field-row')].map(row => ({
              input: row.querySelector('input') && row.querySelector('input').id,
              name: row.querySelector('label').textContent, for: row.querySelector('label').htmlFor,
              unit: row.querySelector('.field-unit').textContent}));""")
        self.assertEqual([{"input": n, "name": layout["fields"][n]["accessibleName"], "for": n,
                           "unit": layout["fields"][n]["unit"]} for n in FIELDS], rows)
        left, top = geometry["picture"][:2]
        for name, copy in zip(FIELDS, geometry["copies"]):
            entry = layout["fields"][name]
            self.assertTrue(copy["shown"], name)
            self.assertEqual(entry["text"], copy["text"])
            for actual, want in zip(copy["box"], [left + entry["left"] * scale, top + entry["top"] * scale]):
                self.assertAlmostEqual(want, actual, delta=1.0, msg=name)
        # Sizes a finger can hit and text a phone does not zoom into: the fields, the panels'
        # inputs and buttons, the foreign model's choices and the table's picks.
        self.assertTrue(page.d.find_element(By.ID, "foreign").is_displayed())
        self.assertEqual(6, len(page.table()["rows"]))
        self.assertEqual([], self.small_controls(page))
        # No sideways scrolling: the table's rows are cards, each value under its column's title.
        scroll_width, client_width = self.overflow(page)
        self.assertLessEqual(scroll_width, client_width)
        cards = page.d.execute_script("""
            return [...document.querySelectorAll('#model-table tbody tr')].map(r => ({
              right: r.getBoundingClientRect().right,
              titles: [...r.querySelectorAll('td.cell')].filter(c => c.checkVisibility()).map(
                  c => [c.dataset.column, getComputedStyle(c, '::before').content])}));""")
        titles = dict(zip(page.cells()["keys"], page.cells()["titles"]))
        for card in cards:
            self.assertLessEqual(card["right"], client_width)
            for column, before in card["titles"]:
                if column != "surface":  # the card's heading
                    self.assertEqual('"%s"' % titles[column], before)
        self.assertIn("notes", [column for card in cards for column, _ in card["titles"]])
        page.d.find_element(By.ID, "foreign-take").click()
        self.assertEqual([], self.small_controls(page))
        self.assertLessEqual(*self.overflow(page))

        # Typing into the form is the same one change as on the drawing: one recalculation,
        # the labels as the batch tool says, the copy on the drawing and the results under the
        # form following; Tab goes on to the next field.
        before = page.recalculations()
        page.type_over("TSH", "7,5")
        self.assertEqual(before + 1, page.recalculations())
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())
        self.assertEqual("7,5", self.field_geometry(page)["copies"][FIELDS.index("TSH")]["text"])
        shown = page.d.execute_script(
            "return [...document.querySelectorAll('#field-form .field-results dd')].map(d => d.textContent)")
        self.assertEqual(list(page.labels()), shown)
        # Its note as text under it, as the view gives it: no tooltip needed.
        note = page.d.find_element(By.ID, "TSH-note")
        self.assertTrue(note.is_displayed())
        self.assertEqual(page.view()["fields"]["TSH"]["note"], note.text)
        self.assertIn("gelesen als 7", note.text)
        self.assertIn("not-a-number", page.field("TSH").get_attribute("class"))
        page.d.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual("TRH", page.d.switch_to.active_element.get_attribute("id"))
        page.type_over("TSH", "7.5")
        self.assertFalse(note.is_displayed())
        # A keyboard with a decimal point: never a numeric or decimal keypad.
        for name in FIELDS:
            self.assertNotIn(page.field(name).get_attribute("inputmode"), ("numeric", "decimal"))
        if ARGS.screenshots:
            page.type_over("TCa", "0.9 ")
            page.d.execute_script("window.scrollTo(0, 0)")
            page.d.save_screenshot(os.path.join(ARGS.screenshots, "web-phone.png"))
        # On a wide screen the same inputs go back to their dimension lines, with what was typed.
        page.type_over("TBK", "500")
        texts = page.texts()
        page.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        page.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1366, "height": 768, "deviceScaleFactor": 1, "mobile": False})
        WebDriverWait(page.d, 5).until(lambda d: d.execute_script("return innerWidth") == 1366)
        self.assert_fields_on_the_drawing(page, layout)
        self.assertEqual(texts, page.texts())
        before = page.recalculations()
        page.field("TBK").send_keys(Keys.BACKSPACE)
        self.assertEqual(before + 1, page.recalculations())
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())

    def test_wide_screens_show_the_servo_panel_beside_the_window(self):
        cases = [  # viewport, and whether the panel stands beside the window
            ((1280, 720), True),
            ((1366, 768), True),
            ((1920, 1080), True),
            ((1024, 768), True),
            ((800, 1000), False),
        ]
        # With a model of six surfaces, whose table is wider than the window.
        link = self.site.url + "#modell=" + base64.urlsafe_b64encode(
            self.six_surfaces().encode("utf-8")).decode("ascii").rstrip("=")
        for (width, height), beside in cases:
            with self.subTest(viewport="%dx%d" % (width, height)):
                page = self.open(width, height, exact=True, url=link)
                self.assertEqual(6, len(page.table()["rows"]))
                layout = page.d.execute_script("return self.KELVAMOR_LAYOUT")
                scale = self.assert_fields_on_the_drawing(page, layout)
                # Nothing beyond either side of the page (the left one scrolls nowhere).
                self.assertLessEqual(*self.overflow(page))
                for part in ("window", "servo", "model"):
                    left, right = page.d.execute_script(
                        "const r = document.getElementById(arguments[0]).getBoundingClientRect(); return [r.left, r.right];", part)
                    self.assertGreaterEqual(left, 0, part)
                    self.assertLessEqual(right, width, part)
                page.type_over("torque", "3")
                page.d.execute_script("window.scrollTo(0, 0)")
                places = page.d.execute_script("""
                    const rect = (id) => document.getElementById(id).getBoundingClientRect();
                    const w = rect('window'), p = rect('servo'), v = rect('value-verdict'), t = rect('torque');
                    return {window: [w.left, w.top, w.right, w.bottom], panel: [p.left, p.top],
                            verdict: [v.top, v.bottom], torque: [t.top, t.bottom], height: innerHeight};""")
                if beside:
                    self.assertLessEqual(scale, 3.0 + 1e-9)
                    self.assertGreaterEqual(places["panel"][0], places["window"][2])  # to its right
                    self.assertAlmostEqual(places["window"][1], places["panel"][1], delta=1.0)  # level
                    # The inputs and the verdict in view without scrolling.
                    for top, bottom in (places["torque"], places["verdict"]):
                        self.assertGreaterEqual(top, 0)
                        self.assertLessEqual(bottom, places["height"])
                    self.assert_panel_painted(page)
                else:
                    self.assertGreaterEqual(places["panel"][1], places["window"][3])  # below it

    def test_desktop_notes_as_text_under_the_window(self):
        page = self.open(1366, 768, exact=True)
        layout = page.d.execute_script("return self.KELVAMOR_LAYOUT")
        window = page.d.execute_script("return document.getElementById('window').getBoundingClientRect().toJSON()")
        self.assertEqual([], page.d.execute_script(
            "return [...document.querySelectorAll('#field-form .field-row')].filter(r => r.checkVisibility()).map(r => r.textContent)"))
        for name, text in (("TCa", "0.9 "), ("TSH", "7.5mm")):
            page.type_over(name, text)
        view = page.view()["fields"]
        for name in ("TCa", "TSH"):
            with self.subTest(field=name):
                note = page.d.find_element(By.ID, name + "-note")
                self.assertTrue(note.is_displayed())
                self.assertEqual(view[name]["note"], note.text)
                row = note.find_element(By.XPATH, "..")
                self.assertEqual(layout["fields"][name]["accessibleName"], row.find_element(By.TAG_NAME, "label").text)
                self.assertGreaterEqual(row.rect["y"], window["bottom"])
        self.assertFalse(page.d.find_element(By.ID, "TVm-note").is_displayed())
        # The window stays where it was and on its lines while the notes come and go.
        self.assertEqual(window, page.d.execute_script(
            "return document.getElementById('window').getBoundingClientRect().toJSON()"))
        self.assert_fields_on_the_drawing(page, layout)
        page.type_over("TCa", "0.9")
        self.assertFalse(page.d.find_element(By.ID, "TCa-note").is_displayed())

    def test_desktop_screenshot(self):
        if not ARGS.screenshots:
            self.skipTest("no --screenshots folder")
        page = self.open(1366, 768, exact=True)
        page.field("TTK").send_keys(Keys.END, Keys.BACKSPACE, "5")
        page.choose_unit("kg·cm")
        page.type_over("torque", "3")
        page.d.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        page.d.save_screenshot(os.path.join(ARGS.screenshots, "web-desktop.png"))

    def test_english_screenshot(self):
        if not ARGS.screenshots:
            self.skipTest("no --screenshots folder")
        page = self.open(1366, 768, url=self.site.url + "?lang=en", exact=True)
        page.field("TTK").send_keys(Keys.END, Keys.BACKSPACE, "5")
        page.choose_unit("kg·cm")
        page.type_over("torque", "3")
        page.d.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        self.assertEqual("Hinge moment =", page.d.find_element(By.ID, "Label1").text)
        page.d.save_screenshot(os.path.join(ARGS.screenshots, "web-english.png"))

    def loaded(self, page):
        """The names of the files the page loaded after index.html."""
        return sorted(set(page.d.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name.split('/').pop())")))

    def test_opened_from_disk(self):
        # Served, the module fetches its .wasm; the script with the same bytes is left alone.
        wasm_script = "return typeof self.KELVAMOR_WASM"
        served = self.open()
        self.assertIn("kelvamor.wasm", self.loaded(served))
        self.assertNotIn("kelvamor-wasm.js", self.loaded(served))
        self.assertEqual("undefined", served.d.execute_script(wasm_script))
        # From disk, where nothing can be fetched, the page takes the bytes from that script
        # (a browser keeps no timing of files read from disk, so its global says it ran).
        page = self.open(url="file://" + os.path.abspath(os.path.join(ARGS.site, "index.html")))
        self.assertEqual("string", page.d.execute_script(wasm_script))
        page.field("TRH").send_keys(Keys.END, "0")
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())

    def test_installable_and_without_console_errors(self):
        page = self.open()
        WebDriverWait(page.d, 20).until(lambda d: d.execute_script(
            "return !!navigator.serviceWorker.controller"))
        errors = page.d.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual([], errors["installabilityErrors"])
        self.assertEqual([], page.d.execute_cdp_cmd("Page.getAppManifest", {})["errors"])
        page.field("TTF").send_keys(Keys.END, "1")
        # Nothing the page did was refused by its Content-Security-Policy or failed.
        severe = [e["message"][:300] for e in page.d.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual([], severe)

    def test_reload_with_the_network_cut_off(self):
        site = Site(ARGS.site)  # a server of its own, to cut
        stopped = False
        try:
            page = self.open(url=site.url)
            WebDriverWait(page.d, 20).until(lambda d: d.execute_script(
                "return !!navigator.serviceWorker.controller"))
            site.stop()
            stopped = True
            page.d.refresh()
            wait_ready(page.d)
            self.assertEqual(("4.2 Ncm", "2.0 Ncm"), page.labels())
            page.field("TBK").send_keys(Keys.END, Keys.BACKSPACE, "1")
            self.assertEqual(batch([page.texts()])[0][1:], page.labels())
            # Only the site's own files were ever asked for.
            urls = page.d.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name)")
            for url in urls:
                self.assertTrue(url.startswith(site.url), url)
            # The browser took the page and each file from the cache by the worker's routes,
            # without waking the worker; a page with a query goes to its fetch handler.
            sources = page.d.execute_script(
                "return [performance.getEntriesByType('navigation')[0], "
                "...performance.getEntriesByType('resource')].map(e => e.workerMatchedSourceType)")
            self.assertEqual(["cache"] * len(sources), sources)
            page.d.get(site.url + "?lang=en")
            wait_ready(page.d)
            self.assertEqual("en", page.d.execute_script("return document.documentElement.lang"))
            self.assertEqual("fetch-event", page.d.execute_script(
                "return performance.getEntriesByType('navigation')[0].workerMatchedSourceType"))
            self.assertEqual(("4.2 Ncm", "2.0 Ncm"), page.labels())
        finally:
            if not stopped:
                site.stop()

    def test_typing_before_the_whole_module_is_in(self):
        # The window answers from the window module while the whole module is on its way
        # (held back by the server): the labels as the batch tool gives them, a fault box
        # shown once, the panels hidden. Then the whole module goes on from there: the panel
        # for the texts typed, no box shown again, and the next change as the batch tool
        # gives it after all the changes before it, on one state.
        site = Site(ARGS.site, hold="kelvamor.wasm")
        try:
            driver = browser()
            self.addCleanup(close, driver)
            driver.get(site.url)
            WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                "return performance.getEntriesByName('kelvamor-window-ready').length > 0"))
            page = Page(driver)
            lines = []
            for name, text in [("TTK", "60"), ("TTF", ""), ("TTF", "150"), ("TTK", "200"), ("TTK", "45")]:
                page.type_over(name, text)
                lines.append(page.texts())
                if page.fault_open():
                    self.assertEqual("", text)
                    page.close_fault()
            self.assertEqual(batch(lines)[-1][1:], page.labels())
            self.assertEqual(len(lines), page.recalculations())
            self.assertEqual("true", driver.execute_script(
                "return document.getElementById('panels').getAttribute('aria-busy')"))
            self.assertIsNone(driver.execute_script("return document.documentElement.dataset.ready"))
            # The panels come beside the window, which stays where it is, at its size.
            place = ("const r = document.getElementById(arguments[0]).getBoundingClientRect(); "
                     "return [r.left, r.top, r.width, r.height];")
            window_before = driver.execute_script(place, "window")
            site.release()
            wait_ready(driver)
            self.assertEqual(window_before, driver.execute_script(place, "window"))
            servo = driver.execute_script(place, "servo")
            self.assertGreater(servo[0], window_before[0] + window_before[2])
            self.assertFalse(page.fault_open())
            self.assertIsNone(driver.execute_script(
                "return document.getElementById('panels').getAttribute('aria-busy')"))
            self.assert_panel_painted(page)
            page.type_over("TBK", "500")
            lines.append(page.texts())
            self.assertEqual(batch(lines)[-1][1:], page.labels())
            self.assert_panel_painted(page)
        finally:
            site.stop()

    # ---- The servo check and the whole model

    def assert_panel_painted(self, page):
        """The panel shows what the module's view says for the page's texts and settings:
        each row's caption, its value with its verdict, its tone and tooltip; the notes and the
        inputs marked."""
        view = page.view()["servo"]
        got = page.servo()
        for key, row in view["values"].items():
            self.assertEqual((row["caption"], row["accessibleValue"], row["tone"], row["tooltip"]),
                             (got[key]["caption"], got[key]["text"], got[key]["tone"], got[key]["title"]), key)
        self.assertEqual(view["notes"], got["notes"])
        self.assertEqual(sorted(key for key, entry in view["inputs"].items() if entry["marked"]),
                         sorted(got["marked"]))
        return got

    def test_servo_panel_follows_every_input(self):
        page = self.open()
        opening = self.assert_panel_painted(page)
        # Built from the view: its title, the inputs' captions with their access keys and
        # accessible names, the units.
        view = page.view()["servo"]
        self.assertEqual(view["title"], page.d.find_element(By.ID, "servo-caption").text)
        for key, entry in view["inputs"].items():
            with self.subTest(input=key):
                label = page.d.find_element(By.CSS_SELECTOR, "label[for=%s]" % key)
                self.assertEqual(entry["caption"], label.text)
                self.assertEqual(entry["accessKey"], label.find_element(By.TAG_NAME, "u").text.upper())
                self.assertEqual(entry["text"], page.field(key).get_attribute("value"))
                self.assertEqual(entry["accessibleName"], page.field(key).get_attribute("aria-label"))
        self.assertEqual([[u["name"], u["symbol"]] for u in view["units"]], page.d.execute_script(
            "return [...document.getElementById('torque-unit').options].map(o => [o.value, o.text])"))
        self.assertEqual("19.5°", opening["travel"]["text"])  # before any change
        self.assertEqual("—", opening["verdict"]["text"])  # no servo yet
        checks = lambda: int(page.d.execute_script(
            "return document.getElementById('panels').dataset.servoChecks"))
        before = checks(), page.recalculations()
        page.choose_unit("kg·cm")
        page.field("torque").send_keys("3")
        self.assertEqual((before[0] + 2, before[1]), (checks(), page.recalculations()),
                         "one check per input of the panel, no recalculation")
        got = self.assert_panel_painted(page)
        self.assertEqual(("0.193 kg·cm bei 9°", "0.290 kg·cm", "15.5", "reicht", "19.5°"),
                         tuple(got[k]["text"]
                               for k in ("peak", "required", "margin", "verdict", "travel")))
        self.assertEqual("good", got["verdict"]["tone"])
        self.assertIn("Reicht, wenn das Nennmoment mindestens größte Last × Sicherheitsfaktor ist",
                      got["verdict"]["title"])
        self.assertIn("Bedarf und Reserve gelten für die größte Last", got["peak"]["title"])
        # The rule also for a screen reader: the verdict's accessible description.
        root = page.d.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        node = page.d.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": "#value-verdict"})
        (ax, *_) = page.d.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "nodeId": node["nodeId"], "fetchRelatives": False})["nodes"]
        self.assertEqual(page.view()["servo"]["values"]["verdict"]["accessibleDescription"],
                         ax.get("description", {}).get("value"))
        # Every input of the eight fields: a recalculation and a check, painted as the view says.
        cases = [  # field, text, travel shown, verdict
            ("Teta", "90", "nicht erreichbar", "nicht erreichbar"),
            ("Teta", "20", "46.9° über dem Servoweg", "über dem Servoweg"),
            ("travel", "60", "46.9°", "reicht"),
            ("TVm", "90", "46.9°", "zu schwach"),
        ]
        tones = set()
        for name, value, travel, verdict in cases:
            with self.subTest(field=name, text=value):
                count = checks()
                page.type_over(name, value)
                self.assertEqual(count + 1, checks())
                got = self.assert_panel_painted(page)
                self.assertEqual((travel, verdict), (got["travel"]["text"], got["verdict"]["text"]))
                tones |= {got["travel"]["tone"], got["verdict"]["tone"]}
        self.assertEqual({"", "good", "bad", "warning"}, tones)
        self.assertIn("46.9°", got["travel"]["title"])

    def test_servo_inputs_that_are_no_numbers_give_notes_never_the_box(self):
        page = self.open()
        page.type_over("torque", "3")
        for name, text, note in [
            ("factor", "1,5", "Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)"),
            ("torque", "drei", "Nennmoment: „drei“ ist keine Zahl"),
            ("travel", "", "Servoweg"),
        ]:
            with self.subTest(input=name, text=text):
                page.type_over(name, text)
                self.assertFalse(page.fault_open())
                got = page.servo()
                self.assertTrue(any(n.startswith(note) for n in got["notes"]), got["notes"])
                self.assertIn(name, got["marked"])
                self.assertIn("not-a-number", page.field(name).get_attribute("class"))
                self.assert_panel_painted(page)
        for name, text in (("factor", "1.5"), ("torque", "3"), ("travel", "45")):
            page.type_over(name, text)
        got = page.servo()
        self.assertEqual(([], []), (got["notes"], got["marked"]))
        # A fault in the fields opens the window's box as ever; the panel says why it has no
        # servo moment.
        page.type_over("TTF", "")
        self.assertTrue(page.fault_open())
        page.close_fault()
        self.assertEqual(["Kein Servomoment: Gleitkommadivision durch Null."], page.servo()["notes"])
        self.assertEqual("—", page.servo()["required"]["text"])
        self.assert_panel_painted(page)

    def test_the_window_is_as_before_beside_the_panels(self):
        page = self.open()
        layout = page.d.execute_script("return self.KELVAMOR_LAYOUT")
        captions = page.d.execute_script(
            "return Object.keys(arguments[0]).map(n => document.getElementById(n).textContent)",
            layout["labels"])
        self.assertEqual([entry["caption"] for entry in layout["labels"].values()], captions)
        geometry = lambda: page.d.execute_script("""
            const w = document.getElementById('window').getBoundingClientRect();
            return [w.left + scrollX, w.top + scrollY, w.width, w.height,
                    document.getElementById('window').style.transform];""")
        window = geometry()
        page.type_over("torque", "3")
        page.type_over("factor", "x")
        page.save_surface("Höhenruder")
        self.assertEqual(("4.2 Ncm", "2.0 Ncm"), page.labels())  # still the opening texts
        self.assertEqual(0, page.recalculations())
        self.assertEqual(window, geometry())
        # The servo panel beside the window, the model below both.
        places = page.d.execute_script("""
            const rect = (id) => document.getElementById(id).getBoundingClientRect();
            return [rect('servo').left >= rect('window').right, rect('model').top >= rect('window').bottom];""")
        self.assertEqual([True, True], places)

    def test_model_surfaces_saved_loaded_renamed_deleted(self):
        page = self.open()
        page.choose_unit("kg·cm")
        page.type_over("torque", "3")
        page.save_surface("Querruder links")
        page.type_over("Teta", "20")
        page.type_over("TSH", "12")
        page.save_surface("Höhenruder")
        table = page.table()
        self.assertEqual(["Fläche", "Rudermoment", "Servomoment", "Bedarf", "Servo", "Reserve",
                          "Prüfung", "Servoweg", "Hinweise"], table["titles"])
        self.assertEqual(["Querruder links", "Höhenruder"], [row[0] for row in table["rows"]])
        self.assertEqual(["0.290 kg·cm", "3 kg·cm", "15.5", "reicht", "19.5°"], table["rows"][0][3:8])
        # The table's moments are the window's labels for the same texts.
        self.assertEqual(tuple(t.strip() for t in batch([page.texts()])[0][1:]),
                         tuple(table["rows"][1][1:3]))
        self.assertEqual(table_text(table["titles"], table["rows"]), native_model_table(page.stored()))
        self.assert_table_painted(page)
        # Loading: all eight texts and the panel, one recalculation.
        page.select_row(0)
        before = page.recalculations()
        page.d.find_element(By.ID, "load-selected").click()
        self.assertEqual(before + 1, page.recalculations())
        self.assertEqual(["30", "170", "40", "450", "9", "0.9", "7.5", "16"], page.texts())
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())
        self.assertEqual("0.290 kg·cm", page.servo()["required"]["text"])
        # Update the selected surface, rename the other, delete one.
        page.type_over("factor", "2")
        page.d.find_element(By.ID, "save-selected").click()
        self.assertEqual("0.386 kg·cm", page.table()["rows"][0][3])
        page.select_row(1)
        page.type_over("surface-name", "Seitenruder")
        page.d.find_element(By.ID, "rename-selected").click()
        self.assertEqual(["Querruder links", "Seitenruder"], [r[0] for r in page.table()["rows"]])
        self.assertEqual("20", json.loads(page.stored())["surfaces"][1]["fields"]["deflection"])
        page.select_row(0)
        page.d.find_element(By.ID, "delete-selected").click()
        self.assertEqual(["Seitenruder"], [r[0] for r in page.table()["rows"]])
        # Kept over a reload, in the model file's form.
        rows = page.table()["rows"]
        page.d.refresh()
        wait_ready(page.d)
        self.assertEqual(rows, page.table()["rows"])
        stored = json.loads(page.stored())
        self.assertEqual(("model", 1), (stored["kelvamor"], stored["version"]))
        severe = [e["message"][:300] for e in page.d.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual([], severe)

    def switch_language(self, page, code):
        """The page's language switch set to `code`: the page loads again in it."""
        from selenium.webdriver.support.ui import Select
        page.d.execute_script("window.kelvamorBeforeSwitch = true")
        Select(page.field("language")).select_by_value(code)
        WebDriverWait(page.d, 20).until(lambda d: d.execute_script(
            "return !window.kelvamorBeforeSwitch && document.documentElement.dataset.ready === 'true'"))

    def test_the_english_page_through_a_whole_model(self):
        page = self.open()
        d = page.d
        # German unless asked; the switch is in sight and remembered.
        self.assertEqual("de", d.execute_script("return document.documentElement.lang"))
        self.assertTrue(page.field("language").is_displayed())
        page.type_over("TVm", "35")
        page.type_over("torque", "4")
        self.switch_language(page, "en")
        self.assertEqual("en", d.execute_script("return document.documentElement.lang"))
        # Carried over: the texts into the window at once, the servo inputs into the panel.
        self.assertEqual("35", page.field("TVm").get_attribute("value"))
        self.assertEqual("4", page.field("torque").get_attribute("value"))
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())
        # The panel checked those texts with that torque (a module of the test's own, in
        # German: the numbers read the same).
        values = page.view()["servo"]["values"]
        for key in ("required", "margin"):
            self.assertEqual(values[key]["value"], page.servo()[key]["text"])
        d.get(self.site.url)  # without ?lang=: the choice remembered
        wait_ready(d)
        self.assertEqual("en", d.execute_script("return document.documentElement.lang"))
        self.assertEqual("English", d.execute_script(
            "const s = document.getElementById('language'); return s.options[s.selectedIndex].text"))

        # The classic window's words and the module's views.
        self.assertEqual("Hinge moment =", d.find_element(By.ID, "Label1").text)
        self.assertEqual("Results:", d.find_element(By.ID, "Label6").text)
        self.assertEqual("Surface chord", page.field("TTF").get_attribute("aria-label"))
        self.assertEqual("Servo and linkage", d.find_element(By.ID, "servo-caption").text)
        self.assertEqual("Save as new surface", d.find_element(By.ID, "save-new").text)

        # A whole model: two surfaces, their table as kelvamor-calc --language en prints it.
        page.choose_unit("kg·cm")
        page.type_over("torque", "3")
        page.save_surface("Aileron left")
        self.assertEqual("“Aileron left” saved.", page.message())
        page.type_over("Teta", "20")
        page.type_over("TSH", "12")
        page.save_surface("Elevator")
        table = page.table()
        self.assertEqual(["Surface", "Hinge moment", "Servo moment", "Required", "Servo", "Margin",
                          "Check", "Servo travel", "Notes"], table["titles"])
        self.assertEqual(["0.290 kg·cm", "3 kg·cm", "15.5", "sufficient", "19.5°"], table["rows"][0][3:8])
        self.assertEqual(table_text(table["titles"], table["rows"]),
                         native_model_table(page.stored(), "en"))
        page.select_row(0)
        page.d.find_element(By.ID, "load-selected").click()
        self.assertEqual("“Aileron left” loaded into the fields.", page.message())
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())  # the same moments
        page.type_over("factor", "1,5")
        self.assertIn("Safety factor: “1,5” – please write a decimal point (1.5)", page.servo()["notes"])
        page.type_over("factor", "1.5")

        # Inches and mph converted for the fields, shown under them; nothing recalculated.
        from selenium.webdriver.support.ui import Select
        before = page.recalculations()
        page.type_over("conversion-input", "6.75")
        self.assertEqual("6.75 in = 171.45 mm", d.find_element(By.ID, "conversion-result").text)
        Select(page.field("conversion-unit")).select_by_value("mph")
        self.assertEqual("6.75 mph = 3.01752 m/s", d.find_element(By.ID, "conversion-result").text)
        Select(page.field("conversion-unit")).select_by_value("km/h")
        page.type_over("conversion-input", "50")
        self.assertEqual("50 km/h ≈ 13.8888888888889 m/s", d.find_element(By.ID, "conversion-result").text)
        page.type_over("conversion-input", "6,75")
        self.assertEqual("Conversion: “6,75” – please write a decimal point (6.75)",
                         d.find_element(By.ID, "conversion-result").text)
        self.assertEqual(before, page.recalculations())
        page.type_over("conversion-input", "")

        # The fault box in English; the labels keep what they showed.
        labels = page.labels()
        page.type_over("TTF", "")
        self.assertTrue(page.fault_open())
        self.assertEqual("Floating-point division by zero.", page.fault_text())
        page.close_fault()
        self.assertEqual(labels, page.labels())
        page.type_over("TTF", "170")

        # Every word the page asked for was in the catalogue, and nothing German is shown.
        self.assertEqual([], d.execute_script("return KelvamorWords.missing()"))
        shown = d.execute_script("return document.body.innerText")
        for german in ["ä", "ö", "ü", "ß", "„", "Fläche", "Hinweis", "Rudermoment =", "reicht",
                       "Servoweg", "speichern", "Modell"]:
            self.assertNotIn(german, shown)

        # Back to German, the texts and the servo inputs carried over.
        page.type_over("TVm", "33")
        texts = page.texts()
        self.switch_language(page, "de")
        self.assertEqual("de", d.execute_script("return document.documentElement.lang"))
        self.assertEqual("Rudermoment =", d.find_element(By.ID, "Label1").text)
        self.assertEqual("Als neue Fläche speichern", d.find_element(By.ID, "save-new").text)
        self.assertEqual(texts, page.texts())
        self.assertEqual("3", page.field("torque").get_attribute("value"))
        self.assertEqual(("Fläche", "reicht"), (page.table()["titles"][0], page.table()["rows"][0][6]))
        severe = [e["message"][:300] for e in page.d.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual([], severe)

    def assert_table_painted(self, page):
        """The table shows the module's model view of the stored model: the columns' titles
        and keys, each cell's text and its tone, by column key; returns the tones seen."""
        view = page.model_view(page.stored())
        cells = page.cells()
        self.assertEqual([c["title"] for c in view["columns"]], cells["titles"])
        self.assertEqual([c["key"] for c in view["columns"]], cells["keys"])
        self.assertEqual([[{"text": cell["text"], "tone": cell["tone"], "column": column["key"]}
                           for cell, column in zip(row, view["columns"])] for row in view["rows"]],
                         cells["rows"])
        return {(cell["column"], cell["tone"]) for row in cells["rows"] for cell in row if cell["tone"]}

    def fill_model(self, page):
        page.type_over("model-name", "Segler 3 m")
        page.field("surface-name").click()  # the name is taken when the field is left
        page.choose_unit("oz·in")
        page.type_over("torque", "40")
        page.save_surface("Wölbklappe links")
        page.type_over("TTK", "400")
        page.save_surface("Wölbklappe rechts")
        page.type_over("TTK", "40")
        page.type_over("Teta", "25")
        page.type_over("factor", "1,5")
        page.save_surface("Höhenruder")

    def download(self, page, folder):
        page.d.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": folder})
        page.d.find_element(By.ID, "export").click()
        WebDriverWait(page.d, 10).until(lambda d: any(
            n.endswith(".json") for n in os.listdir(folder)))
        (name,) = os.listdir(folder)
        time.sleep(0.2)
        with open(os.path.join(folder, name), encoding="utf-8") as file:
            return name, file.read()

    def test_export_import_and_the_stored_model_kept(self):
        page = self.open()
        self.fill_model(page)
        table = page.table()
        self.assertEqual(3, len(table["rows"]))
        # A verdict sufficient, and one whose travel is beyond the servo's, which is its verdict
        # too, in the view's tones.
        self.assertEqual({("verdict", "good"), ("verdict", "bad"), ("travel", "warning")},
                         self.assert_table_painted(page))
        folder = tempfile.mkdtemp(prefix="kelvamor-download-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        name, exported = self.download(page, folder)
        self.assertEqual("Segler 3 m.json", name)
        self.assertEqual(page.stored(), exported)
        self.assertEqual(table_text(table["titles"], table["rows"]), native_model_table(exported))
        path = os.path.join(folder, name)

        # Into a browser without a model: taken at once, the same table.
        other = self.open()
        other.field("import").send_keys(path)
        WebDriverWait(other.d, 5).until(lambda d: other.table()["rows"])
        self.assertEqual(table, other.table())
        self.assertEqual(exported, other.stored())

        # Into a browser with a model of its own: shown beside it, stored only when taken over.
        mine = self.open()
        mine.save_surface("Seitenruder")
        own = mine.stored()
        mine.field("import").send_keys(path)
        WebDriverWait(mine.d, 5).until(lambda d: len(mine.table()["rows"]) == 3)
        banner = mine.d.find_element(By.ID, "foreign")
        self.assertTrue(banner.is_displayed())
        self.assertIn("Segler 3 m", banner.text)
        self.assertEqual(own, mine.stored())
        self.assertFalse(mine.d.find_element(By.ID, "save-new").is_enabled())
        mine.d.find_element(By.ID, "foreign-append").click()
        self.assertEqual(["Seitenruder", "Wölbklappe links", "Wölbklappe rechts", "Höhenruder"],
                         [r[0] for r in mine.table()["rows"]])
        self.assertEqual(4, len(json.loads(mine.stored())["surfaces"]))
        self.assertFalse(banner.is_displayed())

        # Files that are no model, whatever their bytes: refused with the words kelvamor-calc
        # --model has for the same bytes, nothing stored changes, the own model stays shown.
        stored = mine.stored()
        shown = mine.table()
        for what, data in [
            ("not JSON", b'{"kelvamor": "model",'),
            ("an unknown unit", json.dumps({"kelvamor": "model", "version": 1,
                                            "surfaces": [{"servo": {"unit": "kg"}}]}).encode("utf-8")),
            ("UTF-8 of U+00FF U+00FE", "\u00ff\u00fe".encode("utf-8")),
            ("UTF-16, little-endian with its mark", exported.encode("utf-16")),
            ("UTF-16, big-endian with its mark", b"\xfe\xff" + exported.encode("utf-16-be")),
            ("UTF-16 without a mark", exported.encode("utf-16-le")),
            ("Windows-1252 (invalid UTF-8)", exported.encode("cp1252")),
            ("a lone continuation byte", exported.encode("utf-8").replace(b"Segler", b"Segler\x80")),
            ("larger than a model may be", b" " * (1 << 20) + b"{}"),
        ]:
            with self.subTest(file=what):
                reason = native_model_reason(data)
                self.assertIsNotNone(reason)
                bad = os.path.join(folder, "kaputt.json")
                with open(bad, "wb") as out:
                    out.write(data)
                mine.d.execute_script("document.getElementById('model-message').textContent = ''")
                mine.field("import").send_keys(bad)
                WebDriverWait(mine.d, 5).until(lambda d: "kaputt.json" in mine.message())
                self.assertEqual("„kaputt.json“ ist keine lesbare Modelldatei: " + reason, mine.message())
                self.assertIn("error", mine.d.find_element(By.ID, "model-message").get_attribute("class"))
                self.assertEqual(stored, mine.stored())
                self.assertEqual(shown, mine.table())
                self.assertFalse(banner.is_displayed())
        # The same model with a UTF-8 mark before it, as a Windows editor saves it: read, as
        # kelvamor-calc --model reads it.
        marked = os.path.join(folder, "mit-bom.json")
        with open(marked, "wb") as out:
            out.write(b"\xef\xbb\xbf" + exported.encode("utf-8"))
        self.assertIsNone(native_model_reason(b"\xef\xbb\xbf" + exported.encode("utf-8")))
        mine.field("import").send_keys(marked)
        WebDriverWait(mine.d, 5).until(lambda d: banner.is_displayed())
        self.assertEqual(table, mine.table())

    def test_setup_sheet_printed_as_the_module_lays_it_out(self):
        """"Drucken" paints the module's sheet as SVG pages and opens the print dialog; printed
        (Chromium's PDF, as "Als PDF speichern" makes it) the pages are the sheet's alone, on
        the paper chosen, with its texts; printed without it, the page prints as it is."""
        twelve = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                               "tests", "cli", "data", "twelve-surfaces.json"))
        page = self.open()
        plain = self.printed(page)
        page.field("import").send_keys(twelve)
        WebDriverWait(page.d, 5).until(lambda d: len(page.table()["rows"]) == 12)
        title = page.d.title
        # The dialog itself would block the test: its opening is counted instead.
        page.d.execute_script("window.printed = 0; window.print = () => { window.printed += 1; };")
        for paper, size in (("a4", (595, 842)), ("letter", (612, 792))):
            from selenium.webdriver.support.ui import Select
            Select(page.d.find_element(By.ID, "sheet-paper")).select_by_value(paper)
            page.d.find_element(By.ID, "print-sheet").click()
            self.assertEqual(page.d.execute_script("return window.printed"), 1 if paper == "a4" else 2)
            self.assertTrue(page.d.title.startswith("Einstellblatt – Doppelsitzer-Großsegler"), page.d.title)
            self.assertIn("Einstellblatt: 2 Seiten", page.message())
            pages = page.d.execute_script(
                "return [...document.querySelectorAll('#sheet > svg')].map(s => s.getAttribute('width'))")
            self.assertEqual(pages, ["210mm", "210mm"] if paper == "a4" else ["215.9mm", "215.9mm"])
            self.assertFalse(page.d.find_element(By.ID, "sheet").is_displayed())  # print only
            pdf = self.printed(page)
            self.assertEqual(pdf["sizes"], [size, size], paper)
            if pdf["text"] is not None:
                first, second = pdf["text"]
                for expected in ("Seite 1 von 2", "Querruder außen links", "Querruder außen rechts",
                                 "über dem Servoweg", "zu schwach", "Loch Servohebel"):
                    self.assertIn(expected, first)
                for expected in ("Seite 2 von 2", "Höhenruder links", "Motordrossel", "nicht geprüft"):
                    self.assertIn(expected, second)
                self.assertNotIn("Exportieren", first)  # the page itself is not printed
        # Printed, the page is itself again.
        page.d.execute_script("window.dispatchEvent(new Event('afterprint'))")
        self.assertEqual(title, page.d.title)
        self.assertEqual(0, page.d.execute_script("return document.querySelectorAll('#sheet > svg').length"))
        if plain["text"] is not None:
            self.assertNotIn("Seite 1 von", " ".join(plain["text"]))

    def test_setup_sheet_of_a_model_with_load_cases_is_kelvamor_calcs(self):
        """The glider's model file, with load cases, imported and printed: the page's sheet
        says what kelvamor-calc --sheet writes for the same file, text for text at the same
        places, its cases kept (the governing one's plot, the column Lastfälle)."""
        glider = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                               "docs", "examples", "glider.json"))
        page = self.open()
        page.field("import").send_keys(glider)
        WebDriverWait(page.d, 5).until(lambda d: len(page.table()["rows"]) == 6)
        self.assertNotIn("unbekannt", page.message())
        self.assertEqual(2, json.loads(page.stored())["version"])
        page.d.execute_script("window.print = () => {};")
        page.d.find_element(By.ID, "print-sheet").click()
        shown = page.d.execute_script("""
            return [...document.querySelectorAll('#sheet > svg')].map(svg =>
              [...svg.querySelectorAll('text')].map(t =>
                [Number(t.getAttribute('x')), Number(t.getAttribute('y')), t.textContent]))""")
        folder = tempfile.mkdtemp(prefix="kelvamor-sheet-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        out = os.path.join(folder, "sheet.html")
        today = time.localtime()
        epoch = int(time.mktime((today.tm_year, today.tm_mon, today.tm_mday, 12, 0, 0, 0, 0, -1)))
        # The stored file, as the page holds the model, through the native tool: dated the
        # page's today (noon, so that the UTC date is the same).
        stored = os.path.join(folder, "stored.json")
        with open(stored, "w", encoding="utf-8") as f:
            f.write(page.stored())
        subprocess.run([ARGS.calc, "--model", stored, "--sheet", out], check=True,
                       stdout=subprocess.DEVNULL, env={**os.environ, "SOURCE_DATE_EPOCH": str(epoch)})
        import xml.etree.ElementTree as ET
        svg = "{http://www.w3.org/2000/svg}"
        pages = ET.parse(out).getroot().iter(svg + "svg")
        native = [[[float(t.get("x")), float(t.get("y")), t.text or ""] for t in p.iter(svg + "text")]
                  for p in pages]
        self.assertEqual(native, shown)
        texts = [t for _, _, t in shown[0]]
        self.assertIn("Last, Schnellflug", texts)
        self.assertIn("Lastfälle: Grundfall: 1.11 kg·cm, reicht; Schnellflug (maßgebend): 2.26 kg·cm, reicht",
                      texts)

    def printed(self, page):
        """The page printed as Chromium's print dialog would save it as PDF, with the paper
        the page's CSS asks for: each page's size in points and, with poppler-utils, its text.
        With KELVAMOR_KEEP_PRINTS=DIR each PDF is also kept there (printed-1.pdf, ...), to be
        looked at."""
        data = base64.b64decode(page.d.execute_cdp_cmd("Page.printToPDF", {
            "preferCSSPageSize": True, "printBackground": True})["data"])
        folder = tempfile.mkdtemp(prefix="kelvamor-print-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        path = os.path.join(folder, "printed.pdf")
        with open(path, "wb") as f:
            f.write(data)
        if os.environ.get("KELVAMOR_KEEP_PRINTS"):
            self.prints = getattr(self, "prints", 0) + 1
            shutil.copy(path, os.path.join(os.environ["KELVAMOR_KEEP_PRINTS"], "printed-%d.pdf" % self.prints))
        import re
        sizes = [(round(float(w)), round(float(h))) for w, h in
                 re.findall(rb"/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]", data)]
        text = None
        if shutil.which("pdftotext"):
            text = []
            for number in range(1, len(sizes) + 1):
                text.append(subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), path, "-"],
                                           capture_output=True, check=True).stdout.decode("utf-8"))
        return {"sizes": sizes, "text": text}

    def test_share_link_opens_the_same_model_and_keeps_the_own(self):
        page = self.open()
        self.fill_model(page)
        table = page.table()
        page.d.find_element(By.ID, "share").click()
        link = page.d.find_element(By.ID, "share-link").get_attribute("value")
        self.assertTrue(link.startswith(self.site.url + "#modell="), link)
        code = link.split("#modell=", 1)[1]
        self.assertRegex(code, r"^[A-Za-z0-9_-]+$")
        shared = json.loads(base64.urlsafe_b64decode(code + "=" * (-len(code) % 4)).decode("utf-8"))
        self.assertEqual(json.loads(page.stored()), shared)

        other = self.open(url=link)
        self.assertEqual(table, other.table())
        self.assertTrue(other.d.find_element(By.ID, "foreign").is_displayed())
        self.assertIsNone(other.stored())  # shown, not stored
        other.select_row(2)
        other.d.find_element(By.ID, "load-selected").click()
        self.assertEqual("25", other.field("Teta").get_attribute("value"))
        self.assertEqual("1,5", other.field("factor").get_attribute("value"))
        other.d.find_element(By.ID, "foreign-take").click()
        self.assertEqual(json.loads(page.stored()), json.loads(other.stored()))
        self.assertNotIn("#", other.d.current_url)  # a reload shows the own model, no banner
        # Damaged links: words, and the own model as it was. The link's bytes are read as a
        # file's: the words are kelvamor-calc --model's for the same bytes.
        for what, data in [("no model", b"{}"),
                           ("invalid UTF-8", b'{"kelvamor": "model", "version": 1, "name": "\xe4"}'),
                           ("UTF-16", '{"kelvamor": "model", "version": 1}'.encode("utf-16"))]:
            with self.subTest(link=what):
                code = base64.urlsafe_b64encode(data).decode("ascii").rstrip("=")
                other.d.get(self.site.url + "#modell=" + code)
                wait_ready(other.d)
                self.assertEqual("Das Modell im Link ist nicht lesbar: " + native_model_reason(data),
                                 other.message())
                self.assertEqual(table, other.table())
                self.assertFalse(other.d.find_element(By.ID, "foreign").is_displayed())

    def test_share_links_too_long_refused_at_once_and_the_longest_opens(self):
        # The largest model file the module reads, 1 MiB, as a link: three surfaces and blanks
        # up to the last byte. One byte more and the link is longer than any model can make.
        model = json.dumps({"kelvamor": "model", "version": 1, "name": "Segler 5 m", "surfaces": [
            {"name": name, "fields": {"speed": "30", "flap-chord": str(chord)}, "servo": {"torque": "3"}}
            for name, chord in [("Querruder links", 60), ("Querruder rechts", 60), ("Höhenruder", 90)]]})
        largest = (model + " " * ((1 << 20) - len(model))).encode("utf-8")
        self.assertEqual(1 << 20, len(largest))
        self.assertIsNone(native_model_reason(largest))
        self.assertIsNotNone(native_model_reason(largest + b" "))
        code = base64.urlsafe_b64encode(largest).decode("ascii").rstrip("=")
        too_long = base64.urlsafe_b64encode(largest + b" ").decode("ascii").rstrip("=")
        refused = "Der Link ist zu lang für ein Modell (höchstens 1024 KiB, %d Zeichen nach „#modell=“)." % len(code)

        page = self.open()
        page.save_surface("Seitenruder")
        own = page.table()
        page.d.set_script_timeout(30)
        # Set as a new link on the open page: the words are there in the task after the
        # hashchange, and they are the page's, not the module's "zu groß" after decoding.
        for what, link in [("one byte over", too_long), ("three times over", too_long * 3)]:
            with self.subTest(link=what):
                said = page.d.execute_async_script("""
                    const [code, done] = arguments;
                    location.hash = '#modell=' + code;
                    setTimeout(() => setTimeout(() => done(document.getElementById('model-message').textContent)), 0);""",
                                                   link)
                self.assertEqual(refused, said)
                self.assertIn("error", page.d.find_element(By.ID, "model-message").get_attribute("class"))
                self.assertFalse(page.d.find_element(By.ID, "foreign").is_displayed())
                self.assertEqual(own, page.table())
        # The window takes input as ever.
        before = page.labels()
        page.type_over("TVm", "45")
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())
        self.assertNotEqual(before, page.labels())

        # The longest link a model makes is decoded with the page taking input between its
        # pieces (a task runs before the model is shown), then shown as any link's model.
        between = page.d.execute_async_script("""
            const [code, done] = arguments;
            location.hash = '#modell=' + code;
            setTimeout(() => done([document.getElementById('foreign').hidden,
                                   document.getElementById('model-message').textContent]), 0);""", code)
        self.assertEqual([True, "Der Link wird gelesen …"], between)
        WebDriverWait(page.d, 20).until(lambda d: d.find_element(By.ID, "foreign").is_displayed())
        table = page.table()
        self.assertEqual(["Querruder links", "Querruder rechts", "Höhenruder"], [r[0] for r in table["rows"]])
        self.assertEqual(table_text(table["titles"], table["rows"]), native_model_table(largest.decode("utf-8")))
        self.assertEqual("", page.message())
        # And in a fresh browser opened with it.
        other = self.open(url=self.site.url + "#modell=" + code)
        WebDriverWait(other.d, 20).until(lambda d: d.find_element(By.ID, "foreign").is_displayed())
        self.assertEqual(table, other.table())

    def test_storage_full_or_unavailable_loses_nothing(self):
        page = self.open()
        page.save_surface("Querruder links")
        # Fill the origin's storage to the last byte, then save.
        page.d.execute_script("""
            let chunk = 'x'.repeat(1 << 20), i = 0;
            while (chunk.length) {
              try { localStorage.setItem('filler' + i++, chunk); } catch (e) { chunk = chunk.slice(chunk.length / 2 | 0 || 1); if (chunk === 'x') break; }
            }""")
        page.save_surface("Querruder rechts")
        self.assertIn("Speicher voll", page.message())
        self.assertIn("Exportieren", page.message())
        self.assertEqual(["Querruder links", "Querruder rechts"], [r[0] for r in page.table()["rows"]])
        self.assertEqual(1, len(json.loads(page.stored())["surfaces"]))  # the last one that fitted
        page.d.execute_script("for (const k of Object.keys(localStorage)) if (k.startsWith('filler')) localStorage.removeItem(k);")
        page.save_surface("Höhenruder")
        self.assertEqual(3, len(json.loads(page.stored())["surfaces"]))
        # A stored model that cannot be read is kept aside, never overwritten.
        page.d.execute_script("localStorage.setItem('kelvamor-modell', '{kaputt')")
        page.d.refresh()
        wait_ready(page.d)
        self.assertIn("nicht lesbar", page.message())
        self.assertEqual("{kaputt", page.d.execute_script("return localStorage.getItem('kelvamor-modell-unlesbar')"))
        # No storage at all (a browser that refuses it): said at once, the list still works.
        page.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('no', 'SecurityError'); }});"""})
        page.d.refresh()
        wait_ready(page.d)
        self.assertIn("keinen Speicher", page.message())
        page.save_surface("Seitenruder")
        self.assertEqual(["Seitenruder"], [r[0] for r in page.table()["rows"]])

    def test_model_screenshot(self):
        if not ARGS.screenshots:
            self.skipTest("no --screenshots folder")
        page = self.open(1024, 1330)
        self.fill_model(page)
        page.type_over("Teta", "9")
        page.type_over("factor", "1.5")
        page.choose_unit("kg·cm")
        page.type_over("torque", "1.2")
        page.save_surface("Querruder links")
        page.d.save_screenshot(os.path.join(ARGS.screenshots, "web-model.png"))


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--calc", required=True)
    parser.add_argument("--screenshots")
    parser.add_argument("--edits", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
