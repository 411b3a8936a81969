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

    def test_patches_lie_between_the_ground_and_the_flight_strip_and_inside_the_chunk(self):
        for name, made in self.chunks():
            parts = renderer(child(made, "Terrain"))["parts"]
            strip = parts[-1]
            strip_top = strip["position"][1] + strip["size"][1] / 2
            for patch in parts[2:-1]:
                with self.subTest(chunk=name, patch=patch["position"]):
                    top = patch["position"][1] + patch["size"][1] / 2
                    self.assertGreaterEqual(top - self.GROUND_TOP, 0.1)
                    self.assertGreaterEqual(strip_top - top, 0.1)
                    reach = math.hypot(patch["size"][0], patch["size"][2]) / 2
                    self.assertLessEqual(abs(patch["position"][0]) + reach, make_chunks.LENGTH / 2 + 0.01)
                    self.assertLessEqual(abs(patch["position"][2]) + reach, make_chunks.WIDTH / 2 + 0.01)

    def test_clouds_are_cheap_untouchable_and_off_the_flight_line(self):
        for name, made in self.chunks():
            clouds = child(made, "Clouds")
            with self.subTest(chunk=name):
                self.assertEqual([c["type"] for c in clouds["components"]], ["MeshRenderer"])
                puffs = renderer(clouds)["parts"]
                self.assertLessEqual(len(puffs), 24)
                for puff in puffs:
                    self.assertEqual(puff["shape"], "sphere")
                    self.assertLessEqual(puff["segments"], 10)
                    # The chase camera rides on the flight line: a puff must not swallow it.
                    self.assertGreater(abs(puff["position"][2]) - puff["size"][0] / 2, 10)


if __name__ == "__main__":
    unittest.main()
