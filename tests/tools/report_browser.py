#!/usr/bin/python3
"""The HTML page of `vzdecode report --html` opened in a real browser.

    report_browser.py INSPECTOR WORK BUNDLE...

For each bundle folder the inspector writes the page into WORK (and its
JSON report, the reference of what the page must show), then headless
Chromium, driven by chromedriver through Selenium, opens the page from the
file with every network request sent to a proxy that refuses it. The page
passes when the browser logs no SEVERE console entry and no network request,
the verdict and the problem list are present and visible and agree with the
JSON report, every picture is an SVG with its text alternative and a size on
the screen, a screenshot is not one colour all over and the page prints to a
PDF. Chromium, chromedriver and python3-selenium are Debian packages
(scripts/deps.sh); without them the test says what is missing and fails.
"""
import base64
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

PROBLEMS_LISTED = 500  # the page's problem list: docs/report.md, HTML


def fail(message):
    print(f"report_browser: {message}", file=sys.stderr)
    sys.exit(1)


def png_colours(png):
    """The distinct pixel values of a PNG (8-bit RGB or RGBA, not interlaced), at most 2."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        fail("the screenshot is not a PNG")
    at, idat, head = 8, b"", None
    while at < len(png):
        (length,) = struct.unpack(">I", png[at:at + 4])
        kind, data = png[at + 4:at + 8], png[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", data)
        elif kind == b"IDAT":
            idat += data
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail(f"a screenshot PNG of a kind this test does not read (depth {depth}, colour type {colour})")
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    seen, prior, pos = set(), bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prior[i], prior[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        for i in range(0, stride, bpp * 7):
            seen.add(bytes(line[i:i + bpp]))
        if len(seen) > 1:
            return seen
        prior = line
    return seen


def browser(profile):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        fail("python3-selenium is missing (Debian: apt-get install python3-selenium)")
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    missing = [name for name, path in (("chromium", chromium), ("chromium-driver", driver)) if path is None]
    if missing:
        fail(f"{' and '.join(missing)} missing (Debian: apt-get install {' '.join(missing)})")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for arg in ("--headless=new", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                "--no-first-run", "--no-default-browser-check", f"--user-data-dir={profile}",
                # Any request to the network goes to a proxy that refuses it,
                # so it fails and shows in the performance log.
                "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=<-loopback>",
                "--window-size=1280,1024"):
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(executable_path=driver), options=options)


def check_page(driver, page, report):
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait

    # A blank page first, and the logs of what came before it (the
    # browser's own start page) read and set aside.
    driver.get("about:blank")
    driver.get_log("browser")
    driver.get_log("performance")
    driver.get(page.as_uri())
    WebDriverWait(driver, 60).until(lambda d: d.execute_script("return document.readyState") == "complete")
    problems = []

    for entry in driver.get_log("browser"):
        if entry.get("level") == "SEVERE":
            problems.append(f"console: {entry.get('message')}")
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            url = message["params"]["request"]["url"]
            if not url.startswith(("file:", "data:", "about:")):
                problems.append(f"a network request: {url}")
        elif message.get("method") == "Network.loadingFailed":
            problems.append(f"a request failed: {message['params'].get('errorText')}")

    def visible(element, what):
        size = element.size
        if not element.is_displayed() or size["width"] <= 0 or size["height"] <= 0:
            problems.append(f"{what} is not visible (size {size})")

    verdict = driver.find_element(By.ID, "verdict")
    visible(verdict, "the verdict")
    if f"verdict: {report['verdict']}" not in verdict.text:
        problems.append(f"the verdict reads {verdict.text!r}, the report says {report['verdict']}")
    listed = driver.find_element(By.ID, "problem-list")
    visible(listed, "the problem list")
    # The items' texts in one call: a large bundle lists many problems.
    items = driver.execute_script(
        "return Array.from(arguments[0].querySelectorAll('li'), li => li.textContent);", listed)
    # The page lists the first PROBLEMS_LISTED problems and counts the rest.
    listed_count = min(len(report["problems"]), PROBLEMS_LISTED)
    if len(items) != listed_count:
        problems.append(f"the problem list holds {len(items)} items, the report {len(report['problems'])} problems")
    more = driver.find_elements(By.ID, "problems-more")
    if len(report["problems"]) > PROBLEMS_LISTED:
        if not more or f"and {len(report['problems']) - PROBLEMS_LISTED} more" not in more[0].text:
            problems.append("the problems past the list are not counted")
        else:
            visible(more[0], "the count of the problems not listed")
    elif more:
        problems.append("a count of problems not listed, though the list holds them all")
    for item, problem in zip(items, report["problems"]):
        if problem["message"] not in item or problem["severity"].upper() not in item:
            problems.append(f"problem {item!r} is not {problem['severity']}: {problem['message']!r}")

    pictures = driver.find_elements(By.CSS_SELECTOR, "#pictures svg")
    for svg in pictures:
        name = svg.find_element(By.XPATH, "..").get_attribute("id")
        visible(svg, f"picture {name}")
        alt = driver.execute_script(
            "const s = arguments[0], t = s.querySelector(':scope > title');"
            "return s.getAttribute('role') === 'img' && t && s.getAttribute('aria-labelledby') === t.id"
            " ? t.textContent : '';", svg)
        if not alt.strip():
            problems.append(f"picture {name} has no text alternative")
    fronts = driver.find_elements(By.CSS_SELECTOR, "figure[id$='-front'] svg")
    bars = driver.find_elements(By.CSS_SELECTOR, "figure[id$='-capacity'] svg")
    if len(fronts) != len(report.get("encls", [])):
        problems.append(f"{len(fronts)} enclosure pictures for {len(report.get('encls', []))} enclosures")
    if len(bars) != len(report.get("arrays", [])):
        problems.append(f"{len(bars)} array pictures for {len(report.get('arrays', []))} arrays")
    if report.get("events") and not driver.find_elements(By.CSS_SELECTOR, "#events-timeline svg, #timeline-none"):
        problems.append("the event log has neither a timeline nor the words why not")

    colours = png_colours(driver.get_screenshot_as_png())
    if len(colours) < 2:
        problems.append("the screenshot is one colour all over")
    pdf = base64.b64decode(driver.print_page())
    if not pdf.startswith(b"%PDF-"):
        problems.append("printing the page gave no PDF")
    return problems, len(pictures), len(pdf)


def main():
    if len(sys.argv) < 4:
        fail("usage: report_browser.py INSPECTOR WORK BUNDLE...")
    inspector, work = sys.argv[1], pathlib.Path(sys.argv[2])
    work.mkdir(parents=True, exist_ok=True)
    pages = []
    for n, bundle in enumerate(sys.argv[3:]):
        page = work / f"page{n}.html"
        run = subprocess.run([inspector, "report", "--html", str(page), bundle], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True, check=False)
        if run.returncode != 0 or not page.is_file():
            fail(f"{bundle}: vzdecode report --html gave exit status {run.returncode}: {run.stderr.strip()}")
        done = subprocess.run([inspector, "report", "--json", bundle], capture_output=True, text=True, check=False)
        pages.append((bundle, page, json.loads(done.stdout)))
    with tempfile.TemporaryDirectory(prefix="vz-browser-") as profile:
        driver = browser(profile)
        try:
            failed = False
            for bundle, page, report in pages:
                problems, pictures, pdf = check_page(driver, page, report)
                for p in problems:
                    print(f"{bundle}: {p}", file=sys.stderr)
                failed = failed or bool(problems)
                print(f"{bundle}: {'FAILED' if problems else 'ok'}: verdict {report['verdict']}, "
                      f"{len(report['problems'])} problems, {pictures} pictures, a PDF of {pdf} bytes")
        finally:
            driver.quit()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
