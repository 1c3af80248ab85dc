// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The yardstick for the startup benchmark: a plain Qt Widgets main window with
// the same kinds and number of controls as the game's, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto* client = new QWidget;
    client->setFixedSize(335, 218);
    window.setCentralWidget(client);

    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Nuova partita"));
    menu->addAction(QStringLiteral("Casuale"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    menu->addAction(QStringLiteral("Pilotata"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    window.menuBar()->addAction(QStringLiteral("&Regole del gioco"));

    for (int i = 0; i < 12; ++i) { // secret, guess and feedback boxes
        auto* box = new QLineEdit(client);
        box->setGeometry(24 + 32 * (i % 4), 24 + 32 * (i / 4), 25, 19);
        box->setMaxLength(1);
        box->setVisible(i < 8);
    }
    for (int i = 0; i < 3; ++i) {
        auto* list = new QListWidget(client);
        list->setGeometry(168 + 80 * i, 8, 73, 197);
        list->setVisible(i < 2);
    }
    (new QPushButton(QStringLiteral("&Conferma combinazione"), client))
        ->setGeometry(16, 104, 137, 25);
    (new QPushButton(QStringLiteral("&Esci"), client))->setGeometry(64, 184, 49, 25);
    for (int i = 0; i < 4; ++i) { // three labels and the picture
        auto* label = new QLabel(client);
        label->setGeometry(8, 144 + 16 * i, 151, 13);
        label->setVisible(i == 0);
    }
    window.show();
    return app.exec();
}
