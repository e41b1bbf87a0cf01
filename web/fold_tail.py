#!/usr/bin/env python3
"""Makes a rendered song loop the way it sounds when the synthesizer plays it round and round:
what rings on after the song's end (the release and reverb of its last notes) is added onto its
beginning, and the file is cut at the end, so the rendition loops with neither a gap nor a cut.
    fold_tail.py IN.wav OUT.wav SECONDS"""
import array
import sys
import wave

with wave.open(sys.argv[1], "rb") as source:
    params = source.getparams()
    samples = array.array("h", source.readframes(params.nframes))
if params.sampwidth != 2:
    sys.exit("fold_tail.py: 16-bit samples expected")
channels = params.nchannels
loop = round(float(sys.argv[3]) * params.framerate) * channels
loop = min(loop, len(samples))
for i, tail in enumerate(samples[loop:loop + loop]):
    samples[i] = max(-32768, min(32767, samples[i] + tail))
with wave.open(sys.argv[2], "wb") as target:
    target.setparams(params)
    target.writeframes(samples[:loop].tobytes())
