#!/usr/bin/env python3
"""Writes the game's generated content: procedural models (OBJ), textures (PNG), sounds (WAV),
materials, UI sprites and settings, the house and pool templates and assets, the resource locator, the level series, the
level scenes and the main scene. Each domain is a module of Tools/contentgen.

Run from anywhere: python3 Tools/generate_content.py [content-dir]
The output is deterministic (no clock, fixed seeds), so running it again over a checkout
changes nothing; designers may replace any file it writes with a hand-made one.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contentgen import common  # noqa: E402


def main():
    if len(sys.argv) > 1:
        common.set_content_dir(sys.argv[1])
    from contentgen import concrete, debug, decoration, digging, economy, edges, grass, houses, levels, materials, pools, rewards, runner, saga, scenes, shop, sounds, sprites, street, tally, textures, tiles, ui

    materials.write_materials()
    concrete.write_concrete_materials()
    economy.write_economy()
    sounds.write_sounds()
    sprites.write_sprites()
    ui.write_ui_assets()
    tally.write_tally_assets()
    debug.write_debug_assets()
    rewards.write_reward_assets()
    entries = pools.write_pool_assets() + houses.write_house_assets()
    entries += tiles.write_tile_assets()
    entries += edges.write_edge_assets()
    entries += saga.write_saga_assets(pools.POOLS)
    shop.write_shop_assets()
    entries += decoration.write_decoration_assets()
    scenes.write_locator(entries)
    levels.write_levels()
    runner.write_runner()
    common.write_scene(runner.SCENE, runner.runner_scene())
    scenes.write_main_scene()
    scenes.write_scene_list(len(levels.LEVELS))
    pools.write_pool_models()
    houses.write_house_models()
    street.write_street_models()
    textures.write_textures()
    digging.write_digging_models(pools.POOLS)
    digging.write_digging_assets()
    concrete.write_concrete_assets()
    grass.write_grass_models()
    grass.write_grass_assets()
    decoration.write_decoration_models()


if __name__ == "__main__":
    main()
