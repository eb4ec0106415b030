"""The pieces every UI template generator writes: rect transforms, colours and object nodes."""


def rt(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    """A RectTransform with its anchors, anchored position, size and pivot."""
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": amin[0], "y": amin[1]}, "anchorMax": {"x": amax[0], "y": amax[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": pivot[0], "y": pivot[1]}}}


def col(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def node(name, comps, children=None, active=None):
    """A template object: its components, its children if any, and its active state if set."""
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n
