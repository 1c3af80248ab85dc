// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace platform {

// The client area of a window. Click and MouseMove are raised only for the
// bare background, drawn shapes included: not over a control, which takes
// its own events.
class Surface : public QWidget
{
    Q_OBJECT

public:
    explicit Surface(QWidget* parent = nullptr);

Q_SIGNALS:
    void Click();
    void MouseMove();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool onBackground(const QMouseEvent* event) const;

    bool m_pressed = false;
};

} // namespace platform
