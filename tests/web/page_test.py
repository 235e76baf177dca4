#!/usr/bin/env python3
"""The web page's build step (resources/web/make_page.cmake), run on a fake program.

Usage: page_test.py SOURCE_DIR   (the repository's root; cmake on the PATH)
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".").resolve()
WEB = ROOT / "resources" / "web"
PICTURES = ROOT / "resources" / "pictures"
PROGRAM = "game"
ENTRY = "game_entry"
ICON_SIZES = "16;32;128;256"


def png_size(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG")
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


class PageTest(unittest.TestCase):
    def setUp(self):
        self.page = pathlib.Path(tempfile.mkdtemp(prefix="tessel-page-"))
        self.addCleanup(shutil.rmtree, self.page)
        # What the program's link and Qt leave in the folder: the script, the WebAssembly (odd in
        # size, so that no round number passes for it), Qt's loader and its sample page.
        (self.page / f"{PROGRAM}.js").write_text("var createQtAppInstance;\n")
        (self.page / f"{PROGRAM}.wasm").write_bytes(b"\0asm\1\0\0\0" + bytes(12345))
        (self.page / "qtloader.js").write_text("function QtLoader(config) {}\n")
        (self.page / f"{PROGRAM}.html").write_text("<title>sample</title>\n")
        (self.page / "qtlogo.svg").write_text("<svg/>\n")

    def make(self, check=True):
        result = subprocess.run(
            ["cmake", f"-DPAGE={self.page}", f"-DPROGRAM={PROGRAM}", f"-DENTRY={ENTRY}",
             f"-DICON_SIZES={ICON_SIZES}",
             f"-DPICTURES={PICTURES}", f"-DSOURCE={WEB}", "-P", str(WEB / "make_page.cmake")],
            capture_output=True, text=True)
        if check and result.returncode != 0:
            self.fail(f"make_page.cmake failed:\n{result.stderr}")
        return result

    def read(self, name):
        return (self.page / name).read_text(encoding="utf-8")

    def cache_name(self):
        names = re.findall(r'const cacheName = "([^"]*)"', self.read("sw.js"))
        self.assertEqual(len(names), 1, "sw.js names one cache")
        return names[0]

    def worker_files(self):
        listed = re.search(r"const files = \[(.*)\];", self.read("sw.js")).group(1)
        return json.loads(f"[{listed}]")

    def test_every_placeholder_is_filled_in(self):
        # Filled in empty, the theme or the program's name would break the page without a word.
        self.make()
        for name in ("index.html", "sw.js", "manifest.webmanifest"):
            with self.subTest(file=name):
                self.assertEqual(re.findall(r"@[A-Z_]+@", self.read(name)), [])

    def test_page_names_the_program_its_size_and_the_workers_cache(self):
        self.make()
        page = self.read("index.html")
        self.assertIn('<html lang="ru">', page)
        self.assertIn("<title>Двухслойные пятнашки</title>", page)
        self.assertIn(f'const program = "{PROGRAM}";', page)
        self.assertIn(f'entryFunction: window["{ENTRY}"],', page)
        # The progress bar measures against the WebAssembly's real size.
        size = (self.page / f"{PROGRAM}.wasm").stat().st_size
        self.assertIn(f"const wasmSize = {size};", page)
        self.assertIn(f'<progress id="progress" max="{size}">', page)
        # The page puts the program into the very cache the worker keeps.
        self.assertIn(f'const cacheName = "{self.cache_name()}";', page)

    def test_worker_keeps_everything_the_page_loads(self):
        self.make()
        files = self.worker_files()
        for name in files:
            if name != "./":
                self.assertTrue((self.page / name).is_file(), f"sw.js keeps {name}, not made")
        # The page under both names, the loader, the program, and every file the page and the
        # manifest link to: offline, any one missing breaks the start or shows a 404.
        page = self.read("index.html")
        manifest = json.loads(self.read("manifest.webmanifest"))
        needed = {"./", "index.html", "qtloader.js", f"{PROGRAM}.js", f"{PROGRAM}.wasm"}
        needed |= set(re.findall(r'<link [^>]*href="([^"]+)"', page))
        needed |= {icon["src"] for icon in manifest["icons"]}
        self.assertEqual(needed - set(files), set())

    def test_manifest_installs_a_standalone_russian_app_with_true_icons(self):
        self.make()
        manifest = json.loads(self.read("manifest.webmanifest"))
        self.assertEqual(manifest["name"], "Двухслойные пятнашки")
        self.assertEqual((manifest["lang"], manifest["start_url"], manifest["display"]),
                         ("ru", ".", "standalone"))
        self.assertTrue(manifest["icons"])
        for icon in manifest["icons"]:
            with self.subTest(icon=icon["src"]):
                width, height = png_size(self.page / icon["src"])
                self.assertEqual(icon["sizes"], f"{width}x{height}")
        for sizes, href in re.findall(r'<link rel="icon" [^>]*sizes="([^"]+)" href="([^"]+)"',
                                      self.read("index.html")):
            with self.subTest(favicon=href):
                self.assertEqual("%dx%d" % png_size(self.page / href), sizes)

    def test_qts_sample_page_is_taken_away(self):
        self.make()
        self.assertFalse((self.page / f"{PROGRAM}.html").exists())
        self.assertFalse((self.page / "qtlogo.svg").exists())

    def test_cache_is_named_after_every_file_it_keeps(self):
        # A cache name that outlived a change would keep players on the old build, or give them
        # a new script beside an old WebAssembly: each change must name a new cache.
        self.make()
        first = self.cache_name()
        self.make()
        self.assertEqual(self.cache_name(), first, "the same build names the same cache")
        changes = {
            # The same size, other bytes: the size alone does not tell builds apart.
            f"{PROGRAM}.wasm": lambda path: path.write_bytes(b"\0asm\1\0\0\0" + bytes(12344) + b"\1"),
            f"{PROGRAM}.js": lambda path: path.write_text("var createQtAppInstance = 1;\n"),
            "qtloader.js": lambda path: path.write_text("function QtLoader(config) { }\n"),
        }
        seen = {first}
        for name, change in changes.items():
            with self.subTest(changed=name):
                change(self.page / name)
                self.make()
                self.assertNotIn(self.cache_name(), seen)
                seen.add(self.cache_name())

    def test_a_missing_program_stops_the_build_with_its_name(self):
        for name in (f"{PROGRAM}.wasm", f"{PROGRAM}.js", "qtloader.js"):
            with self.subTest(missing=name):
                self.setUp()
                (self.page / name).unlink()
                result = self.make(check=False)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(name, result.stderr)
                self.assertFalse((self.page / "index.html").exists())


if __name__ == "__main__":
    unittest.main()
