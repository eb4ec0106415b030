#!/usr/bin/env python3
"""Writes the "island" map's scene documents (content/maps/island.json and "island night.json");
tools/gen_maps.py holds the island with the other built-in maps. After a change, regenerate the
island's packaged caches:
  build/src/app/flagpoint --headless -generatenavcache content/maps/island_navcache.bytes"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_maps  # noqa: E402

if __name__ == "__main__":
    gen_maps.island()
