// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Cost of one judged guess through the real widgets, offscreen: four digits
// typed and confirmed with Enter. Printed at the start of a game and again
// after 10,000 recorded guesses, so that any growth with the history shows.
#include "forms/main/form1.h"
#include "platform/application.h"
#include "platform/listbox.h"
#include "platform/random.h"
#include "platform/textbox.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Non-winning guesses against the secret 0 1 2 3.
const char* const guesses[] = {"3210", "1032", "4513", "5402", "2301", "0132"};

void type(const char* guess)
{
    for (const char* c = guess; *c; ++c)
        QTest::keyClick(QApplication::focusWidget(), *c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

double medianMicroseconds(int rounds)
{
    std::vector<qint64> samples;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        type(guesses[i % std::size(guesses)]);
        samples.push_back(timer.nsecsElapsed());
    }
    std::nth_element(samples.begin(), samples.begin() + rounds / 2, samples.end());
    return samples[rounds / 2] / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    platform::Random random;
    Form1 form(random);
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    for (int i = 1; i <= 4; ++i)
        form.findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(i))
            ->SetText(QString::number(i - 1));
    auto* confirm = form.findChild<QAbstractButton*>(QStringLiteral("Command2"));
    auto* history = form.findChild<platform::ListBox*>(QStringLiteral("List1"));

    const int rounds = 501;
    std::printf("judged guess, new game:           median %8.1f us (%d guesses)\n",
                medianMicroseconds(rounds), rounds);

    // Fill the history quickly: the texts set directly, confirmed by click.
    while (history->ListCount() < 10000) {
        const char* guess = guesses[history->ListCount() % std::size(guesses)];
        for (int i = 0; i < 4; ++i) {
            auto* box = form.findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(i + 5));
            const QSignalBlocker quiet(box);
            box->setText(QString(QChar(guess[i])));
        }
        confirm->click();
    }
    std::printf("judged guess, 10,000 in history:  median %8.1f us (%d guesses)\n",
                medianMicroseconds(rounds), rounds);
    return 0;
}
