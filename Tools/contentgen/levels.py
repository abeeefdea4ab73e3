"""The level series: levels with their house, pool and scene, grouped into days."""
from .common import write_json, write_scene
from .rewards import level_fields
from .scenes import street_scene
from . import runner, saga

# The shipped series, day by day: (level asset, house, pool, phases it skips). A skip names a
# field of LidoroSkippablePhases; a phase added to the main scene is played in every level that
# does not skip it, so new phases only add their skips here. Three levels open on an overgrown lawn.
DAYS = [
    [("Level1", "HouseGable", "PoolRounded", {"GrassCutting": True}),
     ("Level2", "HouseL", "PoolRound", {"Digging": True, "Concrete": True, "GrassCutting": True})],
    [("Level3", "HouseTower", "PoolLap", {}),
     ("Level4", "HouseL", "PoolRounded", {"GrassCutting": True}),
     ("Level5", "HouseGable", "PoolLap", {"Digging": True, "Concrete": True, "GrassCutting": True})],
    [("Level6", "HouseTower", "PoolRound", {}),
     ("Level7", "HouseGable", "PoolRound", {"Digging": True, "Concrete": True, "GrassCutting": True}),
     ("Level8", "HouseL", "PoolLap", {}),
     ("Level9", "HouseTower", "PoolRounded", {"GrassCutting": True})],
]
# (level asset, day) of the runner levels, each at the end of its day; written by runner.py.
RUNNER_LEVELS = [(runner.LEVEL, 1)]

# (level asset, house, pool, day, phases it skips), in play order.
LEVELS = [(level, house, pool, day, skips) for day, levels in enumerate(DAYS) for level, house, pool, skips in levels]

# Tile designs and edge styles some levels unlock (item addresses); the yard rewards are in
# rewards.py.
REWARDS = {"Level4": "Data/Inventory/Items/TileNavy", "Level5": "Data/Inventory/Items/TileMint",
           "Level6": "Data/Inventory/Items/EdgeSlate", "Level7": "Data/Inventory/Items/EdgeTerracotta"}


def write_levels():
    for number, (level, house, pool, _, skips) in enumerate(LEVELS, 1):
        write_scene("Street%d" % number, street_scene(number))
        data = {
            "Class": "LidoroLevel",
            "LevelScene": "Street%d" % number,
            "House": "Data/Inventory/Items/" + house,
            "SageHouse": saga.map_house_address(house),
            "CustomerIcon": saga.customer_icon(number),
            "Pool": "Data/Inventory/Items/" + pool,
        }
        if skips:
            data["SkippablePhases"] = skips
        data.update(level_fields(level))
        if level in REWARDS:
            data["LevelReward"] = REWARDS[level]
        write_json("Data/Levels/%s.json" % level, data)
    days = []
    for level, _, _, day, _ in LEVELS:
        while len(days) <= day:
            days.append({"DontShowDayUI": False, "Levels": []})
        days[day]["Levels"].append("Data/Levels/" + level)
    for level, day in RUNNER_LEVELS:
        days[day]["Levels"].append("Data/Levels/" + level)
    write_json("Data/Levels/SliceSeries.json", {"Class": "LevelSeries", "Days": days})
    write_json("Settings/LevelFlowSettings.json", {"Class": "LevelFlowSettings", "levelSeries": "Data/Levels/SliceSeries"})
