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
import functools
import http.server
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
    page, which then has only its service worker's cache."""

    def __init__(self, root):
        handler = functools.partial(QuietHandler, directory=root)
        socketserver.TCPServer.allow_reuse_address = True
        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def browser(width=1024, height=768, mobile=False):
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


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(ARGS.site)

    @classmethod
    def tearDownClass(cls):
        cls.site.stop()

    def open(self, width=1024, height=768, mobile=False, url=None):
        driver = browser(width, height, mobile)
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

    def test_phone_viewport_keeps_the_fields_on_the_drawing(self):
        page = self.open(360, 740, mobile=True)
        geometry = page.d.execute_script("""
            const pic = document.getElementById('Image1').getBoundingClientRect();
            const out = {picture: [pic.left, pic.top, pic.width, pic.height],
                         page: document.documentElement.scrollWidth, fields: {}};
            for (const n of arguments[0]) {
              const r = document.getElementById(n).getBoundingClientRect();
              out.fields[n] = [r.left, r.top, r.width, r.height];
            }
            return out;""", FIELDS)
        layout = page.d.execute_script("return self.KELVAMOR_LAYOUT")
        left, top, width, _ = geometry["picture"]
        scale = width / layout["picture"]["width"]
        self.assertLessEqual(geometry["page"], 360)  # no sideways scrolling
        self.assertGreater(scale, 0.8)
        for name in FIELDS:
            entry = layout["fields"][name]
            got = geometry["fields"][name]
            for actual, want in zip(got, [left + entry["left"] * scale, top + entry["top"] * scale,
                                          entry["width"] * scale, entry["height"] * scale]):
                self.assertAlmostEqual(want, actual, delta=1.0, msg=name)
            # A keyboard with a decimal point: never a numeric or decimal keypad.
            mode = page.field(name).get_attribute("inputmode")
            self.assertNotIn(mode, ("numeric", "decimal"))
        page.field("TSH").send_keys(Keys.CONTROL, "a")
        page.replace_selection("12")
        self.assertEqual(batch([page.texts()])[0][1:], page.labels())
        if ARGS.screenshots:
            page.d.save_screenshot(os.path.join(ARGS.screenshots, "web-phone.png"))

    def test_desktop_screenshot(self):
        if not ARGS.screenshots:
            self.skipTest("no --screenshots folder")
        page = self.open(700, 420)
        page.field("TTK").send_keys(Keys.END, Keys.BACKSPACE, "5")
        page.d.save_screenshot(os.path.join(ARGS.screenshots, "web-desktop.png"))

    def test_opened_from_disk(self):
        page = self.open(url="file://" + os.path.abspath(os.path.join(ARGS.site, "index.html")))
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
        finally:
            if not stopped:
                site.stop()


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
