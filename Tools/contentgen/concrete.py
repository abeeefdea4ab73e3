"""Concrete pouring: the pouring tool of the main scene (logic, visible bucket with its pouring
particles, the fluid that spreads the concrete), its settings and the pit's earth materials."""
from .common import write_json
from .materials import material
from .models import POOL_DEPTH

# The floor's layer while concrete is poured: the drops and the tool's ray hit it alone.
POOL_LAYER = 9
POOL_MASK = 1 << POOL_LAYER
# The bucket moves this far above the pit's floor and pours straight down. Higher up (at the
# lawn) the drops would land far nearer the camera than the bucket shows, under the near rim.
POUR_HEIGHT = 0.5
CONCRETE_COLOR = [0.70, 0.70, 0.72, 1.0]


def write_concrete_materials():
    # Dug earth under the poured concrete: the fluid's colour lies over it by its alpha.
    material("PitFloorEarth", shader="Toon", texture="Dirt", tiling=[3, 3])
    material("PitWallEarth", shader="Toon", texture="Dirt", tiling=[0.75, 0.5])
    material("ConcreteBucket", shader="Toon", color="#E0782F")
    material("ConcreteDrop", shader="Unlit", color="#A9A9AE")


def bucket_particles():
    return {"Name": "Pour", "Id": 64, "Rotation": {"Euler": [90.0, 0.0, 0.0]}, "Components": [
        {"Class": "ParticleSystem", "Id": 65,
         "main": {"duration": 1.0, "looping": True, "playOnAwake": False,
                  "startLifetime": {"min": 1.2, "max": 1.6}, "startSpeed": {"min": 0.5, "max": 1.2},
                  "startSize": {"min": 0.08, "max": 0.16}, "startColor": "#A4A4AA", "startColorMax": "#BDBDC2",
                  "gravityModifier": 1.0, "simulationSpace": "World", "maxParticles": 200},
         "emission": {"rateOverTime": 120},
         "shape": {"type": "Cone", "angle": 24, "radius": 0.3},
         "collision": {"enabled": True, "collidesWith": POOL_MASK, "bounce": 0.0, "dampen": 1.0, "lifetimeLoss": 1.0}},
        {"Class": "ParticleSystemRenderer", "Materials": ["Materials/ConcreteDrop"]},
        {"Class": "ParticleCollider", "Id": 66, "CollisionLayer": POOL_MASK}]}


def concrete_tool():
    """The tool object: the logic on the moving plane, the visible bucket that follows it and
    pours while over the floor, the fluid and the tool's blackboard entry."""
    return {"Name": "ConcreteTool", "Id": 60, "Components": [
        {"Class": "ConcreteTool", "Id": 61, "InteractionTool": 62, "InteractionToolController": 63,
         "ParticleCollider": 66, "FluidSimulation": 67, "PoolLayer": POOL_LAYER, "ConcreteColor": CONCRETE_COLOR,
         "AutocompleteResolution": 8, "AutoCompleteProgress": 0.4, "ClearShader": "Engine/Clear",
         "FillShader": "Engine/Fill", "FillTime": 1.2, "FillEase": "InOutSine",
         "ToolIntensityData": {"PaintRadius": 0.08, "PaintStrength": 0.7, "ImpulseRadius": 0.08, "ImpulseStrength": 0.05}},
        {"Class": "FluidSimulation", "Id": 67, "Enabled": False, "TextureSize": 64, "PoisonIterations": 12}],
        "Children": [
            {"Name": "PouringTool", "Components": [
                {"Class": "InteractionTool", "Id": 62, "Enabled": False, "useCustomToolBehaviourSettings": True,
                 "interactionToolSettings": "Settings/ConcreteToolBehaviour"}]},
            {"Name": "Bucket", "Id": 68, "Active": False, "Components": [
                {"Class": "InteractionToolController", "Id": 63, "interactionTool": 62, "InteractionParticles": 65},
                {"Class": "MeshFilter", "Mesh": "Models/Tools/Hint"},
                {"Class": "MeshRenderer", "Materials": ["Materials/ConcreteBucket"]}],
             "Children": [bucket_particles()]}]}


def write_concrete_assets():
    write_json("Settings/InteractionToolPositionSettings.json", {
        "Class": "InteractionToolPositionSettings", "idlePosition": [0.5, 0.12], "scale": 1.0,
        "interactionRotation": [20.0, 0.0, 0.0]})
    write_json("Settings/ConcreteToolSettings.json", {
        "Class": "ConcreteToolSettings",
        "concretePouringHaptic": {"oneTime": False, "hapticType": "SoftImpact", "delay": 120.0}})
    write_json("Settings/ConcreteToolBehaviour.json", {
        "Class": "InteractionToolBehaviourSettings", "movingPlane": "Table",
        "movingPlaneTableHeight": -POOL_DEPTH + POUR_HEIGHT,
        "objectInteraction": "StayOnMovingPlane", "useSphereCast": False, "interactionLayer": POOL_MASK,
        # Straight down from the bucket: it pours only while over the floor.
        "customInteractionRay": True, "customInteractionRayDirection": [0.0, -1.0, 0.0],
        "interactionStartDelay": 0.05, "interactionStopDelay": 0.2, "movementSmoothTime": 0.08,
        "movementMaxSpeed": 40.0, "rotationSmoothTime": 0.1, "rotationMaxSpeed": 20.0})
