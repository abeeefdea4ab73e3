"""Procedural OBJ models: the mesh writer and the shapes houses, pools and props are built of."""
import math

GROUND_HALF = 15.0  # the ground is 30 x 30 units
POOL_DEPTH = 2.0
RIM_POINTS = 48


def rim(half_x, half_z, radius, count=RIM_POINTS):
    """Points round a rounded rectangle, counter-clockwise seen from above (+Y)."""
    radius = min(radius, half_x, half_z)
    pts = []
    for i in range(count):
        a = 2.0 * math.pi * i / count
        dx, dz = math.cos(a), math.sin(a)
        # Superellipse-like sampling: walk the ray to the rounded rectangle's boundary.
        lo, hi = 0.0, math.hypot(half_x, half_z) + 1.0
        for _ in range(40):
            mid = (lo + hi) / 2.0
            if inside(mid * dx, mid * dz, half_x, half_z, radius):
                lo = mid
            else:
                hi = mid
        pts.append((round(lo * dx, 4), round(lo * dz, 4)))
    return pts


def inside(x, z, hx, hz, r):
    qx, qz = abs(x) - (hx - r), abs(z) - (hz - r)
    return math.hypot(max(qx, 0.0), max(qz, 0.0)) + min(max(qx, qz), 0.0) <= r


class Obj:
    def __init__(self, name):
        self.lines = ["# " + name + ": made by Tools/generate_content.py"]
        self.v = 0

    def vertex(self, p, uv, n):
        self.lines.append("v %.4f %.4f %.4f" % p)
        self.lines.append("vt %.4f %.4f" % uv)
        self.lines.append("vn %.4f %.4f %.4f" % n)
        self.v += 1
        return self.v

    def material(self, name):
        """Starts a sub-mesh: the renderer's next material slot draws what follows."""
        self.lines.append("usemtl " + name)

    def face(self, *ids):
        self.lines.append("f " + " ".join("%d/%d/%d" % (i, i, i) for i in ids))

    def text(self):
        return "\n".join(self.lines) + "\n"


def flat_polygon(name, pts, y, scale_uv):
    """A fan over a convex outline at height y, facing +Y."""
    o = Obj(name)
    c = o.vertex((0.0, y, 0.0), (0.5, 0.5), (0, 1, 0))
    ids = [o.vertex((x, y, z), (0.5 + x / scale_uv, 0.5 + z / scale_uv), (0, 1, 0)) for x, z in pts]
    for i in range(len(ids)):
        # Counter-clockwise seen from above means (c, next, this) faces +Y.
        o.face(c, ids[(i + 1) % len(ids)], ids[i])
    return o.text()


def flat_ring(name, pts, outward, y, uv):
    """A flat band facing +Y between an outline and the points `outward` maps it to."""
    o = Obj(name)
    inner, outer = [], []
    for x, z in pts:
        ox, oz = outward(x, z)
        inner.append(o.vertex((x, y, z), uv(x, z), (0, 1, 0)))
        outer.append(o.vertex((ox, y, oz), uv(ox, oz), (0, 1, 0)))
    n = len(pts)
    for i in range(n):
        j = (i + 1) % n
        o.face(inner[i], inner[j], outer[j])
        o.face(inner[i], outer[j], outer[i])
    return o.text()


def box(o, cx, cy, cz, sx, sy, sz):
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    faces = [
        ((1, 0, 0), [(hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz)]),
        ((-1, 0, 0), [(-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz), (-hx, -hy, -hz)]),
        ((0, 1, 0), [(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)]),
        ((0, 0, 1), [(hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz), (-hx, -hy, hz)]),
        ((0, 0, -1), [(-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz)]),
    ]
    uvs = [(0, 0), (0, 1), (1, 1), (1, 0)]
    for n, corners in faces:
        ids = [o.vertex((cx + x, cy + y, cz + z), uv, n) for (x, y, z), uv in zip(corners, uvs)]
        o.face(ids[0], ids[1], ids[2])
        o.face(ids[0], ids[2], ids[3])


def gable_roof(o, cx, base, cz, sx, sz, height, overhang=0.3):
    """Two slopes in the current material, overhanging the walls; the gable ends go into the
    "Walls" material when the model has one."""
    hx, hz = sx / 2 + overhang, sz / 2 + overhang
    slope = math.hypot(hz, height)
    for side in (1, -1):
        n = (0, hz / slope, side * height / slope)
        a = o.vertex((cx - hx, base, cz + side * hz), (0, 0), n)
        b = o.vertex((cx + hx, base, cz + side * hz), (1, 0), n)
        c = o.vertex((cx + hx, base + height, cz), (1, 1), n)
        d = o.vertex((cx - hx, base + height, cz), (0, 1), n)
        if side > 0:
            o.face(a, b, c)
            o.face(a, c, d)
        else:
            o.face(a, c, b)
            o.face(a, d, c)
    if hasattr(o, "order") and "Walls" in o.order:
        o.material("Walls")
    for side in (1, -1):
        n = (side, 0, 0)
        top = base + height
        a = o.vertex((cx + side * sx / 2, base, cz - sz / 2), (0, 0), n)
        b = o.vertex((cx + side * sx / 2, base, cz + sz / 2), (1, 0), n)
        c = o.vertex((cx + side * sx / 2, top, cz), (0.5, 1), n)
        if side > 0:
            o.face(a, c, b)
        else:
            o.face(a, b, c)


