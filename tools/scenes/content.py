"""Building blocks for the scene and template generators beside this file.

Objects and components are plain dicts in the order the loader's documents use, so a generator
reads like the JSON it writes but with one call per button, text or panel. Numbers are written as
given: 0 and 0.0 are different bytes in the file, so keep the kind a value already has when you
edit one (the drift check in tools/check_generated.py compares the files byte for byte).
Standard library only.
"""
import json
import os
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# The palette of game/ui/Palette.h, for the colours the interface shares.
SKY = "#4FC3F7"         # the bright background of the start-up screens
SKY_DEEP = "#0288D1"    # the lower band of the sky, titles' outline colour
SUN = "#FFD54F"         # warm highlights: the bow, stars
GRASS = "#7CD65A"       # the OK / yes buttons: go on
GRASS_DEEP = "#4CAF50"  # the shadow under a green button
CORAL = "#FF7043"       # restart, no, warnings
CLOUD = "#FFFFFF"       # panels and button faces
INK = "#263238"         # body text on light panels
INK_SOFT = "#607D8B"    # secondary text
LINK = "#1E88E5"        # link buttons

# Text alignment as the interface's Text component numbers it.
UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT = 0, 1, 2
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT = 6, 7, 8


# Objects.

def obj(name=None, *components, tag=None, position=None, rotation=None, scale=None, active=None,
        children=None):
    """One object; only the members given are written."""
    made = {}
    for key, value in (("name", name), ("tag", tag), ("position", position), ("rotation", rotation),
                       ("scale", scale), ("active", active)):
        if value is not None:
            made[key] = value
    if components:
        made["components"] = list(components)
    if children is not None:
        made["children"] = list(children)
    return made


def use(template):
    """A copy of a template, as it stands."""
    return {"template": template}


def comp(type_name, **fields):
    """Any component; fields keep the order given (tuples are written as lists)."""
    return {"type": type_name, **fields}


# Interface components.

def rect(anchor_min, anchor_max, pivot, size, position):
    """RectTransform: anchors and pivot as fractions of the parent, size and position in pixels of
    the 1080x1920 reference."""
    return comp("RectTransform", anchorMin=anchor_min, anchorMax=anchor_max, pivot=pivot,
                sizeDelta=size, anchoredPosition=position)


def at(anchor, size, position, pivot=(0.5, 0.5)):
    """A RectTransform held at one anchor point of its parent."""
    return rect(anchor, anchor, pivot, size, position)


def stretch(size=(0, 0), position=(0.0, 0.0)):
    """A RectTransform that fills its parent (size and position then grow or shrink it)."""
    return rect((0, 0), (1, 1), (0.5, 0.5), size, position)


def image(color, radius=None, raycast=True, **more):
    """Image: a flat colour, with rounded corners when radius is given."""
    fields = {"color": color, "raycastTarget": raycast}
    if radius is not None:
        fields["cornerRadius"] = radius
    fields.update(more)
    return comp("Image", **fields)


def text(words, size, color, alignment=MIDDLE_CENTER, bold=None, raycast=False, wrap=None,
         line_spacing=None):
    """Text: DejaVu Sans at a pixel size of the reference resolution."""
    fields = {"text": words, "fontSize": size, "color": color, "raycastTarget": raycast,
              "alignment": alignment}
    for key, value in (("bold", bold), ("wrap", wrap), ("lineSpacing", line_spacing)):
        if value is not None:
            fields[key] = value
    return comp("Text", **fields)


def button():
    return comp("Button")


# Interface objects.

def panel(name, placement, look, *more, children=None, **placement_members):
    """A coloured area: its RectTransform, its Image, then any further components."""
    return obj(name, placement, look, *more, children=children, **placement_members)


def label(name, placement, words, *more, **placement_members):
    """A piece of text: its RectTransform, its Text, then any further components."""
    return obj(name, placement, words, *more, **placement_members)


def push_button(name, placement, look, *more, children=None, **placement_members):
    """A pressable area: its RectTransform, its Image, a Button, then any further components;
    the caption is usually a label among its children."""
    return obj(name, placement, look, button(), *more, children=children, **placement_members)


def caption_button(name, placement, color, radius, words, size, text_color, *more, **placement_members):
    """A rounded button with its bold caption filling it; the caption object is named Label."""
    return push_button(name, placement, image(color, radius), *more, children=[
        label("Label", stretch(), text(words, size, text_color, bold=True))], **placement_members)


def sky(placement):
    """The start-up screens' sky: one smooth gradient, pale towards the horizon, stretched from a
    tall thin picture (tools/textures/generate_textures.py paints it)."""
    return panel("Sky", placement, image(CLOUD, raycast=False, sprite="Textures/SkyGradient"))


# Writing.

class OneLine:
    """Marks a value to be written on a single line, as a few hand-written files have it."""

    def __init__(self, value):
        self.value = value


def encode(value, indent=1, level=0):
    """The JSON text of value, laid out as json.dumps(value, indent=indent) would, except that
    OneLine values stay on one line."""
    if isinstance(value, OneLine):
        return json.dumps(value.value)
    if isinstance(value, (dict, list, tuple)) and not value:
        return "{}" if isinstance(value, dict) else "[]"
    inner = "\n" + " " * (indent * (level + 1))
    outer = "\n" + " " * (indent * level)
    if isinstance(value, dict):
        items = [json.dumps(key) + ": " + encode(member, indent, level + 1) for key, member in value.items()]
        return "{" + inner + ("," + inner).join(items) + outer + "}"
    if isinstance(value, (list, tuple)):
        items = [encode(member, indent, level + 1) for member in value]
        return "[" + inner + ("," + inner).join(items) + outer + "]"
    return json.dumps(value)


def assets_folder():
    """The folder given on the command line, else the project's assets folder."""
    return sys.argv[1] if len(sys.argv) > 1 else ASSETS


def write(relative, document, indent=1, final_newline=True):
    """Writes document to <assets folder>/<relative>."""
    path = os.path.join(assets_folder(), relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(encode(document, indent) + ("\n" if final_newline else ""))
