#!/usr/bin/env python3
"""Synthesises every sound of the game and writes them as 16-bit mono WAV files.

    tools/sounds/generate_sounds.py [assets folder]

Each clip is built from oscillators, noise and envelopes by a small recipe below, seeded from its
own name, so running the script again writes the same bytes and the committed files only change
when a recipe does. Besides the clips it writes Clips.json beside them: every name with its kind
and length, which the asset test reads to check that each one exists and loads.

Only the standard library is used, so the script runs wherever Python 3 does.
"""

import json
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
# The mix. Each clip is brought to its group's loudness (RMS over the whole clip, in dBFS) unless
# that would take its peak over the group's ceiling. The player's own actions (the draw, the
# release, a hit, the landing) are the loudest sounds of a session: they answer a finger, and a
# launch heard under a menu click feels weak. Everything else the world does sits below them,
# jingles and menus lower still (a jingle over a launch reads as the game shouting), and music and
# tracks under the effects they accompany. The actions' ceiling sits just under full scale: their
# peaks, not a loudness target, are what limits them (the release's crack is mostly peak).
MIX = {
    "action": (-12.0, 0.95),
    "world": (-19.0, 0.8),
    "jingle": (-21.0, 0.7),
    "menu": (-22.0, 0.6),
    "track": (-19.0, 0.6),
    "music": (-21.0, 0.5),
}
# The player's own actions. The bounce families are the hits on the things the arrow bounces off.
ACTIONS = {"BowStretching", "arrow_Launch", "QV_monsterBounce", "ArrowHitOnCharacter", "arrow_HitDirt"}
ACTION_FAMILIES = ("slime_bounce_", "shroom_bounce_", "chest_bounce_")
# Jingles: the short tunes of the screens around a run (the opening, records, rewards, offers).
JINGLES = {
    "ZK_intro", "New_Best", "New_Record", "WinConfetti", "WinVoices", "Love_scene", "Sex",
    "Bouncer_Screen", "QV_ReviveScreen", "QV_SpecialOffer", "QV_Skipit_v2", "QV_GiftChest",
    "QV_CoinReward", "screen_MakeKid",
}
# Menus: what a button or a screen of the interface says when touched.
MENUS = {
    "ButtonClick", "BuildClick", "close", "button_Bounce", "button_Power", "QV_CoinButton",
    "QV_CoinButton_x3", "QV_CoinCounter", "kid_CardAppear", "kid_TutorTink", "cloud_transition",
}
# Clips whose end runs straight into their start: the music and the tracks their callers loop.
SEAMLESS = {"ZK_ambientBG", "arrow_flight_Normal", "arrow_TowardsTarget", "portal_trail"}
EDGE = 0.004  # seconds of fade at each end of a one-shot, so it never starts or stops on a click

# ---------------------------------------------------------------------------------------------
# Building blocks. A sound is a list of floats in [-1, 1] at RATE samples per second.
# ---------------------------------------------------------------------------------------------


def count(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * count(seconds)


def mix(*layers):
    """Sums layers of any lengths; the result is as long as the longest."""
    out = [0.0] * max(len(layer) for layer in layers)
    for layer in layers:
        for i, value in enumerate(layer):
            out[i] += value
    return out


def at(offset_seconds, layer):
    """The layer delayed by an offset."""
    return [0.0] * count(offset_seconds) + layer if offset_seconds > 0 else layer


def gain(layer, amount):
    return [value * amount for value in layer]


def concat(*layers):
    out = []
    for layer in layers:
        out.extend(layer)
    return out


def decay(seconds, half_life, attack=0.003):
    """An envelope that rises over `attack` and then halves every `half_life` seconds."""
    n = count(seconds)
    rise = max(1, count(attack))
    k = math.log(2) / max(half_life, 1e-4)
    return [min(1.0, i / rise) * math.exp(-k * max(0, i - rise) / RATE) for i in range(n)]


def adsr(seconds, attack, decay_s, sustain, release):
    n = count(seconds)
    out = []
    release_start = seconds - release
    for i in range(n):
        t = i / RATE
        if t < attack:
            level = t / attack
        elif t < attack + decay_s:
            level = 1 - (1 - sustain) * (t - attack) / decay_s
        else:
            level = sustain
        if t > release_start:
            level *= max(0.0, (seconds - t) / release)
        out.append(level)
    return out


def shape(layer, envelope):
    return [a * b for a, b in zip(layer, envelope)]


def tone(seconds, freq, wave_shape="sine", freq_end=None, curve=1.0, vibrato=0.0, vibrato_rate=5.0):
    """An oscillator whose pitch glides from freq to freq_end; curve > 1 keeps it near the start longer."""
    n = count(seconds)
    end = freq if freq_end is None else freq_end
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        f = freq + (end - freq) * (t ** curve)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * vibrato_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if wave_shape == "sine":
            value = math.sin(2 * math.pi * p)
        elif wave_shape == "square":
            value = 1.0 if p < 0.5 else -1.0
        elif wave_shape == "saw":
            value = 2 * p - 1
        else:  # triangle
            value = 4 * abs(p - 0.5) - 1
        out.append(value)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(count(seconds))]


