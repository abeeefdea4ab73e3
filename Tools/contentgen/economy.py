"""What levels pay."""
from .common import write_json


def write_economy():
    write_json("Settings/EconomySettings.json", {
        "Class": "EconomySettings", "baseLevelReward": 100, "stepLevelReward": 10, "dayEndMultiplier": 1.5,
        "baseVipReward": 300, "baseStepVipReward": 25, "stepVipReward": 25})
