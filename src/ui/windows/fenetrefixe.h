// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

// A secondary window with a fixed dialog frame: caption and close box only, a fixed client
// size, centred on the screen, owned by the main window so that it stays out of the task bar.
// Enter and Escape do nothing; only the close box closes it.
class FenetreFixe : public QDialog
{
    Q_OBJECT
public:
    FenetreFixe(const QString &nom, const QString &titre, int largeurTwips, int hauteurTwips, QWidget *parent);

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};
