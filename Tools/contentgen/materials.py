"""Material assets (Materials/*.json) and the renderer components that show them."""
from .common import write_json

# House model -> wall material; every house shares the roof material.
HOUSES = {"HouseGable": "WallCream", "HouseL": "WallBrick", "HouseTower": "WallBlue"}


def material(name, shader="Standard", color=None, texture=None, tiling=None):
    m = {"Class": "Material", "Shader": shader}
    if color is not None:
        m["Color"] = color
    if texture is not None:
        m["MainTexture"] = "Textures/" + texture
    if tiling is not None:
        m["Tiling"] = tiling
    write_json("Materials/%s.json" % name, m)
    return "Materials/" + name


def write_materials():
    material("Grass", texture="Grass", tiling=[10, 10])
    material("Dirt", texture="Dirt", tiling=[2, 2])
    material("TilesWall", texture="Tiles", tiling=[0.5, 0.5])
    material("TilesFloor", texture="Tiles", tiling=[2, 2])
    material("Coping", color="#E8E2D6")
    material("Water", shader="Standard/Transparent", color=[1.0, 1.0, 1.0, 0.8], texture="Water", tiling=[2, 2])
    material("Outline", shader="Unlit/Transparent", color=[1.0, 1.0, 1.0, 0.9])
    for wall in set(HOUSES.values()):
        material(wall, texture=wall)
    material("Roof", texture="Roof")
    material("Bark", color="#6B4A2F")
    material("Leaves", shader="Toon", color="#3E8E3A")
    material("MailboxPost", color="#5A5A5A")
    material("MailboxBox", color="#C8332B")


def shown(mesh, *materials, renderer_id=None):
    """A mesh filter and renderer showing Models/<mesh> with the named materials."""
    r = {"Class": "MeshRenderer", "Materials": ["Materials/" + m for m in materials]}
    if renderer_id is not None:
        r["Id"] = renderer_id
    return [{"Class": "MeshFilter", "Mesh": "Models/" + mesh}, r]
