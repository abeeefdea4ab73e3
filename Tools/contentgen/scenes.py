"""Scenes: each level's street scenery, the main scene with camera, light, house holder and the
level controller's phases, and the scene list."""
import random

from .common import write_json, write_scene
from .digging import digging_hud, digging_tool
from . import grass
from .materials import shown
from . import concrete, debug, decoration, runner, saga, shop, tally
from . import edges, tiles
from .street import street_objects
from .ui import IDS as UI_IDS, hud_objects

SKY = "#8FD3F5"
CAMERA_POSITION = [0.0, 14.0, 15.0]
CAMERA_EULER = [43.0, 180.0, 0.0]
CAMERA_FOV = 52.0
CONTROLS_ID = UI_IDS["Controls"]


def street_scene(number):
    """A level's own scenery along the street (street.py) and a mailbox, different per level."""
    return {"Objects": [{"Name": "Street%d Scenery" % number, "Children": street_objects(number) + [
        {"Name": "Mailbox", "Position": [6.0 - 2.0 * number, 0.0, 6.5],
         "Components": shown("Street/Mailbox", "MailboxPost", "MailboxBox")}]}]}


def write_scene_list(level_count):
    scenes = ["Main"] + ["Street%d" % n for n in range(1, level_count + 1)] + [runner.SCENE]
    write_scene("SceneList", {"Scenes": [{"Name": name, "Enabled": True} for name in scenes]})


def write_locator(entries):
    write_json("ResourceLocator.json", {"Class": "ResourceLocator", "locationsForAssets": [
        {"location": location, "type": "DataAsset", "address": address} for location, address in entries]})


def write_main_scene():
    """Camera and light over the garden, the street's house holder, the reminders, the level
    controller with the slice's phases in order, and the HUD canvas."""
    scene = {"Objects": [
        {"Name": "Main Camera", "Tag": "MainCamera", "Position": CAMERA_POSITION, "Rotation": {"Euler": CAMERA_EULER},
         "Components": [{"Class": "Camera", "FieldOfView": CAMERA_FOV, "BackgroundColor": SKY, "ClearFlags": "Skybox",
                         "FarClipPlane": 200.0},
                        tally.camera_blender()]},
        {"Name": "Sun", "Rotation": {"Euler": [55.0, 155.0, 0.0]},
         "Components": [{"Class": "Light", "Type": "Directional", "Color": "#FFF4E0", "Intensity": 1.0, "Shadows": True}]},
        {"Name": "Street", "Id": 10, "Components": [{"Class": "HouseHolder"}]},
        digging_tool(),
        concrete.concrete_tool(),
        tiles.tile_tool(),
        grass.grass_tool(),
        grass.lawn(),
    ] + decoration.decoration_tool() + [
        {"Name": "Notifications", "Components": [{"Class": "LidoroNotifications"}]},
        digging_hud(),
        {"Name": "LevelController", "Components": [dict({"Class": "LidoroLevelController", "PhaseSubjectHolder": 10,
                                                        "KeptInRunnerLevels": runner.KEPT_IN_RUNNER_LEVELS},
                                                       **tally.controller_fields())],
         "Children": [
             {"Name": "LevelSceneLoad", "Components": [{"Class": "LevelSceneLoadPhase",
                                                          "TransitionDriver": tally.switch_to(tally.STREET)}]},
             saga.saga_phase(tally.switch_to),
         ] + runner.phases(tally.switch_to) + [
             grass.mowing_phase(),
             # Back from the map to the garden, in whichever phase a level starts its work.
             {"Name": "Digging", "Components": [{"Class": "DiggingPhase", "ShowIndicator": True,
                                                 "TransitionDriver": tally.switch_to(tally.STREET)}]},
             {"Name": "Concrete", "Components": [{"Class": "ConcretePhase", "ShowIndicator": True}]},
             tiles.tile_phase(),
             edges.edge_phase(),
             {"Name": "PoolFilling", "Components": [{"Class": "PoolFillingPhase", "ShowIndicator": True,
                                                       "EnterSfx": {"sfxToPlay": "Data/Sounds/Splash"},
                                                       "TransitionDriver": tally.switch_to(tally.POOL)}]},
             # A moment to look at the full pool before the pay-out.
             {"Name": "FullPool", "Components": [{"Class": "DelayPhase", "Seconds": 1.5, "IsAutoCompletePhase": True,
                                                    "ShowIndicator": True}]},
             decoration.decoration_phase(tally.switch_to),
             tally.tally_phase(),
             # The next house replaces this one under the flash.
             {"Name": "End", "Components": [{"Class": "EndPhase", "IsAutoCompletePhase": True,
                                               "EnterSfx": {"sfxToPlay": "Data/Sounds/Chime"},
                                               "TransitionDriver": tally.flash()}]},
         ]},
    ] + tally.camera_objects(CAMERA_POSITION, CAMERA_EULER, CAMERA_FOV) + [saga.camera_object(), shop.camera_object(),
                                                                           decoration.camera_object()] +
        runner.main_scene_objects() + saga.map_objects() + [shop.showroom()] + hud_objects(
        tally.hud_objects() + debug.hud_objects() + [tiles.tile_screen(CONTROLS_ID), edges.edge_screen(CONTROLS_ID),
                                                     decoration.decoration_screen(CONTROLS_ID),
                                                     saga.saga_screen(shop.IDS["Screen"]), shop.shop_screen()])}
    write_scene("Main", scene)
