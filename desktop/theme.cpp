// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/theme.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

class FontHold : public QObject
{
public:
    explicit FontHold(QApplication* application)
        : QObject(application), m_font(QApplication::font())
    {
        application->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // A platform theme sets the application font after start (qt6ct,
        // Plasma), and the menus' own fonts whenever Qt reads the theme's
        // fonts again (on a change of style or theme). Setting the
        // application font again drops the menus' fonts as well.
        const QEvent::Type type = event->type();
        if (type == QEvent::ApplicationFontChange || type == QEvent::ThemeChange ||
            type == QEvent::StyleChange) {
            if (!m_setting &&
                (QApplication::font() != m_font || QApplication::font("QMenuBar") != m_font ||
                 QApplication::font("QMenu") != m_font)) {
                m_setting = true;
                QApplication::setFont(m_font);
                m_setting = false;
            }
        }
        return false;
    }

private:
    const QFont m_font;
    bool m_setting = false;
};

// WCAG contrast ratio of two colours, from 1 (none) to 21.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether the desktop sets the colours (a platform theme's scheme, light or
// dark) rather than the toolkit's own light palette, whose links are pure
// blue on black text. (The style's standard palette cannot tell: it follows
// the platform theme.)
bool isDesktopScheme(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Link) != QColor(Qt::blue) ||
           palette.color(QPalette::Active, QPalette::WindowText) != QColor(Qt::black);
}

} // namespace

void holdApplicationFont(QApplication* application)
{
    new FontHold(application);
}

QColor readableColour(const QColor& written, bool link, const QPalette& scheme)
{
    if (!isDesktopScheme(scheme))
        return written;
    // A link's colour wants 3:1 against the window; text wants 4.5:1.
    const QColor background = scheme.color(QPalette::Window);
    const QColor shown = scheme.color(link ? QPalette::Link : QPalette::WindowText);
    if (contrast(shown, background) < (link ? 3.0 : 4.5))
        return scheme.color(QPalette::WindowText);
    return shown;
}

} // namespace desktop