def pyramid_roof(o, cx, base, cz, sx, sz, height):
    hx, hz = sx / 2 + 0.3, sz / 2 + 0.3
    corners = [(cx - hx, cz - hz), (cx + hx, cz - hz), (cx + hx, cz + hz), (cx - hx, cz + hz)]
    apex = (cx, base + height, cz)
    for i in range(4):
        (x0, z0), (x1, z1) = corners[i], corners[(i + 1) % 4]
        mx, mz = (x0 + x1) / 2 - cx, (z0 + z1) / 2 - cz
        length = math.hypot(mx, mz, height)
        n = (mx * height / length / max(math.hypot(mx, mz), 1e-6), math.hypot(mx, mz) / length,
             mz * height / length / max(math.hypot(mx, mz), 1e-6))
        a = o.vertex((x0, base, z0), (0, 0), n)
        b = o.vertex((x1, base, z1), (1, 0), n)
        c = o.vertex(apex, (0.5, 1), n)
        o.face(a, c, b)


class Model(Obj):
    """An OBJ whose faces are grouped by material in a fixed order, whatever order the parts are
    built in: the renderer's material slots follow `materials`."""

    def __init__(self, name, materials):
        super().__init__(name)
        self.order = list(materials)
        self.faces = {m: [] for m in self.order}
        self.current = self.order[0]

    def material(self, name):
        self.current = name

    def face(self, *ids):
        self.faces[self.current].append("f " + " ".join("%d/%d/%d" % (i, i, i) for i in ids))

    def text(self):
        out = list(self.lines)
        for m in self.order:
            if self.faces[m]:
                out.append("usemtl " + m)
                out.extend(self.faces[m])
        return "\n".join(out) + "\n"


def quad(o, a, b, c, d, n, uvs=((0, 0), (0, 1), (1, 1), (1, 0))):
    """One quad a-b-c-d, counter-clockwise seen from the side `n` points to."""
    ids = [o.vertex(p, uv, n) for p, uv in zip((a, b, c, d), uvs)]
    o.face(ids[0], ids[1], ids[2])
    o.face(ids[0], ids[2], ids[3])


def sphere(o, cx, cy, cz, rx, ry=None, rz=None, rings=6, segments=10):
    """A smooth-shaded ellipsoid (canopies, bushes, flowers)."""
    ry = rx if ry is None else ry
    rz = rx if rz is None else rz
    grid = []
    for i in range(rings + 1):
        phi = math.pi * i / rings
        row = []
        for j in range(segments + 1):
            theta = 2.0 * math.pi * j / segments
            nx, ny, nz = math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta)
            row.append(o.vertex((cx + rx * nx, cy + ry * ny, cz + rz * nz), (j / segments, 1 - i / rings),
                                normalized((nx / rx, ny / ry, nz / rz))))
        grid.append(row)
    for i in range(rings):
        for j in range(segments):
            a, b, c, d = grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]
            o.face(a, b, c)
            o.face(a, c, d)


def normalized(v):
    length = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(round(c / length, 4) for c in v)


def outline_normals(pts):
    """Outward normals in the ground plane at each point of a counter-clockwise outline."""
    n = len(pts)
    out = []
    for i in range(n):
        (x0, z0), (x1, z1) = pts[i - 1], pts[(i + 1) % n]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz) or 1.0
        out.append((dz / length, -dx / length))
    return out


def sweep(o, pts, profile, v_scale=1.0):
    """A profile (offset outwards from the outline, height) swept round a closed outline, with
    smooth normals across the profile: bevels and rounded lips. u runs along the outline in
    world units, v across the profile."""
    normals = outline_normals(pts)
    # Normals of the profile's points in (outwards, up), averaged from the segments beside them.
    seg = []
    for (d0, y0), (d1, y1) in zip(profile, profile[1:]):
        dd, dy = d1 - d0, y1 - y0
        length = math.hypot(dd, dy) or 1.0
        seg.append((-dy / length, dd / length))
    point_normals = []
    for k in range(len(profile)):
        parts = [seg[i] for i in (k - 1, k) if 0 <= i < len(seg)]
        point_normals.append(normalized((sum(p[0] for p in parts), sum(p[1] for p in parts), 0.0))[:2])
    n = len(pts)
    perimeter = [0.0]
    for i in range(n):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % n]
        perimeter.append(perimeter[-1] + math.hypot(x1 - x0, z1 - z0))
    rows = []
    for i in range(n + 1):
        x, z = pts[i % n]
        ox, oz = normals[i % n]
        row = []
        for k, (d, y) in enumerate(profile):
            pn = point_normals[k]
            row.append(o.vertex((x + ox * d, y, z + oz * d), (perimeter[i], k * v_scale),
                                (round(ox * pn[0], 4), round(pn[1], 4), round(oz * pn[0], 4))))
        rows.append(row)
    for i in range(n):
        for k in range(len(profile) - 1):
            a, b, c, d = rows[i][k], rows[i][k + 1], rows[i + 1][k + 1], rows[i + 1][k]
            o.face(a, c, b)
            o.face(a, d, c)
