// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The rules window: texts, figures, envelope, mail launcher and both ways
// back to the game.
#include "ruleswindowfixture.h"

#include "forms/rules/figures.h"

#include <QPointer>
#include <QRegularExpression>
#include <QWindow>

// Every test slot builds its own MainWindowFixture, shows it active and opens the rules window
// through openRulesWindow, so windows never carry over between slots. The one slot that changes
// the application palette puts it back itself.
class RulesWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a label's object name with its exact text. Label8 to Label10 hold the badge
    // numbers 1 to 3 that sit over the three shapes.
    void textsAreExactlyTheRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Accents, apostrophes, the doubled blank after "sigla", the blank
        // before a comma and the trailing blank are part of the texts.
        QTest::newRow("Label1")
            << "Label1"
            << QStringLiteral("Lo scopo del gioco è quello di indovinare una combinazione "
                              "numerica di 4 cifre diverse tra loro, avendo a disposizione "
                              "numeri che vanno da \"0\" a \"5\". ");
        // Label2's text ends on the closing quote of "X", with no full stop and no trailing blank.
        QTest::newRow("Label2")
            << "Label2"
            << QStringLiteral(
                   "Inserendo valori numerici ad una cifra nelle caselle di testo e premendo il "
                   "tasto \"Conferma combinazione\", inserirete la vostra risposta nella colonna "
                   "di sinistra (ad inizio partita le due colonne saranno vuote, vedi fig.1). "
                   "Come risposta a questo evento, avrete una sigla  nella colonna di destra in "
                   "posizione analoga alla combinazione da voi confermata (vedi fig.2). La "
                   "sigla e' composta dalle seguenti lettere: \"B\", \"S\", \"X\"");
        QTest::newRow("Label3")
            << "Label3"
            << QStringLiteral("\"B\" sta a significare che un numero da voi inserito e' giusto "
                              "e si trova nella posizione giusta rispetto alla combinazione da "
                              "indovinare.");
        QTest::newRow("Label4")
            << "Label4"
            << QStringLiteral("\"S\" sta a significare che un numero da voi inserito e' giusto "
                              "ma si trova in una posizione sbagliata rispetto alla "
                              "combinazione da indovinare.");
        QTest::newRow("Label5")
            << "Label5"
            << QStringLiteral("\"X\" sta a significare che un numero da voi inserito non fa "
                              "parte della combinazione da indovinare.");
        QTest::newRow("Label6")
            << "Label6"
            << QStringLiteral("Attenzione a non farvi ingannare dalla posizione delle lettere "
                              "\"B\", \"S\", \"X\", in quanto , essendo scritte in ordine "
                              "alfabetico, non è detto che corrispondano alla posizione dei "
                              "numeri della combinazione da voi confermata.");
        // Only the closing line is expected in capitals.
        QTest::newRow("Label7") << "Label7" << QStringLiteral("BUON DIVERTIMENTO CON CIFRELLA !!!");
        QTest::newRow("Label8") << "Label8" << QStringLiteral("1");
        QTest::newRow("Label9") << "Label9" << QStringLiteral("2");
        QTest::newRow("Label10") << "Label10" << QStringLiteral("3");
    }
    // Each row opens a fresh rules window and compares one label's text with the table.
    void textsAreExactlyTheRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const RulesWindowFixture r = openRulesWindow(w);
        QVERIFY(r.window);
        // Both sides are turned into UTF-8 byte arrays, so a failure reports the texts byte by
        // byte.
        QCOMPARE(r.label(name)->text().toUtf8(), text.toUtf8());
        // Qt::PlainText is required only for names of six characters that sort before "Label7",
        // that is Label1 to Label6. Any other label is compared with its own format, so nothing is
        // checked. For example, "Label8" has six characters but sorts after "Label7", and
        // "Label10" has seven.
        QCOMPARE(r.label(name)->textFormat(), name.size() == 6 && name < QStringLiteral("Label7")
                                                  ? Qt::PlainText
                                                  : r.label(name)->textFormat());
    }

    // Checks the caption, the fixed size, the caption buttons, top-level status, the initial
    // focus, and each control's geometry and stacking order.
    void windowIsLaidOutAsDesigned()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const RulesWindowFixture r = openRulesWindow(w);
        QVERIFY(r.window);
        QCOMPARE(r.window->windowTitle(), QStringLiteral("Cifrella 6 _Guida"));
        QCOMPARE(r.window->size(), QSize(740, 600));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(r.window->minimumSize(), r.window->maximumSize());
        QVERIFY(r.window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(r.window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(r.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        // With no parent widget the window is a top-level window of its own, not a child of the
        // main window.
        QVERIFY(!r.window->parentWidget());
        QCOMPARE(r.back()->text(), QStringLiteral("&Ritorno al gioco"));
        // The return button must own the focus as soon as the window opens.
        QCOMPARE(QApplication::focusWidget(), r.back());
        QVERIFY(!r.window->findChild<QWidget*>(QStringLiteral("OLE1")));

        // Bottom of the stacking order first.
        const QList<std::pair<const char*, QRect>> layout{
            {"Image1", {8, 8, 341, 261}},    {"Image2", {360, 8, 342, 263}},
            {"Image3", {8, 280, 343, 263}},  {"Label1", {368, 288, 358, 37}},
            {"Label2", {368, 336, 353, 81}}, {"Label3", {368, 424, 361, 33}},
            {"Label4", {368, 456, 361, 33}}, {"Label5", {368, 488, 361, 33}},
            {"Label6", {368, 520, 369, 49}}, {"Label7", {400, 576, -1, -1}},
            {"Shape1", {312, 8, 33, 33}},    {"Label8", {-1, -1, -1, -1}},
            {"Shape2", {664, 8, 33, 33}},    {"Label9", {-1, -1, -1, -1}},
            {"Shape3", {312, 280, 33, 33}},  {"Label10", {-1, -1, -1, -1}},
            {"Label11", {8, 576, -1, -1}},   {"Image4", {8, 544, 32, 32}},
            {"Image5", {8, 544, 32, 32}},    {"Command1", {240, 568, 113, 25}}};
        QStringList bottomToTop, expected;
        // A widget's children() list follows the stacking order, bottom first, so it can be
        // compared directly with the table order.
        for (QObject* child : r.client()->children())
            bottomToTop << child->objectName();
        for (const auto& [name, geometry] : layout) {
            expected << QString::fromLatin1(name);
            auto* control = r.client()->findChild<QWidget*>(QString::fromLatin1(name));
            // The control's name is printed if it is missing.
            QVERIFY2(control, name);
            // The full rectangle is compared only for entries with a real width, and the top-left
            // point only for entries with a real x.
            if (geometry.width() >= 0)
                QCOMPARE(control->geometry(), geometry);
            else if (geometry.x() >= 0)
                QCOMPARE(control->pos(), geometry.topLeft());
        }
        QCOMPARE(bottomToTop, expected);
        // At rest Image5 shows. Image4, the picture revealed while the pointer is on the contact
        // label, stays hidden.
        QVERIFY(r.label(QStringLiteral("Image5"))->isVisible());
        QVERIFY(!r.label(QStringLiteral("Image4"))->isVisible());

        // Self-sizing labels show their whole text; wrapped ones fit their height.
        for (const char* name : {"Label7", "Label11"}) {
            auto* label = r.label(QString::fromLatin1(name));
            // A self-sizing label whose whole text fits on one line at its font is not cut off.
            QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
        }
        for (int i = 1; i <= 6; ++i) {
            auto* label = r.label(QStringLiteral("Label%1").arg(i));
            QVERIFY(label->wordWrap());
            // Only the descent of the last line may fall outside.
            const int ink = label->heightForWidth(label->width()) - label->fontMetrics().descent();
            QVERIFY2(ink <= label->height(), qPrintable(label->objectName()));
        }
        QVERIFY(r.label(QStringLiteral("Label1"))->font().bold());
        QVERIFY(r.label(QStringLiteral("Label7"))->font().bold());
        QVERIFY(!r.label(QStringLiteral("Label2"))->font().bold());
    }

    // For n from 1 to 3, the number label Label(n+7) must be bold at 18 pixels, centred on Shape
    // n, and the shape's inside must be painted.
    void badgesAreCirclesWithTheirNumberCentred()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const RulesWindowFixture r = openRulesWindow(w);
        for (int n = 1; n <= 3; ++n) {
            auto* shape = r.client()->findChild<platform::Shape*>(QStringLiteral("Shape%1").arg(n));
            auto* number = r.label(QStringLiteral("Label%1").arg(n + 7));
            QVERIFY(number->font().bold());
            // At 96 pixels per inch, 13.5 points × 96 / 72 = 18 pixels.
            QCOMPARE(number->font().pixelSize(), 18); // 13.5 pt
            // A centre offset of (1, 1) has a Manhattan length of 2 and passes; (2, 1) has 3 and
            // fails.
            const QPoint offset = number->geometry().center() - shape->geometry().center();
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(number->objectName()));
            // Filled with the window-background colour, outlined in window text.
            const QImage image = shape->grab().toImage();
            // The point (16, 16) is the middle of a 33 × 33 shape, well inside its outline, and
            // must have the palette's Base colour.
            QCOMPARE(image.pixelColor(16, 16), shape->palette().color(QPalette::Base));
        }
    }

    // The contact label must read as a prompt followed by an address on an example domain, with a
    // tooltip offering to send mail.
    void contactLabelNamesAnExampleAddressAndOffersMail()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const RulesWindowFixture r = openRulesWindow(w);
        auto* contact = r.label(QStringLiteral("Label11"));
        // The ^ and $ anchors make the pattern cover the whole text, so nothing may come before or
        // after the address.
        QVERIFY(QRegularExpression(
                    QStringLiteral("^Per informazioni: [a-z0-9.]+@example\\.(org|com|net)$"))
                    .match(contact->text())
                    .hasMatch());
        QCOMPARE(contact->toolTip(), QStringLiteral("Invia E@Mail"));
    }

    // renderFigures calls back with the figure number and the main form it drew, before returning
    // the pixmaps. The counter proves three calls. The second half checks that the rules window's
    // pictures match those sizes.
    void figuresShowTheMainWindowInThreeStates()
    {
        int inspected = 0;
        const auto figures = forms::renderFigures([&](int figure, Form1& form) {
            ++inspected;
            auto text = [&](int n) {
                return form.findChild<platform::TextBox*>(QStringLiteral("Text%1").arg(n));
            };
            auto list = [&](int n) {
                return form.findChild<platform::ListBox*>(QStringLiteral("List%1").arg(n));
            };
            auto lines = [&](int n) {
                QStringList all;
                for (int i = 0; i < list(n)->ListCount(); ++i)
                    all << list(n)->List(i);
                return all;
            };
            QCOMPARE(form.windowTitle(), QStringLiteral("Cifrella 6  _by Zorlino"));
            // The secret boxes hold 1 0 4 2 in every figure. This is the seventh guess below,
            // which is scored "B B B B".
            QCOMPARE(
                QStringList({text(1)->Text(), text(2)->Text(), text(3)->Text(), text(4)->Text()}),
                QStringList({"1", "0", "4", "2"}));
            const QStringList guesses{"0 1 2 3", "1 0 3 4", "1 4 2 5", "2 0 3 4",
                                      "4 0 1 3", "2 0 4 1", "1 0 4 2"};
            const QStringList letters{"S S S X", "B B S X", "B S S X", "B S S X",
                                      "B S S X", "B B S S", "B B B B"};
            // Figure 1 shows an empty board, figure 2 the first six rows, and figure 3 all seven
            // rows including the winning one.
            const int recorded = figure == 1 ? 0 : figure == 2 ? 6 : 7;
            QCOMPARE(lines(1), guesses.mid(0, recorded));
            QCOMPARE(lines(2), letters.mid(0, recorded));
            // With no rows the index is -1. Otherwise the last recorded row is selected, for
            // example index 5 in figure 2.
            QCOMPARE(list(1)->ListIndex(), recorded - 1);
            QCOMPARE(list(2)->ListIndex(), recorded - 1);
            const bool won = figure == 3;
            for (int i = 1; i <= 4; ++i) {
                // Until the game is won each secret box displays "*" in place of its digit. In
                // figure 3 the display equals the real text.
                QCOMPARE(text(i)->displayText(), won ? text(i)->text() : QStringLiteral("*"));
                // Guess boxes Text5 to Text8 are shown empty while playing and hidden once the
                // game is won.
                QCOMPARE(text(i + 4)->isVisible(), !won);
                QCOMPARE(text(i + 4)->text(), QString());
            }
            auto* confirm = form.findChild<QWidget*>(QStringLiteral("Command2"));
            QVERIFY(confirm->isVisible());
            // The confirm button stays visible throughout, but is disabled once the game is won.
            QCOMPARE(confirm->isEnabled(), !won);
            QVERIFY(form.findChild<QWidget*>(QStringLiteral("Command3"))->isVisible());
            QCOMPARE(form.findChild<QWidget*>(QStringLiteral("Picture1"))->isVisible(), won);
            auto* message = form.findChild<platform::Label*>(QStringLiteral("Label2"));
            QCOMPARE(message->isVisible(), won);
            if (won)
                QCOMPARE(message->text(), QStringLiteral("Hai indovinato con 7 tentativi"));
            if (figure == 1)
                QCOMPARE(form.focusWidget(), text(5));
        });
        QCOMPARE(inspected, 3);
        // Logical sizes, whatever the screen's pixel ratio.
        QCOMPARE(figures[0].deviceIndependentSize(), QSizeF(341, 261));
        QCOMPARE(figures[1].deviceIndependentSize(), QSizeF(340, 261));
        QCOMPARE(figures[2].deviceIndependentSize(), QSizeF(341, 261));
        // The caption bar is the active blue of the classic desktop.
        for (const QPixmap& figure : figures) {
            const qreal ratio = figure.devicePixelRatio();
            // The sample point is logical (250, 6) scaled to device pixels. At ratio 2 it reads
            // pixel (500, 12).
            const QColor caption = figure.toImage().pixelColor(int(250 * ratio), int(6 * ratio));
            // The caption must be clearly blue: the blue channel exceeds the red by more than 40.
            QVERIFY(caption.blue() > caption.red() + 40);
        }

        MainWindowFixture w;
        QVERIFY(w.showActive());
        const RulesWindowFixture r = openRulesWindow(w);
        for (int i = 1; i <= 3; ++i) {
            auto* image = r.label(QStringLiteral("Image%1").arg(i));
            // Image1 has no frame, while Image2 and Image3 add one pixel on each side. Image2's
            // layout size of 342 × 263 therefore requires a 340 × 261 pixmap, and Image1's 341 ×
            // 261 requires a pixmap of exactly that size.
            const int frame = i == 1 ? 0 : 1;
            QCOMPARE(image->pixmap().deviceIndependentSize().toSize() + QSize(2 * frame, 2 * frame),
                     image->size());
        }
    }

    // Hovering the contact label turns it blue and reveals Image4. Only moving onto bare
    // background undoes both.
    void envelopeOpensWhileThePointerIsOnTheContactLabel()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const RulesWindowFixture r = openRulesWindow(w);
        auto* contact = r.label(QStringLiteral("Label11"));
        auto* opened = r.label(QStringLiteral("Image4"));

        // The move is made inside the label's own coordinates.
        QTest::mouseMove(contact, QPoint(10, 5));
        QCOMPARE(contact->ForeColor(), 0xFF0000u); // &HFF0000: pure blue
        QCOMPARE(contact->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(opened->isVisible());

        // Over the envelope or the button the label stays blue.
        QTest::mouseMove(r.label(QStringLiteral("Image5")), QPoint(16, 16));
        QTest::mouseMove(r.back(), QPoint(10, 10));
        QCOMPARE(contact->ForeColor(), 0xFF0000u);
        QVERIFY(opened->isVisible());

        // A badge is part of the background, though it lies over a figure.
        QTest::mouseMove(r.client(), QPoint(315, 296));
        QCOMPARE(contact->ForeColor(), 0u);
        QVERIFY(!opened->isVisible());

        QTest::mouseMove(contact, QPoint(12, 5));
        QVERIFY(opened->isVisible());
        // (200, 560) is bare background: below Image3, which ends at y = 543, left of Command1 at
        // x = 240, above Label11 at y = 576 and right of Image4/Image5, which end at x = 40.
        QTest::mouseMove(r.client(), QPoint(200, 560));
        QCOMPARE(contact->ForeColor(), 0u);
        QVERIFY(!opened->isVisible());
    }

    // Under a desktop's colour scheme blue and black could vanish into the
    // background (a dark scheme): the scheme's link and text colours stand
    // in for them, on light schemes too; a link colour fainter than 3:1
    // gives way to the text colour.
    void contactLabelTakesTheDesktopSchemeColours_data()
    {
        // Each row gives a scheme's window, text and link colours, plus the colour the hovered
        // contact label must show.
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("link");
        QTest::addColumn<QColor>("hover");
        const QColor darkText(0xee, 0xee, 0xee);
        QTest::newRow("dark") << QColor(0x2d, 0x2d, 0x2d) << darkText << QColor(0x7f, 0xb2, 0xff)
                              << QColor(0x7f, 0xb2, 0xff);
        // Pure blue on grey 0x2d has a contrast ratio of about 1.6:1, below the 3:1 threshold, so
        // the hover colour falls back to the text colour.
        QTest::newRow("dark, faint link")
            << QColor(0x2d, 0x2d, 0x2d) << darkText << QColor(0x00, 0x00, 0xff) << darkText;
        QTest::newRow("light (Adwaita)") << QColor(0xf6, 0xf5, 0xf4) << QColor(0x2e, 0x34, 0x36)
                                         << QColor(0x1b, 0x6a, 0xcb) << QColor(0x1b, 0x6a, 0xcb);
    }

    void contactLabelTakesTheDesktopSchemeColours()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(QColor, link);
        QFETCH(QColor, hover);
        // The current palette is kept so it can be restored once the scheme's palette has served
        // this row.
        const QPalette standard = QApplication::palette();
        QPalette scheme = standard;
        scheme.setColor(QPalette::Window, window);
        scheme.setColor(QPalette::WindowText, text);
        scheme.setColor(QPalette::Link, link);
        QApplication::setPalette(scheme);
        {
            MainWindowFixture w;
            QVERIFY(w.showActive());
            const RulesWindowFixture r = openRulesWindow(w);
            auto* contact = r.label(QStringLiteral("Label11"));
            QTest::mouseMove(contact, QPoint(10, 5));
            // ForeColor still reports the design value while the label is drawn in the scheme's
            // colour. The stored colour and the shown colour are separate.
            QCOMPARE(contact->ForeColor(), 0xFF0000u);
            QCOMPARE(contact->palette().color(QPalette::WindowText), hover);
            QTest::mouseMove(r.client(), QPoint(200, 560));
            QCOMPARE(contact->ForeColor(), 0u);
            // Off the label, the displayed colour is the scheme's text colour, not black.
            QCOMPARE(contact->palette().color(QPalette::WindowText), text);
        }
        QApplication::setPalette(standard);
    }

    // The smiley of a won game is drawn as it is while the rules window
    // locks the main window, not greyed.
    void winPictureIsNotGreyedWhileTheWindowIsLocked()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // Playing the secret as the first guess wins at once and shows the picture.
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("0123"));
        // The picture is captured while the main window is still enabled, to compare it with its
        // look once the rules window has disabled the form.
        const QImage enabled = w.picture()->grab().toImage();
        QVERIFY(openRulesWindow(w).window);
        QVERIFY(!w.form.isEnabled());
        QCOMPARE(w.picture()->grab().toImage(), enabled);
    }

    // On a screen of pixel ratio 2 the 32 x 32 pictures are drawn from
    // their sharp @2x variants: every 2 x 2 block of device pixels is one
    // colour, as the original's pixels doubled; a picture scaled up smooth
    // would blend them. (Run with QT_SCALE_FACTOR=2.)
    void picturesStaySharpOnAHiDpiScreen()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // A ratio of 1 would give 32 × 32 captures and nothing to test, so the slot is skipped.
        if (w.form.devicePixelRatio() != 2)
            QSKIP("needs a screen of pixel ratio 2");
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("0123"));
        const RulesWindowFixture r = openRulesWindow(w);
        for (platform::Label* picture :
             {w.picture(), r.label(QStringLiteral("Image5")), r.label(QStringLiteral("Image4"))}) {
            // Image4 is normally hidden and must be shown before it can be grabbed.
            picture->show();
            const QImage image = picture->grab().toImage();
            // A 32 × 32 logical picture at ratio 2 is grabbed as 64 × 64 device pixels.
            QCOMPARE(image.size(), QSize(64, 64));
            QSet<QRgb> colours;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    colours.insert(image.pixel(x, y));
            // A flat or nearly flat capture would pass the block test trivially.
            QVERIFY(colours.size() > 4); // the picture is there
            int blended = 0;
            // Stepping by 2 visits the top-left pixel of each of the 32 × 32 = 1024 blocks.
            for (int y = 0; y < 64; y += 2)
                for (int x = 0; x < 64; x += 2) {
                    const QRgb c = image.pixel(x, y);
                    // A block counts once if any of its three other pixels differs from its
                    // top-left pixel.
                    blended += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                               image.pixel(x + 1, y + 1) != c;
                }
            QCOMPARE(blended, 0);
        }
    }

    // Typing starts in the main window, then Alt+R returns to the game. The hidden rules window
    // must survive with its hover state intact.
    void returnButtonHidesAndKeepsTheWindow()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        testsupport::typeText(QStringLiteral("12"));
        RulesWindowFixture r = openRulesWindow(w);
        QVERIFY(!w.form.isEnabled());
        QPointer<QWidget> rules = r.window;
        // The pointer is left on the contact label, so the hover state is on at the moment the
        // window is hidden.
        QTest::mouseMove(r.label(QStringLiteral("Label11")), QPoint(5, 5));

        testsupport::pressKey(Qt::Key_R, Qt::AltModifier); // "&Ritorno al gioco"
        QTRY_VERIFY(!r.window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // A non-null QPointer means the rules window was hidden, not deleted.
        QVERIFY(rules);
        QVERIFY(w.form.isEnabled());
        // After the return the focus is on Text5, which is empty, while Text6 still holds "2".
        QCOMPARE(QApplication::focusWidget(), w.text(5));
        QCOMPARE(w.text(5)->text(), QString());
        QCOMPARE(w.text(6)->text(), QStringLiteral("2"));

        r = openRulesWindow(w);
        // Reopening must show the same widget object, not a new one.
        QCOMPARE(r.window, rules.data());
        // The label is still blue and the envelope still shown from before the window was hidden.
        QCOMPARE(r.label(QStringLiteral("Label11"))->ForeColor(), 0xFF0000u);
        QVERIFY(r.label(QStringLiteral("Image4"))->isVisible());
    }

    void closeBoxDestroysTheWindow()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        RulesWindowFixture r = openRulesWindow(w);
        // The colour is read before hovering, to compare with the colour of the rebuilt window.
        const std::uint32_t designColour = r.label(QStringLiteral("Label11"))->ForeColor();
        QPointer<QWidget> rules = r.window;
        QTest::mouseMove(r.label(QStringLiteral("Label11")), QPoint(5, 5));
        // Closing through the QWindow goes the way a close-box click does.
        r.window->windowHandle()->close();
        // The pointer is polled, because the widget may be deleted later in the event loop.
        QTRY_VERIFY(!rules);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QVERIFY(w.form.isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.text(5));

        r = openRulesWindow(w);
        QVERIFY(r.window);
        // The new window starts with the design colour and a hidden Image4, so no hover state
        // survived the destruction.
        QCOMPARE(r.label(QStringLiteral("Label11"))->ForeColor(), designColour);
        QVERIFY(!r.label(QStringLiteral("Image4"))->isVisible());
    }

    void returningAfterAWonGameMovesNoFocus_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("return button") << false;
        QTest::newRow("close box") << true;
    }
    // After a win both ways back must leave the win display as it is, with the guess boxes still
    // hidden.
    void returningAfterAWonGameMovesNoFocus()
    {
        QFETCH(bool, byCloseBox);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("0123"));
        QVERIFY(w.winShown());
        const RulesWindowFixture r = openRulesWindow(w);
        QVERIFY(r.window);
        if (byCloseBox)
            r.window->windowHandle()->close();
        else
            r.back()->click();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QVERIFY(w.form.isEnabled());
        QVERIFY(w.winShown());
        // Text5 is hidden after a win, so the focus cannot return to it.
        QVERIFY(!w.text(5)->isVisible());
    }

    void contactLabelClickStartsTheMailProgramOnce()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        const RulesWindowFixture r = openRulesWindow(w);
        // closingMessageBox runs the click, closes any message box that opens, and reports what it
        // showed.
        const auto seen = testsupport::closingMessageBox(
            [&] { QTest::mouseClick(r.label(QStringLiteral("Label11")), Qt::LeftButton); });
        // If a box did appear, its text becomes the failure message.
        QVERIFY2(!seen, seen ? qPrintable(seen->text) : "");
        // Each click on the contact label starts the mail program once, two clicks make two
        // launches, and clicks elsewhere start none.
        QCOMPARE(w.mailLaunches, 1);
        QTest::mouseClick(r.label(QStringLiteral("Label11")), Qt::LeftButton);
        QCOMPARE(w.mailLaunches, 2);
        // Clicks elsewhere start nothing.
        QTest::mouseClick(r.label(QStringLiteral("Image5")), Qt::LeftButton);
        QTest::mouseClick(r.client(), Qt::LeftButton, {}, QPoint(200, 560));
        QCOMPARE(w.mailLaunches, 2);
    }

    void mailProgramThatCannotStartIsReported()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // With mailStarts false the fixture makes the launch fail, so the information box must
        // appear.
        w.mailStarts = false;
        const RulesWindowFixture r = openRulesWindow(w);
        const auto seen = testsupport::closingMessageBox(
            [&] { QTest::mouseClick(r.label(QStringLiteral("Label11")), Qt::LeftButton); });
        QVERIFY(seen);
        QCOMPARE(w.mailLaunches, 1);
        QCOMPARE(seen->title, QStringLiteral("Cifrella info"));
        QCOMPARE(seen->icon, QMessageBox::Information);
        QCOMPARE(
            seen->text,
            QStringLiteral("Non è stato possibile avviare il programma di posta elettronica."));
        // After the message the rules window is still open and the main window still disabled.
        QVERIFY(r.window->isVisible());
        QVERIFY(!w.form.isEnabled());
    }
};

CIFRELLA_TEST_MAIN(RulesWindowTest)
#include "tst_rules.moc"
