"""Where the generator writes, and the writers every domain module uses."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "Content")


def set_content_dir(path):
    global CONTENT
    CONTENT = path


def resources():
    return os.path.join(CONTENT, "Resources")


def write(relative, text, binary=False):
    """Writes a file under Content/Resources."""
    path = os.path.join(resources(), relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if binary:
        with open(path, "wb") as f:
            f.write(text)
    else:
        with open(path, "w", newline="\n") as f:
            f.write(text)


def write_json(relative, data):
    write(relative, json.dumps(data, indent=2) + "\n")


def write_scene(name, scene):
    """Writes Content/Scenes/<name>.json."""
    path = os.path.join(CONTENT, "Scenes", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(json.dumps(scene, indent=2) + "\n")
