#!/usr/bin/env python3
"""Checks the geometry the run scene's and the chunks' generators work out for the look: the bow's
string stays on the loaded arrow's nock from rest to a full draw, and what is laid over the ground
or hung in the sky keeps out of the depth fights and the physics."""
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "scenes"))
sys.dont_write_bytecode = True

import make_chunks  # noqa: E402
import make_full_game  # noqa: E402


def rotate(euler, point):
    """A point turned by Euler degrees as the engine applies them: z first, then x, then y."""
    x, y, z = point
    ax, ay, az = (math.radians(a) for a in euler)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return x, y, z


def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)


def renderer(node):
    return next(c for c in node["components"] if c["type"] == "MeshRenderer")


class BowTest(unittest.TestCase):
    def setUp(self):
        self.bow = make_full_game.bow()
        self.model = child(self.bow, "Model")
        self.draw = renderer(self.model)["blendShapes"][0]

    def assertClose(self, a, b, places=2):
        for u, v in zip(a, b):
            self.assertAlmostEqual(u, v, places=places)

    def nock_in_bow(self, weight):
        """The string's middle (the model's origin) in the bow's frame at a draw weight 0..1."""
        pivot, scale, offset = self.draw["pivot"], self.draw["scale"], self.draw["offset"]
        drawn = [p + (0 - p) * s + o for p, s, o in zip(pivot, scale, offset)]
        local = [weight * d for d in drawn]
        turned = rotate(self.model["rotation"], local)
        return [m + t for m, t in zip(self.model["position"], turned)]

    def arrow_tail(self, weight):
        """Where the loaded arrow's nock is: its centre slides from MinPos to MaxPos, and it points
        the way its container is turned."""
        start, end = child(self.bow, "MinPos")["position"], child(self.bow, "MaxPos")["position"]
        centre = [a + (b - a) * weight for a, b in zip(start, end)]
        back = rotate(child(self.bow, "ArrowContainer")["rotation"], (-make_full_game.ARROW_HALF_LENGTH, 0, 0))
        return [c + b for c, b in zip(centre, back)]

    def test_the_string_holds_the_nock_through_the_draw(self):
        for weight in (0.0, 0.5, 1.0):
            with self.subTest(weight=weight):
                self.assertClose(self.nock_in_bow(weight), self.arrow_tail(weight))

    def test_the_draw_keeps_its_name_and_the_grip_stays_ahead_of_the_string(self):
        self.assertEqual(self.draw["name"], "Draw")
        # The limbs bend back (the string moves away from the grip), never through it.
        self.assertGreater(self.draw["pivot"][0], 0)
        self.assertGreater(self.draw["scale"][0], 1)


class ChunkLookTest(unittest.TestCase):
    GROUND_TOP = 20.0  # the terrain's top box ends 20 above the terrain's centre

    def chunks(self):
        for index, biome in enumerate(make_chunks.BIOMES):
            for variant in "AB":
                yield biome + variant, make_chunks.chunk(biome, variant, index * 2 + (variant == "B"))

    def terrain(self, made):
        """The flight strip, the patches, the grass top and the soil's walls, in drawing order."""
        parts = renderer(child(made, "Terrain"))["parts"]
        top = next(i for i, p in enumerate(parts) if p["shape"] == "box" and p["size"][2] == make_chunks.WIDTH)
        return parts[0], parts[1:top], parts[top], parts[top + 1:]

    def test_patches_lie_between_the_ground_and_the_flight_strip_and_inside_the_chunk(self):
        for name, made in self.chunks():
            strip, patches, ground, _ = self.terrain(made)
            self.assertAlmostEqual(ground["position"][1] + ground["size"][1] / 2, self.GROUND_TOP)
            strip_top = strip["position"][1] + strip["size"][1] / 2
            self.assertTrue(patches)
            for patch in patches:
                with self.subTest(chunk=name, patch=patch["position"]):
                    top = patch["position"][1] + patch["size"][1] / 2
                    self.assertGreaterEqual(top - self.GROUND_TOP, 0.1)
                    self.assertGreaterEqual(strip_top - top, 0.1)
                    reach = math.hypot(patch["size"][0], patch["size"][2]) / 2
                    self.assertLessEqual(abs(patch["position"][0]) + reach, make_chunks.LENGTH / 2 + 0.01)
                    self.assertLessEqual(abs(patch["position"][2]) + reach, make_chunks.WIDTH / 2 + 0.01)

    def test_the_ground_draws_from_the_top_layer_down_with_nothing_hidden_under_the_grass(self):
        # The chase camera looks down on the ground: a layer drawn before the ones over it is shaded
        # and then painted over, which costs the software rasteriser the whole chunk again.
        for name, made in self.chunks():
            strip, patches, ground, walls = self.terrain(made)
            tops = [p["position"][1] + p["size"][1] / 2 for p in [strip, *patches, ground]]
            with self.subTest(chunk=name):
                self.assertEqual(tops, sorted(tops, reverse=True))
                self.assertEqual([w["shape"] for w in walls], ["quad"] * 4)
                for wall in walls:
                    self.assertLessEqual(wall["position"][1] + wall["size"][1] / 2, ground["position"][1] - ground["size"][1] / 2 + 0.01)

    def test_the_soil_walls_face_out_of_the_chunk_and_close_its_sides(self):
        for name, made in self.chunks():
            walls = self.terrain(made)[3]
            with self.subTest(chunk=name):
                # A quad faces -z before it is turned, and is seen only from the side it faces.
                for wall in walls:
                    normal = rotate(wall.get("rotation", [0, 0, 0]), (0, 0, -1))
                    x, _, z = wall["position"]
                    self.assertGreater(normal[0] * x + normal[2] * z, 0)
                    along = abs(x) if abs(normal[0]) > 0.5 else abs(z)
                    half = make_chunks.LENGTH / 2 if abs(normal[0]) > 0.5 else make_chunks.WIDTH / 2
                    self.assertAlmostEqual(along, half)
                    span = make_chunks.WIDTH if abs(normal[0]) > 0.5 else make_chunks.LENGTH
                    self.assertEqual(wall["size"][0], span)

    def test_clouds_are_cheap_untouchable_and_off_the_flight_line(self):
        for name, made in self.chunks():
            clouds = child(made, "Clouds")["children"]
            with self.subTest(chunk=name):
                self.assertLessEqual(len(clouds), 6)
                for cloud in clouds:
                    # A renderer of its own, so each cloud takes its own detail and is culled alone.
                    self.assertEqual([c["type"] for c in cloud["components"]], ["MeshRenderer"])
                    puffs = renderer(cloud)["parts"]
                    self.assertLessEqual(len(puffs), 4)
                    for puff in puffs:
                        self.assertEqual(puff["shape"], "sphere")
                        self.assertLessEqual(puff["segments"], 10)
                        # The chase camera rides on the flight line: a puff must not swallow it.
                        self.assertGreater(abs(puff["position"][2]) - puff["size"][0] / 2, 10)

    def test_decorations_are_split_so_far_ones_take_less_detail(self):
        for name, made in self.chunks():
            groups = [c for c in made["children"] if c["name"] == "Decorations"]
            with self.subTest(chunk=name):
                self.assertGreater(len(groups), 1)
                for group in groups:
                    zs = [p["position"][2] for p in renderer(group)["parts"]]
                    # One side of the flight line each, so no group's bounds reach over it.
                    self.assertTrue(all(z > 0 for z in zs) or all(z < 0 for z in zs))


if __name__ == "__main__":
    unittest.main()
