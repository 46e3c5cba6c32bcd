#!/usr/bin/env python3
"""The built help file read back by Free Pascal's chmls, not by our own code:
its topics and pictures, the table of contents and the index pointing at
topics it holds, help context 3 and the default topic mapped to the main
window's topic, and the fixed messages of the program explained in it.
Usage: chm_file_test.py <QUIRENDA.chm> <source folder>"""
import re
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHM = Path(sys.argv[1])
SOURCE = Path(sys.argv[2])
MAIN_TOPIC = "ventana-principal.htm"
TOPICS = [MAIN_TOPIC, "hacia-horalix.htm", "plantillas-horarias.htm", "hacia-quirenda.htm",
          "mensajes.htm", "archivos.htm", "horalix.htm", "linea-de-ordenes.htm"]


def chmls(*arguments):
    return subprocess.run(["chmls", *arguments], check=True, capture_output=True).stdout


def stored_names():
    listing = chmls("-p", "-n", "list", str(CHM)).decode("latin-1")
    return {line.strip().lstrip("/") for line in listing.splitlines() if line.strip().startswith("/")}


def extract(name):
    with tempfile.TemporaryDirectory() as folder:
        target = Path(folder) / "out"
        chmls("extract", str(CHM), "/" + name, str(target))
        return target.read_bytes()


def sitemap_entries(name):
    text = extract(name).decode("cp1252")
    names = re.findall(r'<param name="Name" value="([^"]*)">', text)
    locals_ = re.findall(r'<param name="Local" value="([^"]*)">', text)
    return list(zip(names, locals_))


class HelpFile(unittest.TestCase):
    names = stored_names()

    def test_holds_every_topic_and_what_the_topics_show(self):
        for topic in TOPICS:
            self.assertIn(topic, self.names)
            page = extract(topic).decode("cp1252")
            self.assertIn("charset=windows-1252", page, topic)
            for link in re.findall(r'(?:src|href)="([^"#:]+)', page):
                self.assertIn(link, self.names, f"{topic} points at {link}")
            for anchor in re.findall(r'href="([^"#:]+)#([^"]+)"', page):
                self.assertIn(f'name="{anchor[1]}"', extract(anchor[0]).decode("cp1252"), f"{topic}: {anchor}")
        for picture in ("ventana-principal.png", "plantillas-horarias.png"):
            self.assertTrue(extract(picture).startswith(b"\x89PNG"), picture)

    def test_contents_and_index_point_at_topics_it_holds(self):
        contents = sitemap_entries("QUIRENDA.hhc")
        self.assertEqual([local for _, local in contents], TOPICS)
        self.assertEqual(contents[0][0], "Enlazora y su ventana")
        index = sitemap_entries("QUIRENDA.hhk")
        self.assertGreater(len(index), 20)
        for keyword, local in index:
            self.assertIn(local.split("#")[0], self.names, keyword)
        self.assertIn(("Horalix.ini", "horalix.htm"), index)

    def test_context_3_and_the_default_topic_open_the_main_window_topic(self):
        ivb = extract("#IVB")
        strings = extract("#STRINGS")
        (size,) = struct.unpack_from("<I", ivb, 0)
        pairs = [struct.unpack_from("<II", ivb, 4 + 8 * i) for i in range(size // 8)]
        contexts = {context: strings[offset:strings.index(b"\0", offset)].decode("cp1252")
                    for context, offset in pairs}
        self.assertEqual(contexts, {3: MAIN_TOPIC})
        system = extract("#SYSTEM")
        entries, position = {}, 4
        while position + 4 <= len(system):
            code, length = struct.unpack_from("<HH", system, position)
            entries[code] = system[position + 4:position + 4 + length]
            position += 4 + length
        self.assertEqual(entries[2].rstrip(b"\0").decode(), MAIN_TOPIC)
        self.assertEqual(entries[3].rstrip(b"\0").decode("cp1252"), "Ayuda de Enlazora")

    def test_explains_every_fixed_message_of_the_program(self):
        messages = (SOURCE / "src/formats/Messages.h").read_text(encoding="utf-8")
        fixed = re.findall(r'"([^"]+)"', messages)
        self.assertGreaterEqual(len(fixed), 4)
        page = extract("mensajes.htm").decode("cp1252")
        for message in fixed:
            self.assertIn(message, page)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
