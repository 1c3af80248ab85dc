// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QLabel>

#include <cstdint>
#include <optional>

namespace platform {

// A label or picture that takes its own clicks and pointer moves, so they
// never reach the window behind it.
class Label : public QLabel
{
    Q_OBJECT
    // Resizes itself to its text whenever the caption changes.
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    // A font size in points of the classic layout (8.25, 9.75, 13.5), which
    // Designer's whole-point font sizes cannot hold.
    Q_PROPERTY(qreal fontPoints READ fontPoints WRITE setFontPoints)
    // A picture from the resources, drawn at its designed size; a variant
    // named with "@2x" serves screens of a higher pixel ratio, sharp.
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    // Its text is announced to a screen reader whenever it appears.
    Q_PROPERTY(bool announcedWhenShown MEMBER m_announcedWhenShown)

public:
    explicit Label(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);

    // The text colour as &HBBGGRR: blue in the high byte, red in the low one.
    // Shown as written with the toolkit's own light palette. Under a
    // desktop's colour scheme (light or dark), where written colours could
    // vanish into the background, the scheme's own colour stands in: its
    // link colour for blue (its text colour if the link colour is fainter
    // than 3:1), its text colour otherwise. ForeColor reads what was written.
    std::uint32_t ForeColor() const;
    void SetForeColor(std::uint32_t bgr);

    QString picture() const { return m_picturePath; }
    void setPicture(const QString& path);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    qreal fontPoints() const { return m_fontPoints; }
    void setFontPoints(qreal points);

Q_SIGNALS:
    void Click();
    void MouseMove();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_autoSize = false;
    qreal m_fontPoints = 0;
    bool m_pressed = false;
    bool m_announcedWhenShown = false;
    std::optional<std::uint32_t> m_foreColor;
    QString m_picturePath;
    QIcon m_picture;
};

} // namespace platform
