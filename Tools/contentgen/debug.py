"""Testers' tools on the HUD: the hidden top-left corner that switches debug mode, and the debug
panel (shown only in debug mode) with the level menu and the money button."""
from .common import write_json
from . import sprites
from .ui import PANEL, image, label, rect, stretch, text

DEBUG_BACK = "#6B4FA0E6"
BUTTON_TEMPLATE = "UI/DebugLevelButtonTemplate"
MONEY_PER_PRESS = 1000

IDS = {"Enabler": 501, "Selector": 502, "DevMenu": 503, "Holder": 504, "Money": 505}


def plain_button(name, rect_component, color, on_click, caption, size=40):
    """A button without the press feel of the HUD's buttons: testers' tools stay quiet."""
    return {"Name": name, "Components": [rect_component, image(sprites.PANEL, color),
                                         {"Class": "Button", "OnClick": [on_click]}],
            "Children": [{"Name": name + "Text", "Components": [stretch(), text(caption, size, "#FFFFFF")]}]}


def level_button_template():
    return {"Class": "Template", "Root": {"Name": "DebugLevelButton", "Components": [
        rect(size=(400, 110)), image(sprites.PANEL, DEBUG_BACK), {"Class": "Button"}],
        "Children": [{"Name": "Label", "Components": [stretch(), text("", 40, "#FFFFFF")]}]}}


def dev_menu():
    """The level menu over a dimmed screen, hidden until the panel's Levels button opens it."""
    holder = {"Name": "DevMenuHolder", "Id": IDS["Holder"], "Components": [
        rect(pos=(0, -40), size=(840, 300)),
        {"Class": "GridLayoutGroup", "CellSize": [400, 110], "Spacing": [30, 24], "Constraint": "FixedColumnCount",
         "ConstraintCount": 2, "ChildAlignment": "UpperCenter"}]}
    panel = {"Name": "DevMenuPanel", "Components": [rect(size=(920, 560)), image(sprites.PANEL, PANEL)],
             "Children": [label("DevMenuTitle", "Levels", 64, (0, 190), width=600), holder]}
    # Its own canvas above the HUD's hints and popups.
    return {"Name": "DevMenu", "Id": IDS["DevMenu"], "Active": False,
            "Components": [stretch(), {"Class": "Canvas", "OverrideSorting": True, "SortingOrder": 900}],
            "Children": [{"Name": "DevMenuDim", "Components": [stretch(), image(color="#00000080")]}, panel]}


def hud_objects():
    corner = {"Name": "DebugCorner", "Components": [
        rect((0, 1), pos=(0, 0), size=(150, 150), pivot=(0, 1)), image(color="#FFFFFF00"),
        {"Class": "Button", "OnClick": [{"Target": IDS["Enabler"], "Method": "DebugClick"}]},
        {"Class": "DebugEnabler", "Id": IDS["Enabler"]}]}
    panel = {"Name": "DebugPanel", "Components": [stretch(), {"Class": "DebugOnlyObject"}], "Children": [
        plain_button("DebugLevels", rect((0, 1), pos=(36, -200), size=(240, 100), pivot=(0, 1)), DEBUG_BACK,
                     {"Target": IDS["Selector"], "Method": "ToggleDevMenu"}, "Levels"),
        plain_button("DebugMoney", rect((0, 1), pos=(36, -320), size=(240, 100), pivot=(0, 1)), DEBUG_BACK,
                     {"Target": IDS["Money"], "Method": "GiefMoney"}, "+%d" % MONEY_PER_PRESS),
        {"Name": "DebugMoneyGiver", "Components": [{"Class": "DebugMoney", "Id": IDS["Money"], "moneyValue": MONEY_PER_PRESS}]},
        dev_menu()]}
    selector = {"Name": "DebugLevelSelector", "Components": [
        {"Class": "LidoroDebugLevelSelector", "Id": IDS["Selector"], "DevMenu": IDS["DevMenu"], "ButtonTemplate": BUTTON_TEMPLATE,
         "Holder": IDS["Holder"]}]}
    return [corner, panel, selector]


def write_debug_assets():
    write_json(BUTTON_TEMPLATE + ".json", level_button_template())
