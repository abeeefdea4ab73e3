"""Material assets (Materials/*.json) and the renderer components that show them."""
from .common import write_json

# House model -> its palette: walls, roof and door materials (trim, glass and chimney are shared).
HOUSES = {
    "HouseGable": ("WallCream", "RoofRed", "DoorBlue"),
    "HouseL": ("WallBrick", "RoofSlate", "DoorGreen"),
    "HouseTower": ("WallBlue", "Roof", "DoorRed"),
}
HOUSE_SLOTS = ("Walls", "Roof", "Trim", "Door", "Glass", "Chimney")


def house_materials(name):
    wall, roof, door = HOUSES[name]
    return [wall, roof, "Trim", door, "Glass", "Chimney"]


def material(name, shader="Standard", color=None, texture=None, tiling=None, textures=None, colors=None, floats=None):
    m = {"Class": "Material", "Shader": shader}
    if color is not None:
        m["Color"] = color
    if texture is not None:
        m["MainTexture"] = "Textures/" + texture
    if tiling is not None:
        m["Tiling"] = tiling
    if textures:
        m["Textures"] = {k: "Textures/" + v for k, v in textures.items()}
    if colors:
        m["Colors"] = colors
    if floats:
        m["Floats"] = floats
    write_json("Materials/%s.json" % name, m)
    return "Materials/" + name


def write_materials():
    material("Grass", texture="Grass", tiling=[5, 5])
    material("Lawn", texture="Grass", tiling=[1, 1])
    material("Dirt", texture="Dirt", tiling=[2, 2])
    # Pit walls: u along the edge and v up the wall, both in world units over the pit's depth.
    material("TilesWall", texture="Tiles", tiling=[0.75, 1.5], textures={"_DetailTex": "PitShade"})
    material("TilesFloor", texture="Tiles", tiling=[0.75, 0.75])
    material("Coping", texture="Coping", tiling=[1.0 / 0.7, 1.0])
    material("Water", shader="Water", color=[1.0, 1.0, 1.0, 0.9], textures={"_NormalMap": "WaterNormals"},
             colors={"_ShallowColor": "#7FE3F0", "_DeepColor": "#1577C9"},
             floats={"_FloorHeight": -2.0, "_WaveScale": 0.45, "_CastShadows": 0.0})
    material("Outline", shader="Unlit/Transparent", color=[1.0, 1.0, 1.0, 0.9])
    material("Chrome", color="#D8DEE4")
    # House faces are textured 0..1 each: tiling sets boards, bricks and shingles to scale.
    for wall in ("WallCream", "WallBlue", "WallSage"):
        material(wall, texture=wall, tiling=[3, 1])
    material("WallBrick", texture="WallBrick", tiling=[5, 2.5])
    for roof in ("Roof", "RoofSlate", "RoofRed"):
        material(roof, texture=roof, tiling=[7, 3])
    material("Trim", color="#F7F4EC")
    material("Glass", color="#9CCBE6")
    material("Chimney", texture="WallBrick", tiling=[0.6, 1.5])
    material("DoorBlue", color="#3F6FA8")
    material("DoorGreen", color="#3D7F5C")
    material("DoorRed", color="#B8483A")
    material("Bark", color="#7A5536")
    material("Leaves", shader="Toon", color="#4FA845")
    material("LeavesDark", shader="Toon", color="#3C8A3E")
    material("Hedge", shader="Toon", color="#4C9A45")
    material("Soil", color="#7A5438")
    material("FlowerPink", shader="Toon", color="#F27BA6")
    material("FlowerYellow", shader="Toon", color="#F6D24B")
    material("FlowerWhite", shader="Toon", color="#F5F2F0")
    material("Fence", color="#FBF8F2")
    material("Road", texture="Road")
    material("Paving", texture="Paving", tiling=[0.5, 0.5])
    material("Kerb", color="#C9C4BA")
    material("MailboxPost", color="#5A5A5A")
    material("MailboxBox", color="#C8332B")


def shown(mesh, *materials, renderer_id=None, casts=True):
    """A mesh filter and renderer showing Models/<mesh> with the named materials; flat ground
    that can shadow nothing says casts=False and stays out of the sun's shadow map."""
    r = {"Class": "MeshRenderer", "Materials": ["Materials/" + m for m in materials]}
    if not casts:
        r["CastShadows"] = False
    if renderer_id is not None:
        r["Id"] = renderer_id
    return [{"Class": "MeshFilter", "Mesh": "Models/" + mesh}, r]
