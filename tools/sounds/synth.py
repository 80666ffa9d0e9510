"""A small synthesiser. A sound is a numpy array of samples at RATE; pitches are hertz, times seconds."""
import numpy as np

RATE = 32000
_random = np.random.default_rng(7)


def clock(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def hertz(midi_note):
    return 440 * 2 ** ((midi_note - 69) / 12)


def glide(start, end, seconds, rate=8):
    """A pitch that approaches `end` from `start`, for the oscillators."""
    return end + (start - end) * np.exp(-clock(seconds) * rate)


def sine(pitch, seconds):
    return np.sin(2 * np.pi * np.cumsum(np.broadcast_to(pitch, clock(seconds).shape)) / RATE)


def _harmonics(pitch, seconds, weights):
    """Additive, so that nothing folds back from above the audible range."""
    return sum(weight * sine(pitch * n, seconds) for n, weight in weights if np.max(pitch) * n < RATE / 2.2)


def saw(pitch, seconds, brightness=12):
    return 0.6 * _harmonics(pitch, seconds, [(n, 1 / n) for n in range(1, brightness + 1)])


def square(pitch, seconds, brightness=9):
    return 0.8 * _harmonics(pitch, seconds, [(n, 1 / n) for n in range(1, brightness + 1, 2)])


def band(samples, low, high):
    """Keeps what lies between two frequencies, with soft edges."""
    frequencies = np.maximum(np.fft.rfftfreq(len(samples), 1 / RATE), 1)
    gain = 1 / np.sqrt((1 + (low / frequencies) ** 4) * (1 + (frequencies / high) ** 4))
    return np.fft.irfft(np.fft.rfft(samples) * gain, len(samples))


def noise(seconds, low, high):
    samples = band(_random.standard_normal(len(clock(seconds))), low, high)
    return samples / (3 * samples.std())


def shape(samples, decay, attack=0.002):
    """Rises over `attack`, falls by e every 1/decay seconds, and ends in silence."""
    time = np.arange(len(samples)) / RATE
    return samples * np.minimum(time / attack, 1) * np.exp(-time * decay) * np.minimum((time[-1] - time) / 0.02, 1)


def mix(*layers):
    """Each layer is a sound, or a pair of start time and sound."""
    placed = [(round(layer[0] * RATE), layer[1]) if isinstance(layer, tuple) else (0, layer) for layer in layers]
    result = np.zeros(max(start + len(samples) for start, samples in placed))
    for start, samples in placed:
        result[start:start + len(samples)] += samples
    return result


def echo(samples, delay, level, repeats=3):
    return mix(*[(delay * n, samples * level ** n) for n in range(repeats + 1)])


def wrap(samples, seconds):
    """Folds what rings past the end onto the start, so that the sound loops without a seam."""
    length = round(seconds * RATE)
    return np.pad(samples, (0, -len(samples) % length)).reshape(-1, length).sum(axis=0)


def level(samples, loudness):
    """Sets the loudest fifth of a second to `loudness` (dB of full scale), and rounds off the peaks."""
    window = min(RATE // 5, len(samples))
    energy = np.concatenate([[0], np.cumsum(samples ** 2)])
    loudest = np.sqrt(np.max(energy[window:] - energy[:-window]) / (RATE // 5))
    return 0.7 * np.tanh(samples * 10 ** (loudness / 20) / loudest / 0.7)


# Instruments: each takes a MIDI note and a length.

def bell(note, seconds=0.5):
    pitch = hertz(note)
    return mix(shape(sine(pitch, seconds), 4 / seconds), shape(0.3 * sine(pitch * 3, seconds), 9 / seconds))


def marimba(note, seconds=0.4):
    pitch = hertz(note)
    return mix(shape(sine(pitch, seconds + 0.2), 7), shape(0.35 * sine(pitch * 4, 0.12), 35))


def brass(note, seconds):
    pitch = hertz(note) * (1 + 0.004 * np.sin(2 * np.pi * 5.5 * clock(seconds)))
    return shape(saw(pitch, seconds, 7) + saw(pitch * 1.005, seconds, 5), 1.6, 0.018) * 0.6


def pluck(note, seconds):
    return mix(shape(square(hertz(note), seconds, 7), 16), shape(sine(hertz(note), seconds), 7) * 0.6)


def bass(note, seconds):
    return mix(shape(sine(hertz(note), seconds), 2.5, 0.005), shape(saw(hertz(note), seconds, 10), 11, 0.004) * 0.7)


def pad(note, seconds):
    pitch = hertz(note)
    swell = np.sin(np.pi * clock(seconds) / seconds) ** 0.5
    return swell * (saw(pitch * 0.997, seconds, 4) + saw(pitch * 1.003, seconds, 4)) * 0.5


def kick():
    return shape(sine(glide(160, 48, 0.25, 30), 0.25), 14)


def snare():
    return mix(shape(noise(0.2, 900, 7000), 22), shape(sine(glide(240, 170, 0.12), 0.12), 28) * 0.6)


def hat():
    return shape(noise(0.07, 6000, 13000), 60)
