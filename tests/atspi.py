# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows and controls as a screen reader finds them over AT-SPI, for the
real-window tests: always read afresh, since the program changes them under the cache."""


class Accessibles:
    def __init__(self, pyatspi, pid):
        self.pyatspi = pyatspi
        self.pid = pid

    @staticmethod
    def frais(acc):
        acc.clear_cache()
        return acc

    def application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def montre(self, acc):
        return self.frais(acc).getState().contains(self.pyatspi.STATE_SHOWING)

    def taille(self, acc):
        return tuple(self.frais(acc).queryComponent().getSize())

    def fenetre(self, nom, role=None, dimensions=None):
        """The shown window of that name, and of that role or size where they are given."""
        for w in self.application() or []:
            if (w is not None and (role is None or w.getRole() == role) and self.frais(w).name == nom
                    and self.montre(w) and dimensions in (None, self.taille(w))):
                return w
        return None

    def descendants(self, racine, role):
        # Not into the combo box: its fifty items are read by no test and slow the walk.
        trouves, pile = [], [racine]
        while pile:
            for enfant in pile.pop():
                if enfant is None:
                    continue
                r = enfant.getRole()
                if r == role:
                    trouves.append(enfant)
                if r != self.pyatspi.ROLE_COMBO_BOX and enfant.childCount:
                    pile.append(enfant)
        return trouves

    def bouton(self, racine, nom):
        for b in self.descendants(racine, self.pyatspi.ROLE_PUSH_BUTTON):
            if self.frais(b).name == nom:
                return b
        raise LookupError(f"pas de bouton « {nom} »")

    @staticmethod
    def appuyer(b):
        action = b.queryAction()
        noms = [action.getName(i) for i in range(action.nActions)]
        i = next((k for k, n in enumerate(noms) if n in ("Press", "Appuyer")), None)
        if i is None:
            raise LookupError(f"« {b.name} » n'a pas d'action Press : {noms}")
        action.doAction(i)
