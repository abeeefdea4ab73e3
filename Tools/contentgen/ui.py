"""The main scene's HUD canvas: the gear with its settings popup (sound, music and vibration
switches over a dimmed street), and the widgets phases use, hidden until they do (confirmation
popup, message, progress bar, reset and confirm controls, the tap hint); plus the UI settings
assets and the button click sound."""
import math

from .common import write, write_json
from .sounds import SAMPLE_RATE, wav
from . import sprites

REFERENCE = [1080.0, 1920.0]
INK = "#25414F"           # titles and labels
PANEL = "#FDFBF6"         # the popup panel
GEAR_BACK = "#1F6F8BE6"   # the gear's round backdrop
ACCENT = "#F2A93B"        # confirm, progress fill
RESET = "#E0675A"

# Component ids in the HUD, for references between its components.
IDS = {"PopupCanvas": 201, "Dim": 202, "SettingsPopup": 203, "ConfirmCanvas": 211, "ConfirmDim": 212,
       "ConfirmText": 213, "Yes": 214, "No": 215, "MessageCanvas": 221, "MessageText": 222, "MessageGroup": 223,
       "Controls": 240, "ResetButton": 241, "ConfirmButton": 242, "TapHint": 251,
       "HandTransform": 252}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"Class": "RectTransform", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max or anchor_min),
            "Pivot": list(pivot), "SizeDelta": list(size), "AnchoredPosition": list(pos)}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(sprite=None, color="#FFFFFF", raycast=True, **extra):
    c = {"Class": "Image", "Color": color, "RaycastTarget": raycast}
    if sprite is not None:
        c["Sprite"] = sprite
        if isinstance(sprite, dict) and "Border" in sprite:
            c["Type"] = "Sliced"
    c.update(extra)
    return c


def text(value, size, color=INK, alignment="MiddleCenter"):
    return {"Class": "Text", "Text": value, "FontSize": size, "Color": color, "Alignment": alignment, "RaycastTarget": False}


def button(name, rect_component, sprite, color, children=(), extra=(), analytics=None, id_=None):
    """An image, the UI button and the Dugme that gives every press its feel."""
    components = [rect_component, image(sprite, color), {"Class": "Button"}, {"Class": "Dugme"}]
    if id_ is not None:
        components[2]["Id"] = id_
    if analytics:
        components.append({"Class": "DugmeAnalytics", "ParameterName": analytics})
    components.extend(extra)
    return {"Name": name, "Components": components, "Children": list(children)}


def label(name, value, size, pos, width=520, alignment="MiddleCenter", color=INK, id_=None):
    t = text(value, size, color, alignment)
    if id_ is not None:
        t["Id"] = id_
    return {"Name": name, "Components": [rect(pos=pos, size=(width, size * 1.6)), t]}


def popup(name, popup_id, canvas_id, dim_id, panel_size, panel_children, extra=()):
    """A full-screen popup: its own sorted canvas, the dim background that closes it, a panel."""
    return {"Name": name, "Components": [stretch(), {"Class": "Popup", "Id": popup_id, "Canvas": canvas_id,
                                                      "BackgroundImage": dim_id}] + list(extra),
            "Children": [{"Name": name + "Canvas", "Components": [stretch(), {"Class": "Canvas", "Id": canvas_id,
                                                                               "OverrideSorting": True}],
                          "Children": [
                              {"Name": "Dim" if name == "SettingsPopup" else name + "Dim",
                               "Components": [stretch(), image(color="#0000006E", Id=dim_id)]},
                              {"Name": name + "Panel", "Components": [rect(size=panel_size), image(sprites.PANEL, PANEL)],
                               "Children": panel_children}]}]}


def settings_popup():
    rows = []
    for i, (name, caption, setting) in enumerate((("SFX", "Sound", "SFXManager"), ("Music", "Music", "MusicManager"),
                                                   ("Haptics", "Vibration", "HapticsManager"))):
        y = 90 - i * 150
        rows.append(label(name + "Label", caption, 52, (-120, y), width=360, alignment="MiddleLeft"))
        rows.append(button(name, rect(pos=(200, y), size=(160, 84)), sprites.SWITCH_ON_SPRITE, "#FFFFFF", extra=[
            {"Class": "ToggleButton", "OnImage": sprites.SWITCH_ON_SPRITE, "OffImage": sprites.SWITCH_OFF_SPRITE},
            {"Class": "GameplaySettingsButton", "gameplaySettings": setting}]))
    title = label("Title", "Settings", 72, (0, 250), width=600)
    return popup("SettingsPopup", IDS["SettingsPopup"], IDS["PopupCanvas"], IDS["Dim"], (760, 680), [title] + rows)


