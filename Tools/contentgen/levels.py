"""The level series: levels with their house, pool and scene, grouped into days."""
from .common import write_json, write_scene
from .scenes import street_scene

# (level asset, house, pool, day, phases it skips)
LEVELS = [
    ("Level1", "HouseGable", "PoolRounded", 0, {"GrassCutting": True}),
    ("Level2", "HouseL", "PoolRound", 0, {"Digging": True, "GrassCutting": True}),
    ("Level3", "HouseTower", "PoolLap", 1, {}),
]


def write_levels():
    for number, (level, house, pool, _, skips) in enumerate(LEVELS, 1):
        write_scene("Street%d" % number, street_scene(number))
        data = {
            "Class": "LidoroLevel",
            "LevelScene": "Street%d" % number,
            "House": "Data/Inventory/Items/" + house,
            "SageHouse": "Data/Inventory/Items/" + house,
            "Pool": "Data/Inventory/Items/" + pool,
        }
        if skips:
            data["SkippablePhases"] = skips
        write_json("Data/Levels/%s.json" % level, data)
    days = []
    for level, _, _, day, _ in LEVELS:
        while len(days) <= day:
            days.append({"DontShowDayUI": False, "Levels": []})
        days[day]["Levels"].append("Data/Levels/" + level)
    write_json("Data/Levels/SliceSeries.json", {"Class": "LevelSeries", "Days": days})
    write_json("Settings/LevelFlowSettings.json", {"Class": "LevelFlowSettings", "levelSeries": "Data/Levels/SliceSeries"})
