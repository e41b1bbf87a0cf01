"""Zoomed copies of pictures for looking at them closely."""
import sys
from PIL import Image
import numpy as np
import draw


def save_zoom(img, path, k=4):
    Image.fromarray(draw.scale_up(np.asarray(img), k)).save(path)


if __name__ == "__main__":
    for p in sys.argv[1:]:
        save_zoom(np.asarray(Image.open(p).convert("RGB")), "/tmp/zoom_" + p.split("/")[-1])
