#!/usr/bin/env python3
"""Lists the mutable statics of src/ and whether the run's reset puts each back.

A mutable static is a static data member, a variable at namespace scope in a .cpp file, or a
function-local static, that is neither const nor constexpr nor a reference alias. One counts as
reset when its name appears in a `RunReset::Add` callback in a file of its own folder, or in the
body of a function of that folder the callback calls (one level deep). The ones that need no reset
are listed in EXEMPT below with the reason (constants in all but name, caches of data that never
changes during a run, the engine's own registries filled once at start).

  python3 tools/layers/statics_audit.py            # the statics with no reset, exit 1 when any
  python3 tools/layers/statics_audit.py --all      # every static and how it is covered
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "src")

# (path relative to src/, name) -> why the run's reset leaves it alone.
EXEMPT_REASONS = {
    "registry": "an engine or game registry filled once at start (types, factories, systems, hooks the program installs)",
    "cache": "a cache of data that never changes during a run (content, shader ids, device facts)",
    "constant": "built-in values never written during a run",
    "scratch": "a scratch buffer or a marker held only during one call",
    "instance": "the singleton base's instance, forgotten by the base's own reset",
    "reset-owner": "the reset's own list",
    "live-list": "a list of live engine objects: each unlists itself when destroyed, and the reset destroys them all",
    "id": "hands out ids unique within the process; going back would hand an old id out again",
    "setting": "a start-up setting the program, a bench or a test fixture sets for its whole run",
    "prefs": "the player's stored preferences: a file's data, not run state",
    "device": "mirrors the window or graphics device, which outlives the run's reset",
    "program": "the program's own once-only state in main",
    "once": "a warn-once flag, so a fault is logged once per process",
}
EXEMPT = {
    ("engine/runtime/run_reset.cpp", "entries"): "reset-owner",
    ("core/singleton_component.h", "instance"): "instance",
    ("core/singleton_behavior.h", "_instance"): "instance",
    ("vehicles/vehicle.h", "ramHits"): "scratch",
    ("actors/actor_manager.h", "EMISSION_MATERIAL_PROPERTY_ID"): "cache",
    ("actors/actor_manager.h", "EMISSION_MAP_MATERIAL_PROPERTY_ID"): "cache",
    ("ai/ai_actor_driving.cpp", "buffer"): "scratch",
    ("ai/pathfinding_manager.h", "workerThreads"): "setting",
    ("ai/strategy_ui.h", "corners"): "scratch",
    ("app/main.cpp", "report"): "program",
    ("core/color_scheme.h", "defaultColor"): "constant",
    ("core/dev_config.h", "DownloadSources"): "constant",
    ("core/dev_config.h", "Version"): "constant",
    ("core/dev_config.h", "ClientVersion"): "constant",
    ("core/game_content.cpp", "c"): "cache",
    ("core/game_content.cpp", "loaded"): "cache",
    ("core/global_cache.cpp", "lookup"): "registry",
    ("core/quality_level_settings.h", "level"): "constant",
    ("core/quality_level_settings.h", "levelInt"): "constant",
    ("editor/asset_table.cpp", "table"): "cache",
    ("editor/game_scene_constructor_v1.cpp", "cache"): "cache",
    ("editor/map_descriptor.h", "sceneWriter"): "registry",
    ("editor/map_editor.h", "saveScene"): "registry",
    ("editor/map_editor_material.cpp", "cache"): "cache",
    ("editor/map_editor_material.cpp", "random"): "id",
    ("engine/anim/animator.cpp", "lastBinding"): "cache",
    ("engine/anim/animator.cpp", "lastTables"): "cache",
    ("engine/anim/animator.cpp", "sharedOver"): "scratch",
    ("engine/anim/animator.cpp", "sharedInUse"): "scratch",
    ("engine/anim/animator_controller.cpp", "loaded"): "cache",
    ("engine/audio/audio_system.cpp", "instance"): "registry",
    ("engine/imgui/debug_gui.cpp", "sys"): "registry",
    ("engine/input/input.cpp", "instance"): "registry",
    ("engine/input/sdl_events.cpp", "appliedLock"): "device",
    ("engine/input/sdl_events.cpp", "appliedVisible"): "device",
    ("engine/io/web_request.cpp", "workers"): "registry",
    ("engine/lua/lua_stack.cpp", "next"): "id",
    ("engine/nav/seeker.cpp", "live"): "live-list",
    ("engine/object/block_pool.cpp", "pool"): "registry",
    ("engine/object/component.cpp", "g_remapHook"): "registry",
    ("engine/object/component_registry.cpp", "r"): "registry",
    ("engine/object/game_object.cpp", "next"): "id",
    ("engine/object/game_object.cpp", "g_deferredActivation"): "scratch",
    ("engine/object/object.cpp", "g_nextInstanceId"): "id",
    ("engine/object/template_library.cpp", "l"): "registry",
    ("engine/physics/narrow_phase.cpp", "pass"): "scratch",
    ("engine/physics/narrow_phase.cpp", "convexFirst"): "registry",
    ("engine/physics/narrow_phase.cpp", "terrainFirst"): "registry",
    ("engine/physics/narrow_phase.cpp", "rounded"): "registry",
    ("engine/physics/world.cpp", "manifolds"): "scratch",
    ("engine/physics/world.cpp", "placeholder"): "constant",
    ("scripting/proxies/w_audio_source.cpp", "buffer"): "scratch",
    ("engine/physics/world.cpp", "instance"): "registry",
    ("engine/prefs/player_prefs.cpp", "s"): "prefs",
    ("engine/render/gl_backend.cpp", "g_rendererName"): "device",
    ("engine/render/particle_system.cpp", "d"): "cache",
    ("engine/render/primitive_meshes.cpp", "cache"): "cache",
    ("engine/render/render_system.cpp", "h"): "registry",
    ("engine/render/render_system.cpp", "instance"): "registry",
    ("engine/render/renderer.cpp", "l"): "live-list",
    ("engine/render/shader.cpp", "r"): "registry",
    ("engine/render/texture.cpp", "g_active"): "device",
    ("engine/runtime/engine.cpp", "systems"): "registry",
    ("engine/scene/asset_archive.cpp", "reader"): "registry",
    ("engine/ui/canvas.cpp", "r"): "live-list",
    ("engine/ui/canvas.cpp", "warned"): "once",
    ("engine/ui/canvas.cpp", "groups"): "live-list",
    ("engine/ui/canvas.cpp", "g_canvasGroupCensus"): "id",
    ("engine/ui/font.cpp", "p"): "setting",
    ("engine/ui/font.cpp", "f"): "cache",
    ("engine/ui/rect_transform.cpp", "g_applying"): "scratch",
    ("engine/ui/rect_transform.cpp", "g_layoutPass"): "id",
    ("engine/ui/rect_transform.cpp", "g_lastLayoutPass"): "id",
    ("frontend/dialog/dialog.cpp", "cache"): "cache",
    ("frontend/menus/campaign_menu.h", "access"): "registry",
    ("frontend/menus/map_preview.cpp", "loaded"): "cache",
    ("mods/fix_bundle_shaders.cpp", "fallback"): "cache",
    ("scripting/script_engine.cpp", "engine"): "live-list",
    ("scripting/script_event.cpp", "stack"): "scratch",
    ("scripting/value_monitor.h", "invokingMonitor"): "scratch",
    ("scripting/proxies/registrar.cpp", "cores"): "cache",
    ("weapons/melee_weapon.cpp", "buffer"): "scratch",
    ("weapons/projectile.cpp", "results"): "scratch",
    ("world/change_emission_at_night.h", "EMISSION_COLOR_PROPERTIES"): "cache",
    ("world/emission_blink.h", "EMISSION_COLOR_ID"): "cache",
    ("world/primitive_model.cpp", "cache"): "cache",
}

SKIP_WORDS = ("const", "constexpr", "static_assert", "static_cast", "thread_local", "using", "typedef",
              "namespace", "class", "struct", "enum", "template", "return", "extern", "friend", "union",
              "case", "goto", "delete", "operator")
IDENT = r"[A-Za-z_]\w*"


def strip_comments(text):
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', lambda m: '""' + "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def declarator_name(decl):
    """The variable name a declaration introduces, or None when it declares a function or alias."""
    decl = decl.strip()
    head = re.split(r"\s=\s|\s=$|=(?!=)", decl, maxsplit=1)[0].strip()
    if "{" in head:
        head = head.split("{", 1)[0].strip()
    if head.count("(") != head.count(")") or head.count("<") != head.count(">"):
        return None  # a function with default arguments, or a template argument list
    head = re.sub(r"\[[^\]]*\]\s*$", "", head).strip()
    head = re.sub(r"(\s+(noexcept|override|final|const))+$", "", head).strip()
    if not head or head.endswith(")") or head.endswith(">"):
        return None
    tokens = head.split()
    if len(tokens) < 2:
        return None
    if re.search(r"&\s*" + IDENT + r"$", head):
        return None  # a reference alias of another static
    m = re.search(r"(" + IDENT + r")$", head)
    if not m:
        return None
    name = m.group(1)
    if "::" in head.split()[-1]:
        return None  # the definition of a member declared in a header
    return name


def scan_file(rel, text):
    """Yields (kind, name, line) for every mutable static of one file."""
    lines = strip_comments(text).split("\n")
    depth = 0
    ns_depth = []  # brace depth of each open namespace
    is_cpp = rel.endswith(".cpp")
    for i, raw in enumerate(lines):
        line = raw.strip()
        at_namespace_scope = depth == len(ns_depth)
        if line and not line.startswith("#"):
            first = re.match(r"(" + IDENT + r")", line)
            word = first.group(1) if first else ""
            decl = None
            if word == "static":
                rest = re.sub(r"^inline\s+", "", line[len("static"):].strip())
                lead = re.match(IDENT, rest)
                if lead and lead.group(0) not in SKIP_WORDS and (line.endswith((";", "{", "=")) or line.endswith("= {")):
                    decl = rest
            elif is_cpp and at_namespace_scope and word and word not in SKIP_WORDS \
                    and word not in ("inline", "if", "for", "while", "switch", "else", "do", "void") \
                    and line.endswith(";") and "RunReset::Add" not in line:
                decl = line
            if decl is not None:
                decl = decl.rstrip(";").rstrip("{").rstrip("=").rstrip()
                fn = in_function(lines, i)
                if fn and word == "static":
                    # In a function body `static T name(args);` makes a variable, not a function.
                    decl = re.sub(r"^(.*?\b" + IDENT + r")\s*\(.*\)$", r"\1", decl)
                name = declarator_name(decl)
                if name:
                    if fn:
                        kind = "local " + (fn if isinstance(fn, str) else "?")
                    elif is_cpp and at_namespace_scope:
                        kind = "namespace"
                    else:
                        kind = "member"
                    yield kind, name, i + 1
        # brace tracking
        for ch in raw:
            if ch == "{":
                depth += 1
            elif ch == "}":
                depth -= 1
                if ns_depth and depth < ns_depth[-1]:
                    ns_depth.pop()
        if re.match(r"\s*(inline\s+)?namespace\b[^;]*\{", raw) or re.match(r'\s*extern\s+"C"\s*\{', raw):
            ns_depth.append(depth)


def in_function(lines, index):
    """Whether line `index` sits inside a function body (a brace block opened after a ')')."""
    depth = 0
    for j in range(index - 1, -1, -1):
        line = lines[j]
        for ch in reversed(line):
            if ch == "}":
                depth += 1
            elif ch == "{":
                if depth == 0:
                    before = line[: line.rfind("{")].strip()
                    probe = before
                    k = j
                    while not probe and k > 0:
                        k -= 1
                        probe = lines[k].strip()
                    if re.search(r"\)\s*(const)?\s*(noexcept)?\s*(override)?\s*(->\s*[\w:<>*& ]+)?$", probe) or re.search(r"\)\s*:\s*.*$", probe) and "class" not in probe:
                        return function_name(probe) or True
                    if re.match(r"(class|struct|union|enum|namespace)\b", probe) or re.search(r"\b(class|struct|union)\s+\w+", probe):
                        return False
                    if probe.endswith("=") or probe.endswith(",") or probe.endswith("(") or probe.endswith("]"):
                        return True
                    depth = 0
                    return True if probe.endswith(")") else in_function(lines, j) if j > 0 else False
                depth -= 1
    return False


def function_name(signature):
    """The name of the function a signature line declares: the identifier before the '(' that
    opens its last parameter list."""
    sig = re.sub(r"\)\s*:(?!:).*$", ")", signature)
    sig = re.sub(r"(\s*(const|noexcept|override|->\s*[\w:<>*& ]+))+\s*$", "", sig).rstrip()
    if not sig.endswith(")"):
        return None
    depth = 0
    for k in range(len(sig) - 1, -1, -1):
        if sig[k] == ")":
            depth += 1
        elif sig[k] == "(":
            depth -= 1
            if depth == 0:
                m = re.search(r"((?:\w+::)*~?\w+)\s*$", sig[:k])
                return m.group(1) if m else None
    return None


def reset_bodies():
    """Per directory, the text of what the run's reset runs there.

    The roots are every `RunReset::Add` callback, Engine::Reset and every engine system's
    OnEngineReset; each function a root calls adds its body to the directory of
    its definition (four levels deep), the root itself to its own."""
    texts = {}
    for dirpath, _, files in os.walk(SRC):
        for f in files:
            if f.endswith((".cpp", ".h")):
                path = os.path.join(dirpath, f)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    texts[path] = strip_comments(fh.read())
    defs = {}
    for path, text in texts.items():
        for m in re.finditer(r"\b((?:\w+::)*\w+)\s*\([^;{}]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?\{", text):
            name = m.group(1)
            if name in ("if", "for", "while", "switch", "catch", "return"):
                continue
            body = block_from(text, m.end() - 1)
            d = os.path.dirname(path)
            defs.setdefault(name, []).append((d, body))
            if "::" in name:
                defs.setdefault(name.split("::")[-1], []).append((d, body))
            else:
                # A member defined in its class: also known by the class's name.
                owner = None
                for c in re.finditer(r"\b(?:class|struct)\s+(\w+)[^;{()]*\{", text[: m.start()]):
                    owner = c.group(1)
                if owner:
                    defs.setdefault(owner + "::" + name, []).append((d, body))
    roots = []
    for path, text in texts.items():
        for m in re.finditer(r"RunReset::Add\s*\(", text):
            start = text.find("{", m.end())
            if start >= 0:
                roots.append((os.path.dirname(path), block_from(text, start)))
        for m in re.finditer(r"\b(?:Engine::Reset|OnEngineReset)\s*\(\)\s*(?:override\s*)?\{", text):
            roots.append((os.path.dirname(path), block_from(text, m.end() - 1)))
    bodies = {}
    seen = set()
    frontier = roots
    for _ in range(5):
        nxt = []
        for d, body in frontier:
            if (d, body) in seen:
                continue
            seen.add((d, body))
            bodies.setdefault(d, []).append(body)
            for call in re.finditer(r"\b((?:\w+::)+\w+)\s*\(", body):
                for dd, b in defs.get(call.group(1), []):
                    nxt.append((dd, b))
            for call in re.finditer(r"(?<![\w:.>])(\w+)\s*\(\s*\)", body):
                for dd, b in defs.get(call.group(1), []):
                    if dd == d:
                        nxt.append((dd, b))
        frontier = nxt
    return bodies


def block_from(text, start):
    depth = 0
    for k in range(start, len(text)):
        if text[k] == "{":
            depth += 1
        elif text[k] == "}":
            depth -= 1
            if depth == 0:
                return text[start:k + 1]
    return text[start:]


def main():
    show_all = "--all" in sys.argv
    bodies = reset_bodies()
    found = []
    for dirpath, _, files in sorted(os.walk(SRC)):
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.relpath(path, SRC)
            with open(path, encoding="utf-8", errors="replace") as fh:
                for kind, name, line in scan_file(rel, fh.read()):
                    found.append((rel, line, kind, name, dirpath))
    # Reference aliases of a static (`static inline int& carGraphMask = NavGraphMasks::car;`): a
    # reset through the alias resets the static.
    aliases = {}
    for dirpath, _, files in os.walk(SRC):
        for f in files:
            if f.endswith(".h"):
                with open(os.path.join(dirpath, f), encoding="utf-8", errors="replace") as fh:
                    for m in re.finditer(r"static\s+inline\s+[\w:<>, ]+&\s*(\w+)\s*=\s*(?:\w+::)*(\w+)\s*;", fh.read()):
                        aliases.setdefault(m.group(2), []).append(m.group(1))
    every_body = [b for bs in bodies.values() for b in bs]
    missing = 0
    for rel, line, kind, name, dirpath in found:
        reason = EXEMPT.get((rel, name))
        if reason:
            status = "exempt: " + EXEMPT_REASONS[reason]
        elif any(re.search(r"\b" + re.escape(name) + r"\b", b) for b in bodies.get(dirpath, [])) or \
                kind.startswith("local ") and kind != "local ?" and \
                any(re.search(r"\b" + re.escape(kind.split()[1].split("::")[-1]) + r"\s*\(", b) for b in bodies.get(dirpath, [])) or \
                any(re.search(r"\b" + re.escape(a) + r"\b", b) for a in aliases.get(name, []) for b in every_body):
            status = "reset"
        else:
            status = "NO RESET"
            missing += 1
        if show_all or status == "NO RESET":
            print(f"{rel}:{line}: {kind} {name}: {status}")
    print(f"{len(found)} mutable statics, {missing} without a reset", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