def lowpass(layer, cutoff, cutoff_end=None):
    """A one-pole low-pass whose cutoff may glide, for whooshes and muffled thuds."""
    out = []
    y = 0.0
    n = len(layer)
    end = cutoff if cutoff_end is None else cutoff_end
    for i, x in enumerate(layer):
        c = cutoff + (end - cutoff) * i / max(1, n - 1)
        a = 1 - math.exp(-2 * math.pi * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(layer, cutoff):
    low = lowpass(layer, cutoff)
    return [x - y for x, y in zip(layer, low)]


def bandpass(layer, low, high, low_end=None, high_end=None):
    """Keeps the band between low and high. Only the upper edge glides (to high_end); the lower one
    sits between low and low_end, which is all a whoosh needs."""
    return lowpass(highpass(layer, low if low_end is None else (low + low_end) / 2), high, high_end)


def pluck(seconds, freq, rng, damping=0.996, brightness=0.5):
    """A plucked string (Karplus-Strong): a burst of noise circulating in a delay line."""
    period = max(2, int(RATE / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # A burst with any offset would ring on as a constant offset: remove its mean.
    mean = sum(line) / period
    line = [value - mean for value in line]
    out = []
    previous = 0.0
    for i in range(count(seconds)):
        current = line[i % period]
        filtered = damping * (brightness * current + (1 - brightness) * previous)
        previous = current
        line[i % period] = filtered
        out.append(current)
    return out


def bell(seconds, freq, ratio=3.5, index=2.0, half_life=0.12):
    """An FM bell: a modulator at freq × ratio whose depth dies away with the note."""
    n = count(seconds)
    k = math.log(2) / half_life
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-k * t)
        mod = index * env * math.sin(2 * math.pi * freq * ratio * t)
        out.append(env * math.sin(2 * math.pi * freq * t + mod))
    return out


def ding(freq, seconds=0.35, half_life=0.09):
    """A coin: two bright bell partials a fifth apart."""
    return mix(bell(seconds, freq, 3.0, 1.6, half_life), gain(bell(seconds, freq * 1.5, 2.0, 1.0, half_life * 0.7), 0.5))


def boing(seconds, freq, depth=0.35, rate=14.0, drop=0.6):
    """A spring: a tone that wobbles around a falling pitch."""
    n = count(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        wobble = 1 + depth * math.exp(-t * 6) * math.sin(2 * math.pi * rate * t)
        f = freq * (1 - drop * t / seconds) * wobble
        phase += f / RATE
        out.append(math.sin(2 * math.pi * phase))
    return shape(out, decay(seconds, seconds * 0.35, 0.005))


def whoosh(seconds, rng, low, high, low_end, high_end, swell=0.5):
    """Air rushing past: band-limited noise under a swelling envelope."""
    body = bandpass(noise(seconds, rng), low, high, low_end, high_end)
    n = len(body)
    peak = max(1, int(n * swell))
    env = [(i / peak) if i < peak else max(0.0, (n - i) / max(1, n - peak)) for i in range(n)]
    return shape(body, env)


def thud(seconds, freq, rng, noise_amount=0.4):
    """Something heavy landing: a falling low sine with a puff of muffled noise."""
    body = shape(tone(seconds, freq, "sine", freq * 0.5), decay(seconds, seconds * 0.18, 0.002))
    puff = shape(lowpass(noise(seconds, rng), 900), decay(seconds, seconds * 0.08, 0.001))
    return mix(body, gain(puff, noise_amount))


def pop(seconds, freq, rng):
    """A bubble popping: a very fast upward chirp with a click."""
    chirp = shape(tone(seconds, freq, "sine", freq * 2.2, 0.5), decay(seconds, seconds * 0.18, 0.001))
    click = shape(highpass(noise(0.01, rng), 2000), decay(0.01, 0.002, 0.0005))
    return mix(chirp, gain(click, 0.3))


def explosion(seconds, rng, cutoff=600, crack=0.5):
    body = shape(lowpass(noise(seconds, rng), cutoff, cutoff * 0.3), decay(seconds, seconds * 0.22, 0.002))
    low = shape(tone(seconds, 70, "sine", 35), decay(seconds, seconds * 0.25, 0.002))
    snap = shape(highpass(noise(0.05, rng), 1500), decay(0.05, 0.01, 0.0005))
    return mix(body, gain(low, 0.8), gain(snap, crack))


def vowel(seconds, pitch, formants, rng, pitch_end=None, vibrato=0.02, breath=0.05):
    """A voice-like sound: a buzzy source shaped by formant bands (a, o, e …)."""
    source = tone(seconds, pitch, "saw", pitch_end, 1.0, vibrato, 5.5)
    source = mix(source, gain(noise(seconds, rng), breath))
    layers = [gain(bandpass(source, f * 0.8, f * 1.2), 1.0 / (k + 1)) for k, f in enumerate(formants)]
    return mix(*layers)


VOWEL_A = (800, 1200, 2500)
VOWEL_O = (500, 900, 2400)
VOWEL_E = (400, 2000, 2600)
VOWEL_U = (350, 700, 2300)


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def arpeggio(freqs, step, length, voice):
    return mix(*[at(i * step, voice(length, f)) for i, f in enumerate(freqs)])


def circular(layer, seconds):
    """Folds whatever rings past the loop's end back onto its start, so the loop joins seamlessly."""
    n = count(seconds)
    out = [0.0] * n
    for i, value in enumerate(layer):
        out[i % n] += value
    return out


def crossfaded(layer, seconds, overlap):
    """A loop of steady sound: the part past the loop's end is blended into its start, so the last
    sample runs into the first as it ran into its own successor."""
    n = count(seconds)
    m = count(overlap)
    out = list(layer[:n])
    for i in range(m):
        w = i / m
        out[i] = layer[i] * w + layer[n + i] * (1 - w)
    return out


def mix_group(name, kind):
    """The group of MIX a clip is levelled by."""
    if kind != "effect":
        return kind
    if name in ACTIONS or name.startswith(ACTION_FAMILIES):
        return "action"
    if name in JINGLES:
        return "jingle"
    if name in MENUS:
        return "menu"
    return "world"


def finish(layer, level, loop):
    """Brings the clip to a loudness (dBFS RMS) under a peak ceiling and, unless the clip loops,
    softens both ends."""
    loudness_db, ceiling = level
    peak = max((abs(v) for v in layer), default=0.0)
    rms = math.sqrt(sum(v * v for v in layer) / len(layer)) if layer else 0.0
    scale = min(10 ** (loudness_db / 20) / rms, ceiling / peak) if peak > 0 else 0.0
    out = [v * scale for v in layer]
    if not loop:
        edge = min(count(EDGE), len(out) // 4)
        for i in range(edge):
            out[i] *= i / edge
            out[-1 - i] *= i / edge
    return out


# ---------------------------------------------------------------------------------------------
# Recipes. Each takes a random source seeded from the clip's name.
# ---------------------------------------------------------------------------------------------


def button_click(rng):
    blip = shape(tone(0.05, 1400, "sine", 900), decay(0.05, 0.012, 0.001))
    tick = shape(highpass(noise(0.012, rng), 3000), decay(0.012, 0.003, 0.0005))
    return mix(blip, gain(tick, 0.4))


def build_click(rng):
    knock = shape(tone(0.08, 620, "triangle", 380), decay(0.08, 0.018, 0.001))
    wood = shape(bandpass(noise(0.05, rng), 700, 2500), decay(0.05, 0.01, 0.0005))
    return mix(knock, gain(wood, 0.5))


def close_sound(rng):
    first = shape(tone(0.07, 880, "triangle"), decay(0.07, 0.03))
    second = shape(tone(0.1, 620, "triangle"), decay(0.1, 0.04))
    return concat(first, second)


def bouncer_screen(rng):
    rise = whoosh(0.35, rng, 300, 1500, 900, 5000, 0.8)
    chime = arpeggio([note(3), note(7), note(10)], 0.06, 0.4, lambda s, f: bell(s, f, 2.0, 1.2, 0.12))
    return mix(gain(rise, 0.6), at(0.2, chime))


def coin_button(rng):
    return concat(ding(note(19), 0.12, 0.05), ding(note(26), 0.3, 0.1))


def coin_button_x3(rng):
    return mix(*[at(i * 0.11, ding(note(19 + 4 * i), 0.35, 0.08)) for i in range(3)])


def coin_counter(rng):
    ticks = [at(i * 0.055, ding(note(24 + (i % 3)), 0.12, 0.03)) for i in range(12)]
    return mix(*ticks)


def coin_reward(rng):
    return mix(
        arpeggio([note(12), note(16), note(19), note(24)], 0.09, 0.6, lambda s, f: bell(s, f, 3.0, 1.5, 0.15)),
        at(0.27, gain(ding(note(31), 0.5, 0.14), 0.8)),
    )


def gift_chest(rng):
    lid = thud(0.25, 160, rng, 0.6)
    sparkle = mix(*[at(0.1 + i * 0.05, gain(bell(0.25, rng.uniform(2000, 3500), 2.0, 0.8, 0.05), 0.4)) for i in range(8)])
    return mix(lid, sparkle)


def revive_screen(rng):
    beat = thud(0.18, 90, rng, 0.2)
    rise = shape(tone(0.6, note(-5), "triangle", note(7), 0.7), adsr(0.6, 0.2, 0.1, 0.8, 0.2))
    return mix(beat, at(0.22, beat), at(0.2, gain(rise, 0.5)))


def skipit(rng):
    sweep = whoosh(0.35, rng, 500, 2500, 2000, 8000, 0.6)
    sparkle = mix(*[at(0.15 + i * 0.04, gain(bell(0.2, 2500 + 300 * i, 2.0, 0.7, 0.04), 0.35)) for i in range(6)])
    return mix(sweep, sparkle)


def brass(seconds, freq):
    body = lowpass(tone(seconds, freq, "saw", None, 1.0, 0.006, 6), 1800)
    return shape(body, adsr(seconds, 0.02, 0.08, 0.7, 0.08))


def special_offer(rng):
    return concat(brass(0.14, note(3)), brass(0.14, note(7)), brass(0.45, note(15)))


def combo_message(rng):
    return concat(shape(tone(0.1, note(10), "square"), decay(0.1, 0.05)), shape(tone(0.28, note(15), "square"), decay(0.28, 0.1)))


def generator_down(rng):
    return shape(tone(0.3, 500, "triangle", 180, 0.7), decay(0.3, 0.09, 0.004))


def generator_insert(rng):
    clunk = thud(0.12, 220, rng, 0.7)
    chime = arpeggio([note(7), note(14)], 0.08, 0.3, lambda s, f: bell(s, f, 2.0, 1.0, 0.08))
    return mix(clunk, at(0.08, chime))


def kid_pickup(rng):
    return shape(tone(0.18, 500, "sine", 1100, 0.6), decay(0.18, 0.05, 0.002))


def monster_bounce(rng):
    return mix(boing(0.45, 180, 0.4, 12, 0.5), gain(thud(0.15, 120, rng, 0.5), 0.6))


def arrow_hit_character(rng):
    squish = shape(bandpass(noise(0.2, rng), 300, 1200, 200, 600), decay(0.2, 0.05, 0.002))
    return mix(thud(0.3, 110, rng, 0.3), gain(squish, 0.7))


def bow_stretching(rng):
    creak = vowel(0.6, 55, (300, 900, 1800), rng, 75, 0.08, 0.3)
    strain = shape(tone(0.6, 180, "triangle", 320), adsr(0.6, 0.3, 0.1, 0.7, 0.15))
    return shape(mix(gain(creak, 0.6), gain(strain, 0.25)), adsr(0.6, 0.05, 0.1, 0.9, 0.1))


def arrow_launch(rng):
    twang = shape(pluck(0.5, 110, rng, 0.995, 0.6), decay(0.5, 0.12, 0.001))
    air = whoosh(0.4, rng, 400, 2000, 1500, 6000, 0.25)
    return mix(twang, gain(air, 0.5))


def flight_boost(rng):
    air = whoosh(0.9, rng, 300, 1500, 1500, 7000, 0.7)
    roar = shape(tone(0.9, 80, "saw", 220), adsr(0.9, 0.3, 0.2, 0.8, 0.3))
    return mix(air, gain(lowpass(roar, 800), 0.4))


def arrow_hit_dirt(rng):
    dirt = shape(lowpass(noise(0.3, rng), 1500, 400), decay(0.3, 0.05, 0.001))
    return mix(thud(0.25, 140, rng, 0.2), dirt)


def screen_hit_dirt(rng):
    rumble = shape(lowpass(noise(0.5, rng), 300), decay(0.5, 0.15, 0.003))
    return mix(thud(0.5, 70, rng, 0.5), gain(rumble, 0.8))


def screen_make_kid(rng):
    steps = [note(n) for n in (12, 16, 19, 24, 28, 31)]
    run = arpeggio(steps, 0.08, 0.5, lambda s, f: bell(s, f, 2.0, 1.3, 0.12))
    pad = shape(mix(tone(0.9, note(0), "triangle"), tone(0.9, note(4), "triangle"), tone(0.9, note(7), "triangle")), adsr(0.9, 0.2, 0.2, 0.6, 0.3))
    return mix(run, gain(pad, 0.25))


def button_bounce(rng):
    return boing(0.3, 330, 0.3, 16, 0.3)


def button_power(rng):
    sweep = shape(lowpass(tone(0.4, 150, "square", 900, 0.8), 2500), adsr(0.4, 0.01, 0.1, 0.7, 0.1))
    return mix(sweep, at(0.3, gain(bell(0.25, note(19), 2.0, 1.0, 0.06), 0.6)))


def chest_jumping(rng):
    return mix(thud(0.2, 200, rng, 0.6), gain(at(0.02, thud(0.12, 260, rng, 0.4)), 0.5))


def chest_moneyfall(rng):
    coins = [at(rng.uniform(0, 0.75), gain(ding(rng.uniform(1500, 2600), 0.25, 0.05), rng.uniform(0.3, 0.7))) for _ in range(16)]
    return mix(*coins)


def chest_bounce(pitch):
    def recipe(rng):
        return mix(thud(0.22, pitch, rng, 0.7), at(0.03, gain(thud(0.15, pitch * 1.4, rng, 0.3), 0.4)))

    return recipe


def cloud_transition(rng):
    return whoosh(1.2, rng, 150, 600, 400, 2500, 0.5)


def kid_card_appear(rng):
    shimmer = mix(*[at(i * 0.05, gain(bell(0.4, note(24 + 2 * i), 2.0, 0.9, 0.1), 0.5)) for i in range(8)])
    return mix(shimmer, gain(whoosh(0.5, rng, 800, 3000, 2000, 6000, 0.4), 0.4))


def kid_tutor_tink(rng):
    return bell(0.25, note(31), 2.0, 0.8, 0.05)


def portal_pass(rng):
    down = shape(tone(0.3, 1500, "sine", 300, 0.6), decay(0.3, 0.15, 0.003))
    up = shape(tone(0.3, 300, "sine", 1800, 1.2), decay(0.3, 0.1, 0.003))
    return mix(concat(down, up), gain(whoosh(0.6, rng, 500, 2000, 1000, 5000, 0.5), 0.4))


def take_coin(rng):
    return ding(note(24), 0.25, 0.06)


def take_item(rng):
    return mix(pop(0.08, 400, rng), at(0.04, gain(bell(0.2, note(19), 2.0, 0.8, 0.05), 0.6)))


def train_horn(rng):
    chord = mix(tone(1.0, 311, "saw", None, 1, 0.004, 5), tone(1.0, 370, "saw", None, 1, 0.004, 5.5))
    return shape(lowpass(chord, 1400), adsr(1.0, 0.05, 0.1, 0.85, 0.2))


def fanfare(notes, step, hold):
    def recipe(rng):
        parts = [at(i * step, brass(step * 1.1 if i < len(notes) - 1 else hold, note(n))) for i, n in enumerate(notes)]
        sparkle = at(step * (len(notes) - 1), gain(bell(hold, note(notes[-1] + 24), 2.0, 1.0, 0.15), 0.3))
        return mix(*parts, sparkle)

    return recipe


def win_confetti(rng):
    pops = [at(rng.uniform(0, 0.4), pop(0.1, rng.uniform(300, 900), rng)) for _ in range(8)]
    sparkle = [at(rng.uniform(0.1, 0.6), gain(bell(0.2, rng.uniform(2500, 4000), 2.0, 0.8, 0.04), 0.3)) for _ in range(10)]
    return mix(*pops, *sparkle)


def win_voices(rng):
    # A small crowd cheering "yay": several voices, each a little off in pitch and timing.
    voices = [at(rng.uniform(0, 0.08), vowel(0.9, rng.uniform(180, 320), VOWEL_A, rng, rng.uniform(250, 420), 0.03, 0.1)) for _ in range(5)]
    return shape(mix(*voices), adsr(1.0, 0.08, 0.2, 0.7, 0.3))


def pop_sound(freq):
    def recipe(rng):
        return pop(0.12, freq, rng)

    return recipe


def sex(rng):
    # A playful kiss: a short suck of noise and a warbling rising bloop.
    smack = shape(bandpass(noise(0.06, rng), 800, 3000), decay(0.06, 0.01, 0.001))
    bloop = shape(tone(0.5, 300, "sine", 900, 0.8, 0.05, 9), decay(0.5, 0.15, 0.01))
    return mix(smack, at(0.05, bloop))


def love_scene(rng):
    chord = [note(n) for n in (-9, -5, -2, 3)]
    pad = shape(mix(*[tone(1.5, f, "triangle", None, 1, 0.004, 4 + k) for k, f in enumerate(chord)]), adsr(1.5, 0.3, 0.3, 0.7, 0.5))
    bells = arpeggio([note(n) for n in (15, 19, 22, 27)], 0.2, 0.8, lambda s, f: bell(s, f, 2.0, 1.0, 0.2))
    return mix(gain(pad, 0.5), bells)


def intro(rng):
    melody = [(0, 0.25), (4, 0.25), (7, 0.25), (12, 0.5), (11, 0.25), (12, 0.5)]
    t = 0.0
    parts = []
    for n, length in melody:
        parts.append(at(t, shape(tone(length, note(n + 3), "square"), adsr(length, 0.01, 0.05, 0.6, 0.05))))
        parts.append(at(t, gain(pluck(length, note(n - 9), rng, 0.99), 0.5)))
        t += length
    out = mix(*parts)
    return mix(lowpass(out, 3000), at(t - 0.5, gain(bell(0.5, note(27), 2.0, 1.0, 0.2), 0.4)))


def balloon_explode(freq):
    def recipe(rng):
        burst = shape(highpass(noise(0.3, rng), 800), decay(0.3, 0.04, 0.0005))
        return mix(burst, gain(pop(0.1, freq, rng), 0.8))

    return recipe


def bomb_explosion(cutoff):
    def recipe(rng):
        return explosion(0.8, rng, cutoff)

    return recipe


def slime_bounce(freq):
    def recipe(rng):
        squelch = shape(lowpass(noise(0.3, rng), 700, 200), decay(0.3, 0.06, 0.003))
        return mix(boing(0.35, freq, 0.5, 9, 0.7), gain(squelch, 0.6))

    return recipe


def shroom_bounce(freq):
    def recipe(rng):
        return mix(boing(0.4, freq, 0.3, 18, 0.2), at(0.0, gain(thud(0.1, freq * 0.5, rng, 0.2), 0.4)))

    return recipe


def satellite_explosion(ring):
    def recipe(rng):
        crash = explosion(0.6, rng, 2000, 0.8)
        metal = shape(mix(tone(0.6, ring, "square"), tone(0.6, ring * 1.37, "square")), decay(0.6, 0.1, 0.001))
        return mix(crash, gain(lowpass(metal, 4000), 0.25))

    return recipe


def sideways_whoosh(low, high):
    def recipe(rng):
        return whoosh(0.35, rng, low, high, low * 2, high * 2, 0.45)

    return recipe


def baby_monster(pitch):
    def recipe(rng):
        coo = vowel(0.5, pitch, VOWEL_U, rng, pitch * 1.4, 0.04, 0.02)
        return shape(coo, adsr(0.5, 0.05, 0.1, 0.8, 0.2))

    return recipe


# Notes 1 to 13 of the combo run climb a major pentatonic scale, so any run of them sounds tuneful.
PENTATONIC = [0, 2, 4, 7, 9]


def combo_note(k):
    def recipe(rng):
        step = k - 1
        semis = 12 * (step // 5) + PENTATONIC[step % 5]
        return mix(bell(0.3, note(semis + 3), 2.0, 1.0, 0.08), gain(pluck(0.3, note(semis - 9), rng, 0.99, 0.7), 0.5))

    return recipe


def combo_shout(rng):
    hey = vowel(0.45, 200, VOWEL_E, rng, 260, 0.02, 0.1)
    return shape(hey, adsr(0.45, 0.02, 0.1, 0.7, 0.15))


def combo_static(rng):
    zaps = [at(i * 0.07, shape(highpass(tone(0.06, rng.uniform(900, 2200), "square"), 500), decay(0.06, 0.02, 0.001))) for i in range(6)]
    crackle = shape(highpass(noise(0.5, rng), 3000), decay(0.5, 0.2, 0.005))
    return mix(*zaps, gain(crackle, 0.4))


def combo_fire(rng):
    roar = shape(lowpass(noise(0.8, rng), 400, 2500), adsr(0.8, 0.1, 0.2, 0.7, 0.3))
    rise = shape(tone(0.8, 120, "saw", 400), adsr(0.8, 0.1, 0.2, 0.6, 0.3))
    return mix(roar, gain(lowpass(rise, 1200), 0.5))


def combo_gold(rng):
    return mix(*[at(i * 0.07, bell(0.6, note(n), 3.0, 1.5, 0.18)) for i, n in enumerate((15, 19, 22, 27, 31))])


def combo_diamond(rng):
    crystal = [at(i * 0.05, gain(bell(0.7, note(n), 4.1, 1.2, 0.25), 0.7)) for i, n in enumerate((27, 31, 34, 39, 43, 46))]
    shimmer = shape(highpass(noise(1.0, rng), 5000), adsr(1.0, 0.2, 0.2, 0.5, 0.5))
    return mix(*crystal, gain(shimmer, 0.15))


def monster_voice(pitch, formants, growl):
    def recipe(rng):
        voice = vowel(0.7, pitch, formants, rng, pitch * 0.8, 0.06, growl)
        return shape(voice, adsr(0.7, 0.05, 0.15, 0.8, 0.25))

    return recipe


# Tracks: long sounds that a caller starts and stops.


def towards_target(rng):
    # Looped by the boss, so the whole sound is steady and folds onto itself.
    length = 2.0
    air = bandpass(noise(length + 0.2, rng), 400, 3000)
    hum = tone(length + 0.2, 110, "saw", None, 1, 0.01, 1.0 / length)
    return crossfaded(mix(air, gain(lowpass(hum, 600), 0.5)), length, 0.2)


def flight_fast(rng):
    air = whoosh(2.5, rng, 600, 3000, 1500, 8000, 0.15)
    return mix(air, gain(shape(tone(2.5, 300, "saw", 700), adsr(2.5, 0.2, 0.3, 0.6, 0.5)), 0.15))


def flight_space(rng):
    length = 3.0
    drone = mix(tone(length, 55, "sine"), gain(tone(length, 82.5, "sine", None, 1, 0.01, 0.3), 0.6))
    shimmer = mix(*[at(rng.uniform(0, length - 0.5), gain(bell(0.5, rng.uniform(1500, 3000), 2.0, 0.6, 0.15), 0.2)) for _ in range(10)])
    return shape(mix(drone, shimmer), adsr(length, 0.5, 0.5, 0.8, 0.8))


def portal_trail(rng):
    length = 2.0
    hum = mix(tone(length + 0.3, 220, "triangle", None, 1, 0.02, 2), gain(tone(length + 0.3, 331, "sine"), 0.5))
    sparkle = mix(*[at(i * length / 8, gain(bell(0.3, 1800 + 220 * (i % 4), 2.0, 0.7, 0.06), 0.3)) for i in range(8)])
    # The sparkles ring past the end and fold back; the hum is blended across the seam.
    return mix(crossfaded(gain(hum, 0.5), length, 0.3), circular(sparkle, length))


# Music: loops whose tails fold onto their start.


def ambient_music(rng):
    bpm = 120
    beat = 60 / bpm
    bars = 4
    length = bars * 4 * beat
    chords = [(-9, -5, -2), (-12, -9, -5), (-16, -12, -9), (-14, -10, -7)]  # C, Am, F, G around middle C
    parts = []
    for bar, chord in enumerate(chords):
        start = bar * 4 * beat
        pad = mix(*[tone(4 * beat + 0.3, note(n), "triangle") for n in chord])
        parts.append(at(start, gain(shape(pad, adsr(4 * beat + 0.3, 0.4, 0.3, 0.7, 0.5)), 0.35)))
        for step in range(8):
            n = chord[step % 3] + (12 if step >= 4 else 0) + 12
            parts.append(at(start + step * beat / 2, gain(pluck(0.6, note(n), rng, 0.993, 0.5), 0.3)))
        parts.append(at(start, gain(pluck(1.2, note(chord[0] - 12), rng, 0.998, 0.3), 0.5)))
    return circular(mix(*parts), length)


def flight_music(rng):
    bpm = 150
    beat = 60 / bpm
    bars = 4
    length = bars * 4 * beat
    roots = [-21, -21, -16, -14]  # C C F G in the bass
    riff = [0, 7, 12, 7, 3, 7, 10, 7]
    parts = []
    for bar, root in enumerate(roots):
        start = bar * 4 * beat
        for step in range(8):
            t = start + step * beat / 2
            parts.append(at(t, gain(shape(lowpass(tone(beat / 2, note(root), "saw"), 900), decay(beat / 2, 0.08, 0.003)), 0.45)))
            parts.append(at(t, gain(shape(tone(beat / 2, note(root + 24 + riff[step]), "square"), decay(beat / 2, 0.06, 0.003)), 0.12)))
            hat = shape(highpass(noise(0.04, rng), 6000), decay(0.04, 0.008, 0.0005))
            parts.append(at(t, gain(hat, 0.25 if step % 2 else 0.15)))
        for kick in range(4):
            parts.append(at(start + kick * beat, gain(thud(0.2, 90, rng, 0.1), 0.6)))
    return circular(mix(*parts), length)


# ---------------------------------------------------------------------------------------------
# The clip list: every name the game plays, with its kind and recipe.
# "effect" plays once; "track" is started and stopped by its caller; "music" loops as music.
# ---------------------------------------------------------------------------------------------


def clips():
    table = [
        ("ArrowHitOnCharacter", "effect", arrow_hit_character),
        ("Bouncer_Screen", "effect", bouncer_screen),
        ("BowStretching", "effect", bow_stretching),
        ("BuildClick", "effect", build_click),
        ("ButtonClick", "effect", button_click),
        ("QV_CoinButton", "effect", coin_button),
        ("QV_CoinButton_x3", "effect", coin_button_x3),
        ("QV_CoinCounter", "effect", coin_counter),
        ("QV_CoinReward", "effect", coin_reward),
        ("QV_GiftChest", "effect", gift_chest),
        ("QV_ReviveScreen", "effect", revive_screen),
        ("QV_Skipit_v2", "effect", skipit),
        ("QV_SpecialOffer", "effect", special_offer),
        ("QV_comboMessage", "effect", combo_message),
        ("QV_kid_GeneratorDown", "effect", generator_down),
        ("QV_kid_GeneratorInsert", "effect", generator_insert),
        ("QV_kid_PickUp", "effect", kid_pickup),
        ("QV_monsterBounce", "effect", monster_bounce),
        ("Love_scene", "effect", love_scene),
        ("ZK_ambientBG", "music", ambient_music),
        ("ZK_intro", "effect", intro),
        ("New_Best", "effect", fanfare([3, 7, 10, 15], 0.12, 0.6)),
        ("New_Record", "effect", fanfare([-2, 3, 7, 10, 15, 19], 0.11, 0.8)),
        ("Sex", "effect", sex),
        ("WinConfetti", "effect", win_confetti),
        ("WinVoices", "effect", win_voices),
        ("arrow_HitDirt", "effect", arrow_hit_dirt),
        ("arrow_Launch", "effect", arrow_launch),
        ("arrow_TowardsTarget", "track", towards_target),
        ("arrow_flight_Boost", "effect", flight_boost),
        ("arrow_flight_Fast", "track", flight_fast),
        ("arrow_flight_Normal", "music", flight_music),
        ("arrow_flight_Space", "track", flight_space),
        ("button_Bounce", "effect", button_bounce),
        ("button_Power", "effect", button_power),
        ("chest_jumping", "effect", chest_jumping),
        ("chest_moneyfall", "effect", chest_moneyfall),
        ("close", "effect", close_sound),
        ("cloud_transition", "effect", cloud_transition),
        ("kid_CardAppear", "effect", kid_card_appear),
        ("kid_TutorTink", "effect", kid_tutor_tink),
        ("portal_pass", "effect", portal_pass),
        ("portal_trail", "track", portal_trail),
        ("screen_HitDirt", "effect", screen_hit_dirt),
        ("screen_MakeKid", "effect", screen_make_kid),
        ("take_coin", "effect", take_coin),
        ("take_item", "effect", take_item),
        ("train_horn", "effect", train_horn),
        # Combo milestones and the rising notes of a bounce run.
        ("combo_1_shout", "effect", combo_shout),
        ("combo_2_static", "effect", combo_static),
        ("combo_3_fire", "effect", combo_fire),
        ("combo_4_gold", "effect", combo_gold),
        ("combo_5_diamond", "effect", combo_diamond),
    ]
    table += [("WB_ComboProg_%d" % k, "effect", combo_note(k)) for k in range(1, 14)]
    # Families the callers pick from at random, numbered from 1.
    families = [
        ("Pop_", pop_sound, (500, 650, 800)),
        ("balloon_explode_", balloon_explode, (350, 450, 550)),
        ("bomb_explosion_", bomb_explosion, (500, 700, 900)),
        ("slime_bounce_", slime_bounce, (160, 200, 240)),
        ("shroom_bounce_", shroom_bounce, (280, 340, 400)),
        ("chest_bounce_", chest_bounce, (180, 220, 260)),
        ("satellite_explosion_", satellite_explosion, (620, 780, 940)),
        ("sideways_whoosh_", lambda low: sideways_whoosh(low, low * 4), (500, 700, 900)),
        ("baby_Monster_", baby_monster, (330, 400, 470)),
    ]
    for prefix, maker, values in families:
        table += [("%s%d" % (prefix, i + 1), "effect", maker(v)) for i, v in enumerate(values)]
    # Monster voices, one per monster kind of this game; the monster data names them.
    voices = [
        ("Barlog", 70, VOWEL_O, 0.4),
        ("Cthulhu", 60, VOWEL_U, 0.5),
        ("Dragon", 90, VOWEL_A, 0.6),
        ("Elephant", 240, VOWEL_A, 0.1),
        ("Giraffe", 160, VOWEL_E, 0.1),
        ("Godzilla", 65, VOWEL_A, 0.7),
        ("Kingkong", 85, VOWEL_O, 0.3),
        ("Megalodon", 55, VOWEL_U, 0.2),
        ("Megawomen", 210, VOWEL_A, 0.15),
        ("Trex", 75, VOWEL_A, 0.8),
    ]
    table += [("voice_" + kind, "effect", monster_voice(pitch, formants, growl)) for kind, pitch, formants, growl in voices]
    # The run's creatures, each with a call of its own (Dragon, Elephant and Giraffe use theirs above).
    table += [("voice_" + kind, "effect", recipe) for kind, recipe in creature_voices()]
    return table


def call(parts):
    """A creature's call: syllables (start, seconds, pitch, pitch at the end, formants, vibrato,
    breath) laid one after another, each with its own swell."""
    def recipe(rng):
        layers = []
        for start, seconds, pitch, pitch_end, formants, vibrato, breath in parts:
            voice = vowel(seconds, pitch, formants, rng, pitch_end, vibrato, breath)
            layers.append(at(start, shape(voice, adsr(seconds, 0.03, seconds * 0.3, 0.7, seconds * 0.4))))
        return mix(*layers)

    return recipe


def hoot(pitches):
    """Round hollow notes, one after another (an owl's)."""
    def recipe(rng):
        layers = []
        for i, pitch in enumerate(pitches):
            body = mix(tone(0.32, pitch, "sine", pitch * 0.92), gain(tone(0.32, pitch * 2, "sine"), 0.15))
            layers.append(at(i * 0.38, shape(body, adsr(0.32, 0.04, 0.1, 0.7, 0.15))))
        return mix(*layers)

    return recipe


def gurgle(rng):
    """Bubbles rising through a low wobble (the octopus)."""
    wobble = shape(vowel(0.8, 110, VOWEL_U, rng, 90, 0.15, 0.3), adsr(0.8, 0.05, 0.2, 0.7, 0.3))
    bubbles = [at(0.06 + 0.11 * i, shape(tone(0.07, 500 + 90 * i, "sine", 900 + 120 * i), decay(0.07, 0.02)))
               for i in range(6)]
    return mix(wobble, *[gain(b, 0.5) for b in bubbles])


def creature_voices():
    return [
        ("Sheep", call([(0.0, 0.6, 330, 300, VOWEL_E, 0.25, 0.08)])),
        ("Pig", call([(0.0, 0.16, 150, 120, VOWEL_O, 0.05, 0.35), (0.22, 0.2, 160, 110, VOWEL_O, 0.05, 0.35)])),
        ("Chicken", call([(0.0, 0.09, 520, 600, VOWEL_A, 0.02, 0.1), (0.13, 0.09, 540, 620, VOWEL_A, 0.02, 0.1),
                          (0.26, 0.3, 600, 760, VOWEL_A, 0.05, 0.1)])),
        ("Cow", call([(0.0, 0.9, 130, 110, VOWEL_U, 0.03, 0.05)])),
        ("Penguin", call([(0.0, 0.18, 420, 520, VOWEL_A, 0.1, 0.2), (0.24, 0.3, 440, 360, VOWEL_A, 0.1, 0.2)])),
        ("Owl", hoot((392, 392, 349))),
        ("Bear", call([(0.0, 0.8, 80, 65, VOWEL_O, 0.12, 0.7)])),
        ("Zebra", call([(0.0, 0.22, 420, 300, VOWEL_E, 0.04, 0.2), (0.26, 0.22, 260, 200, VOWEL_A, 0.04, 0.2),
                        (0.52, 0.22, 400, 280, VOWEL_E, 0.04, 0.2)])),
        ("Tiger", call([(0.0, 0.7, 110, 75, VOWEL_A, 0.08, 0.9)])),
        ("Octopus", gurgle),
        ("Unicorn", call([(0.0, 0.7, 620, 380, VOWEL_E, 0.3, 0.1)])),
        ("Cyclops", call([(0.0, 0.5, 95, 120, VOWEL_O, 0.03, 0.2), (0.5, 0.45, 120, 80, VOWEL_U, 0.03, 0.2)])),
        ("Cat", call([(0.0, 0.55, 520, 420, VOWEL_E, 0.04, 0.08)])),
    ]


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    folder = os.path.join(assets, "ZK_Resources", "Audio")
    os.makedirs(folder, exist_ok=True)
    manifest = []
    names = set()
    table = clips()
    listed = {name for name, _, _ in table}
    for grouped in sorted((ACTIONS | JINGLES | MENUS) - listed):
        raise SystemExit("mix names a clip that is not listed: " + grouped)
    for name, kind, recipe in table:
        if name in names:
            raise SystemExit("clip listed twice: " + name)
        names.add(name)
        rng = random.Random(zlib.crc32(name.encode()))
        samples = finish(recipe(rng), MIX[mix_group(name, kind)], name in SEAMLESS)
        write_wav(os.path.join(folder, name + ".wav"), samples)
        manifest.append({"name": name, "kind": kind, "seconds": round(len(samples) / RATE, 4)})
    with open(os.path.join(folder, "Clips.json"), "w") as out:
        json.dump({"clips": manifest}, out, indent=1)
        out.write("\n")
    print("wrote %d clips to %s" % (len(manifest), os.path.normpath(folder)))


if __name__ == "__main__":
    main()
