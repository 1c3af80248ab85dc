// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace platform {

// A drawn circle: filled with the window-background colour and outlined with
// a thin line in the window-text colour. It takes no pointer events of its
// own: the window's client area counts it as its background.
class Shape : public QWidget
{
    Q_OBJECT

public:
    explicit Shape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace platform