def confirmation_popup():
    yes = button("Yes", rect(pos=(150, -150), size=(240, 110)), sprites.PANEL, ACCENT,
                 children=[label("YesText", "Yes", 48, (0, 0), width=220, color="#FFFFFF")], id_=IDS["Yes"])
    no = button("No", rect(pos=(-150, -150), size=(240, 110)), sprites.PANEL, "#9AA6B2",
                children=[label("NoText", "No", 48, (0, 0), width=220, color="#FFFFFF")], id_=IDS["No"])
    message = label("ConfirmationText", "", 48, (0, 60), width=640, id_=IDS["ConfirmText"])
    return popup("ConfirmationPopup", 216, IDS["ConfirmCanvas"], IDS["ConfirmDim"], (760, 480), [message, yes, no],
                 extra=[{"Class": "ConfirmationPopup", "MessageText": IDS["ConfirmText"], "PositiveButton": IDS["Yes"],
                         "NegativeButton": IDS["No"]}])


def message():
    return {"Name": "Message", "Components": [stretch(), {"Class": "Canvas", "Id": IDS["MessageCanvas"]},
                                              {"Class": "CanvasGroup", "Id": IDS["MessageGroup"], "BlocksRaycasts": False}],
            "Children": [{"Name": "MessageLine", "Components": [
                rect(pos=(0, -200), size=(900, 120)),
                {"Class": "AutoDisposeMessage", "messageText": IDS["MessageText"], "canvas": IDS["MessageCanvas"],
                 "canvasGroup": IDS["MessageGroup"]}],
                # A dark rounded backdrop: white text over the pale panels (the shop's) is unreadable.
                "Children": [{"Name": "MessageBackdrop", "Components": [stretch(), image(sprites.PANEL, "#000000B3", raycast=False)]},
                             {"Name": "MessageText", "Components": [
                                 stretch(), dict(text("", 64, "#FFFFFF"), Id=IDS["MessageText"])]}]}]}


def controls():
    reset = button("Reset", rect((0, 0), pos=(150, 180), size=(170, 170)), sprites.DISK, RESET, id_=IDS["ResetButton"],
                   children=[label("ResetText", "Undo", 40, (0, 0), width=160, color="#FFFFFF")])
    confirm = button("Confirm", rect((1, 0), pos=(-150, 180), size=(170, 170)), sprites.DISK, ACCENT,
                     id_=IDS["ConfirmButton"], children=[label("ConfirmText", "OK", 48, (0, 0), width=160, color="#FFFFFF")])
    return {"Name": "Controls", "Components": [stretch(), {"Class": "ConfirmCancelControls", "Id": IDS["Controls"], "resetButton": IDS["ResetButton"],
                                                             "confirmButton": IDS["ConfirmButton"]}],
            "Children": [reset, confirm]}


def tutorials():
    hand = {"Name": "TapHand", "Components": [
        rect(pos=(0, -300), size=(180, 180)), image(sprites.HAND, "#FFFFFFE6", raycast=False),
        {"Class": "AnimationSequence", "PlayOnStart": True, "Loop": True, "AnimationParts": [
            {"Class": "AnimationAddMovement", "Target": IDS["HandTransform"], "Movement": [0, -24, 0], "Duration": 0.35,
             "Ease": "InOutSine", "PlayReverse": True},
            {"Class": "AnimationWait", "Duration": 0.3}]}],
        "Id": IDS["HandTransform"]}
    hint = {"Name": "TapHint", "Components": [stretch(), {"Class": "Canvas", "SortingOrder": 50},
                                              {"Class": "CanvasGroup", "BlocksRaycasts": False},
                                              {"Class": "Tutorial", "Id": IDS["TapHint"]}],
            "Children": [hand]}
    return {"Name": "Tutorials", "Components": [{"Class": "TutorialManager", "TapTutorial": IDS["TapHint"]}], "Children": [hint]}


