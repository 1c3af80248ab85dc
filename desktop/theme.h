// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;
class QColor;
class QPalette;

// What the desktop's platform theme sets that would spoil the fixed
// layouts or hide a text: its application font and its colour scheme.
// Served: qt6ct and KDE Plasma (a font set after the application has
// started), gtk3 and qt6ct schemes, light and dark.
namespace desktop {

// Keeps the application's current font whatever font a platform theme sets
// for applications later: the layouts are fixed in pixels.
void holdApplicationFont(QApplication* application);

// The colour a text written in `written` is shown in. With the toolkit's
// own light palette, as written. Under a desktop's colour scheme, where a
// written colour could vanish into the background, the scheme's own colour
// stands in: its link colour for a link (its text colour if the link
// colour is fainter than 3:1 against the window), its text colour
// otherwise.
QColor readableColour(const QColor& written, bool link, const QPalette& scheme);

} // namespace desktop
