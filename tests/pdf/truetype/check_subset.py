"""Reads a reduced font with fontTools, as an independent reader, and compares it with its
source face: the kept glyphs draw the same outlines, every other glyph is empty, and the
metrics and glyph count are unchanged. Prints "ok" or what differs.

usage: check_subset.py REDUCED SOURCE FACE_INDEX KEPT_ID...
"""
import logging
import sys

from fontTools.ttLib import TTFont


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    reduced_path, source_path, face = sys.argv[1], sys.argv[2], int(sys.argv[3])
    kept = {int(a) for a in sys.argv[4:]}
    reduced = TTFont(reduced_path, checkChecksums=2)  # a bad table checksum raises
    reduced.ensureDecompiled()
    source = TTFont(source_path, fontNumber=face)
    problems = []
    if reduced["maxp"].numGlyphs != source["maxp"].numGlyphs:
        problems.append("glyph count")
    # 'post' 3.0 has no glyph names, so glyphs are compared by id.
    r_order, s_order = reduced.getGlyphOrder(), source.getGlyphOrder()
    r_hmtx, s_hmtx = reduced["hmtx"], source["hmtx"]
    if [r_hmtx[n] for n in r_order] != [s_hmtx[n] for n in s_order]:
        problems.append("hmtx")
    r_glyf, s_glyf = reduced["glyf"], source["glyf"]
    for gid in range(len(r_order)):
        r = r_glyf[r_order[gid]]
        if gid not in kept:
            if r.numberOfContours != 0:
                problems.append("glyph %d not empty" % gid)
            continue
        r_coords = r.getCoordinates(r_glyf)
        s_coords = s_glyf[s_order[gid]].getCoordinates(s_glyf)
        if list(r_coords[0]) != list(s_coords[0]) or list(r_coords[1]) != list(s_coords[1]):
            problems.append("glyph %d differs" % gid)
    print("ok" if not problems else "; ".join(problems))


main()