def hud_objects(extra=()):
    """The HUD canvas; `extra` objects go above the gear and below the popups."""
    gear = button("Settings", rect((1, 1), pos=(-90, -90), size=(136, 136)), sprites.DISK, GEAR_BACK, analytics="Settings",
                  extra=[{"Class": "SettingsButton", "popup": IDS["SettingsPopup"]}],
                  children=[{"Name": "GearIcon", "Components": [rect(size=(96, 96)), image(sprites.GEAR, "#FFFFFF", raycast=False)]}])
    return [{"Name": "UI", "Components": [
        rect(), {"Class": "Canvas", "RenderMode": "ScreenSpaceOverlay"},
        {"Class": "CanvasScaler", "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": REFERENCE, "Match": 0.5},
        {"Class": "EventSystem"}, {"Class": "StandaloneInputModule"}],
        "Children": [controls(), gear] + list(extra) + [tutorials(), settings_popup(), confirmation_popup(), message()]}]


def click():
    """A short soft click: a decaying tick with a little body."""
    n = int(SAMPLE_RATE * 0.06)
    return [math.exp(-t / (SAMPLE_RATE * 0.008)) * (0.5 * math.sin(2 * math.pi * 1900 * t / SAMPLE_RATE) +
                                                    0.3 * math.sin(2 * math.pi * 720 * t / SAMPLE_RATE)) for t in range(n)]


def write_ui_assets():
    write("Sounds/Click.wav", wav(click()), binary=True)
    write_json("Data/Sounds/Click.json", {"Class": "SFXClip", "Clip": "Sounds/Click", "Volume": 0.6})
    write_json("Settings/ButtonSettings.json", {"Class": "ButtonSettings", "punchStrength": [0.15, 0.15, 0.15], "punchDuration": 0.15,
                                                "punchVibrato": 1, "punchElasticity": 1.0, "pressHaptic": "MediumImpact",
                                                "pressSFX": {"sfxToPlay": "Data/Sounds/Click"}})
    write_json("Settings/PopupSettings.json", {"Class": "PopupSettings", "startingSortingLayer": 100,
                                               "backgroundColor": [0.0, 0.0, 0.0, round(110 / 255, 6)], "autoDispose": True,
                                               "autoDisposeHaptic": "MediumImpact"})
    write_json("Settings/AutoDisposeMessageSettings.json", {"Class": "AutoDisposeMessageSettings", "moveDuration": 2.0,
                                                            "fadeDuration": 2.0, "posYShift": 100.0, "sortingOrder": 1000})
    write_json("Settings/ProgressBarSettings.json", {"Class": "ProgressBarSettings", "animatedFillDuration": 0.5, "ease": "Linear",
                                                     "animationHaptic": {"oneTime": False, "hapticType": "LightImpact",
                                                                         "delay": 120.0}})
    write_json("Settings/AnimatedCounterSettings.json", {"Class": "AnimatedCounterSettings", "duration": 0.5, "ease": "Linear"})
    write_json("Settings/FlashEffectSettings.json", {"Class": "FlashEffectSettings", "inDuration": 0.2, "stayDuration": 0.2,
                                                     "outDuration": 0.3, "color": [1.0, 1.0, 1.0, 1.0]})
    write_json("Settings/ConfirmCancelControlsSettings.json", {"Class": "ConfirmCancelControlsSettings", "controlsHideDistance": 300.0,
                                                               "controlsAppearDuration": 0.3, "controlsDisappearDuration": 0.3})
    write_json("Settings/TutorialSettings.json", {"Class": "TutorialSettings", "tutorialDelay": 1.7, "tutorialFadeTime": 0.75})
    write_json("Settings/HandPointerSettings.json", {"Class": "HandPointerSettings", "handSprite": sprites.HAND,
                                                     "imageHeight": 200.0, "imageWidth": 200.0, "keyToPress": "M"})
    write_json("Settings/RvLocationsSettings.json", {"Class": "RvLocationsSettings", "locations": []})
