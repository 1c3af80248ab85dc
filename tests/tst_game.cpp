// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game's rules without any window: scoring, refusal, the entry filter and
// the random draw.
#include "game/entry.h"
#include "game/scoring.h"
#include "game/secret.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <set>

namespace {

// All 360 arrangements of four different digits 0 to 5.
std::vector<game::Digits> validSecrets()
{
    std::vector<game::Digits> all;
    // Runs through all 6^4 = 1296 four-digit tuples and keeps those that allDifferent accepts,
    // which leaves 6·5·4·3 = 360. The scoring test checks that count.
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            for (int c = 0; c < 6; ++c)
                for (int d = 0; d < 6; ++d)
                    if (game::allDifferent({a, b, c, d}))
                        all.push_back({a, b, c, d});
    return all;
}

// Turns each digit into its one-character text, so {0,1,2,3} becomes "0","1","2","3".
// positionLetter and joinLine work on texts, not on numbers.
game::Texts asTexts(const game::Digits& digits)
{
    game::Texts texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = QString::number(digits[i]);
    return texts;
}

// A timer that ticks one unit per reading.
platform::Random::Timer tickingTimer()
{
    // The init-capture gives each returned lambda its own counter, so its readings are 1, 2, 3 and
    // so on. A new timer starts again at 1.
    return [tick = std::uint64_t{0}]() mutable { return ++tick; };
}

} // namespace

class GameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks every one of the 360 × 360 = 129600 secret and guess pairs. The letters from
    // positionLetter are tallied and compared with a score counted here without using it.
    void scoresEveryPairOfValidSecretsAndGuesses()
    {
        const auto all = validSecrets();
        QCOMPARE(all.size(), 360u);
        for (const auto& secret : all) {
            const auto secretTexts = asTexts(secret);
            for (const auto& guess : all) {
                // Counted independently: B for equal places, S for the other
                // shared digits.
                int rightPlaces = 0;
                for (int i = 0; i < 4; ++i)
                    rightPlaces += secret[i] == guess[i];
                // Both sides hold four different digits, so each guess digit occurs in the secret
                // zero times or once. That makes shared the number of common digits and shared −
                // rightPlaces the number misplaced. Example: secret 0123 and guess 3210 give
                // shared 4 and rightPlaces 0, so four S.
                int shared = 0;
                for (int g : guess)
                    shared += std::ranges::count(secret, g);

                int b = 0, s = 0, x = 0;
                for (int i = 0; i < 4; ++i) {
                    const QString letter =
                        game::positionLetter(secretTexts, QString::number(guess[i]), i);
                    b += letter == game::Right;
                    s += letter == game::Misplaced;
                    x += letter == game::Absent;
                    if (guess[i] == secret[i] && letter != game::Right)
                        QFAIL("a right place is not scored B");
                }
                // The check b + s + x == 4 also proves that every position got one of the three
                // letters and nothing else.
                if (b != rightPlaces || s != shared - rightPlaces || b + s + x != 4)
                    QFAIL(qPrintable(
                        QStringLiteral("wrong score for %1 against %2")
                            .arg(game::joinLine(asTexts(guess)), game::joinLine(secretTexts))));
            }
        }
    }

    // Each row is judged at position 0 against the secret "1","0","4","2". Only the exact text "1"
    // is B. "1 " with a trailing blank is X, so texts are compared whole, not as numeric values.
    void scoresTextsExactlyNotAsNumbers_data()
    {
        QTest::addColumn<QString>("guess");
        QTest::addColumn<QString>("letter");
        QTest::newRow("same digit") << "1"
                                    << "B";
        QTest::newRow("digit elsewhere") << "0"
                                         << "S";
        QTest::newRow("absent digit") << "5"
                                      << "X";
        QTest::newRow("sign") << "+"
                              << "X";
        QTest::newRow("blank") << " "
                               << "X";
        QTest::newRow("empty") << ""
                               << "X";
        QTest::newRow("padded digit") << "1 "
                                      << "X";
    }
    void scoresTextsExactlyNotAsNumbers()
    {
        QFETCH(QString, guess);
        QFETCH(QString, letter);
        const game::Texts secret{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("4"),
                                 QStringLiteral("2")};
        QCOMPARE(game::positionLetter(secret, guess, 0), letter);
    }

    // A guess passes only when all four texts are non-empty and pairwise different. Signs and a
    // blank count as ordinary texts, so "+", " ", "!", "0" is accepted.
    void refusesIncompleteOrRepeatedGuesses_data()
    {
        QTest::addColumn<QStringList>("guess");
        QTest::addColumn<bool>("refused");
        QTest::newRow("four different") << QStringList{"1", "2", "3", "4"} << false;
        QTest::newRow("signs") << QStringList{"+", " ", "!", "0"} << false;
        QTest::newRow("repeat at 1 and 2") << QStringList{"1", "1", "2", "3"} << true;
        QTest::newRow("repeat at 1 and 4") << QStringList{"3", "1", "2", "3"} << true;
        QTest::newRow("repeat at 3 and 4") << QStringList{"0", "1", "2", "2"} << true;
        QTest::newRow("empty 1") << QStringList{"", "1", "2", "3"} << true;
        QTest::newRow("empty 2") << QStringList{"0", "", "2", "3"} << true;
        QTest::newRow("empty 3") << QStringList{"0", "1", "", "3"} << true;
        QTest::newRow("empty 4") << QStringList{"0", "1", "2", ""} << true;
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << true;
    }
    void refusesIncompleteOrRepeatedGuesses()
    {
        QFETCH(QStringList, guess);
        QFETCH(bool, refused);
        QCOMPARE(game::isRefused({guess[0], guess[1], guess[2], guess[3]}), refused);
    }

    void joinsHistoryLinesWithSingleBlanks()
    {
        QCOMPARE(game::joinLine({"1", "2", "3", "4"}), QStringLiteral("1 2 3 4"));
        // Each text is kept as it stands and joined with one blank. A blank entry therefore yields
        // three blanks in a row.
        QCOMPARE(game::joinLine({"+", "0", " ", "5"}), QStringLiteral("+ 0   5"));
    }

    // Among '0'–'9', only the characters above '5' are rejected. Every sign from U+0020 to U+002F
    // is kept, and ':', the character right after '9', is rejected. The empty text is kept. A
    // longer text is judged as a whole, not by its first character: "50" is rejected although "5"
    // alone is kept, while "49" is kept.
    void entryFilterErasesTextsAboveFive_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rejected");
        for (char c = '0'; c <= '9'; ++c)
            QTest::addRow("digit %c", c) << QString(QChar(c)) << (c > '5');
        for (char16_t c = 0x20; c <= 0x2f; ++c)
            QTest::addRow("sign U+%04X", unsigned(c)) << QString(QChar(c)) << false;
        QTest::newRow("colon") << ":" << true;
        QTest::newRow("letter") << "a" << true;
        QTest::newRow("capital") << "A" << true;
        QTest::newRow("accented") << QStringLiteral("è") << true;
        QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U0001F600") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("five then more") << "50" << true;
        QTest::newRow("four then more") << "49" << false;
    }
    void entryFilterErasesTextsAboveFive()
    {
        QFETCH(QString, text);
        QFETCH(bool, rejected);
        QCOMPARE(game::isRejectedEntry(text), rejected);
    }

    // Uses 2000 draws from a ticking timer. Every draw must be four different digits in 0–5, and
    // each position must show all six digits at least once.
    void drawLeavesFourDifferentDigitsAndCoversEveryDigitInEveryPosition()
    {
        platform::Random random(tickingTimer(), 1);
        std::array<std::set<int>, 4> seen;
        for (int draw = 0; draw < 2000; ++draw) {
            const auto secret = game::drawSecret(random, [](const game::Digits&) {});
            QVERIFY(game::allDifferent(secret));
            for (int i = 0; i < 4; ++i) {
                QVERIFY(secret[i] >= 0 && secret[i] <= 5);
                seen[i].insert(secret[i]);
            }
        }
        for (const auto& digits : seen)
            QCOMPARE(digits.size(), 6u);
    }

    void drawPassReseedsAndTakesFourNumbers()
    {
        int reads = 0;
        // The timer counts its own readings. After the draw, reads can then be compared with the
        // number of passes that the callback saw.
        platform::Random random([&reads] { return std::uint64_t(++reads); }, 7);
        int passes = 0;
        const auto secret = game::drawSecret(random, [&](const game::Digits&) { ++passes; });
        QCOMPARE(reads, passes); // one reseed per pass
        QVERIFY(game::allDifferent(secret));
    }

    void drawIsUniformOverTheValidSecrets()
    {
        // 36000 draws over 360 secrets expect 100 of each. counts.size() == 360 requires every
        // secret to appear at least once, and the statistic sums (count − 100)² / 100 over all of
        // them.
        platform::Random random(tickingTimer(), 20261212);
        std::map<game::Digits, int> counts;
        const int draws = 36000;
        for (int i = 0; i < draws; ++i)
            ++counts[game::drawSecret(random, [](const game::Digits&) {})];
        QCOMPARE(counts.size(), 360u);
        const double expected = draws / 360.0;
        double chiSquare = 0;
        for (const auto& [secret, count] : counts)
            chiSquare += (count - expected) * (count - expected) / expected;
        // 359 degrees of freedom: the 0.999 quantile is about 447.
        QVERIFY2(chiSquare < 447.0, qPrintable(QString::number(chiSquare)));
    }

    void passesDifferUnderAFrozenClock()
    {
        // Every reading of this timer returns the same value, yet the passes must still vary. Of
        // 200 passes, more than 150 must be distinct, and fewer than 3 may equal the pass just
        // before. The starting value {-1,-1,-1,-1} can never match a real pass.
        platform::Random random([] { return std::uint64_t{123456789}; }, 5);
        std::set<game::Digits> distinct;
        int repeatsOfPrevious = 0;
        game::Digits previous{-1, -1, -1, -1};
        for (int i = 0; i < 200; ++i) {
            const auto pass = game::drawPass(random);
            repeatsOfPrevious += pass == previous;
            distinct.insert(pass);
            previous = pass;
        }
        QVERIFY2(distinct.size() > 150, qPrintable(QString::number(distinct.size())));
        QVERIFY(repeatsOfPrevious < 3);
    }

    void rndStaysBelowOneAndIntRoundsDown()
    {
        platform::Random random(tickingTimer(), 3);
        for (int i = 0; i < 100000; ++i) {
            const float r = random.Rnd();
            QVERIFY(r >= 0.0f && r < 1.0f);
            // Rnd must stay in [0, 1), so r × 6 stays below 6 and Int gives a digit from 0 to 5.
            const int digit = platform::Int(r * 6.0f);
            QVERIFY(digit >= 0 && digit <= 5);
        }
        // 5.9999995f is the float just below 6, which is what r × 6 gives for the largest r below
        // 1, and it must still yield 5. -0.5 → -1 shows that Int rounds down, not toward zero.
        QCOMPARE(platform::Int(5.9999995f), 5);
        QCOMPARE(platform::Int(-0.5f), -1);
    }
};

// No QApplication is created, because these tests only call the game functions and open no window.
QTEST_APPLESS_MAIN(GameTest)
#include "tst_game.moc"
