#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file holds an identifier, or has a name, that is not plain ASCII.

moc drops the accented letters of a slot's name and cannot parse an accented enumerator;
ctags and grep -w cut such names. Strings and comments keep their accents: only what the
compiler or the interpreter takes as a name is checked.

    tests/source/identifiants.py            the tree's sources under src, tests, bench, tools
    tests/source/identifiants.py FILE...    those files
    tests/source/identifiants.py --essai    also proves, on fixtures, that it finds what it must
"""
import io
import re
import shutil
import subprocess
import sys
import tempfile
import tokenize
from pathlib import Path

RACINE = Path(__file__).resolve().parents[2]
DOSSIERS = ("src", "tests", "bench", "tools")
NOM = re.compile(r"[^\W\d]\w*")
# A raw string literal, a string or character literal, or a comment; what is left is code.
JETONS_CPP = re.compile(
    r"""(?P<brut>(?:u8|[uUL])?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)")"""
    r"""|(?P<texte>(?:u8|[uUL])?"(?:[^"\\\n]|\\.)*")"""
    r"""|(?P<car>(?<![0-9A-Fa-f])(?:u8|[uUL])?'(?:[^'\\\n]|\\.)+')"""
    r"""|(?P<commentaire>//[^\n]*|/\*.*?\*/)""",
    re.S,
)


def noms_cpp(texte):
    """(line, name) of every non-ASCII name in C++ code outside literals and comments."""
    code = JETONS_CPP.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), texte)
    for numero, ligne in enumerate(code.splitlines(), 1):
        for nom in NOM.findall(ligne):
            if not nom.isascii():
                yield numero, nom


def noms_python(texte):
    jetons = tokenize.generate_tokens(io.StringIO(texte).readline)
    for j in jetons:
        if j.type == tokenize.NAME and not j.string.isascii():
            yield j.start[0], j.string
        elif j.type == tokenize.STRING and re.match(r"[rRbB]?[fF]", j.string):
            # The fields of an f-string are code: their names count, their quoted keys do not.
            for champ in re.findall(r"(?<!\{)\{([^{}]*)\}", j.string):
                champ = re.sub(r"'[^']*'|\"[^\"]*\"", "", champ.split("!")[0].split(":")[0])
                for nom in NOM.findall(champ):
                    if not nom.isascii():
                        yield j.start[0], nom


def est_python(chemin):
    if chemin.suffix == ".py":
        return True
    if chemin.suffix:
        return False
    try:
        return chemin.read_text(encoding="utf-8").startswith("#!") and "python" in chemin.read_text(
            encoding="utf-8"
        ).split("\n", 1)[0]
    except (UnicodeDecodeError, OSError):
        return False


def fautes(chemin, affiche=None):
    """The faults of one file, as 'path:line: text'."""
    affiche = affiche or chemin
    f = []
    if not str(affiche).isascii():
        f.append(f"{affiche}: the file's name is not plain ASCII")
    if chemin.suffix in (".cpp", ".h"):
        noms = noms_cpp(chemin.read_text(encoding="utf-8"))
    elif est_python(chemin):
        noms = noms_python(chemin.read_text(encoding="utf-8"))
    else:
        return f
    f += [f"{affiche}:{ligne}: identifier '{nom}' is not plain ASCII" for ligne, nom in noms]
    return f


def fichiers_de_l_arbre():
    sortie = subprocess.run(
        ["git", "-C", str(RACINE), "ls-files", "-z", "--", *DOSSIERS], capture_output=True, check=True
    ).stdout
    return [Path(p) for p in sortie.decode("utf-8").split("\0") if p]


def essai():
    """The check itself, on fixtures: each bad one must be found, each good one left alone."""
    mauvais = {
        "variable.cpp": 'int main() { int écart = 1; return écart; }\n',
        "enumere.h": "enum class Sorte { Général, Adaptation };\n",
        "slot.h": "class A : public QObject { Q_OBJECT public slots: void écrire(); };\n",
        "après_u.cpp": "char c = u'/'; int ligné = 0;\n",
        "fonction.py": "def vérifier():\n    pass\n",
        "champ.py": "x = 1\nprint(f\"{délai}\")\n",
        "réglages.cpp": "int x;\n",
    }
    bons = {
        "textes.cpp": 'const char *t = "Diamètre du fil"; // écart\n/* réflecteur */ char c = \'é\';\n'
        'auto r = R"(l\'hélice « ok »)"; int n = 1\'000;\n',
        "textes.py": "# délai\nCIBLES = {'mémoire': 1}\nprint(f\"{CIBLES['mémoire']} écrit\")\n",
    }
    erreurs = []
    with tempfile.TemporaryDirectory() as d:
        for nom, texte in {**mauvais, **bons}.items():
            (Path(d) / nom).write_text(texte, encoding="utf-8")
        for nom in mauvais:
            if not fautes(Path(d) / nom, Path(nom)):
                erreurs.append(f"the check missed the accented name in the fixture {nom}")
        for nom in bons:
            for faute in fautes(Path(d) / nom, Path(nom)):
                erreurs.append(f"the check took a text or a comment for a name: {faute}")
    return erreurs


def main(arguments):
    erreurs = []
    if "--essai" in arguments:
        arguments = [a for a in arguments if a != "--essai"]
        erreurs += essai()
    if not arguments and shutil.which("git") is None:
        print("tst_identifiants skipped: git not found (the files checked are those under git)")
        return 77
    # The root of a checkout, not a folder unpacked inside another one.
    racine = subprocess.run(["git", "-C", str(RACINE), "rev-parse", "--show-toplevel"], capture_output=True, text=True)
    if not arguments and (racine.returncode or Path(racine.stdout.strip()).resolve() != RACINE.resolve()):
        print(f"tst_identifiants skipped: {RACINE} is not a git checkout")
        return 77
    chemins = [Path(a) for a in arguments] or [RACINE / p for p in fichiers_de_l_arbre()]
    for chemin in chemins:
        erreurs += fautes(chemin, chemin.relative_to(RACINE) if chemin.is_relative_to(RACINE) else chemin)
    for e in erreurs:
        print(e)
    if erreurs:
        print(f"identifiants: {len(erreurs)} fault(s)")
        return 1
    print(f"identifiants: {len(chemins)} files, every identifier and file name in plain ASCII")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
