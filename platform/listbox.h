// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

namespace platform {

// A list box addressed by line index. A sorted list inserts each new line in
// ordinal order; an unsorted one appends. ListIndex is the selected line, or
// -1 for none.
//
// A list that the player never sees keeps its lines to itself: the view
// underneath stays empty, so no accessibility event tells where a line went.
class ListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(bool sorted READ isSorted WRITE setSorted)
    // A flat single-line border on the button-face colour.
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(bool neverShown MEMBER m_neverShown)
    // Each new line is announced to a screen reader.
    Q_PROPERTY(bool announcesNewLines MEMBER m_announcesNewLines)

public:
    explicit ListBox(QWidget* parent = nullptr);

    void AddItem(const QString& item);
    void Clear();
    QString List(int index) const;
    int ListCount() const { return m_neverShown ? int(m_concealedLines.size()) : count(); }
    int ListIndex() const;
    // Selects the line and scrolls it into view; -1 selects none.
    void SetListIndex(int index);

    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);

Q_SIGNALS:
    // The pointer moved over the lines, with or without a button pressed.
    void MouseMove();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_sorted = false;
    bool m_flat = false;
    bool m_neverShown = false;
    bool m_announcesNewLines = false;
    QStringList m_concealedLines;
};

} // namespace platform
