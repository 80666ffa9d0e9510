#!/usr/bin/env python3
"""Fails when an include points up the layers of cmake/layers.cmake, or a device library leaves the engine."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)', re.M)
DEVICE_HEADER = re.compile(r"SDL|GLES|EGL/|AL/|ft2build|freetype/|hb[.-]|harfbuzz/|curl/|sndfile|imgui")


def read_layers():
    """Maps each layer to all the layers that it may include, itself among them."""
    allowed = {}
    for name, arguments in re.findall(r"kel_layer\((\S+?)(\s[^)]*)?\)", (ROOT / "cmake/layers.cmake").read_text()):
        uses = arguments.split("LIBRARIES")[0].split()[1:]
        allowed[name] = {name}.union(*(allowed[below] for below in uses))
    return allowed


def layer_of(path, layers):
    return max((layer for layer in layers if path.startswith(layer + "/")), key=len, default=None)


def faults_in(file, allowed):
    path = file.relative_to(ROOT / "src").as_posix()
    layer = layer_of(path, allowed)
    if layer is None:
        yield f"src/{path}: belongs to no layer"
        return
    text = file.read_text()
    for include in INCLUDE.finditer(text):
        bracket, header = include.groups()
        place = f"src/{path}:{text.count(chr(10), 0, include.end()) + 1}"
        if bracket == '"' and layer_of(header, allowed) not in allowed[layer]:
            yield f"{place}: {layer} may not include {header}"
        if DEVICE_HEADER.match(header) and (layer, file.suffix) != ("engine", ".cpp"):
            yield f"{place}: {header} belongs in a .cpp file of the engine"


def main():
    allowed = read_layers()
    files = sorted(file for file in (ROOT / "src").rglob("*") if file.suffix in (".h", ".cpp"))
    faults = [fault for file in files for fault in faults_in(file, allowed)]
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
