// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main window as laid out, its start-up, and "Casuale".
#include "mainwindowfixture.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

// A style with three times the room around the menu bar's items, as a
// desktop's style may have.
class RoomyMenuBarStyle : public QProxyStyle
{
public:
    // Only the menu bar's vertical margin is changed; every other metric passes through from the
    // base style unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // The margin is tripled and then raised by six, so a base margin of 2 becomes 3 * 2 + 6 =
        // 12.
        return metric == PM_MenuBarVMargin ? 3 * value + 6 : value;
    }
};

// Each test builds its own MainWindowFixture, so no window state carries over from one test to the
// next.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The columns are added here in the same order as the QFETCH calls in
    // controlsAreLaidOutAsDesigned. A mismatch in name or type makes that fetch fail.
    void controlsAreLaidOutAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("tabStop");

        // The name is used twice: as the row tag, so that a failure names its control, and as the
        // data column that is looked up with findChild.
        const auto row = [](const char* name, const char* kind, QRect geometry, bool shown,
                            bool tabStop) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << geometry << shown << tabStop;
        };
        // The rows run from Picture1 down to Label1, the reverse of the stacking order checked
        // below. Label2 and Label3 have no row; their placement is checked in
        // winLabelsSizeThemselvesToTheirText.
        row("Picture1", "platform::Label", {24, 48, 32, 32}, false, false);
        row("Command3", "platform::CommandButton", {64, 184, 49, 25}, true, false);
        // List3 is hidden at start but still takes tab focus. A hidden widget is left out of the
        // tab chain, which is why the tab cycle test never reaches it.
        row("List3", "platform::ListBox", {352, 40, 81, 82}, false, true);
        row("Text12", "platform::TextBox", {112, 200, 25, 19}, false, true);
        row("Text11", "platform::TextBox", {80, 200, 25, 19}, false, true);
        row("Text10", "platform::TextBox", {48, 200, 25, 19}, false, true);
        row("Text9", "platform::TextBox", {16, 200, 25, 19}, false, true);
        row("List2", "platform::ListBox", {248, 8, 73, 197}, true, false);
        row("List1", "platform::ListBox", {168, 8, 73, 197}, true, false);
        // Command2 and Text5 to Text8 are the only controls that are both shown and tab stops.
        // Together they make the tab cycle that focusStartsInText5AndTabCyclesTheGuessAndConfirm
        // checks.
        row("Command2", "platform::CommandButton", {16, 104, 137, 25}, true, true);
        row("Text8", "platform::TextBox", {120, 56, 25, 19}, true, true);
        row("Text7", "platform::TextBox", {88, 56, 25, 19}, true, true);
        row("Text6", "platform::TextBox", {56, 56, 25, 19}, true, true);
        row("Text5", "platform::TextBox", {24, 56, 25, 19}, true, true);
        // Text1 to Text4 are shown but are no tab stops, so focus never lands on the secret boxes.
        row("Text4", "platform::TextBox", {120, 24, 25, 19}, true, false);
        row("Text3", "platform::TextBox", {88, 24, 25, 19}, true, false);
        row("Text2", "platform::TextBox", {56, 24, 25, 19}, true, false);
        row("Text1", "platform::TextBox", {24, 24, 25, 19}, true, false);
        row("Label1", "platform::Label", {312, 200, 59, 53}, true, false);
    }
    // The win labels size themselves to their text from their designed place.
    void winLabelsSizeThemselvesToTheirText()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // A fixed secret followed by the same guess gives a win, and a win is what shows both win
        // labels.
        w.setSecret(QStringLiteral("0123"));
        w.play(QStringLiteral("0123"));
        // The label stays at its designed position while its size follows its text. This is why
        // the position is compared to a fixed point but the size only to sizeHint.
        QCOMPARE(w.label(3)->pos(), QPoint(62, 56));
        QCOMPARE(w.label(3)->size(), w.label(3)->sizeHint());
        QCOMPARE(w.label(2)->pos(), QPoint(8, 144));
        QCOMPARE(w.label(2)->size(), w.label(2)->sizeHint());
    }

    void controlsAreLaidOutAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        QFETCH(bool, tabStop);

        MainWindowFixture w;
        QVERIFY(w.showActive());
        auto* control = w.form.findChild<QWidget*>(name);
        QVERIFY(control);
        // className comes from the meta-object and includes the namespace, so each kind is written
        // as "platform::…".
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isVisible(), shown);
        // Only the TabFocus bit matters here. A ClickFocus-only control counts as no tab stop,
        // while StrongFocus includes TabFocus and counts as one.
        QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), tabStop);
        QCOMPARE(control->parentWidget(), w.form.centralWidget());
    }

    void controlsStackFromPictureOnTopToLabel1AtTheBottom()
    {
        // The window is not shown here, because the stacking order already exists once the form is
        // built.
        MainWindowFixture w;
        QStringList bottomToTop;
        // Among sibling widgets, later entries in children() paint on top, and raising a widget
        // moves it to the end of the list. So the list reads from bottom to top.
        for (QObject* child : w.form.centralWidget()->children())
            bottomToTop << child->objectName();
        QCOMPARE(bottomToTop,
                 QStringList({"Label1", "Label2",   "Label3",  "Text1",  "Text2",  "Text3",
                              "Text4",  "Text5",    "Text6",   "Text7",  "Text8",  "Command2",
                              "List1",  "List2",    "Text9",   "Text10", "Text11", "Text12",
                              "List3",  "Command3", "Picture1"}));
    }

    void windowHasFixedClientAreaCaptionAndMenus()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Cifrella 6  _by Zorlino"));
        QCOMPARE(w.form.centralWidget()->size(), QSize(335, 218));
        // An equal minimum and maximum size make the window fixed-size, which matches the missing
        // maximise button.
        QCOMPARE(w.form.minimumSize(), w.form.maximumSize());
        QVERIFY(w.form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.form.windowFlags() & Qt::WindowCloseButtonHint);

        const QList<QAction*> top = w.form.menuBar()->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), QStringLiteral("&Nuova partita"));
        QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("new"));
        QCOMPARE(top[1]->text(), QStringLiteral("&Regole del gioco"));
        QCOMPARE(top[1]->objectName(), QStringLiteral("rules"));
        // "Regole del gioco" is a plain action that acts at once, without opening a submenu.
        QVERIFY(!top[1]->menu());
        const QList<QAction*> items = top[0]->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QStringLiteral("caso"));
        QCOMPARE(items[0]->text(), QStringLiteral("Casuale"));
        QCOMPARE(items[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(items[1]->objectName(), QStringLiteral("Pilot"));
        QCOMPARE(items[1]->text(), QStringLiteral("Pilotata"));
        QCOMPARE(items[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(w.command(2)->text(), QStringLiteral("&Conferma combinazione"));
        QCOMPARE(w.command(3)->text(), QStringLiteral("&Esci"));
    }

    void focusStartsInText5AndTabCyclesTheGuessAndConfirm()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        QCOMPARE(QApplication::focusWidget(), w.text(5));
        // Five Tab presses bring the focus back to Text5. This proves that the chain holds exactly
        // these five controls.
        const QList<QWidget*> cycle{w.text(6), w.text(7), w.text(8), w.command(2), w.text(5)};
        for (QWidget* next : cycle) {
            testsupport::pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void startsWithAMaskedValidSecretAndAnEmptyBoard()
    {
        // Seeds 1 to 20 are checked in turn, and every secret drawn from them must be valid.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            MainWindowFixture w(seed);
            QVERIFY(w.secretMasked());
            const QStringList secret = w.secret();
            for (const QString& digit : secret) {
                QCOMPARE(digit.size(), 1);
                // Each entry is already known to be one character long, so comparing strings here
                // is the same as checking the digit range 0 to 5.
                QVERIFY(digit >= QStringLiteral("0") && digit <= QStringLiteral("5"));
                // A count of one for every digit means the secret has no repeated digit.
                QCOMPARE(secret.count(digit), 1);
            }
            QCOMPARE(w.list(1)->count(), 0);
            QCOMPARE(w.list(2)->count(), 0);
            QVERIFY(w.command(2)->isEnabled());
            // The window is never shown in this test, so isVisibleTo(&w.form) is used. Plain
            // isVisible would report false for every control.
            QVERIFY(!w.picture()->isVisibleTo(&w.form));
            QVERIFY(!w.label(2)->isVisibleTo(&w.form));
            QVERIFY(!w.label(3)->isVisibleTo(&w.form));
            QCOMPARE(w.guess(), QStringList({"", "", "", ""}));
        }
    }

    void secretBoxesShowOneAsteriskPerCharacter()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // What the box paints is its display text; the toolkit's own mask is a bullet.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(w.text(i)->displayText(), QStringLiteral("*"));
    }

    void casualeRestoresANewRunningGame_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::addColumn<bool>("fromWonGame");
        QTest::newRow("menu, mid-game") << false << false;
        QTest::newRow("Ctrl+S, mid-game") << true << false;
        QTest::newRow("menu, won game") << false << true;
        QTest::newRow("Ctrl+S, won game") << true << true;
    }
    void casualeRestoresANewRunningGame()
    {
        QFETCH(bool, byShortcut);
        QFETCH(bool, fromWonGame);
        MainWindowFixture w;
        QVERIFY(w.showActive());
        w.setSecret(QStringLiteral("0123"));
        // Two guesses that do not win, so that List1 and List2 have entries for Casuale to clear.
        w.play(QStringLiteral("0132"));
        w.play(QStringLiteral("3210"));
        // The won state is set up by hand, control by control, rather than by playing a winning
        // guess.
        if (fromWonGame) {
            // The won state as a winning guess leaves it.
            for (int i = 9; i <= 12; ++i)
                w.text(i)->SetText(QStringLiteral("B"));
            w.picture()->setVisible(true);
            w.label(2)->setVisible(true);
            w.label(3)->setVisible(true);
            for (int i = 1; i <= 4; ++i)
                w.text(i)->SetPasswordChar(QString());
            for (int i = 5; i <= 8; ++i)
                w.text(i)->setVisible(false);
            w.command(2)->setEnabled(false);
        } else {
            // A half-typed guess is left in the boxes, and Casuale must clear it.
            w.text(5)->SetFocus();
            testsupport::typeText(QStringLiteral("12"));
        }
        const QStringList feedback = w.feedback();

        // Every write of the new secret must find the boxes masked.
        bool everShownUnmasked = false;
        // The handlers are connected before Casuale runs. With |=, a single unmasked write keeps
        // the flag true even if later writes are masked.
        for (int i = 1; i <= 4; ++i)
            QObject::connect(w.text(i), &platform::TextBox::Change, &w.form,
                             [&] { everShownUnmasked |= !w.secretMasked(); });

        if (byShortcut) {
            testsupport::pressKey(Qt::Key_S, Qt::ControlModifier);
        } else {
            // Alt+N opens "&Nuova partita" through its access key. The popup may appear only after
            // event processing, hence the QTRY wait.
            testsupport::pressKey(Qt::Key_N, Qt::AltModifier);
            auto* menu = w.form.findChild<QMenu*>(QStringLiteral("new"));
            QTRY_VERIFY(menu->isVisible());
            // Return activates the item that is current when the menu opens.
            QTest::keyClick(menu, Qt::Key_Return); // the first item, "Casuale"
        }

        QVERIFY(!everShownUnmasked);
        QVERIFY(w.secretMasked());
        QVERIFY(w.command(2)->isEnabled());
        QVERIFY(!w.winShown());
        for (int i = 5; i <= 8; ++i)
            QVERIFY(w.text(i)->isVisible());
        QCOMPARE(w.guess(), QStringList({"", "", "", ""}));
        QCOMPARE(w.list(1)->count(), 0);
        QCOMPARE(w.list(2)->count(), 0);
        // List3 is checked through ListCount, since its count is not asserted elsewhere.
        QCOMPARE(w.list(3)->ListCount(), 0);
        QCOMPARE(QApplication::focusWidget(), w.text(5));
        QCOMPARE(w.feedback(), feedback);
    }

    void casualeDrawsANewSecretEachTime()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        QSet<QString> secrets;
        for (int i = 0; i < 20; ++i) {
            // The action is triggered directly, so no key or menu handling is involved.
            w.action("caso")->trigger();
            QVERIFY(w.secretMasked());
            secrets.insert(w.secret().join(QString()));
        }
        // Four distinct digits from 0 to 5 give 6·5·4·3 = 360 possible secrets. More than 10
        // distinct results in 20 draws shows that secrets vary without requiring all of them to
        // differ.
        QVERIFY(secrets.size() > 10);
    }

    void everyCaptionFitsItsControl()
    {
        MainWindowFixture w;
        QVERIFY(w.showActive());
        // The font is pinned first so that the measurements below use known metrics.
        QCOMPARE(QFontInfo(w.form.font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(w.form.font()).pixelSize(), 11);

        const auto fits = [](const QWidget* control, const QString& text, int margin) {
            const QFontMetrics metrics(control->font());
            // The '&' is removed because an access-key marker is not painted. A copy is made
            // because remove changes its string.
            const QRect needed = metrics.boundingRect(QString(text).remove(u'&'));
            // The margin leaves room for the frame. For example, a 49-pixel-wide Command3 with
            // margin 8 fits only text of at most 41 pixels.
            return needed.width() + margin <= control->width() &&
                   metrics.height() <= control->height();
        };
        QVERIFY(fits(w.command(2), w.command(2)->text(), 8));
        QVERIFY(fits(w.command(3), w.command(3)->text(), 8));
        QVERIFY(fits(w.label(3), w.label(3)->text(), 0));
        for (int i = 1; i <= 8; ++i)
            QVERIFY(fits(w.text(i), QStringLiteral("W"), 4));
        QVERIFY(fits(w.list(1), QStringLiteral("5 5 5 5"), 6));
        QVERIFY(fits(w.list(2), QStringLiteral("X X X X"), 6));

        // The win message sizes itself; even a long game stays clear of List1.
        w.label(2)->SetCaption(QStringLiteral("Hai indovinato con 999 tentativi"));
        QVERIFY(fits(w.label(2), w.label(2)->text(), 0));
        // right() is the last pixel column of the label, so the label must end strictly before
        // List1 begins.
        QVERIFY(w.label(2)->geometry().right() < w.list(1)->geometry().left());
    }

    void theMenuBarKeepsItsDesignedHeightWhateverTheDesktopSets()
    {
        RoomyMenuBarStyle roomy; // outlives the window that uses it
        MainWindowFixture w;
        QVERIFY(w.showActive());
        auto* menuBar = w.form.findChild<QMenuBar*>(QStringLiteral("menubar"));
        QVERIFY(menuBar);
        // 236 = 218 client + 18 menu bar, the fixed layout that must survive the changes below.
        QCOMPARE(w.form.size(), QSize(335, 236));
        QCOMPARE(menuBar->height(), 18);

        // What a platform theme may do in a Plasma session: a larger font
        // for the menu bar, and a style with more room around its items.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 16), "QMenuBar");
        // The application-wide font set for the QMenuBar class does not reach this bar; it keeps
        // 11 pixels.
        QCOMPARE(QFontInfo(menuBar->font()).pixelSize(), 11);
        menuBar->setStyle(&roomy);
        // This confirms that the roomy style really asks for more height, so the checks that
        // follow are meaningful.
        QVERIFY(menuBar->sizeHint().height() > 18);
        // The relayout after a style change arrives through events, so the size is polled until it
        // settles.
        QTRY_COMPARE(w.form.size(), QSize(335, 236));
        QCOMPARE(menuBar->height(), 18);
    }
};

CIFRELLA_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
